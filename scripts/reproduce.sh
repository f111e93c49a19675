#!/bin/bash
# Proves that the release packages are reproducible: clones the current
# commit twice, into folders of different names and depths, and runs
# `bash scripts/package.sh` in each, the second a few seconds after the
# first, with another umask, time zone and locale, and nothing else set.
# Both are on one kind of file system: CMake 3.25 counts a folder's own
# size into the .deb's Installed-Size, and that differs between kinds.
# Every package file of the two must be byte for byte the same; where one
# differs, diffoscope shows what differs inside it.  The clones are
# removed at the end.
#   reproduce.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/install-packages.sh" reproduce
commit=$(git -C "$root" rev-parse HEAD)
first=$(mktemp -d)
second=$(mktemp -d)
trap 'rm -rf "$first" "$second"' EXIT

clone() {  # clone FOLDER
    git clone -q --no-checkout "$root" "$1"
    git -C "$1" checkout -q --detach "$commit"
}
clone "$first/a"
clone "$second/a/much/deeper/folder/b"

# build DIR UMASK TZ LOCALE: the packages of the clone DIR, its log beside it.
build() {
    (cd "$1" && umask "$2" && env TZ="$3" LC_ALL="$4" LANG="$4" bash scripts/package.sh) > "$1.log" 2>&1
}
started=$(date +%s)
build "$first/a" 0022 UTC C &
one=$!
sleep 3
build "$second/a/much/deeper/folder/b" 0077 Pacific/Kiritimati C.UTF-8 &
two=$!
status=0
wait "$one" || { status=1; echo "the first build fails:"; tail -n 30 "$first/a.log"; }
wait "$two" || { status=1; echo "the second build fails:"; tail -n 30 "$second/a/much/deeper/folder/b.log"; }
[ "$status" -eq 0 ] || exit 1
echo "two builds of $commit in $(($(date +%s) - started)) s"

a=$first/a/build/packages
b=$second/a/much/deeper/folder/b/build/packages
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
