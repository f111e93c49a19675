#!/usr/bin/env bash
# The Windows edition: cross-builds every program with mingw-w64 into
# build/windows, runs them under Wine in a fresh prefix, and checks
#  - that each .exe imports nothing but the system's own DLLs,
#  - the whole test set against generators/SHA256SUMS, through files and
#    through pipes,
#  - each generator's failure report on an unusable standard output,
#  - highways.exe against the Linux build of the same source
#    (build/h-win-native) on the table in highways_cases.txt,
#  - pairlist_validate.exe against its Linux build on the test set, a
#    faulty test, a missing file and standard input.
# Installs the cross compiler and Wine when they are missing.  Ends with
# "N passed, M failed" and a non-zero status on any failure.
set -uo pipefail
exec </dev/null  # nothing here reads a terminal, and Wine must not take fd 0

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
here=$root/windows
cross_build=$root/build/windows
native_build=$root/build/h-win-native
jobs=$(nproc)

passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() {
    failed=$((failed + 1))
    echo "FAIL: $*"
}
summary() { echo "$passed passed, $failed failed"; }
die() {
    echo "windows/check.sh: $*" >&2
    failed=$((failed + 1))
    summary
    exit 1
}

# ---- tools -----------------------------------------------------------------

# The posix thread flavour of the compiler only (the g++-mingw-w64-x86-64
# package would bring the win32 one as well), and the 64-bit Wine alone:
# the programs are 64-bit, and wine32 needs the i386 architecture.
bash "$root/scripts/install-packages.sh" g++-mingw-w64-x86-64-posix wine64 \
    >/tmp/windows-check-apt.log 2>&1 ||
    { tail -20 /tmp/windows-check-apt.log; die "cannot install the cross compiler and Wine"; }

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
[ -x "$wine" ] || wine=$(command -v wine64) || die "no wine64"
[ -x "$wineserver" ] || wineserver=$(command -v wineserver) || die "no wineserver"
objdump=x86_64-w64-mingw32-objdump

# ---- Wine ------------------------------------------------------------------

work=$(mktemp -d /tmp/windows-check.XXXXXX) || die "no temporary folder"
export WINEPREFIX=$work/prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES=winedbg.exe=d  # a crash must fail, not print a dump and exit 0
unset DISPLAY
cleanup() {
    "$wineserver" -k >/dev/null 2>&1
    "$wineserver" -w >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Wine's services outlive every program and inherit its descriptors: start
# them once here, on /dev/null, and keep the server up until the end, or
# whoever waits for the end of a program's output (cmake, a pipe) waits
# for the server to time out as well.
mkdir -p "$WINEPREFIX"
"$wineserver" -p >/dev/null 2>&1 || die "wineserver does not start"
"$wine" wineboot -i >"$work/wineboot.log" 2>&1 ||
    { cat "$work/wineboot.log"; die "wineboot -i failed"; }

# ---- builds ----------------------------------------------------------------

run_logged() {  # run_logged LOG COMMAND...: quiet unless it fails
    local log=$1
    shift
    "$@" >"$log" 2>&1 || { tail -40 "$log"; return 1; }
}

run_logged "$work/configure.log" cmake -S "$root" -B "$cross_build" \
    --toolchain "$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON ||
    die "cannot configure $cross_build"
run_logged "$work/build.log" cmake --build "$cross_build" -j "$jobs" ||
    die "the Windows build fails (warnings count as errors)"
pass

run_logged "$work/native-configure.log" cmake -S "$root" -B "$native_build" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF ||
    die "cannot configure $native_build"
run_logged "$work/native-build.log" cmake --build "$native_build" -j "$jobs" --target highways pairlist_validate ||
    die "the Linux build of highways and pairlist_validate fails"

# The tool that starts a program without standard output, built with the
# compiler the toolchain chose.
cxx=$(sed -n 's/^set(CMAKE_CXX_COMPILER "\(.*\)")$/\1/p' "$cross_build"/CMakeFiles/*/CMakeCXXCompiler.cmake | head -1)
[ -n "$cxx" ] || die "cannot tell the cross compiler"
no_stdout=$work/no_stdout.exe
run_logged "$work/no_stdout.log" "$cxx" -std=c++20 -O2 -Wall -Wextra -Werror -static \
    "$here/no_stdout.cpp" -o "$no_stdout" || die "cannot build no_stdout.exe"
runtime_test=$work/runtime_test.exe
run_logged "$work/runtime_test.log" "$cxx" -std=c++20 -O2 -Wall -Wextra -Werror -static \
    -I"$root" "$here/runtime_test.cpp" "$root/runtime/output.cpp" "$root/runtime/windows.cpp" \
    -o "$runtime_test" || die "cannot build runtime_test.exe"

mapfile -t generators < <(sed -n '/^set(GENERATOR_FILES/,/)/p' "$cross_build/generators.cmake" |
    grep -o '"[^"]*"' | tr -d '"')
[ ${#generators[@]} -eq 16 ] || die "expected 16 generators, found ${#generators[@]}"
highways_exe=$cross_build/solver/highways.exe
highways_native=$native_build/solver/highways
[ -f "$highways_exe" ] && [ -f "$highways_native" ] || die "no highways program"

# ---- the run-time layer's Windows side, call by call ------------------------

mkdir "$work/runtime_test"
(cd "$work/runtime_test" && "$wine" "$runtime_test" >../runtime_test.out 2>&1)
status=$?
tr -d '\r' <"$work/runtime_test.out" | grep '^FAIL ' | sed 's/^FAIL /FAIL: runtime_test: /'
checks=$(grep -cE '^(PASS|FAIL) ' "$work/runtime_test.out")
bad=$(grep -c '^FAIL ' "$work/runtime_test.out")
passed=$((passed + checks - bad))
failed=$((failed + bad))
if [ "$checks" -eq 0 ] || { [ "$status" -ne 0 ] && [ "$bad" -eq 0 ]; }; then
    fail "runtime_test.exe: status $status after $checks checks: $(head -c 300 "$work/runtime_test.out")"
fi

# ---- imports ---------------------------------------------------------------

# A static link leaves only DLLs that every Windows has.
validator_exe=$cross_build/validator/pairlist_validate.exe
validator_native=$native_build/validator/pairlist_validate
[ -f "$validator_exe" ] && [ -f "$validator_native" ] || die "no pairlist_validate program"
for program in "${generators[@]}" "$highways_exe" "$validator_exe"; do
    others=$("$objdump" -p "$program" | sed -n 's/^\tDLL Name: //p' |
        grep -vx -e KERNEL32.dll -e msvcrt.dll)
    if [ -z "$("$objdump" -p "$program" | grep 'DLL Name')" ]; then
        fail "$(basename "$program"): no import table seen"
    elif [ -n "$others" ]; then
        fail "$(basename "$program") needs" $others
    else
        pass
    fi
done

# ---- the test set ------------------------------------------------------------

testset=$cross_build/testset
if run_logged "$work/testset.log" cmake -DGENERATORS="$cross_build/generators.cmake" \
    -DOUT="$testset" -DEMULATOR="$wine" -DEXPECTED="$root/generators/SHA256SUMS" \
    -P "$root/cmake/write_testset.cmake"; then
    pass
else
    fail "the test set written under Wine differs from generators/SHA256SUMS"
fi

# The same bytes when standard output is a pipe.
for program in "${generators[@]}"; do
    name=$(basename "$program" .exe)
    "$wine" "$program" 2>"$work/stderr" | cat >"$work/piped"
    status=${PIPESTATUS[0]}
    if [ "$status" -ne 0 ] || ! cmp -s "$work/piped" "$testset/$name" || [ -s "$work/stderr" ]; then
        fail "$name into a pipe: status $status, $(cmp "$work/piped" "$testset/$name" 2>&1)"
    else
        pass
    fi
done

# ---- generators' failure reports ---------------------------------------------

windows_path() { local p=${1//\//\\}; echo "Z:$p"; }  # Wine's Z: is /

# run_failing HOW PROGRAM: runs PROGRAM under Wine with its standard output
# made unusable in one way; stderr to $work/stderr, the output (if any) to
# $work/out.
run_failing() {
    local how=$1 program=$2
    rm -f "$work/out"
    case $how in
    null | invalid) "$wine" "$no_stdout" "$how" "$(windows_path "$program")" 2>"$work/stderr" ;;
    closed) "$wine" "$program" >&- 2>"$work/stderr" ;;
    full) "$wine" "$program" >/dev/full 2>"$work/stderr" ;;
    broken-pipe)
        # A pipe whose reader is gone before the program starts: open a
        # FIFO both ways, open its write end, close the reading one.
        local fifo=$work/fifo status
        rm -f "$fifo" && mkfifo "$fifo"
        exec {both}<>"$fifo" {writer}>"$fifo"
        exec {both}<&-
        "$wine" "$program" >&"$writer" 2>"$work/stderr"
        status=$?
        exec {writer}>&-
        return $status
        ;;
    size-limit)
        # A file size limit of 1 KiB, its signal ignored so that the write
        # fails instead of killing the process.
        (
            trap '' XFSZ
            ulimit -f 1
            exec "$wine" "$program" >"$work/out" 2>"$work/stderr"
        )
        ;;
    esac
}

# Each way, and the error number and message Wine gives the program for it.
failure_cases=(
    "null|105|standard output is not usable"
    "invalid|105|standard output is not usable"
    "closed|6|Invalid handle"  # Wine's first open (its current folder) takes fd 1
    "full|112|Disk full"
    "broken-pipe|233|Pipe not connected"
    "size-limit|31|General failure"
)
for case in "${failure_cases[@]}"; do
    IFS='|' read -r how code message <<<"$case"
    for program in "${generators[@]}"; do
        name=$(basename "$program" .exe)
        size=$(stat -c %s "$testset/$name")
        expected_status=$code
        [[ $program == */grid/* ]] && expected_status=1
        expected_stderr="$name.exe: cannot write the test: $message"
        if [ "$how" = size-limit ] && [ "$size" -le 1024 ]; then
            expected_status=0 expected_stderr=""  # the whole test fits
        fi
        run_failing "$how" "$program"
        status=$?
        problems=()
        [ "$status" -eq "$expected_status" ] || problems+=("status $status, not $expected_status")
        [ "$(cat "$work/stderr")" = "$expected_stderr" ] ||
            problems+=("stderr \"$(head -c 200 "$work/stderr")\", not \"$expected_stderr\"")
        if [ "$how" = size-limit ]; then
            # What reached the file: whole blocks of 128 bytes, the test's
            # first 1024 bytes, and no report, which does not fit either.
            cmp -s "$work/out" <(head -c 1024 "$testset/$name") ||
                problems+=("the file is not the test's first 1024 bytes")
        fi
        if [ ${#problems[@]} -eq 0 ]; then
            pass
        else
            fail "$name, stdout $how: ${problems[*]}"
        fi
    done
done

# ---- highways against its Linux build ----------------------------------------

trim() {
    local s=$1
    s=${s#"${s%%[![:space:]]*}"}
    s=${s%"${s##*[![:space:]]}"}
    printf '%s' "$s"
}

# The report with its code location masked, as the two builds place code
# differently; the location itself is checked to lie in the program's code.
mask() { sed -E 's/^(Runtime error [ 0-9]{3} at )[0-9A-F]{8}(\r?)$/\1XXXXXXXX\2/' "$1"; }
report_for() { [ "$1" -eq 0 ] || printf 'Runtime error %3d at XXXXXXXX\r\n' "$1"; }

# in_code FILE OBJDUMP LOAD_ADDRESS: whether the location in FILE's report
# lies in the .text section of the program.
in_code() {
    local report=$1 program=$2 objdump_tool=$3 base=$4 offset size vma
    offset=$(sed -nE 's/^Runtime error [ 0-9]{3} at ([0-9A-F]{8})\r?$/\1/p' "$report")
    [ -n "$offset" ] || return 1
    read -r size vma < <("$objdump_tool" -h "$program" | awk '$2 == ".text" { print $3, $4 }')
    local address=$((base + 16#$offset))
    [ $((address >= 16#$vma && address < 16#$vma + 16#$size)) -eq 1 ]
}
windows_base=$((16#$("$objdump" -p "$highways_exe" | awk '$1 == "ImageBase" { print $2 }')))

big_input() {  # 50000 points, gaps of 2 but a gap of 1 before point 30000
    awk 'BEGIN {
        printf "50000\r\n"
        for (p = 2; p <= 50000; p++)
            printf "%d%s", 2 * (p - 1) - (p >= 30000), (p % 10 == 0 ? "\r\n" : " ")
        printf "\r\n"
    }'
}

# prepare DIR INPUT: a folder with highways.in as INPUT says and a stale
# highways.out.
prepare() {
    local dir=$1 input=$2
    rm -rf "$dir" && mkdir -p "$dir"
    printf 'stale answer\r\n' >"$dir/highways.out"
    case $input in
    @missing) ;;
    @directory) mkdir "$dir/highways.in" ;;
    @big) big_input >"$dir/highways.in" ;;
    @out-directory) printf '1' >"$dir/highways.in" && rm "$dir/highways.out" && mkdir "$dir/highways.out" ;;
    *) printf '%b' "$input" >"$dir/highways.in" ;;
    esac
}

# check_out DIR EXPECTED: highways.out as the table says.
check_out() {
    local file=$1/highways.out expected=$2
    case $expected in
    @stale) [ -f "$file" ] && [ "$(od -An -c "$file")" = "$(printf 'stale answer\r\n' | od -An -c)" ] ;;
    @directory) [ -d "$file" ] ;;
    *) [ -f "$file" ] && cmp -s "$file" <(printf '%b' "$expected") ;;
    esac
}

cases=0
while IFS='|' read -r name input linux_status wine_status linux_out wine_out; do
    name=$(trim "$name")
    [ -z "$name" ] || [[ $name == \#* ]] && continue
    cases=$((cases + 1))
    input=$(trim "$input")
    linux_status=$(trim "$linux_status")
    wine_status=$(trim "$wine_status")
    linux_out=$(trim "$linux_out")
    wine_out=$(trim "${wine_out:-}")
    [ -n "$wine_out" ] || wine_out=$linux_out

    native_dir=$work/highways/native
    wine_dir=$work/highways/wine
    prepare "$native_dir" "$input"
    prepare "$wine_dir" "$input"
    (cd "$native_dir" && "$highways_native" >../native.stdout 2>../native.stderr)
    native_status=$?
    (cd "$wine_dir" && "$wine" "$highways_exe" >../wine.stdout 2>../wine.stderr)
    windows_status=$?

    problems=()
    [ "$native_status" -eq "$linux_status" ] || problems+=("Linux status $native_status, not $linux_status")
    [ "$windows_status" -eq "$wine_status" ] || problems+=("Wine status $windows_status, not $wine_status")
    check_out "$native_dir" "$linux_out" || problems+=("Linux highways.out is wrong")
    check_out "$wine_dir" "$wine_out" || problems+=("Wine highways.out is wrong")
    if [ "$linux_out" = "$wine_out" ] && [ -f "$native_dir/highways.out" ] &&
        ! cmp -s "$native_dir/highways.out" "$wine_dir/highways.out"; then
        problems+=("the two highways.out differ")
    fi
    [ "$(mask "$work/highways/native.stdout")" = "$(report_for "$linux_status")" ] ||
        problems+=("Linux stdout: $(od -An -c "$work/highways/native.stdout" | head -3)")
    [ "$(mask "$work/highways/wine.stdout")" = "$(report_for "$wine_status")" ] ||
        problems+=("Wine stdout: $(od -An -c "$work/highways/wine.stdout" | head -3)")
    if [ "$linux_status" -ne 0 ]; then
        in_code "$work/highways/native.stdout" "$highways_native" objdump 0 ||
            problems+=("the Linux report's location is not in highways' code")
        in_code "$work/highways/wine.stdout" "$highways_exe" "$objdump" "$windows_base" ||
            problems+=("the Wine report's location is not in highways.exe's code")
    fi
    if [ ${#problems[@]} -eq 0 ]; then
        pass
    else
        fail "highways, $name: ${problems[*]}"
        sed 's/^/    Wine stderr: /' "$work/highways/wine.stderr"
    fi
done <"$here/highways_cases.txt"
[ "$cases" -gt 0 ] || fail "no highways cases read"

# ---- pairlist_validate against its Linux build ---------------------------------

# Run in the test set's folder, so that the names are the same; the fault
# lines and summaries must be the same bytes, the statuses the same.
validate_both() {  # what ARGS...; standard input from $work/validator.in
    local what=$1 problems=() linux_status wine_status
    shift
    (cd "$testset" && "$validator_native" "$@" <"$work/validator.in" >"$work/linux.out" 2>"$work/linux.err")
    linux_status=$?
    (cd "$testset" && "$wine" "$validator_exe" "$@" <"$work/validator.in" >"$work/wine.out" 2>"$work/wine.err")
    wine_status=$?
    [ "$wine_status" -eq "$linux_status" ] || problems+=("status $wine_status, Linux $linux_status")
    cmp -s "$work/wine.out" "$work/linux.out" || problems+=("standard output differs")
    [ "$(grep -v '^pairlist_validate' "$work/wine.err")" = "$(grep -v '^pairlist_validate' "$work/linux.err")" ] ||
        problems+=("fault lines differ: $(head -c 300 "$work/wine.err")")
    if [ ${#problems[@]} -eq 0 ]; then pass; else fail "pairlist_validate, $what: ${problems[*]}"; fi
}
mapfile -t tests < <(cd "$testset" && ls | grep -vx -e SHA256SUMS -e SUMMARY.tsv)
: >"$work/validator.in"
validate_both "the test set" --summary "${tests[@]}"
perl -0777 -pe 's/\r\n\z//' "$testset/sample" >"$work/validator.in"
validate_both "a test without its last line end, on standard input"
validate_both "a missing file among tests" sample no-such-test random_n3
cp "$testset/sample" "$work/validator.in"
validate_both "a test on standard input, with a summary" --summary

summary
[ "$failed" -eq 0 ]
