#!/bin/bash
# The plain CMake flow, as anyone who knows CMake runs it, with no preset
# and CMake's default generator: configure in a folder outside the
# project, build, install into an empty prefix.  The build writes the test
# set, as everything else that is installed; the install holds every
# program, stripped, and no debug file; its test set is the committed one,
# and a generator and highways run from the prefix.  With PACKAGES_DIR,
# the install holds the files of the Linux archive there, the same bytes
# apart from the programs (whose debug information names another build).
#   plain.sh [PACKAGES_DIR]
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/tests/e2e/checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build=$work/build prefix=$work/prefix

# The three commands, each one's output in a log shown when it fails.
step() {  # NAME COMMAND...
    local name=$1
    shift
    if "$@" > "$work/$name.log" 2>&1; then
        ok
    else
        bad "$name: $* fails"
        tail -n 30 "$work/$name.log"
        summary
        exit 1
    fi
}
step configure cmake -S "$root" -B "$build"
step build cmake --build "$build" --parallel "$(nproc)"
step install cmake --install "$build" --prefix "$prefix"

generators=$prefix/libexec/pairlist-testset
testset=$prefix/share/pairlist-testset/testset
same "the installed programs in bin" "$(cd "$prefix/bin" && ls)" "$(printf '%s\n' highways pairlist_generate pairlist_package pairlist_picture pairlist_validate)"
same "the installed generators" "$(cd "$generators" && ls)" "$(awk '{ print $2 }' "$root/generators/SHA256SUMS" | sed 's/\.txt$//' | LC_ALL=C sort)"
same "debug files installed" "$(cd "$prefix" && find . -name '*.debug')" ""
for program in "$prefix"/bin/* "$generators"/*; do
    if nm "$program" 2>&1 | grep -q 'no symbols' && ! objdump -h "$program" | grep -q ' \.debug_'; then
        ok
    else
        bad "$program is not stripped"
    fi
done
cmp -s "$testset/SHA256SUMS" "$root/generators/SHA256SUMS" && ok || bad "the installed SHA256SUMS is not the committed one"
(cd "$testset" && sha256sum --quiet -c SHA256SUMS) && ok || bad "the installed test set fails sha256sum -c"
for file in SUMMARY.tsv overview.html; do
    [ -s "$testset/$file" ] && ok || bad "no $file in the installed test set"
done
[ -s "$prefix/share/man/man1/highways.1.gz" ] && ok || bad "no manual page of highways"
for doc in README.md LICENSE CHANGELOG.md; do
    [ -f "$prefix/share/doc/pairlist-testset/$doc" ] && ok || bad "no $doc installed"
done

# The installed programs at work, in a folder of their own.
mkdir "$work/run"
(cd "$work/run" && "$generators/band3_random" > band3_random.txt)
same "band3_random: status" "$?" 0
same "band3_random: its test" "$(cd "$work/run" && grep ' band3_random.txt$' "$testset/SHA256SUMS" | sha256sum -c)" \
    "band3_random.txt: OK"
(cd "$work/run" && "$prefix/bin/pairlist_validate" band3_random.txt)
same "pairlist_validate: status" "$?" 0
printf '4\r\n1 3 4\r\n' > "$work/run/highways.in"
(cd "$work/run" && "$prefix/bin/highways")
same "highways: status" "$?" 0
same "highways.out" "$(od -An -c "$work/run/highways.out")" "$(printf '6\r\n4 2\r\n3 1\r\n' | od -An -c)"

# The same files as the Linux archive of the release build.
if [ $# -gt 0 ]; then
    version=$(sed -n 's/^project([a-z_]* VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
    tgz=("$1"/pairlist-testset-"$version"-linux-*[0-9].tar.gz)
    if [ ${#tgz[@]} -eq 1 ] && [ -f "${tgz[0]}" ]; then
        mkdir "$work/archive" && tar -xzf "${tgz[0]}" -C "$work/archive"
        archive=$work/archive/$(basename "${tgz[0]}" .tar.gz)
        same "the installed files are the archive's" "$(cd "$prefix" && find . | LC_ALL=C sort)" \
            "$(cd "$archive" && find . | LC_ALL=C sort)"
        differ=$(diff -rq "$archive" "$prefix" | grep -v -e "^Files $archive/bin/" -e "^Files $archive/libexec/")
        same "the installed files other than the programs differ from the archive's" "$differ" ""
    else
        bad "no Linux archive of $version in $1"
    fi
fi
summary
