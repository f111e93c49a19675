#!/bin/bash
# Installs, with apt-get, the Debian packages the build and the test suite
# need and the machine lacks.  Run as root.
set -euo pipefail
packages=(cmake make g++ clang libclang-rt-14-dev libgtest-dev strace binutils bsdutils coreutils)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
fi
