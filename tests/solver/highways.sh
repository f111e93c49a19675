#!/bin/bash
# highways as a judge runs it: highways.in in a fresh folder, the program
# run there, then every byte of highways.out, of standard output and of
# standard error, and the exit status.  File faults are real ones: a
# directory, a symlink loop, /dev/full, closed standard descriptors.
# LAYOUTS is the build's solver_layouts (layouts_tool.cpp).
#   highways.sh PROGRAM LAYOUTS [--edition NAME] [--section NAME] [--emulator COMMAND...]   (start.sh)
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/start.sh" "$@"
program=${operands[0]} layouts=${operands[1]}
program_name=$(basename "$program")
same_file() {  # what file expected-bytes (printf format)
    printf -- "$3" > "$work/expected"
    if cmp -s "$2" "$work/expected"; then ok; else bad "$1: got [$(od -An -c "$2" | tr -s ' ')], want [$(od -An -c "$work/expected" | tr -s ' ')]"; fi
}
# The report: the code right-aligned in three places, eight hex digits, CR LF.
same_report() {  # what file code
    local text
    text=$(cat "$2"; echo x)
    local pattern="^Runtime error $(printf '%3d' "$3") at [0-9A-F]{8}"$'\r\n'"x$"
    if [[ $text =~ $pattern ]]; then ok; else bad "$1: report [$(od -An -c "$2" | tr -s ' ')], want code $3"; fi
}

# A fresh folder per run, the current one, where run leaves the program's
# standard output and error (out, err): highways.in from a printf format,
# and an old highways.out that a run must replace or, if the input is
# missing, keep.
fresh() {  # name input-format
    dir=$work/$1
    mkdir -p "$dir"
    cd "$dir" || exit 1
    printf -- "$2" > "$dir/highways.in"
    printf 'old answer\r\n' > "$dir/highways.out"
}

# ---- valid instances: the answer, nothing on standard output or error ----
section_valid() {
# name | input | highways.out
valid='N = 1|1|0\r\n
N = 2|2\r\n5\r\n|0\r\n
N = 3|3\r\n5 9\r\n|0\r\n
N = 2 at the top of the range|2 1000000000|0\r\n
N = 4: the only candidate is k = 3|4\r\n1 3 4\r\n|6\r\n4 2\r\n3 1\r\n
N = 5: the shorter later gap wins|5\r\n3 7 8 12\r\n|13\r\n5 3\r\n4 1\r\n
one position a line|5\r\n3\r\n7\r\n8\r\n12\r\n|13\r\n5 3\r\n4 1\r\n
positions of every length|11\r\n1\r\n12\r\n123\r\n1234\r\n12345\r\n123456\r\n1234567\r\n12345678\r\n123456789\r\n1000000000\r\n|1000000011\r\n11 2\r\n3 1\r\n
N = 6: on equal gaps the lowest k stays|6\r\n1 2 3 4 5\r\n|6\r\n6 2\r\n3 1\r\n
first and last gaps are no candidates|5 1 100 101 102|103\r\n5 3\r\n4 1\r\n
the largest answer|4 1 999999999 1000000000|1999999998\r\n4 2\r\n3 1\r\n
hex, signs and leading zeros|4 +1 $3 0x04|6\r\n4 2\r\n3 1\r\n
numbers on any lines, any separators|\t4\n\n1\v3\f\r4|6\r\n4 2\r\n3 1\r\n
every byte up to 32 but Ctrl-Z separates|\0005\0011\0022\0373\0404\033|5\r\n5 2\r\n3 1\r\n
hex after every prefix, digits in either case|5 X1 0X2 0x3 $aB|172\r\n5 2\r\n3 1\r\n
text after the last position is never read|4 1 3 4 12a -$ 0|6\r\n4 2\r\n3 1\r\n
Ctrl-Z after the last position|4 1 3 4\032junk|6\r\n4 2\r\n3 1\r\n
a 32-character position|3 00000000000000000000000000000005 9|0\r\n
a 33-character run is two numbers|3 000000000000000000000000000000059|0\r\n
a 32-character N|00000000000000000000000000000004 1 3 4|6\r\n4 2\r\n3 1\r\n'
while IFS='|' read -r name input answer; do
    fresh "valid $name" "$input"
    run
    same "$name: status" "$status" 0
    same_file "$name: highways.out" "$dir/highways.out" "$answer"
    same "$name: standard output" "$(od -An -c "$dir/out")" ""
    same "$name: standard error" "$(cat "$dir/err")" ""
done <<< "$valid"
}

# ---- invalid instances: the report, an empty highways.out, one line ------
# name | input | code | standard error
invalid='empty file||239|highways.in:1: the file ends before N
only line ends|\r\n\r\n|239|highways.in:3: the file ends before N
N = 0|0 1 2|239|highways.in:1: N = 0 is outside 1 .. 50000
N = 50001, nothing after it is read|50001\r\n12a|239|highways.in:1: N = 50001 is outside 1 .. 50000
negative N|-4|239|highways.in:1: N = -4 is outside 1 .. 50000
N = 2 above the range|2\r\n1000000001\r\n|239|highways.in:2: position 1000000001 of point 2 is above 1000000000
equal positions|3\r\n5\r\n5\r\n|239|highways.in:3: position 5 of point 3 is not greater than 5 of point 2
decreasing positions|3 5 4|239|highways.in:1: position 4 of point 3 is not greater than 5 of point 2
position 0 for point 2|2 0|239|highways.in:1: position 0 of point 2 is not greater than 0 of point 1
hex from 80000000 up is negative|2 $FFFFFFFF|239|highways.in:1: position -1 of point 2 is not greater than 0 of point 1
a missing position reads 0|4\r\n1 2\r\n|239|highways.in:3: the file ends before the position of point 4 (N = 4)
the file ends within the last line|5\r\n1 2 8|239|highways.in:2: the file ends before the position of point 5 (N = 5)
Ctrl-Z before the last position|4 1 2\0323|239|highways.in:1: the file ends before the position of point 4 (N = 4)
a position checked as it comes|3 5 4 12a|239|highways.in:1: position 4 of point 3 is not greater than 5 of point 2
the range waits for all reading|4\r\n1000000001\r\n1000000002\r\n12a\r\n|106|highways.in:4: position "12a" of point 4 is not a number
the range after reading|3\r\n1\r\n1000000001\r\n|239|highways.in:3: position 1000000001 of point 3 is above 1000000000
a position 12a|2\r\n12a\r\n|106|highways.in:2: position "12a" of point 2 is not a number
N 12a|12a|106|highways.in:1: N "12a" is not a number
N above the 32-bit range|2147483648|106|highways.in:1: N "2147483648" is outside the 32-bit range
a sign before hex|2 -$5|106|highways.in:1: position "-$5" of point 2 is not a number
a byte above 127|2 \3035|106|highways.in:1: position "\xC35" of point 2 is not a number
a 33-character run, its first 32 characters|2 000000000000000000000000000000005|239|highways.in:1: position 0 of point 2, the first 32 characters of a longer run, is not greater than 0 of point 1
a 33-character run, its rest|3\r\n000000000000000000000000000000075\r\n|239|highways.in:2: position 5 of point 3, the rest of a run after its first 32 characters, is not greater than 7 of point 2
a cut run that is no number|2 0000000000000000000000000000000x5|106|highways.in:1: position "0000000000000000000000000000000x" of point 2, the first 32 characters of a longer run, is not a number
a cut N|000000000000000000000000000500019|239|highways.in:1: N = 50001, the first 32 characters of a longer run, is outside 1 .. 50000
a position above the 32-bit range|5\n1 2 3\n99999999999999|106|highways.in:3: position "99999999999999" of point 5 is outside the 32-bit range
a byte-order mark|\357\273\2774\r\n1 2 3\r\n|106|highways.in:1: N "\xEF\xBB\xBF4" is not a number: the file starts with a UTF-8 byte-order mark (EF BB BF)'
section_invalid() {
# A case whose line tells runs in every other layout of its numbers too
# (tests/solver/layouts.h: LF line ends, tabs, more blanks, all on one
# line, where every line is 1), each written by solver_layouts from the
# case as written: K.in, K.line and K.name for the K-th, the first as
# written.
while IFS='|' read -r name input code message; do
    rm -rf "$work/layouts" && mkdir "$work/layouts" && cd "$work/layouts" || exit 1
    printf -- "$input" > case.in
    printf '%s' "$message" > case.line
    launch "$layouts" case.in case.line || bad "$name: solver_layouts failed"
    count=1
    [[ $message =~ ^highways\.in:[0-9]+: ]] && count=$(ls | grep -c '\.name$')
    for ((k = 1; k <= count; k++)); do
        want=$(cat "$work/layouts/$k.line")
        what=$name folder="invalid $name"
        [ "$k" -eq 1 ] || what+=" ($(cat "$work/layouts/$k.name"))" folder+=" ($(cat "$work/layouts/$k.name"))"
        fresh "$folder" ""
        cp "$work/layouts/$k.in" highways.in
        run
        same "$what: status" "$status" "$code"
        same_file "$what: highways.out" "$dir/highways.out" ""
        same_report "$what: standard output" "$dir/out" "$code"
        same "$what: standard error" "$(cat "$dir/err")" "$want"
    done
done <<< "$invalid"
}

# ---- file faults ---------------------------------------------------------
section_faults() {
# The code and standard error of a situation of editions.sh; a failure to
# open highways.in leaves the old highways.out as it was.
fault() {  # situation
    error_of "$1"
    local want_err=${message//%p/$program_name}
    same "$1: status" "$status" "$code"
    same_report "$1: standard output" "$dir/out" "$code"
    same "$1: standard error" "$(cat "$dir/err")" "$want_err"
    if [[ $want_err == *"cannot open highways.in"* ]]; then
        same_file "$1: highways.out untouched" "$dir/highways.out" 'old answer\r\n'
    fi
}

fresh "missing input" ""
rm "$dir/highways.in"
run
fault "input missing"

fresh "input symlink loop" ""
rm "$dir/highways.in" && ln -s highways.in "$dir/highways.in"
run
fault "input symlink loop"

fresh "input is a directory" ""
rm "$dir/highways.in" && mkdir "$dir/highways.in"
run
fault "input is a folder"
if [ "$code" -eq 21 ]; then
    same_file "a failed read leaves highways.out created and empty" "$dir/highways.out" ""
fi

fresh "output is a directory" "4 1 3 4"
rm "$dir/highways.out" && mkdir "$dir/highways.out"
run
fault "output is a folder"

fresh "output in a missing folder" "4 1 3 4"
ln -sf missing/highways.out "$dir/highways.out"
run
fault "output folder missing"

fresh "output on a full device" "4 1 3 4"
ln -sf /dev/full "$dir/highways.out"
run
fault "output on full device"

fresh "invalid input, output on a full device" "3 5 5"
ln -sf /dev/full "$dir/highways.out"
run
same "invalid input, output on a full device: status" "$status" 239
same_report "invalid input, output on a full device: standard output" "$dir/out" 239
same "invalid input, output on a full device: standard error" "$(cat "$dir/err")" \
    "highways.in:1: position 5 of point 3 is not greater than 5 of point 2"

# highways.out naming highways.in: on Linux creating the output empties the
# input before a byte of it is read, so N reads as 0; Windows refuses to
# open for writing a file that is open for reading.
fresh "output is the input" "4 1 3 4"
ln -sf highways.in "$dir/highways.out"
run
fault "output is the input"
if [ "$code" -eq 239 ]; then
    same_file "output is the input: both empty" "$dir/highways.in" ""
else
    same_file "output is the input: highways.in untouched" "$dir/highways.in" "4 1 3 4"
fi

# With standard input and output closed, the files take higher numbers and
# no report lands in highways.out; the exit status still tells.  Descriptors
# are the POSIX side's own: Windows has handles, and under Wine a program
# started with both closed exits 0 whatever its status.
if [ "$system" = linux ]; then
    fresh "closed standard descriptors" "3 5 5"
    (cd "$dir" && exec "${emulator[@]}" "$program" <&- >&- 2> "$dir/err")
    status=$?
    same "closed standard descriptors: status" "$status" 239
    same_file "closed standard descriptors: highways.out" "$dir/highways.out" ""
    fresh "closed standard descriptors, valid" "4 1 3 4"
    (cd "$dir" && exec "${emulator[@]}" "$program" <&- >&- 2>&-)
    status=$?
    same "closed standard descriptors, valid: status" "$status" 0
    same_file "closed standard descriptors, valid: highways.out" "$dir/highways.out" '6\r\n4 2\r\n3 1\r\n'
fi

# ---- the report's code location names a call in main ------------------
# As the README says: addr2line at the offset plus the load base names the
# line of the call in highways.cpp.  Two of the reports are those of
# invalid cases, run here as the table above has them.
for case in "N = 0" "a position 12a"; do
    IFS='|' read -r name input _ < <(awk -F'|' -v name="$case" '$1 == name' <<< "$invalid")
    fresh "invalid $name" "$input"
    run
done
if [ -z "$(load_base "$program")" ]; then
    bad "no load base of $program"
else
    offsets="" actions=""
    for case in "missing input" "input is a directory" "output is a directory" \
                "output on a full device" "invalid N = 0" "invalid a position 12a"; do
        offset=$(grep -o '[0-9A-F]\{8\}' "$work/$case/out")
        [ -n "$offset" ] || { bad "$case: no report"; continue; }
        where=$(source_of "$program" "$offset" -f | paste -sd' ')
        [[ $where == "main "*/solver/highways.cpp:[0-9]* ]] && ok || bad "$case: location $offset is $where, not a line of main"
        offsets+="$offset "
        actions+="$(grep -o 'cannot [a-z]*' "$work/$case/err") "
    done
    # Open, read, create and write fail at calls of their own (Windows
    # fails to open a folder where Linux fails to read it).
    same "distinct locations" "$(echo $offsets | tr ' ' '\n' | head -4 | sort -u | wc -l)" \
        "$(echo $actions | sed 's/cannot //g' | tr ' ' '\n' | sort -u | wc -l)"
fi
}

# ---- system calls: input before output, reads in large blocks ------------
section_system_calls() {
# The largest instance: 50000 points, gaps of 1 .. 20000 from a fixed
# sequence; the expected answer worked out here, the naive way.
fresh "largest" ""
awk 'BEGIN {
    n = 50000; print n; x = 0; seed = 7
    for (p = 2; p <= n; p++) { seed = (seed * 1103 + 12345) % 65536; x += 1 + seed % 20000; print x }
}' > "$dir/highways.in"
expected=$(awk 'NR == 1 { n = $1; at[1] = 0; next }
    { at[NR] = $1 }
    END {
        k = 3
        for (i = 4; i <= n - 1; i++) if (at[i] - at[i-1] < at[k] - at[k-1]) k = i
        printf "%d\\r\\n%d %d\\r\\n%d 1\\r\\n", at[n] + at[k] - at[k-1], n, k - 1, k
    }' "$dir/highways.in")
if [ "$traced" = yes ]; then
    (cd "$dir" && exec strace -o "$dir/trace" -e trace=openat,read,close "${emulator[@]}" "$program" > "$dir/out" 2> "$dir/err")
else
    (cd "$dir" && exec "${emulator[@]}" "$program" > "$dir/out" 2> "$dir/err")
fi
same "largest: status" "$?" 0
same_file "largest: highways.out" "$dir/highways.out" "$expected"
same "largest: standard output" "$(cat "$dir/out" "$dir/err")" ""
[ "$traced" = yes ] || { summary; exit; }
size=$(wc -c < "$dir/highways.in")
# The reads of the input's descriptor, from its open to its close.
awk -v size="$size" '
    /openat\(.*"highways.in"/ { fd = $NF; open = 1; next }
    /openat\(.*"highways.out"/ { if (!open) print "highways.out created before highways.in was opened" }
    open && index($0, "read(" fd ",") == 1 { reads++; got += $NF; if ($NF + 0 > 65536) print "a read of more than 64 KiB" }
    open && index($0, "close(" fd ")") == 1 { open = 0 }
    END {
        blocks = int((size + 65535) / 65536) + 1
        if (reads > blocks) print "reads of highways.in: " reads ", want at most " blocks
        if (got != size) print "bytes read " got ", want " size
    }' "$dir/trace" > "$dir/trace-faults"
same "largest: system calls" "$(cat "$dir/trace-faults")" ""

# A bad N stops before anything more is read: one block of a large file.
fresh "bad N before a large file" ""
{ echo 0; head -c 300000 /dev/zero | tr '\0' '7'; } > "$dir/highways.in"
(cd "$dir" && exec strace -o "$dir/trace" -e trace=read "${emulator[@]}" "$program" > "$dir/out" 2> "$dir/err")
same "bad N before a large file: status" "$?" 239
same "bad N before a large file: reads of 64 KiB" "$(grep -c '^read(.*= 65536$' "$dir/trace")" 1
}

run_section
summary
