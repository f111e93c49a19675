#!/bin/bash
# The release packages as a user gets them: each archive unpacked in an
# empty folder, every program run from there (the Windows ones under a
# fresh Wine), their tests checked against the packaged SHA256SUMS, the
# packaged test set with `sha256sum -c`, the .deb's fields and files.
#   check.sh PACKAGES_DIR
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
packages=$(cd "$1" && pwd) || exit 2
source "$root/tests/e2e/checks.sh"
work=$(mktemp -d)
trap '"$root/windows/wine-run" "$work/wine" --stop > /dev/null; rm -rf "$work"' EXIT

version=$(sed -n 's/^project([a-z_]* VERSION \([0-9.]*\) .*/\1/p' "$root/CMakeLists.txt")
one() {  # the one package file matching a pattern
    local found=("$packages"/$1)
    [ ${#found[@]} -eq 1 ] && [ -f "${found[0]}" ] && echo "${found[0]}"
}
tgz=$(one "pairlist-testset-$version-linux-*.tar.gz") || bad "no Linux archive of $version"
deb=$(one "pairlist-testset_${version}_*.deb") || bad "no .deb of $version"
zip=$(one "pairlist-testset-$version-windows-*.zip") || bad "no Windows archive of $version"

# unpacked DIR TESTSET SUFFIX [EMULATOR...]: the programs of DIR run from
# DIR, each test checked against TESTSET/SHA256SUMS, and the test set itself.
unpacked() {
    local dir=$1 testset=$2 suffix=$3
    shift 3
    cmp -s "$testset/SHA256SUMS" "$root/generators/SHA256SUMS" && ok ||
        bad "$dir: SHA256SUMS is not the committed one"
    (cd "$testset" && sha256sum --quiet -c SHA256SUMS) && ok || bad "$dir: the packaged test set fails sha256sum -c"
    mkdir "$dir.out"
    local test name
    for test in $(awk '{ print $2 }' "$testset/SHA256SUMS"); do
        name=${test%.txt}
        (cd "$dir" && "$@" "./$name$suffix" > "$dir.out/$test")
        same "$dir: $name status" "$?" 0
    done
    same "$dir: the test set is the tests, SHA256SUMS, SUMMARY.tsv and overview.html" "$(cd "$testset" && LC_ALL=C ls)" \
        "$( (awk '{ print $2 }' "$testset/SHA256SUMS"; echo SHA256SUMS; echo SUMMARY.tsv; echo overview.html) | LC_ALL=C sort)"
    (cd "$testset" && "$@" "$dir/pairlist_validate$suffix" *.txt)
    same "$dir: the packaged validator on the test set's *.txt: status" "$?" 0
    cp "$testset/SHA256SUMS" "$dir.out/"
    (cd "$dir.out" && sha256sum --quiet -c SHA256SUMS) && ok || bad "$dir: its programs write other tests"
    mkdir "$dir.solve"
    printf '4\r\n1 3 4\r\n' > "$dir.solve/highways.in"
    (cd "$dir.solve" && "$@" "$dir/highways$suffix")
    same "$dir: highways status" "$?" 0
    same "$dir: highways.out" "$(od -An -c "$dir.solve/highways.out")" "$(printf '6\r\n4 2\r\n3 1\r\n' | od -An -c)"
}

# ---- Linux: the .tar.gz ------------------------------------------------
if [ -n "$tgz" ]; then
    mkdir "$work/linux" && tar -xzf "$tgz" -C "$work/linux"
    top=$work/linux/$(basename "$tgz" .tar.gz)
    unpacked "$top/bin" "$top/share/pairlist-testset/testset" ""
    [ -f "$top/share/doc/pairlist-testset/README.md" ] && ok || bad "no README in the Linux archive"
fi

# ---- Linux: the .deb, its fields and the same files under /usr ---------
if [ -n "$deb" ]; then
    field() { dpkg-deb -f "$deb" "$1"; }
    same "deb Package" "$(field Package)" pairlist-testset
    same "deb Version" "$(field Version)" "$version"
    same "deb Architecture" "$(field Architecture)" "$(dpkg --print-architecture)"
    same "deb Depends" "$(field Depends)$(field Pre-Depends)" ""
    [[ $(field Maintainer) == *\ \<*@*\> ]] && ok || bad "deb Maintainer: [$(field Maintainer)]"
    if [ -n "$tgz" ]; then
        files() { sed -n "s|^$1||p" | grep -v -e '/$' -e '^$' | sort; }
        same "deb files" "$(dpkg-deb -c "$deb" | awk '{ print $6 }' | files ./usr/)" \
            "$(tar -tzf "$tgz" | files '[^/]*/')"
    fi
fi

# ---- Windows: the .zip, every .exe under a fresh Wine --------------------
if [ -n "$zip" ]; then
    mkdir "$work/windows" && (cd "$work/windows" && unzip -q "$zip")
    top=$work/windows/$(basename "$zip" .zip)
    unpacked "$top" "$top/testset" .exe "$root/windows/wine-run" "$work/wine"
    [ -f "$top/README.md" ] && ok || bad "no README in the Windows archive"
    if [ -n "$tgz" ]; then
        diff -r "$top/testset" "$work/linux/$(basename "$tgz" .tar.gz)/share/pairlist-testset/testset" > /dev/null &&
            ok || bad "the two archives' test sets differ"
    fi
fi

summary
