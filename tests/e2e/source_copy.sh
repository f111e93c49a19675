# A fresh checkout of the sources as they stand: every file git tracks or
# would track (none it ignores, so no build folder), committed or not,
# copied into a new folder and committed there, so that a test can build
# and change the project as a user's clone of it; sourced.
copy_sources() {  # SOURCE DEST
    mkdir -p "$2" || return 1
    (cd "$1" && git ls-files -z --cached --others --exclude-standard | sort -zu |
        while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
        tar --null -T - -cf -) | tar -C "$2" -xf - || return 1
    git -C "$2" init -q &&
        git -C "$2" config user.name "A setter" &&
        git -C "$2" config user.email setter@example.invalid &&
        git -C "$2" add -A && git -C "$2" commit -qm "The sources as they stand"
}

# work_on_a_copy SOURCE: work, a new folder removed at the exit, and copy,
# the sources' copy in it; or the test ends, failed, when they cannot be
# copied.  After checks.sh.
work_on_a_copy() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    copy=$work/pairlist
    copy_sources "$1" "$copy" > "$work/copy.log" 2>&1 || { cat "$work/copy.log"; bad "cannot copy the sources"; summary; exit; }
}
