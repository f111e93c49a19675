# What differs between the editions the end-to-end checks run on, in two
# tables; sourced.  A new edition (another system, or another processor
# under an emulator) is a row of the first table, and a column of the
# second one only if its system is new.

# edition: the name the build passes (--edition); system: the column of the
# error table below; suffix: of every program's file and module name;
# binutils: the prefix of the objdump and addr2line that read its programs;
# traced: whether strace and a terminal (script) see the program's own
# system calls (qemu-user makes each of the program's calls as its own; Wine
# does not); no stdout: how a program is started without standard output
# (closed: the shell's >&-; start tool: no_stdout.exe, as a shell cannot
# leave a Windows process without a handle); imports: the shared libraries
# a statically linked program may still name, those every such system has;
# script: how a test writes a program of its own that the edition runs (sh:
# a #! shell script; bat: a batch file, which Wine hands to its cmd; -: it
# cannot, as qemu-user runs only the target's own executables).
editions='
# edition | system  | suffix | binutils            | traced | no stdout  | imports                 | script
linux     | linux   |        |                     | yes    | closed     |                         | sh
windows   | windows | .exe   | x86_64-w64-mingw32- | no     | start tool | KERNEL32.dll msvcrt.dll | bat
aarch64   | linux   |        | aarch64-linux-gnu-  | yes    | closed     |                         | -
s390x     | linux   |        | s390x-linux-gnu-    | yes    | closed     |                         | -
'

# Each situation: the error number and the system's message, or the whole
# standard error line of highways or pairlist_validate (%p: its program
# name).  Windows as seen under Wine 8.
errors='
# situation            | linux                                              | windows
no stdout              | 105 standard output is not usable                  | 105 standard output is not usable
stdout closed by shell | 105 standard output is not usable                  | 6 Invalid handle
full device            | 28 No space left on device                         | 112 Disk full
pipe without reader    | 32 Broken pipe                                     | 233 Pipe not connected
file size limit        | 27 File too large                                  | 31 General failure
input missing          | 2 %p: cannot open highways.in: No such file or directory | 2 %p: cannot open highways.in: File not found
input symlink loop     | 40 %p: cannot open highways.in: Too many levels of symbolic links | 129 %p: cannot open highways.in: The filename cannot be resolved
input is a folder      | 21 %p: cannot read highways.in: Is a directory     | 5 %p: cannot open highways.in: Access denied
output is a folder     | 21 %p: cannot create highways.out: Is a directory  | 5 %p: cannot create highways.out: Access denied
output folder missing  | 2 %p: cannot create highways.out: No such file or directory | 2 %p: cannot create highways.out: File not found
output on full device  | 28 %p: cannot write highways.out: No space left on device | 112 %p: cannot write highways.out: Disk full
output is the input    | 239 highways.in:1: the file ends before N | 32 %p: cannot create highways.out: Sharing violation
file missing           | 2 No such file or directory                        | 2 File not found
folder missing         | 2 No such file or directory                        | 3 Path not found
file is a folder       | 21 %p: cannot read folder: Is a directory          | 5 %p: cannot open folder: Access denied
stdin closed by shell  | 9 Bad file descriptor                              | 1 Invalid function
'

# use_edition NAME: sets system, suffix, binutils, traced, no_stdout,
# imports and script.
use_edition() {
    local row
    row=$(awk -F' *[|] *' -v OFS='|' -v name="$1" '$1 == name { $1 = $1; print }' <<< "$editions")
    if [ -z "$row" ]; then
        echo "no edition $1 in tests/e2e/editions.sh" >&2
        exit 2
    fi
    IFS='|' read -r _ system suffix binutils traced no_stdout imports script <<< "$row"
}

# error_of SITUATION: sets code and message for this edition's system; in
# message, %p stands for the program's name.
error_of() {
    local cell
    cell=$(awk -F' *[|] *' -v situation="$1" -v os="$system" '
        /^# situation/ { for (i = 2; i <= NF; i++) if ($i == os) column = i }
        $1 == situation && column { print $column }' <<< "$errors")
    if [ -z "$cell" ]; then
        echo "no situation $1 for $system in tests/e2e/editions.sh" >&2
        exit 2
    fi
    code=${cell%% *} message=${cell#* }
}

# The address a report's offset counts from, as addr2line reads the
# program: a Windows image's preferred base, or the first segment of an ELF
# file (0 for a position-independent one).
load_base() {  # program
    "${binutils}objdump" -p "$1" | awk '
        $1 == "ImageBase" { print "0x" $2; exit }
        $1 == "LOAD" && $3 == "0x0000000000000000" { print $5; exit }'
}

# source_of PROGRAM OFFSET [OPTION...]: what addr2line says of the code a
# report's offset names; nothing when the program has no load base.
source_of() {
    local base
    base=$(load_base "$1")
    [ -n "$base" ] || return 1
    "${binutils}addr2line" "${@:3}" -e "$1" "$(printf '0x%x' $((base + 16#$2)))"
}

# without_stdout PROGRAM [ARG...]: runs PROGRAM, through the caller's
# launch, with no standard output, the edition's way: the shell's >&-, or
# the build's start tool ($build/tests/no_stdout), which takes the Windows
# path (Wine's Z: is /).
without_stdout() {
    if [ "$no_stdout" = closed ]; then
        launch "$@" >&-
    else
        local path=${1//\//\\}
        launch "$build/tests/no_stdout$suffix" "Z:$path" "${@:2}"
    fi
}
