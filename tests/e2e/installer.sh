#!/bin/bash
# The package installer's command line: a word that is not a step is a
# usage error that lists the steps and runs nothing of apt; --help lists
# them too.  apt-get, dpkg, dpkg-query, sudo, sleep and id are stand-ins on
# the PATH that record every call, and id says root, so that a valid step
# shows the stand-ins are the ones the installer reaches.  dpkg-query
# answers from a table of statuses (a package not in it is not installed);
# apt-get update fails with each line of a list of errors in turn, then
# succeeds.
#   installer.sh INSTALLER   (start.sh)
source "$(dirname "${BASH_SOURCE[0]}")/start.sh" "$@"
installer=${operands[0]}
mkdir "$work/bin"
for tool in dpkg sudo sleep; do
    printf '#!/bin/sh\necho "%s $*" >> "%s/calls"\n' "$tool" "$work" > "$work/bin/$tool"
done
printf '#!/bin/sh\necho "id $*" >> "%s/calls"\necho 0\n' "$work" > "$work/bin/id"
cat > "$work/bin/dpkg-query" << END
#!/bin/sh
echo "dpkg-query \$*" >> "$work/calls"
for package; do :; done
grep "^\$package " "$work/statuses" | cut -d' ' -f2- | grep . ||
    { echo "dpkg-query: no packages found matching \$package" >&2; exit 1; }
END
cat > "$work/bin/apt-get" << END
#!/bin/sh
echo "apt-get \$*" >> "$work/calls"
if [ "\$1" = update ] && [ -s "$work/update-errors" ]; then
    head -n 1 "$work/update-errors" >&2
    sed -i 1d "$work/update-errors"
    exit 100
fi
END
touch "$work/statuses" "$work/update-errors"
chmod +x "$work/bin/"*
steps="build test clang fuzz windows cross package reproduce bench bare browser"

# The installer as run runs it, with the stand-ins first on the PATH.
program=(env PATH="$work/bin:$PATH" bash "$installer")
run_installer() {  # WORD...: sets status, out, err, calls
    rm -f "$work/calls"
    run "$@"
    calls=$(cat "$work/calls" 2> /dev/null)
}
# The steps a text lists, one per line that starts with two blanks and a name.
listed() { sed -n 's/^  \([a-z0-9]\+\) .*/\1/p' <<< "$1" | paste -sd' '; }

# A typo of a step, alone or after a valid one, and a package's name.
for words in "biuld" "build tset" "cmake" "--verbose"; do
    read -ra argv <<< "$words"
    run_installer "${argv[@]}"
    same "$words: status" "$status" 2
    same "$words: names the word" "$(head -n 1 <<< "$err")" "install-packages.sh: \"${argv[-1]}\" is not a step"
    same "$words: lists the steps" "$(listed "$err")" "$steps"
    same "$words: standard output" "$out" ""
    same "$words: nothing of apt or dpkg ran" "$calls" ""
done
run_installer
same "no word: status" "$status" 2
same "no word: lists the steps" "$(listed "$err")" "$steps"
same "no word: nothing ran" "$calls" ""

for help in --help -h; do
    run_installer "$help"
    same "$help: status" "$status" 0
    same "$help: usage" "$(head -n 1 <<< "$out")" "usage: install-packages.sh STEP ..."
    same "$help: lists the steps" "$(listed "$out")" "$steps"
    same "$help: standard error" "$err" ""
    same "$help: nothing ran" "$calls" ""
done

# A valid step reaches the stand-ins: dpkg-query finds nothing installed,
# so apt-get installs the step's packages.
run_installer build
same "build: status" "$status" 0
same "build: apt-get update" "$(grep -c '^apt-get update' <<< "$calls")" 1
# apt waits for a lock another apt holds, and long: every apt-get call has
# the one timeout, ten minutes or more.
lock_timeout=$(grep -o 'DPkg::Lock::Timeout=[0-9]*' <<< "$calls" | sort -u | cut -d= -f2 | paste -sd' ')
same "build: apt-get calls with the lock timeout" "$(grep -c -- '-o DPkg::Lock::Timeout=' <<< "$calls")" \
    "$(grep -c '^apt-get' <<< "$calls")"
[[ $lock_timeout =~ ^[0-9]+$ ]] && [ "$lock_timeout" -ge 600 ] && ok ||
    bad "build: lock timeout [$lock_timeout], want one of 600 s or more"
same "build: apt-get install" "$(grep '^apt-get install' <<< "$calls")" \
    "apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=$lock_timeout cmake ninja-build g++ zlib1g-dev"

# dpkg's status: a package whose triggers are still to run is installed;
# one unpacked but not configured, or removed with its configuration
# left, is not.
printf '%s\n' "cmake install ok triggers-pending" "ninja-build install ok triggers-awaited" \
    "g++ install ok installed" "zlib1g-dev install ok installed" > "$work/statuses"
run_installer build
same "triggers pending: status" "$status" 0
same "triggers pending: all installed" "$out" "install-packages.sh: all installed: cmake ninja-build g++ zlib1g-dev"
same "triggers pending: nothing of apt-get ran" "$(grep -c '^apt-get' <<< "$calls")" 0
printf '%s\n' "cmake install ok triggers-pending" "ninja-build install ok unpacked" \
    "g++ deinstall ok config-files" "zlib1g-dev install ok installed" > "$work/statuses"
run_installer build
same "unpacked, config-files: status" "$status" 0
same "unpacked, config-files: apt-get install" "$(grep '^apt-get install' <<< "$calls")" \
    "apt-get install -y -q --no-install-recommends -o DPkg::Lock::Timeout=$lock_timeout ninja-build g++"
: > "$work/statuses"

# apt-get update does not wait for the lock of the package lists that
# another apt holds: it is tried again after a pause, until the lock
# timeout has gone by; any other failure of it ends the installer at once.
lists_locked="E: Could not get lock /var/lib/apt/lists/lock. It is held by process 77 (apt-get)"
printf '%s\n' "$lists_locked" "$lists_locked" > "$work/update-errors"
run_installer build
same "lists locked twice: status" "$status" 0
same "lists locked twice: updates" "$(grep -c '^apt-get update' <<< "$calls")" 3
same "lists locked twice: pauses" "$(grep -c '^sleep' <<< "$calls")" 2
same "lists locked twice: installed" "$(grep -c '^apt-get install' <<< "$calls")" 1
same "lists locked twice: apt's lines shown" "$(grep -cF "$lists_locked" <<< "$err")" 2

printf '%s\n' "E: Failed to fetch http://deb.example/dists/stable/InRelease" > "$work/update-errors"
run_installer build
[ "$status" -ne 0 ] && ok || bad "update fails: status 0"
same "update fails: one update" "$(grep -c '^apt-get update' <<< "$calls")" 1
same "update fails: no pause" "$(grep -c '^sleep' <<< "$calls")" 0
same "update fails: nothing installed" "$(grep -c '^apt-get install' <<< "$calls")" 0
same "update fails: apt's line shown" "$(grep -c 'Failed to fetch' <<< "$err")" 1

for _ in $(seq 5000); do echo "$lists_locked"; done > "$work/update-errors"
run_installer build
[ "$status" -ne 0 ] && ok || bad "lists locked for good: status 0"
same "lists locked for good: nothing installed" "$(grep -c '^apt-get install' <<< "$calls")" 0
paused=$(awk '$1 == "sleep" { s += $2 } END { print s + 0 }' <<< "$calls")
[ "${paused:-0}" -ge "$lock_timeout" ] && [ -s "$work/update-errors" ] && ok ||
    bad "lists locked for good: paused [$paused] s, want the lock timeout, $lock_timeout s, then give up"
: > "$work/update-errors"

summary
