# The programs of a build as its test set command runs them, read from
# BUILD_DIR/generators.cmake, and that command itself; sourced after
# checks.sh and editions.sh (for same and suffix), by scripts that have an
# array emulator and a function launch that runs a program under it, or
# that start with start_build_test, which sets both.
write_testset_script=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../cmake" && pwd)/write_testset.cmake
expected_sums=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../generators" && pwd)/SHA256SUMS

# Sets generators_cmake, validator, picture and the array programs (the
# generators, in the build's order).
read_build() {  # BUILD_DIR
    generators_cmake=$1/generators.cmake
    validator=$(sed -n 's/^set(VALIDATOR "\(.*\)")$/\1/p' "$generators_cmake")
    picture=$(sed -n 's/^set(PICTURE "\(.*\)")$/\1/p' "$generators_cmake")
    programs=()
    local program
    while read -r program; do programs+=("$program"); done < <(sed -n 's/^"\(.*\)"$/\1/p' "$generators_cmake")
}

# Each generator's test into NAME EXTENSION in the current folder, through
# launch; sets the array names.  A generator that fails is a failed check.
write_tests() {  # EXTENSION
    names=()
    local program name
    for program in "${programs[@]}"; do
        name=$(basename "$program" "$suffix")
        launch "$program" > "$name$1" || bad "$name: the generator failed"
        names+=("$name")
    done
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

# The start of a script that tests a build's programs: the edition, the
# emulator and launch, the build's programs, a folder of its own to work
# in (gone at the exit) and in it each generator's test, one for each line
# of generators/SHA256SUMS.
start_build_test() {  # BUILD_DIR EDITION EXTENSION [EMULATOR...]
    use_edition "$2"
    emulator=("${@:4}")
    launch() { "${emulator[@]}" "$@"; }
    read_build "$1"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    cd "$work" || exit 1
    write_tests "$3"
    same "a test per line of generators/SHA256SUMS" "${#names[@]}" "$(wc -l < "$expected_sums")"
}
