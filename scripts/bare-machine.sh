#!/bin/bash
# Proves the README's two commands on a bare machine: builds a minimal root
# file system of this machine's own Debian release (apt and git, nothing
# else) from this machine's own apt sources, clones the current commit into
# two fresh copies of it, and runs, each in its own copy, as root, command 1
# and command 2 exactly as they stand in the README's first code block.
# Each runs in a chroot in a private mount namespace, so that nothing
# mounted there is seen outside or outlives the run.  After command 1 the
# test set must match its SHA256SUMS and the README's solver example must
# answer; before it, the installer run by a user without sudo must stop
# with the one line to run as root.  Everything lives in build/bare and the
# root file systems are removed at the end; the logs stay there.
# Needs root, mmdebstrap and network to the mirrors.
set -euo pipefail
self=$(realpath "$0")
root=$(cd "$(dirname "$self")/.." && pwd)
work=$root/build/bare
system_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
clone=/root/pairlist

# ---- inside: one chroot in a private mount namespace ----------------------
# bare-machine.sh --in-chroot DIR COMMAND: mounts what a chroot needs, runs
# COMMAND there with bash, in the clone, as a fresh login would, unmounts.
if [ "${1:-}" = --in-chroot ]; then
    dir=$2
    mounted=()
    unmount() {
        local i
        for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
            umount "${mounted[i]}" || umount -l "${mounted[i]}"
        done
    }
    trap unmount EXIT
    trap 'exit 130' INT TERM
    mount -t proc proc "$dir/proc" && mounted+=("$dir/proc")
    mount --bind /sys "$dir/sys" && mounted+=("$dir/sys")
    mount --bind /dev "$dir/dev" && mounted+=("$dir/dev")
    mount -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts "$dir/dev/pts" &&
        mounted+=("$dir/dev/pts")
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$dir/dev/shm" && mounted+=("$dir/dev/shm")
    status=0
    chroot "$dir" /usr/bin/env -i HOME=/root USER=root LOGNAME=root PATH="$system_path" \
        /bin/bash -c "cd $clone && $3" < /dev/null || status=$?
    exit "$status"
fi

# ---- outside ---------------------------------------------------------------
[ "$(id -u)" -eq 0 ] || { echo "bare-machine.sh: needs root (mmdebstrap, chroot, mount)" >&2; exit 1; }
command -v mmdebstrap > /dev/null ||
    { echo "bare-machine.sh: needs mmdebstrap: bash scripts/install-packages.sh bare" >&2; exit 1; }
commands=("$(bash "$root/scripts/readme-command.sh" 1)" "$(bash "$root/scripts/readme-command.sh" 2)")
commit=$(git -C "$root" rev-parse HEAD)
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && grep -qE '^[[:space:]]*(deb|Types:)' "$file" && sources+=("$file")
done
[ ${#sources[@]} -gt 0 ] || { echo "bare-machine.sh: no apt sources on this machine" >&2; exit 1; }

# The copies go with the run, whichever way it ends; the mounts are gone
# with their namespace before anything is removed.
remove_roots() { rm -rf --one-file-system "$work"/root.tar "$work"/tmp "$work"/machine-*; }
rm -rf --one-file-system "$work"
mkdir -p "$work/tmp"
trap remove_roots EXIT
trap 'exit 130' INT TERM
export TMPDIR=$work/tmp

failed=0
fail() { failed=$((failed + 1)); echo "FAIL: $*"; }
tail_of() { echo "---- last lines of $1"; tail -n 30 "$1"; echo "----"; }
seconds() { echo $(($(date +%s) - $1)); }

start=$(date +%s)
if ! mmdebstrap --variant=apt --include=git "$release" "$work/root.tar" "${sources[@]}" \
        > "$work/mmdebstrap.log" 2>&1; then
    tail_of "$work/mmdebstrap.log"
    echo "bare-machine.sh: cannot build a bare $release"
    exit 1
fi
echo "a bare $release (apt, git) from ${sources[*]}: $(seconds "$start") s"

# Two fresh machines, each with its own clone of the commit.
for n in 1 2; do
    dir=$work/machine-$n
    mkdir "$dir"
    tar -xf "$work/root.tar" -C "$dir" --numeric-owner
    git clone -q --no-checkout "$root" "$dir$clone"
    git -C "$dir$clone" checkout -q --detach "$commit"
done
rm -f "$work/root.tar"

# A user who may not use sudo is told, in one line, what root must run.
refusal=$(chroot "$work/machine-1" /usr/bin/setpriv --reuid=nobody --regid=nogroup --clear-groups \
    /usr/bin/env -i HOME=/ PATH="$system_path" /bin/bash -c "cd $clone && bash scripts/install-packages.sh build" \
    2>&1 < /dev/null) && fail "the installer without root or sudo exits 0"
if [[ $refusal == *$'\n'* || $refusal != *"as root run: apt-get update && apt-get install -y -q --no-install-recommends "*cmake* ]]; then
    fail "the installer without root or sudo says: [$refusal]"
else
    echo "without root or sudo the installer says: $refusal"
fi

# The two commands, at once, each on its own machine.
pids=()
for n in 1 2; do
    started[n]=$(date +%s)
    unshare -m --propagation private bash "$self" --in-chroot "$work/machine-$n" "${commands[n - 1]}" \
        > "$work/command-$n.log" 2>&1 &
    pids[n]=$!
done
for n in 1 2; do
    status=0
    wait "${pids[n]}" || status=$?
    took[n]=$(seconds "${started[n]}")
    if [ "$status" -ne 0 ]; then
        tail_of "$work/command-$n.log"
        fail "command $n exits $status after ${took[n]} s: ${commands[n - 1]}"
    fi
    statuses[n]=$status
done

# After command 1: the test set and its checksums, and the solver example.
if [ "${statuses[1]}" -eq 0 ]; then
    if (cd "$work/machine-1$clone/build/release/testset" && sha256sum --quiet -c SHA256SUMS &&
            cmp SHA256SUMS "$root/generators/SHA256SUMS"); then
        echo "command 1 ok in ${took[1]} s: ${commands[0]}; the test set matches generators/SHA256SUMS"
    else
        fail "command 1: the test set does not match generators/SHA256SUMS"
    fi
    contest=$work/machine-1/root/contest
    mkdir "$contest"
    printf '5\r\n2 7 9 20\r\n' > "$contest/highways.in"
    if chroot "$work/machine-1" /bin/bash -c "cd /root/contest/ && $clone/build/release/solver/highways" &&
            [ -s "$contest/highways.out" ]; then
        echo "the solver example answers: $(tr '\r\n' ' /' < "$contest/highways.out")"
    else
        fail "the README's solver example does not answer after command 1"
    fi
fi
if [ "${statuses[2]}" -eq 0 ]; then
    echo "command 2 ok in ${took[2]} s: ${commands[1]}; $(grep -E 'tests passed' "$work/command-2.log" | tail -n 1)"
fi
[ "$failed" -eq 0 ] && echo "both README commands work on a bare $release" ||
    echo "bare-machine.sh: $failed failed"
[ "$failed" -eq 0 ]
