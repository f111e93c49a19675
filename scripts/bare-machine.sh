#!/bin/bash
# Proves the README's two commands on bare machines: builds a minimal root
# file system of this machine's own Debian release (apt and git, nothing
# else; and the same with sudo) from this machine's own apt sources, clones
# the current commit into four fresh copies, and runs command 1 and command
# 2 exactly as they stand in the README's first code block, each in a copy
# of its own: as root, and as a user who may use sudo.  Each runs in a
# chroot in a private mount namespace, so that nothing mounted there is
# seen outside or outlives the run.  After command 1 the test set must
# match generators/SHA256SUMS and the README's solver example must answer;
# before, the installer run by a user without root or sudo must stop with
# the one line to run as root.  Everything lives in build/bare; the
# machines are removed at the end, the logs stay.
# With DEB files, a fifth bare machine that already has barcode (whose
# /usr/bin/sample has a generator's name) gets those packages installed
# together with dpkg, and their programs are run as laid out there
# (tests/packages/deb.sh).
# Needs root, mmdebstrap and network to the mirrors.
#   bare-machine.sh [DEB...]
set -euo pipefail
self=$(realpath "$0")
root=$(cd "$(dirname "$self")/.." && pwd)
work=$root/build/bare
system_path=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

# ---- inside: one chroot in a private mount namespace ----------------------
# bare-machine.sh --in-chroot DIR USER FOLDER COMMAND: in its own mount and
# host name namespaces, names the host as the machine's files do, mounts
# what a chroot needs, runs COMMAND there with bash as USER in FOLDER with
# the environment of a fresh login, and unmounts.
# bare-machine.sh --mounted DIR COMMAND...: the same mounts, and COMMAND
# run outside the chroot, on DIR.
if [ "${1:-}" = --in-chroot ] || [ "${1:-}" = --mounted ]; then
    mode=$1 dir=$2
    mounted=()
    unmount() {
        local i
        for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
            umount "${mounted[i]}" || umount -l "${mounted[i]}"
        done
    }
    trap unmount EXIT
    trap 'exit 130' INT TERM
    hostname "$(cat "$dir/etc/hostname")"
    mount -t proc proc "$dir/proc" && mounted+=("$dir/proc")
    mount --bind /sys "$dir/sys" && mounted+=("$dir/sys")
    mount --bind /dev "$dir/dev" && mounted+=("$dir/dev")
    mount -t devpts -o newinstance,ptmxmode=0666,mode=0620,gid=5 devpts "$dir/dev/pts" &&
        mounted+=("$dir/dev/pts")
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$dir/dev/shm" && mounted+=("$dir/dev/shm")
    if [ "$mode" = --mounted ]; then
        status=0
        "${@:3}" < /dev/null || status=$?
        exit "$status"
    fi
    user=$3 folder=$4
    home=$(chroot "$dir" getent passwd "$user" | cut -d: -f6)
    status=0
    chroot --userspec="$user:$(chroot "$dir" id -gn "$user")" "$dir" \
        /usr/bin/env -i HOME="$home" USER="$user" LOGNAME="$user" PATH="$system_path" \
        /bin/bash -c "cd $folder && $5" < /dev/null || status=$?
    exit "$status"
fi

# ---- outside ---------------------------------------------------------------
[ "$(id -u)" -eq 0 ] || { echo "bare-machine.sh: needs root (mmdebstrap, chroot, mount)" >&2; exit 1; }
command -v mmdebstrap > /dev/null ||
    { echo "bare-machine.sh: needs mmdebstrap: bash scripts/install-packages.sh bare" >&2; exit 1; }
debs=()
for file in "$@"; do
    debs+=("$(realpath "$file")") && [ -f "${debs[-1]}" ] || { echo "bare-machine.sh: no package $file" >&2; exit 1; }
done
commit=$(git -C "$root" rev-parse HEAD)
release=$(. /etc/os-release && echo "$VERSION_CODENAME")
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && grep -qE '^[[:space:]]*(deb|Types:)' "$file" && sources+=("$file")
done
[ ${#sources[@]} -gt 0 ] || { echo "bare-machine.sh: no apt sources on this machine" >&2; exit 1; }

# Each long job runs in a session of its own, so that an interrupted run
# can end it with everything it started.  The machines go with the run,
# whichever way it ends; their mounts go with their namespaces, which end
# before anything is removed.
running=()
launch() {  # launch LOG COMMAND...: in the background; its pid is $!
    local log=$1
    shift
    setsid --wait "$@" > "$log" 2>&1 < /dev/null &
    running+=($!)
}
finish() {  # finish PID: waits for it; its status
    local pid=$1 status=0 left=() other
    wait "$pid" || status=$?
    for other in "${running[@]}"; do
        [ "$other" = "$pid" ] || left+=("$other")
    done
    running=(${left[@]+"${left[@]}"})
    return "$status"
}
end_all() {
    local pid
    for pid in ${running[@]+"${running[@]}"}; do
        kill -TERM -- "-$pid" 2> /dev/null
    done
    wait
    rm -rf --one-file-system "$work"/*.tar "$work"/tmp "$work"/machine-*
}
rm -rf --one-file-system "$work"
mkdir -p "$work/tmp"
trap end_all EXIT
trap 'exit 130' INT TERM
export TMPDIR=$work/tmp

failed=0
fail() { failed=$((failed + 1)); echo "FAIL: $*"; }
tail_of() { echo "---- last lines of $1"; tail -n 20 "$1"; echo "----"; }
seconds() { echo $(($(date +%s) - $1)); }

# Two bare roots: apt and git; and the same with sudo, for a user who may
# use it; for the packages, one with barcode.
start=$(date +%s)
declare -A include=([bare]=git [sudo]="git,sudo" [barcode]=barcode) made
kinds=(bare sudo)
[ ${#debs[@]} -eq 0 ] || kinds+=(barcode)
for kind in "${kinds[@]}"; do
    launch "$work/mmdebstrap-$kind.log" mmdebstrap --variant=apt --include="${include[$kind]}" \
        "$release" "$work/$kind.tar" "${sources[@]}"
    made[$kind]=$!
done
for kind in "${kinds[@]}"; do
    finish "${made[$kind]}" || {
        tail_of "$work/mmdebstrap-$kind.log"
        echo "bare-machine.sh: cannot build a bare $release"
        exit 1
    }
done
echo "bare $release roots (${kinds[*]}) from ${sources[*]}: $(seconds "$start") s"

# Four fresh machines, each with its own clone of the commit: commands 1
# and 2 as root, and as a user who may use sudo.
users=(root root newcomer newcomer)
for n in 1 2 3 4; do
    dir=$work/machine-$n user=${users[n - 1]}
    mkdir "$dir"
    if [ "$user" = root ]; then
        tar -xf "$work/bare.tar" -C "$dir" --numeric-owner
        home=$dir/root
    else
        tar -xf "$work/sudo.tar" -C "$dir" --numeric-owner
        chroot "$dir" useradd --create-home --shell /bin/bash "$user"
        echo "$user ALL=(ALL:ALL) NOPASSWD: ALL" > "$dir/etc/sudoers.d/$user"
        chmod 0440 "$dir/etc/sudoers.d/$user"
        home=$dir/home/$user
    fi
    echo bare > "$dir/etc/hostname"
    printf '127.0.0.1\tlocalhost\n127.0.1.1\tbare\n::1\tlocalhost ip6-localhost ip6-loopback\n' > "$dir/etc/hosts"
    git clone -q --no-checkout "$root" "$home/pairlist"
    git -C "$home/pairlist" checkout -q --detach "$commit"
    [ "$user" = root ] || chroot "$dir" chown -R "$user:$user" "/home/$user/pairlist"
done
if [ ${#debs[@]} -gt 0 ]; then
    mkdir "$work/machine-deb"
    tar -xf "$work/barcode.tar" -C "$work/machine-deb" --numeric-owner
    echo bare > "$work/machine-deb/etc/hostname"
fi
rm -f "$work"/*.tar
# The two commands as the commit's README gives them.
readme_command=$work/machine-1/root/pairlist/scripts/readme-command.sh
command_1=$(bash "$readme_command" 1)
command_2=$(bash "$readme_command" 2)
commands=("$command_1" "$command_2")

# A user who may not use sudo, where there is none, is told in one line
# what root must run.
in_chroot=(unshare --mount --propagation private --uts bash "$self" --in-chroot)
cp "$work/machine-1/root/pairlist/scripts/install-packages.sh" "$work/machine-1/tmp/"
refusal=$("${in_chroot[@]}" "$work/machine-1" nobody /tmp "bash install-packages.sh build" 2>&1) &&
    fail "the installer without root or sudo exits 0"
rm "$work/machine-1/tmp/install-packages.sh"
if [[ $refusal == *$'\n'* || $refusal != *"; as root run: apt-get update "*" && apt-get install -y -q --no-install-recommends "*" cmake ninja-build g++"* ]]; then
    fail "the installer without root or sudo says: [$refusal]"
else
    echo "without root or sudo the installer says: $refusal"
fi

# The commands, all at once, each on its own machine.
for n in 1 2 3 4; do
    started[n]=$(date +%s)
    launch "$work/command-$n.log" \
        "${in_chroot[@]}" "$work/machine-$n" "${users[n - 1]}" '$HOME/pairlist' "${commands[(n - 1) % 2]}"
    pids[n]=$!
done
for n in 1 2 3 4; do
    user=${users[n - 1]} c=$((2 - n % 2))
    status=0
    finish "${pids[n]}" || status=$?
    took=$(seconds "${started[n]}")
    what="command $c as $user"
    if [ "$status" -ne 0 ]; then
        tail_of "$work/command-$n.log"
        fail "$what exits $status after $took s: ${commands[c - 1]}"
        continue
    fi
    home=$work/machine-$n/root
    [ "$user" = root ] || home=$work/machine-$n/home/$user
    if [ "$c" -eq 2 ]; then
        echo "$what: ok in $took s; $(grep -E 'tests passed' "$work/command-$n.log" | tail -n 1)"
        continue
    fi
    # After command 1: the test set and its checksums, and the README's
    # solver example as it stands there.
    if (cd "$home/pairlist/build/release/testset" && sha256sum --quiet -c SHA256SUMS &&
            cmp <(LC_ALL=C sort SHA256SUMS) <(LC_ALL=C sort "$root/generators/SHA256SUMS")); then
        echo "$what: ok in $took s; the test set matches generators/SHA256SUMS"
    else
        fail "$what: the test set does not match generators/SHA256SUMS"
    fi
    mkdir "$home/contest"
    printf '5\r\n2 7 9 20\r\n' > "$home/contest/highways.in"
    if chroot "$work/machine-$n" /bin/bash -c "cd ${home#"$work/machine-$n"}/contest/ &&
            ${home#"$work/machine-$n"}/pairlist/build/release/solver/highways" &&
            [ -s "$home/contest/highways.out" ]; then
        echo "$what: the solver example answers $(tr '\r\n' ' /' < "$home/contest/highways.out")"
    else
        fail "$what: the README's solver example does not answer"
    fi
done
# The .deb packages as a user installs them on a bare machine with barcode.
if [ ${#debs[@]} -gt 0 ]; then
    what="${debs[*]##*/} on a bare $release with barcode"
    if unshare --mount --propagation private --uts bash "$self" --mounted "$work/machine-deb" \
            bash "$root/tests/packages/deb.sh" "$work/machine-deb" "${debs[@]}" > "$work/deb.log" 2>&1; then
        echo "$what: $(tail -n 1 "$work/deb.log")"
    else
        tail_of "$work/deb.log"
        fail "$what"
    fi
fi
if [ "$failed" -eq 0 ]; then
    echo "both README commands work on a bare $release, as root and through sudo"
else
    echo "bare-machine.sh: $failed failed"
    exit 1
fi
