# The counting and comparing that the end-to-end scripts share; sourced.

# LeakSanitizer cannot run under a tracer; the programs allocate nothing.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

passed=0 failed=0
ok() { passed=$((passed + 1)); }
bad() { failed=$((failed + 1)); echo "FAIL: $*"; }
same() {  # what actual expected
    if [ "$2" == "$3" ]; then ok; else bad "$1: got [$2], want [$3]"; fi
}
# The closing line, and the script's status.
summary() {
    echo "$passed passed, $failed failed"
    [ "$failed" -eq 0 ]
}
