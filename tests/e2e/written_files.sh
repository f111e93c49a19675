# The cases of the one rule every tool follows for a file it writes at a
# name it is given (runtime/written_file.h), each tool's in a table of its
# own words; sourced by an end-to-end script after start.sh, and run with
# the script's program (the array program).
#
# written_file_cases TABLE INPUTS REFERENCE: each row of TABLE
#     case | needs | setup | arguments | status | standard error | written
# runs in a folder of its own that holds the work folder's files INPUTS
# names: the setup there (shell words, - for none), then the program with
# the arguments (shell words: quotes and < stand), its standard output a
# pipe.  Then the status and standard error (- for none; %p the program's
# name, %loop the system's message for a loop of links) are the row's;
# the file written (a name in the folder, through none of its links;
# stdout for standard output; - for none) holds the bytes of REFERENCE,
# standard output otherwise nothing; and every other name of the folder is
# as it was: there or not, its kind, where its link points, and every
# file's bytes.  needs: - for none; linux, what only a Linux program is
# given here (a FIFO, a dangling link, the identity of the file on its
# standard input: Wine's handle for it names no volume); device, a copy
# of /dev/null made with mknod, where one can be made and opened (as root,
# in a folder not mounted nodev).  Every name a
# row writes stands in its folder, or in /proc, where even a program that
# breaks the rule can replace nothing of the system's (a link to a device
# there, such as /dev/stdout, would be replaced by such a program).
can_make_device() {
    rm -f "$work/null" && mknod "$work/null" c 1 3 2> /dev/null && : 2> /dev/null > "$work/null"
    local made=$?
    rm -f "$work/null"
    return "$made"
}
written_file_cases() {  # TABLE INPUTS REFERENCE
    local name needs setup arguments want_status want_err written input fifo loop gone
    error_of "input symlink loop"
    loop=${message##*highways.in: }
    while IFS='|' read -r name needs setup arguments want_status want_err written; do
        [ -n "$name" ] || continue
        if [ "$needs" = linux ] && [ "$system" != linux ]; then
            echo "not tried here: $name (what only a Linux program is given)"
            continue
        fi
        if [ "$needs" = device ] && ! can_make_device; then
            echo "not tried here: $name (no device can be made and opened here)"
            continue
        fi
        rm -rf "$work/case" "$work/before" && mkdir "$work/case" "$work/before" && cd "$work/case" || return 1
        for input in $2; do cp "$work/$input" .; done
        [ "$setup" = - ] || eval "$setup" || bad "$name: the setup failed"
        find . -mindepth 1 -printf '%p %y %l\n' | sort > "$work/listing.before"
        find . -type f -exec cp --parents {} "$work/before/" \;
        eval "launch \"\${program[@]}\" $arguments" 2> "$work/err" | cat > "$work/out"
        status=${PIPESTATUS[0]}
        # A FIFO's reader or writer, started by the setup, sees its end now
        # where the program never opened it; where the FIFO is gone (a
        # program that replaced it), nothing can open it again, and its own
        # are stopped.
        gone=0
        for fifo in $(awk '$2 == "p" { print $1 }' "$work/listing.before"); do
            if [ -p "$fifo" ]; then exec 9<> "$fifo" 9>&-; else gone=1; fi
        done
        [ "$gone" -eq 0 ] || kill $(jobs -p) 2> /dev/null
        wait
        same "$name: status" "$status" "$want_status"
        want_err=${want_err//%p/$program_name}
        [ "$want_err" = - ] && want_err=""
        same "$name: standard error" "$(cat "$work/err")" "${want_err//%loop/$loop}"
        if [ "$written" = stdout ]; then
            cmp -s "$work/out" "$3" && ok || bad "$name: standard output is not the bytes written"
        else
            same "$name: standard output" "$(cat "$work/out")" ""
        fi
        if [ "$written" != - ] && [ "$written" != stdout ]; then
            [ -f "$written" ] && [ ! -L "$written" ] && cmp -s "$written" "$3" && ok ||
                bad "$name: $written is not a file of the bytes written"
        fi
        find . -mindepth 1 -printf '%p %y %l\n' | sort > "$work/listing.after"
        same "$name: every name, its kind and its link, as it was" \
            "$(grep -v -x -F "./$written f " "$work/listing.after")" \
            "$(grep -v -x -F "./$written f " "$work/listing.before")"
        same "$name: every other file's bytes as they were" "$(cd "$work/before" && find . -type f |
            while read -r input; do [ "$input" = "./$written" ] || cmp -s "$input" "$work/case/$input" || echo "$input"; done)" ""
        cd "$work" || return 1
    done <<< "$1"
}
