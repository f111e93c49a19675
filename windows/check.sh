#!/bin/bash
# The Windows edition's suite in one command: installs the cross compiler
# and Wine when they are missing, builds build/windows and runs its tests
# under Wine (the same end-to-end checks as the Linux build's, and the
# Windows side's own), then ends the build's Wine server.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root" || exit 1
bash scripts/install-packages.sh cmake make g++-mingw-w64-x86-64-posix wine64 || exit 1
rm -f build/windows/wine/retries.log
cmake --workflow --preset windows
status=$?
windows/wine-run build/windows/wine --stop  # says what was retried, if anything
exit $status
