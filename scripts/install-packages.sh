#!/bin/bash
# Installs, with apt-get, the Debian packages named (by default those the
# build and the test suite need) that the machine lacks.  As root, or
# through sudo.
#   install-packages.sh [PACKAGE ...]
set -euo pipefail
packages=("$@")
[ ${#packages[@]} -gt 0 ] ||
    packages=(cmake make g++ clang libclang-rt-14-dev libgtest-dev strace binutils bsdutils coreutils)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
[ ${#missing[@]} -gt 0 ] || exit 0
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "installing: ${missing[*]}"
"${as_root[@]}" apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
