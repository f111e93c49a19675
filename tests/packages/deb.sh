#!/bin/bash
# The .deb packages on a bare Debian that already has barcode (whose
# /usr/bin/sample has the name of a generator): installed together with
# dpkg -i in the root file system ROOT (mounted and ready for chroot), then
# a generator run from its folder, /usr/libexec/pairlist-testset, and
# highways and pairlist_validate from the PATH, in an empty folder there,
# as a user runs them; barcode's files stay its own, the debug package
# holds each program's debug file by build ID; the packages are purged
# again and nothing of the check stays in ROOT.
#   deb.sh ROOT DEB...
set -u
root=$(cd "$1" && pwd) || exit 2
shift
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/checks.sh"
inside=$(mktemp -d "$root/tmp/deb-check.XXXXXX") || exit 2
trap 'rm -rf "$inside"' EXIT
at=/tmp/$(basename "$inside")  # the same folder, seen from inside
names=() files=()
for deb in "$@"; do
    names+=("$(dpkg-deb -f "$deb" Package)") || exit 2
    cp "$deb" "$inside/" || exit 2
    files+=("$at/$(basename "$deb")")
done
in_root() { chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 "$@"; }
generators=/usr/libexec/pairlist-testset

same "barcode's sample before" "$(in_root dpkg -S /usr/bin/sample)" "barcode: /usr/bin/sample"
in_root dpkg -i "${files[@]}" > "$inside/dpkg.log" 2>&1
status=$?
same "dpkg -i ${names[*]}: status" "$status" 0
[ "$status" -eq 0 ] || cat "$inside/dpkg.log"
same "barcode's sample after" "$(in_root dpkg -S /usr/bin/sample)" "barcode: /usr/bin/sample"

test=band3_random.txt
in_root sh -c "cd $at && $generators/band3_random > $test"
same "band3_random: status" "$?" 0
same "band3_random: the packaged test" \
    "$(in_root sh -c "cd $at && grep ' $test\$' /usr/share/pairlist-testset/testset/SHA256SUMS | sha256sum -c")" \
    "$test: OK"
same "pairlist_validate on the PATH" "$(in_root sh -c 'command -v pairlist_validate')" /usr/bin/pairlist_validate
in_root sh -c "cd $at && pairlist_validate $test"
same "pairlist_validate: status" "$?" 0

printf '5\r\n3 7 8 12\r\n' > "$inside/highways.in"
same "highways on the PATH" "$(in_root sh -c 'command -v highways')" /usr/bin/highways
in_root sh -c "cd $at && highways"
same "highways: status" "$?" 0
same "highways.out" "$(od -An -c "$inside/highways.out")" "$(printf '13\r\n5 3\r\n4 1\r\n' | od -An -c)"

same "the generators' manual page" "$(readlink "$root/usr/share/man/man1/band3_random.1.gz")" pairlist-generators.1.gz
if [[ " ${names[*]} " == *" pairlist-testset-dbgsym "* ]]; then
    for program in "$root"/usr/bin/highways "$root"/usr/bin/pairlist_validate "$root$generators"/*; do
        id=$(readelf -n "$program" | sed -n 's/^ *Build ID: //p')
        [ -n "$id" ] && [ -f "$root/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug" ] && ok ||
            bad "no installed debug file for ${program#"$root"}"
    done
fi

in_root dpkg --purge "${names[@]}" > "$inside/dpkg.log" 2>&1
same "dpkg --purge ${names[*]}: status" "$?" 0
same "nothing left on the PATH" "$(in_root sh -c 'command -v highways pairlist_validate')" ""
same "nothing left in $generators" "$(ls -A "$root$generators" 2> /dev/null)" ""
same "barcode's sample at the end" "$(in_root dpkg -S /usr/bin/sample)" "barcode: /usr/bin/sample"
summary
