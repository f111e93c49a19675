#!/bin/bash
# The test set's overview page in a real browser: headless Chromium renders
# TESTSET_DIR/overview.html to a PNG, ImageMagick turns it into plain
# pixels, and overview_pixels.py reads every cell of every picture against
# its test.  Chromium runs with a profile of its own, talks to no network
# service, and its sandbox is left off only for root, whom it refuses
# otherwise.  The page is opened as the file it is.
#   browser.sh TESTSET_DIR   (start.sh; install-packages.sh browser installs what it needs)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../e2e/start.sh" "$@"
testset=${operands[0]}
page=$testset/overview.html
[ -f "$page" ] || { echo "browser.sh: no $page" >&2; exit 2; }

# Three pictures a row side by side, and room below for all of them: the
# page is taller than any screen, and a screenshot shows the window only.
window=1920,6400
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --user-data-dir="$work/profile"
       --hide-scrollbars --force-device-scale-factor=1 --force-color-profile=srgb
       --window-size="$window" --screenshot="$work/overview.png")
[ "$(id -u)" -ne 0 ] || flags+=(--no-sandbox)
chromium --version
# Its crash reports and settings go to a home of its own, not the user's.
mkdir "$work/home"
HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache \
    chromium "${flags[@]}" "file://$page" > "$work/chromium.log" 2>&1 ||
    { cat "$work/chromium.log"; echo "browser.sh: chromium failed" >&2; exit 1; }
[ -s "$work/overview.png" ] || { cat "$work/chromium.log"; echo "browser.sh: no screenshot" >&2; exit 1; }
convert "$work/overview.png" -depth 8 "ppm:$work/overview.ppm"
python3 "$here/overview_pixels.py" "$work/overview.ppm" "$testset"
