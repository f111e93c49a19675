#!/bin/bash
# The release packages as a user gets them: each archive unpacked in an
# empty folder, every program run from there (the Windows ones under a
# fresh Wine), their tests checked against the packaged SHA256SUMS, the
# packaged test set with `sha256sum -c`, the .deb's fields and files.
# Every packaged program is stripped, and a failure report's offset from
# it names the failing call's function and source line through its debug
# package (the debug archive unpacked beside it; the -dbgsym .deb by build
# ID); the manual pages render without a warning; lintian finds neither
# an error nor a warning in the .deb files.
#   check.sh PACKAGES_DIR
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
packages=$(cd "$1" && pwd) || exit 2
source "$root/tests/e2e/checks.sh"
work=$(mktemp -d)
trap '"$root/windows/wine-run" "$work/wine" --stop > /dev/null; rm -rf "$work"' EXIT

version=$(sed -n 's/^project([a-z_]* VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
one() {  # the one package file matching a pattern
    local found=("$packages"/$1)
    [ ${#found[@]} -eq 1 ] && [ -f "${found[0]}" ] && echo "${found[0]}"
}
tgz=$(one "pairlist-testset-$version-linux-*[0-9].tar.gz") || bad "no Linux archive of $version"
tgz_debug=$(one "pairlist-testset-$version-linux-*-debug.tar.gz") || bad "no Linux debug archive of $version"
deb=$(one "pairlist-testset_${version}_*.deb") || bad "no .deb of $version"
dbgsym=$(one "pairlist-testset-dbgsym_${version}_*.deb") || bad "no -dbgsym .deb of $version"
zip=$(one "pairlist-testset-$version-windows-*[0-9].zip") || bad "no Windows archive of $version"
zip_debug=$(one "pairlist-testset-$version-windows-*-debug.zip") || bad "no Windows debug archive of $version"

# unpacked GENERATORS PROGRAMS TESTSET SUFFIX [EMULATOR...]: the generators
# of the folder GENERATORS run from there, each test checked against
# TESTSET/SHA256SUMS, the test set itself, and highways of the folder
# PROGRAMS.
unpacked() {
    local dir=$1 bin=$2 testset=$3 suffix=$4
    shift 4
    cmp -s <(LC_ALL=C sort "$testset/SHA256SUMS") <(LC_ALL=C sort "$root/generators/SHA256SUMS") && ok ||
        bad "$dir: SHA256SUMS does not hold the committed lines"
    (cd "$testset" && sha256sum --quiet -c SHA256SUMS) && ok || bad "$dir: the packaged test set fails sha256sum -c"
    mkdir "$dir.out"
    local test name
    for test in $(awk '{ print $2 }' "$testset/SHA256SUMS"); do
        name=${test%.txt}
        (cd "$dir" && "$@" "./$name$suffix" > "$dir.out/$test")
        same "$dir: $name status" "$?" 0
    done
    same "$dir: the test set is the tests, SHA256SUMS, SUMMARY.tsv and overview.html" "$(cd "$testset" && LC_ALL=C ls)" \
        "$( (awk '{ print $2 }' "$testset/SHA256SUMS"; echo SHA256SUMS; echo SUMMARY.tsv; echo overview.html) | LC_ALL=C sort)"
    (cd "$testset" && "$@" "$bin/pairlist_validate$suffix" *.txt)
    same "$dir: the packaged validator on the test set's *.txt: status" "$?" 0
    cp "$testset/SHA256SUMS" "$dir.out/"
    (cd "$dir.out" && sha256sum --quiet -c SHA256SUMS) && ok || bad "$dir: its programs write other tests"
    # The packaged generator of one's own tests, checked by the packaged
    # validator with the same words.
    (cd "$testset" && "$@" "$bin/pairlist_generate$suffix" --n 50 --m 60 --no-self-pairs --seed 7 > "$dir.own.txt")
    same "$dir: the packaged pairlist_generate: status" "$?" 0
    "$@" "$bin/pairlist_validate$suffix" --n 50..50 --m 60..60 --no-self-pairs "$dir.own.txt"
    same "$dir: its test, by the packaged validator: status" "$?" 0
    mkdir "$dir.solve"
    printf '4\r\n1 3 4\r\n' > "$dir.solve/highways.in"
    (cd "$dir.solve" && "$@" "$bin/highways$suffix")
    same "$dir: highways status" "$?" 0
    same "$dir: highways.out" "$(od -An -c "$dir.solve/highways.out")" "$(printf '6\r\n4 2\r\n3 1\r\n' | od -An -c)"
}

# stripped BINUTILS FILE...: no symbols and no debug sections in any.
stripped() {
    local binutils=$1 file
    shift
    for file in "$@"; do
        if "${binutils}nm" "$file" 2>&1 | grep -q 'no symbols' &&
                ! "${binutils}objdump" -h "$file" | grep -q ' \.debug_'; then
            ok
        else
            bad "$file is not stripped"
        fi
    done
}

# resolves WHAT DEBUG_FILE BASE REPORT FUNCTION SOURCE [PATTERN]: the
# offset in the failure report REPORT, plus BASE, is named by addr2line
# through DEBUG_FILE as FUNCTION at a line of SOURCE (./ and the path in
# the project), and that line of the project's SOURCE holds PATTERN.
resolves() {
    local what=$1 debug=$2 base=$3 report=$4 function=$5 source=$6 pattern=${7:-}
    local offset where line
    offset=$(grep -o ' at [0-9A-F]\{8\}' <<< "$report" | cut -c5-)
    [ -n "$offset" ] || { bad "$what: no offset in [$report]"; return; }
    where=$(addr2line -f -e "$debug" "$(printf '0x%x' $((base + 16#$offset)))" | paste -sd' ')
    if [[ $where =~ ^$function\ \./$source:([0-9]+) ]]; then
        line=${BASH_REMATCH[1]}
        if [ -z "$pattern" ] || sed -n "${line}p" "$root/$source" | grep -qF -- "$pattern"; then
            ok
        else
            bad "$what: $source:$line is [$(sed -n "${line}p" "$root/$source")], not a line with $pattern"
        fi
    else
        bad "$what: offset $offset is [$where], not $function in ./$source"
    fi
}

# pe_checksum FILE: the checksum a PE image's header should hold, in hex:
# its 16-bit words, the field itself left out, added with the carries
# folded back, plus the file's length.
pe_checksum() {
    local size lfanew
    size=$(stat -c %s "$1")
    lfanew=$(od -An -v -t u4 -j 60 -N 4 "$1" | tr -d ' ')
    od -An -v -t u2 "$1" | awk -v skip=$(((lfanew + 88) / 2)) -v size="$size" '
        { for (i = 1; i <= NF; i++) {
              if (n != skip && n != skip + 1) { sum += $i; sum = sum % 65536 + int(sum / 65536) }
              n++
          } }
        END { sum = sum % 65536 + int(sum / 65536); printf "%08x\n", sum + size }'
}

# A report of a packaged program: highways without highways.in.
report_of_highways() {  # program [emulator...]
    mkdir -p "$work/empty" && (cd "$work/empty" && "${@:2}" "$1" 2> /dev/null)
}
# A report of a packaged generator: the system refuses its one write
# (sample writes its nine lines at the end) with a full device.
report_of_sample() {  # program
    strace -o /dev/null -e trace=write -e inject=write:error=ENOSPC:when=1 "$1" 2> /dev/null
}

# ---- Linux: the .tar.gz and its debug archive, unpacked in one folder ----
if [ -n "$tgz" ]; then
    mkdir "$work/linux" && tar -xzf "$tgz" -C "$work/linux"
    top=$work/linux/$(basename "$tgz" .tar.gz)
    unpacked "$top/libexec/pairlist-testset" "$top/bin" "$top/share/pairlist-testset/testset" ""
    for doc in README.md LICENSE CHANGELOG.md; do
        [ -f "$top/share/doc/pairlist-testset/$doc" ] && ok || bad "no $doc in the Linux archive"
    done
    programs=("$top"/bin/* "$top"/libexec/pairlist-testset/*)
    stripped "" "${programs[@]}"
    generators=("$top"/libexec/pairlist-testset/*)
    same "the Linux archive's generators" "${#generators[@]}" "$(wc -l < "$root/generators/SHA256SUMS")"
    if [ -n "$tgz_debug" ]; then
        tar -xzf "$tgz_debug" -C "$work/linux"
        for program in "${programs[@]}"; do
            [ -f "$program.debug" ] && ok || bad "no debug file beside $program"
        done
        # As the README has it: addr2line on the stripped program.
        resolves "highways of the archive" "$top/bin/highways" 0 \
            "$(report_of_highways "$top/bin/highways")" main solver/highways.cpp '"open"'
        resolves "sample of the archive" "$top/libexec/pairlist-testset/sample" 0 \
            "$(report_of_sample "$top/libexec/pairlist-testset/sample")" main generators/random/sample.cpp
    fi

    # pairlist_package of the archive on its own test set: the validator
    # it ships is the archive's, its sources are the archive's, and the
    # build script compiles them where the program cannot run.
    "$top/bin/pairlist_package" --no-answers --out "$work/problem" 2> "$work/package.err"
    same "the archive's pairlist_package: status" "$?" 0
    pairlist=$work/problem/input_validators/pairlist
    cmp -s "$pairlist/pairlist_validate" "$top/bin/pairlist_validate" && ok ||
        bad "the package's validator is not the archive's pairlist_validate"
    same "the package's sources are the archive's" \
        "$(while read -r source; do cmp -s "$top/share/pairlist-testset/validator-source/$source" "$pairlist/${source//\//.}" || echo "$source"; done \
            < "$top/share/pairlist-testset/validator-source/sources.txt")" ""
    printf 'not a program\n' > "$pairlist/pairlist_validate"
    "$pairlist/build" 2> /dev/null && "$pairlist/run" < "$work/problem/data/sample/sample.in" 2> /dev/null
    same "the package's validator built from the archive's sources: sample.in" "$?" 42
    # And a plan's package: the generator it ships is the archive's, its
    # sources are the archive's, and with no program there the build
    # compiles a generator that remakes the plan's test from its rule.
    printf 'tree: pairlist_generate --n 50 --tree --seed 2\n' > "$work/plan"
    printf '#!/bin/sh\nread n m\necho "$n"\n' > "$work/first" && chmod +x "$work/first"
    "$top/bin/pairlist_package" --n 1..100000 --package-format 2025-09 --solution "$work/first" --plan "$work/plan" \
        --out "$work/planned" 2> "$work/package.err"
    same "the archive's pairlist_package with a plan: status" "$?" 0
    generate=$work/planned/generators/pairlist_generate
    cmp -s "$generate/pairlist_generate" "$top/bin/pairlist_generate" && ok ||
        bad "the package's generator is not the archive's pairlist_generate"
    same "the package's generator's sources are the archive's" \
        "$(while read -r source; do cmp -s "$top/share/pairlist-testset/generator-source/$source" "$generate/${source//\//.}" || echo "$source"; done \
            < "$top/share/pairlist-testset/generator-source/sources.txt")" ""
    rm "$generate/pairlist_generate"
    rule=$(sed -n 's/^        generate: "pairlist_generate \(.*\)"$/\1/p' "$work/planned/generators/generators.yaml")
    "$generate/build" 2> /dev/null && "$generate/run" $rule > "$work/remade" 2> /dev/null
    same "the package's generator built from the archive's sources: the tree" \
        "$(cmp "$work/remade" "$work/planned/data/secret/tree.in" && echo same)" same

    # The manual pages: each renders without a warning, and each
    # generator's name leads to the generators' page.
    # Every program in bin has a page of its own.
    man1=$top/share/man/man1
    pages=(pairlist-generators)
    for program in "$top"/bin/*; do
        [[ $program == *.debug ]] || pages+=("$(basename "$program")")
    done
    for page in "${pages[@]}"; do
        [ -f "$man1/$page.1.gz" ] && [ ! -L "$man1/$page.1.gz" ] || { bad "no manual page $page.1.gz"; continue; }
        warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$man1/$page.1.gz" 2>&1 > /dev/null)
        same "man $page: warnings" "$warnings" ""
        shown=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$man1/$page.1.gz" 2> /dev/null)
        for section in NAME SYNOPSIS DESCRIPTION FILES "EXIT STATUS" EXAMPLES; do
            grep -q "^$section\$" <<< "$shown" && ok || bad "man $page: no $section"
        done
    done
    for name in $(awk '{ print $2 }' "$top/share/pairlist-testset/testset/SHA256SUMS"); do
        same "man ${name%.txt}" "$(readlink "$man1/${name%.txt}.1.gz")" pairlist-generators.1.gz
    done
fi

# ---- Linux: the .deb, its fields and the same files under /usr ---------
if [ -n "$deb" ]; then
    field() { dpkg-deb -f "$deb" "$1"; }
    same "deb Package" "$(field Package)" pairlist-testset
    same "deb Version" "$(field Version)" "$version"
    same "deb Architecture" "$(field Architecture)" "$(dpkg --print-architecture)"
    same "deb Depends" "$(field Depends)$(field Pre-Depends)" ""
    [[ $(field Maintainer) == *\ \<*@*\> ]] && ok || bad "deb Maintainer: [$(field Maintainer)]"
    [ "$(field Description | wc -l)" -gt 2 ] && ok || bad "deb Description has no extended text"
    if [ -n "$tgz" ]; then
        files() { sed -n "s|^$1||p" | grep -v -e '/$' -e '^$' | sort; }
        same "deb files" "$(dpkg-deb -c "$deb" | awk '{ print $6 }' | files ./usr/)" \
            "$(tar -tzf "$tgz" | files '[^/]*/')"
    fi
    mkdir "$work/deb" && dpkg-deb -x "$deb" "$work/deb"
    doc=$work/deb/usr/share/doc/pairlist-testset
    head -n 1 "$doc/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' &&
        ok || bad "the copyright file is not in Debian's machine-readable format"
    same "changelog.gz: the release" "$(zcat "$doc/changelog.gz" | head -n 1)" \
        "pairlist-testset ($version) unstable; urgency=medium"
    same "changelog.gz: gzip -9n" "$(zcat "$doc/changelog.gz" | gzip -9n | cmp - "$doc/changelog.gz" && echo same)" same
    programs=("$work"/deb/usr/bin/* "$work"/deb/usr/libexec/pairlist-testset/*)
    stripped "" "${programs[@]}"
    if [ -n "$dbgsym" ]; then
        same "dbgsym Depends" "$(dpkg-deb -f "$dbgsym" Depends)" "pairlist-testset (= $version)"
        same "dbgsym Section" "$(dpkg-deb -f "$dbgsym" Section)" debug
        dpkg-deb -x "$dbgsym" "$work/deb"
        ids=()
        for program in "${programs[@]}"; do
            id=$(readelf -n "$program" | sed -n 's/^ *Build ID: //p')
            ids+=("./usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug")
            [ -n "$id" ] && [ -f "$work/deb/${ids[-1]}" ] && ok || bad "no debug file by build ID for $program"
        done
        same "dbgsym files" "$(dpkg-deb -c "$dbgsym" | awk '$1 ~ /^-/ { print $6 }' | sort)" \
            "$(printf '%s\n' "${ids[@]}" | sort)"
        # The installed program's report, through its build ID's file.
        id=$(readelf -n "$work/deb/usr/bin/highways" | sed -n 's/^ *Build ID: //p')
        resolves "highways of the .deb" "$work/deb/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" 0 \
            "$(report_of_highways "$work/deb/usr/bin/highways")" main solver/highways.cpp '"open"'
    fi
    # Debian's checker: no error, no warning (the package's overrides in
    # force); what it says is shown.
    if command -v lintian > /dev/null; then
        lintian_debs=("$deb" ${dbgsym:+"$dbgsym"})
        # Its caches go with the check's own folder.
        said=$(TMPDIR=$work lintian --fail-on error,warning "${lintian_debs[@]}" 2>&1)
        same "lintian: status" "$?" 0
        same "lintian: errors and warnings" "$(grep -E '^[EW]: ' <<< "$said")" ""
    else
        bad "no lintian: bash scripts/install-packages.sh package"
    fi
fi

# ---- Windows: the .zip and its debug archive, every .exe under Wine ------
if [ -n "$zip" ]; then
    mkdir "$work/windows" && (cd "$work/windows" && unzip -q "$zip")
    top=$work/windows/$(basename "$zip" .zip)
    unpacked "$top" "$top" "$top/testset" .exe "$root/windows/wine-run" "$work/wine"
    for doc in README.md LICENSE CHANGELOG.md; do
        [ -f "$top/$doc" ] && ok || bad "no $doc in the Windows archive"
    done
    if [ -n "$tgz" ]; then
        diff -r "$top/testset" "$work/linux/$(basename "$tgz" .tar.gz)/share/pairlist-testset/testset" > /dev/null &&
            ok || bad "the two archives' test sets differ"
    fi
    exes=("$top"/*.exe)
    stripped x86_64-w64-mingw32- "${exes[@]}"
    # No link time in any image, and a checksum of its bytes alone: the
    # same bytes from every build.
    for exe in "${exes[@]}"; do
        header=$(x86_64-w64-mingw32-objdump -p "$exe")
        same "$(basename "$exe"): time stamp" \
            "$(sed -n 's/^Time\/Date[[:space:]]*//p' <<< "$header")" "Thu Jan  1 00:00:00 1970"
        same "$(basename "$exe"): checksum" "$(sed -n 's/^CheckSum[[:space:]]*//p' <<< "$header")" "$(pe_checksum "$exe")"
    done
    if [ -n "$zip_debug" ]; then
        (cd "$work/windows" && unzip -q "$zip_debug")
        for exe in "${exes[@]}"; do
            [ -f "$exe.debug" ] && ok || bad "no debug file beside $exe"
        done
        # The README's recipe: the image base added; addr2line on the
        # stripped .exe finds its debug file beside it.
        resolves "highways.exe of the archive" "$top/highways.exe" 0x140000000 \
            "$(report_of_highways "$top/highways.exe" "$root/windows/wine-run" "$work/wine")" \
            main solver/highways.cpp '"open"'
    fi
fi

summary
