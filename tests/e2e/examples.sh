#!/bin/bash
# Every example of the README and of docs/, run as a reader runs it: each
# page's `sh` blocks in their order, in a folder of the page's own where
# build/release is the build under test and the tools are on the PATH (as
# the packages put them), each block by bash in that folder.  A block that
# a plain block of output follows (blank lines between them at most) must
# print that output, every byte; any other must exit 0.  A block that
# needs root, the network or a tool from outside (a judge, a browser, a
# build of its own) says so on the line before its fence,
# <!-- not walked: REASON -->, and is counted, not run.  "Adding a test"
# is walked by recipe.sh.
#   examples.sh SOURCE   (start.sh: --build DIR)
source "$(dirname "${BASH_SOURCE[0]}")/start.sh" "$@"
source_dir=$(cd "${operands[0]}" && pwd)
[ ${#emulator[@]} -eq 0 ] && [ "$system" = linux ] || skip "the examples are a Linux shell's"
export PATH=$build/validator:$build/generate:$build/solver:$PATH
walked=0 unwalked=0

# The blocks of a page, NUL-separated: "LINE KIND NOTE" on the first line
# (KIND the fence's word, or "-"; NOTE "walk", or the reason it is not
# walked), then the block's lines.
blocks_of() {  # PAGE
    awk '
        /^<!-- not walked: .* -->$/ { note = $0; sub(/^<!-- not walked: /, "", note); sub(/ -->$/, "", note); next }
        /^ *```/ && !open {
            open = 1; kind = $0; sub(/^ *```/, "", kind); if (kind == "") kind = "-"
            text = NR " " kind " " (note == "" ? "walk" : note) "\n"; note = ""; next
        }
        /^ *```/ && open { open = 0; printf "%s%c", text, 0; last = NR; next }
        open { line = $0; sub(/^   /, "", line); text = text line "\n"; next }
        NF { note = "" ; printf "%c", 1 }  # prose between blocks: a mark
    ' "$1"
}

walk_page() {  # PAGE
    local page=$1 folder block head line kind note text want expected next_is_output
    folder=$work/$(basename "$page" .md)
    mkdir -p "$folder/build"
    ln -s "$build" "$folder/build/release"
    local -a blocks
    mapfile -d '' -t blocks < <(blocks_of "$source_dir/$page")
    for ((k = 0; k < ${#blocks[@]}; k++)); do
        block=${blocks[$k]#$'\x01'}
        block=${block##*$'\x01'}
        [ -n "$block" ] || continue
        head=${block%%$'\n'*} text=${block#*$'\n'}
        read -r line kind note <<< "$head"
        [ "$kind" = sh ] || continue
        if [ "$note" != walk ]; then
            unwalked=$((unwalked + 1))
            continue
        fi
        # The output the page shows for it: a plain block right after it.
        expected=
        next_is_output=no
        if ((k + 1 < ${#blocks[@]})); then
            local following=${blocks[$((k + 1))]}
            if [[ $following != *$'\x01'* ]] && [[ ${following%%$'\n'*} =~ ^[0-9]+\ (-|text)\  ]]; then
                next_is_output=yes expected=${following#*$'\n'}
            fi
        fi
        (cd "$folder" && bash -c "$text") > "$work/out" 2>&1
        local status=$?
        walked=$((walked + 1))
        if [ "$next_is_output" = yes ]; then
            same "$page:$line: the output the page shows" "$(cat "$work/out")" "$(printf '%s' "$expected" | sed '${/^$/d}')"
        else
            same "$page:$line: status ($(head -c 300 "$work/out" | tr '\n' ' '))" "$status" 0
        fi
    done
}

section_pages() {
    local page
    for page in README.md $(cd "$source_dir" && ls docs/*.md); do
        [ "$page" = docs/adding-a-test.md ] && continue
        walk_page "$page"
    done
    echo "$walked blocks walked, $unwalked not walked (each says why)"
    [ "$walked" -gt 10 ] && ok || bad "only $walked blocks walked"
}

run_section
summary
