#!/bin/bash
# A statically linked program names no shared library beyond the system's
# own (the editions table's imports): it runs on a bare machine of its
# system, and a package of it depends on nothing.
#   imports.sh PROGRAM... [--edition NAME]   (start.sh)
source "$(dirname "${BASH_SOURCE[0]}")/start.sh" "$@"
for program in "${operands[@]}"; do
    # An ELF file's NEEDED entries, a Windows image's DLL names.
    needs=$("${binutils}objdump" -p "$program" |
        awk '$1 == "NEEDED" { print $2 } $1 == "DLL" && $2 == "Name:" { print $3 }' | sort | paste -sd' ')
    same "$(basename "$program") imports" "$needs" "$(tr ' ' '\n' <<< "$imports" | sed '/^$/d' | sort | paste -sd' ')"
done
summary
