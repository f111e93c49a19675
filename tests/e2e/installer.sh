#!/bin/bash
# The package installer's command line: a word that is not a step is a
# usage error that lists the steps and runs nothing of apt; --help lists
# them too.  apt-get, dpkg, dpkg-query, sudo and id are stand-ins on the
# PATH that record every call, and id says root, so that a valid step
# shows the stand-ins are the ones the installer reaches.
#   installer.sh INSTALLER   (start.sh)
source "$(dirname "${BASH_SOURCE[0]}")/start.sh" "$@"
installer=${operands[0]}
mkdir "$work/bin"
for tool in apt-get dpkg dpkg-query sudo; do
    printf '#!/bin/sh\necho "%s $*" >> "%s/calls"\n' "$tool" "$work" > "$work/bin/$tool"
done
printf '#!/bin/sh\necho "id $*" >> "%s/calls"\necho 0\n' "$work" > "$work/bin/id"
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
same "build: apt-get install" "$(grep '^apt-get install' <<< "$calls")" \
    "apt-get install -y -q --no-install-recommends cmake ninja-build g++"

summary
