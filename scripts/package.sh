#!/bin/bash
# Every release package into build/packages, from the project's version:
# the Linux .tar.gz and .deb (the release build) and the Windows .zip (the
# mingw-w64 cross build, whose test set is written under Wine), each with
# its debug package (NAME-debug.tar.gz, NAME-dbgsym_..., NAME-debug.zip) and
# every one with its .sha256.  The same commit gives the same bytes from
# any folder, at any time, under any umask, time zone and locale: the
# dates are the commit's (SOURCE_DATE_EPOCH, unless set; see
# cmake/cpack_project.cmake.in).  Installs what
# it needs when missing.
#   package.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
bash scripts/install-packages.sh package
# CPack writes the parts of a .deb with the modes the umask gives.
umask 0022
rm -rf build/packages
cmake --workflow --preset package-linux
status=0
cmake --workflow --preset package-windows || status=$?
windows/wine-run build/windows/wine --stop
[ "$status" -eq 0 ] || exit "$status"
rm -rf build/packages/_CPack_Packages  # CPack's staging folders
ls -l build/packages
