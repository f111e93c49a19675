#!/bin/bash
# The Windows edition's suite in one command: installs the cross compiler
# and Wine when they are missing, builds build/windows and runs its tests
# under Wine (the same end-to-end checks as the Linux build's, and the
# Windows side's own), then ends the build's Wine server.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root" || exit 1
bash scripts/install-packages.sh windows || exit 1
rm -f build/windows/wine/retries.log
cmake --workflow --preset windows
status=$?
# The checks inside the tests: each script's count, runtime_test's lines.
awk '/^[0-9]+ passed, [0-9]+ failed$/ { passed += $1; failed += $3 }
     /^PASS / { passed++ } /^FAIL / { failed++ }
     END { print "checks inside the tests: " passed + 0 " passed, " failed + 0 " failed" }' \
    build/windows/Testing/Temporary/LastTest.log 2> /dev/null
windows/wine-run build/windows/wine --stop  # says what was retried, if anything
exit $status
