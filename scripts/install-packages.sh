#!/bin/bash
# Installs, with apt-get, the Debian packages the steps named need that the
# machine lacks, and names them.  As root, or through sudo.  A word that is
# not a step is a usage error: nothing is installed.
#   install-packages.sh STEP ...
#   install-packages.sh --help
set -euo pipefail

steps="\
  build     the programs and the test set (README command 1)
  test      the test suite, and the sanitizer build (README command 2)
  clang     the clang build without optimisation
  fuzz      the fuzzers (libFuzzer)
  windows   the Windows edition and Wine
  cross     the 64-bit ARM and s390x editions, qemu-user, and their
            GoogleTest (Debian multiarch: the architectures are added)
  package   the release packages and their checks (lintian, man,
            strace, addr2line, make for the plain CMake build)
  reproduce the release packages built twice and compared (diffoscope)
  bench     the benchmark scripts (a C compiler, callgrind, time)
  bare      the bare-machine proof of the README's two commands
  browser   the overview page rendered by headless Chromium, and the
            reader of its pixels"
usage() {
    echo "usage: install-packages.sh STEP ..."
    echo "steps:"
    echo "$steps"
}

build=(cmake ninja-build g++ zlib1g-dev)
package=("${build[@]}" g++-mingw-w64-x86-64-posix wine64 unzip binutils lintian man-db strace)
packages=()
for word in "$@"; do
    case $word in
        build) packages+=("${build[@]}") ;;
        test) packages+=("${build[@]}" libgtest-dev strace) ;;
        clang) packages+=("${build[@]}" libgtest-dev strace clang) ;;
        fuzz) packages+=("${build[@]}" clang libclang-rt-14-dev) ;;
        windows) packages+=("${build[@]}" g++-mingw-w64-x86-64-posix wine64) ;;
        cross) packages+=("${build[@]}" strace qemu-user-static
                          g++-aarch64-linux-gnu libgtest-dev:arm64
                          g++-s390x-linux-gnu libgtest-dev:s390x) ;;
        package) packages+=("${package[@]}") ;;
        reproduce) packages+=("${package[@]}" git diffoscope-minimal) ;;
        bench) packages+=("${build[@]}" gcc valgrind time) ;;
        bare) packages+=(mmdebstrap git) ;;
        browser) packages+=("${build[@]}" chromium fonts-dejavu-core imagemagick python3) ;;
        -h | --help) usage; exit 0 ;;
        *) echo "install-packages.sh: \"$word\" is not a step" >&2
           usage >&2
           exit 2 ;;
    esac
done
if [ ${#packages[@]} -eq 0 ]; then
    usage >&2
    exit 2
fi
unique=()
for package in "${packages[@]}"; do
    [[ " ${unique[*]} " == *" $package "* ]] || unique+=("$package")
done
packages=("${unique[@]}")

# Installed is what dpkg has configured, its triggers run or still to run;
# dpkg-query gives one status a line, one for each architecture's package.
missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null || true)
    grep -qE '^[a-z]+ ok (installed|triggers-pending|triggers-awaited)$' <<< "$status" ||
        missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then
    echo "install-packages.sh: all installed: ${packages[*]}"
    exit 0
fi

# Another apt at work (an unattended upgrade, say) holds its locks for a
# while: apt-get waits for the dpkg lock up to lock_timeout seconds.  The
# update does not wait for the lock of the package lists (apt 2.6), so it
# is tried again every lock_pause seconds, as long.
lock_timeout=1800
lock_pause=5
update=(apt-get update -q -o DPkg::Lock::Timeout=$lock_timeout)
install=(apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=$lock_timeout "${missing[@]}")
# A package of another architecture (NAME:ARCH) needs that architecture
# known to dpkg first.
architectures=()
for package in "${missing[@]}"; do
    architecture=${package##*:}
    [ "$architecture" != "$package" ] || continue
    [ "$architecture" != "$(dpkg --print-architecture)" ] || continue
    dpkg --print-foreign-architectures | grep -qx "$architecture" && continue
    [[ " ${architectures[*]} " == *" $architecture "* ]] || architectures+=("$architecture")
done
add_architectures=""
for architecture in ${architectures[@]+"${architectures[@]}"}; do
    add_architectures+="dpkg --add-architecture $architecture && "
done
as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo > /dev/null || ! sudo -v; then
        echo "install-packages.sh: cannot install as $(id -un); as root run: ${add_architectures}${update[*]} && ${install[*]}" >&2
        exit 1
    fi
    as_root=(sudo)
fi
echo "install-packages.sh: installing ${missing[*]}"
for architecture in ${architectures[@]+"${architectures[@]}"}; do
    echo "install-packages.sh: adding the architecture $architecture"
    "${as_root[@]}" dpkg --add-architecture "$architecture"
done
# The update's standard error is held back to tell a lock from any other
# failure, in apt's own words (LC_ALL=C); its output goes on as it comes.
waited=0
until errors=$("${as_root[@]}" env LC_ALL=C "${update[@]}" 2>&1 >&3); do
    status=$?
    [ -z "$errors" ] || echo "$errors" >&2
    if ! grep -q 'Could not get lock' <<< "$errors" || [ "$waited" -ge "$lock_timeout" ]; then
        echo "install-packages.sh: apt-get update failed" >&2
        exit "$status"
    fi
    echo "install-packages.sh: another apt holds the package lists; trying again in $lock_pause s" >&2
    sleep "$lock_pause"
    waited=$((waited + lock_pause))
done 3>&1
[ -z "$errors" ] || echo "$errors" >&2
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "${install[@]}"
echo "install-packages.sh: installed ${missing[*]}"
