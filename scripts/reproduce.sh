#!/bin/bash
# Proves that the release packages are reproducible: clones the current
# commit twice and runs `bash scripts/package.sh` in each, the second a
# few seconds after the first, with another umask, time zone and locale,
# and nothing else set.  The first clone is on the disk, in a folder
# reached by its real path; the second, of another name and depth, is on
# a tmpfs (a file system whose folders have other sizes) and is built
# through a symbolic link to it (the compiler and CMake may spell its path
# differently).  Every package file of the two must be byte for byte the
# same; where one differs, diffoscope shows what differs inside it.  The
# clones, the link and the tmpfs are removed at the end.
#   reproduce.sh
# The tmpfs is one mounted for the run as root, else /dev/shm where that
# is one; the log says which file system each build is on.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/install-packages.sh" reproduce
commit=$(git -C "$root" rev-parse HEAD)
# The disk: the project's own build folder, which a tmpfs /tmp is not.
mkdir -p "$root/build"
first=$(mktemp -d "$root/build/reproduce.XXXXXX")
links=$(mktemp -d)
second="" mounted=""
cleanup() {
    rm -rf "$first" "$links"
    if [ -n "$mounted" ]; then
        umount "$mounted" && rmdir "$mounted"
    elif [ -n "$second" ]; then
        rm -rf "$second"
    fi
}
trap cleanup EXIT
if [ "$(id -u)" -eq 0 ]; then
    second=$(mktemp -d)
    if mount -t tmpfs -o size=8g,mode=0700 reproduce "$second"; then
        mounted=$second
    else
        rmdir "$second"
        second=""
    fi
fi
if [ -z "$second" ] && [ "$(stat -f -c %T /dev/shm 2> /dev/null)" = tmpfs ]; then
    second=$(mktemp -d /dev/shm/reproduce.XXXXXX)
fi
if [ -z "$second" ]; then
    echo "reproduce.sh: no tmpfs to build on (none mounted as /dev/shm, and no mount as root)" >&2
    exit 1
fi

clone() {  # clone FOLDER
    git clone -q --no-checkout "$root" "$1"
    git -C "$1" checkout -q --detach "$commit"
}
clone "$first/a"
clone "$second/a/much/deeper/folder/b"
ln -s "$second/a/much/deeper/folder/b" "$links/b"

# build DIR UMASK TZ LOCALE: the packages of the clone DIR, its log beside
# it, entered by the path DIR as given.
build() {
    (cd "$1" && umask "$2" && env TZ="$3" LC_ALL="$4" LANG="$4" bash scripts/package.sh) > "$1.log" 2>&1
}
for dir in "$first/a" "$links/b"; do
    echo "build in $dir: $(stat -f -c %T "$dir/.") ($(cd "$dir" && pwd -P))"
done
[ "$(stat -f -c %T "$first/a")" != tmpfs ] || echo "NOTE: $first is on a tmpfs too: both builds are on one kind"
started=$(date +%s)
build "$first/a" 0022 UTC C &
one=$!
sleep 3
build "$links/b" 0077 Pacific/Kiritimati C.UTF-8 &
two=$!
status=0
wait "$one" || { status=1; echo "the first build fails:"; tail -n 30 "$first/a.log"; }
wait "$two" || { status=1; echo "the second build fails:"; tail -n 30 "$links/b.log"; }
[ "$status" -eq 0 ] || exit 1
echo "two builds of $commit in $(($(date +%s) - started)) s"

a=$first/a/build/packages
b=$links/b/build/packages
same=0 differ=0
files=$(cd "$a" && ls)
[ "$files" = "$(cd "$b" && ls)" ] || { echo "the builds write other files:"; diff <(echo "$files") <(cd "$b" && ls); exit 1; }
for file in $files; do
    if cmp -s "$a/$file" "$b/$file"; then
        same=$((same + 1))
        echo "same: $file $(sha256sum < "$a/$file" | cut -c1-16)"
    else
        differ=$((differ + 1))
        echo "DIFFERS: $file"
        diffoscope --no-progress --text - "$a/$file" "$b/$file" | head -n 200 || true
    fi
done
echo "$same package files the same, $differ differ"
[ "$differ" -eq 0 ]
