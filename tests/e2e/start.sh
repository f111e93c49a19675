# The start every end-to-end script makes: sourced first, with the
# script's own command line,
#     source "$(dirname "${BASH_SOURCE[0]}")/../e2e/start.sh" "$@"
# which every script takes in the same form:
#     SCRIPT [--build DIR] [--edition NAME] [--section NAME] [FILE...] [--emulator COMMAND...]
#   --build DIR        the build whose programs are tested: its generators.cmake
#                      names the generators, the validator and the picture
#                      program (read_build), and its tests/ holds the tools
#   --edition NAME     a row of editions.sh (linux by default)
#   --section NAME     only that section of a script of sections (below)
#   --emulator COMMAND...  the rest of the line: the command that runs the
#                      build's programs (none: they run as they are)
#   FILE               the script's own operands, made absolute where they
#                      name a file, in the array operands
# CMake passes the build, the edition and its emulator to every script
# (add_end_to_end_test in tests/CMakeLists.txt).  What this sets: the
# counting of checks.sh, the edition's row (use_edition), launch and run,
# the build's programs, and work, a folder of the script's own, the current
# folder, removed at the exit.
#
# A script of sections defines each one as a function `section_NAME() {`
# on a line of its own, and ends with run_section and summary.  CMake adds
# one test for each, NAME.SECTION, which runs it alone (--section NAME);
# a section starts in the work folder after the script's common part and
# needs nothing of another; one that has nothing to check on the edition
# says so with skip.  Without --section the script runs itself once for
# each section in turn, and sums up their checks.
set -u
e2e=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$e2e/checks.sh"
source "$e2e/editions.sh"

start_args=("$@") skipped=77
build="" edition=linux section="" emulator=() operands=()
while [ $# -gt 0 ]; do
    case $1 in
    --build) build=$(cd "${2:?--build needs a folder}" && pwd) || exit 2; shift 2 ;;
    --edition) edition=${2:?--edition needs a name}; shift 2 ;;
    --section) section=${2:?--section needs a name}; shift 2 ;;
    --emulator) shift; emulator=("$@"); break ;;
    -*) echo "$0: $1 is no option (--build DIR, --edition NAME, --section NAME, --emulator COMMAND...)" >&2; exit 2 ;;
    *) if [ -e "$1" ]; then operands+=("$(realpath -s -- "$1")"); else operands+=("$1"); fi; shift ;;
    esac
done
use_edition "$edition"

# The sections, in the order the script defines them.
sections=$(sed -n 's/^section_\([a-z0-9_]*\)() {.*/\1/p' "$0")
if [ -n "$section" ] && ! grep -qx -- "$section" <<< "$sections"; then
    echo "$0: no section $section; its sections: $(echo $sections)" >&2
    exit 2
fi
if [ -n "$sections" ] && [ -z "$section" ]; then
    section_log=$(mktemp)
    for name in $sections; do
        echo "---- $name"
        bash "$0" --section "$name" "${start_args[@]}" | tee "$section_log"
        [ "${PIPESTATUS[0]}" -ne "$skipped" ] || continue
        IFS=' ,' read -r section_passed _ section_failed _ < <(tail -n 1 "$section_log")
        if [[ ${section_passed:-} =~ ^[0-9]+$ && ${section_failed:-} =~ ^[0-9]+$ ]]; then
            passed=$((passed + section_passed)) failed=$((failed + section_failed))
        else
            bad "section $name ended before its count"
        fi
    done
    rm -f "$section_log"
    summary
    exit
fi
# skip REASON: the section has nothing to check on this edition; CTest
# counts it as skipped (SKIP_RETURN_CODE).
skip() {
    echo "skipped: $*"
    exit "$skipped"
}
# The section this run is for: after the script's common part.
run_section() {
    [ -n "$section" ] || { echo "$0: run_section in a script without sections" >&2; exit 2; }
    cd "$work" || exit 1
    "section_$section"
}

# launch PROGRAM [ARG...]: a program of the build under the edition's
# emulator, its streams the caller's.
launch() { "${emulator[@]}" "$@"; }
# run ARG...: the script's program (the array program) through launch in
# the current folder, standard output into the file out, standard error
# into err; sets status, and out and err to the two files' text.
program=()
run() {
    launch "${program[@]}" "$@" > out 2> err
    status=$?
    out=$(cat out)
    err=$(cat err)
}

# The tool that starts a program on a non-blocking pipe whose other end
# comes late: a build's own, where it runs without an emulator; none
# otherwise.
late_pipe=none
[ -z "$build" ] || [ ${#emulator[@]} -gt 0 ] || late_pipe=$build/tests/late_pipe

write_testset_script=$(cd "$e2e/../../cmake" && pwd)/write_testset.cmake
expected_sums=$(cd "$e2e/../../generators" && pwd)/SHA256SUMS

# Sets generators_cmake, validator, picture and the array programs (the
# generators, in the build's order) from BUILD_DIR/generators.cmake.
read_build() {  # BUILD_DIR
    generators_cmake=$1/generators.cmake
    validator=$(sed -n 's/^set(VALIDATOR "\(.*\)")$/\1/p' "$generators_cmake")
    picture=$(sed -n 's/^set(PICTURE "\(.*\)")$/\1/p' "$generators_cmake")
    programs=()
    local program
    while read -r program; do programs+=("$program"); done < <(sed -n 's/^"\(.*\)"$/\1/p' "$generators_cmake")
}
[ -z "$build" ] || read_build "$build"

# Each generator's test into NAME EXTENSION in the current folder, through
# launch; sets the array names.  A generator that fails is a failed check,
# and so is a test set other than one test per line of
# generators/SHA256SUMS.
write_tests() {  # EXTENSION
    names=()
    local program name
    for program in "${programs[@]}"; do
        name=$(basename "$program" "$suffix")
        launch "$program" > "$name$1" || bad "$name: the generator failed"
        names+=("$name")
    done
    same "a test per line of generators/SHA256SUMS" "${#names[@]}" "$(wc -l < "$expected_sums")"
}

# The test set command as the build runs it, its programs those of the
# list GENERATORS names (the build's own by default), into OUT; its output
# into LOG.  Returns its status.
write_testset() {  # OUT LOG [GENERATORS]
    local words
    words=$(IFS='|'; echo "${emulator[*]}")  # the emulator's words travel joined by |
    cmake -DGENERATORS="${3:-$generators_cmake}" -DOUT="$1" -DEMULATOR="$words" \
        -P "$write_testset_script" > "$2" 2>&1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
