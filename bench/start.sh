# The start every benchmark script makes: sourced first, as
#     source "$(dirname "$0")/start.sh" DEFAULT_RUNS PROGRAM... -- "$@"
# with the script's own command line, [BUILD_DIR] [RUNS] (build/release
# and DEFAULT_RUNS by default).  It installs what the benchmarks need,
# brings BUILD_DIR's programs and test set up to date (command 1 where it
# is not there yet), checks that it has each PROGRAM (paths inside it), and
# sets root, build,
# runs and work, a folder in memory where there is one (a disk would add
# its write-back of a rewritten file to both sides alike), the current
# folder, removed at the exit, with versus, the timer of two commands
# side by side, in it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
default_runs=$1
shift
needed=()
while [ "$1" != -- ]; do needed+=("$1"); shift; done
shift
build=$(realpath -m "${1:-$root/build/release}")
runs=${2:-$default_runs}
bash "$root/scripts/install-packages.sh" bench
# A build folder is brought up to date; a missing one is the release
# build's, made by command 1.
if [ -f "$build/CMakeCache.txt" ]; then
    cmake --build "$build" > /dev/null
else
    (cd "$root" && cmake --workflow --preset testset > /dev/null)
fi
for program in "${needed[@]}"; do
    [ -e "$build/$program" ] || { echo "$0: $build has no $program" >&2; exit 2; }
done

work=$(mktemp -d -p /dev/shm 2> /dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cc -O2 -o "$work/versus" "$root/bench/versus.c"
