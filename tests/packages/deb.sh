#!/bin/bash
# The .deb on a bare Debian: installed with dpkg -i in the root file system
# ROOT (mounted and ready for chroot), then band3_random and highways run
# from the PATH in an empty folder there, as a user runs them; the package
# is purged again and nothing of the check stays in ROOT.
#   deb.sh ROOT DEB
set -u
root=$(cd "$1" && pwd) || exit 2
deb=$2
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/checks.sh"
package=$(dpkg-deb -f "$deb" Package) || exit 2
inside=$(mktemp -d "$root/tmp/deb-check.XXXXXX") || exit 2
trap 'rm -rf "$inside"' EXIT
at=/tmp/$(basename "$inside")  # the same folder, seen from inside
cp "$deb" "$inside/package.deb" || exit 2
in_root() { chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 "$@"; }

in_root dpkg -i "$at/package.deb" > "$inside/dpkg.log" 2>&1
status=$?
same "dpkg -i $package: status" "$status" 0
[ "$status" -eq 0 ] || cat "$inside/dpkg.log"

same "band3_random on the PATH" "$(in_root sh -c 'command -v band3_random')" /usr/bin/band3_random
in_root sh -c "cd $at && band3_random > band3_random.txt"
same "band3_random: status" "$?" 0
same "band3_random: the packaged test" \
    "$(in_root sh -c "cd $at && grep ' band3_random\.txt\$' /usr/share/$package/testset/SHA256SUMS | sha256sum -c")" \
    "band3_random.txt: OK"

printf '5\r\n3 7 8 12\r\n' > "$inside/highways.in"
in_root sh -c "cd $at && highways"
same "highways: status" "$?" 0
same "highways.out" "$(od -An -c "$inside/highways.out")" "$(printf '13\r\n5 3\r\n4 1\r\n' | od -An -c)"

in_root dpkg --purge "$package" > "$inside/dpkg.log" 2>&1
same "dpkg --purge $package: status" "$?" 0
same "nothing left on the PATH" "$(in_root sh -c 'command -v band3_random highways')" ""
summary
