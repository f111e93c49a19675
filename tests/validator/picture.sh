#!/bin/bash
# pairlist_picture as a setter runs it: the real program on every one of
# the real tests, on tests made here (repeated pairs, an N that is binned) and
# on invalid and unreadable files; standard output and error redirected to
# files, the pictures read back cell by cell (picture_cells.pl) and held
# against what each test's text says (picture_expected.awk), and the exit
# status.  Then the test set command's overview page.  The programs are
# the ones the build's test set command runs (DIR/generators.cmake).
#   picture.sh --build DIR [--edition NAME] [--section NAME] [--emulator COMMAND...]   (start.sh)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../e2e/start.sh" "$@"
source "$here/../e2e/written_files.sh"
write_tests .txt
program=$picture program_name=$(basename "$picture")
shows() { perl "$here/picture_cells.pl" "$@" 2>&1; }  # SIDE < SVG
expected() { tr -d '\r' < "$1" | awk -v side="$2" -f "$here/picture_expected.awk"; }  # TEST SIDE
ink_of() { grep '^ink' | cut -d ' ' -f 2-; }  # the "ROW COLUMN LEVEL" lines, blue
self_of() { grep '^self' | cut -d ' ' -f 2-; }  # and red: a pair (i, i)

# ---- every real test: its picture shows its pairs, diagonal and weights ---
section_every_test() {
mkdir pictures
run --out pictures "${names[@]/%/.txt}"
same "all tests: status" "$status" 0
same "all tests: standard error" "$err" ""
same "all tests: nothing on standard output" "$(wc -c < "$work/out")" 0
for name in "${names[@]}"; do
    n=$(head -1 "$name.txt" | cut -d ' ' -f 1)
    shows "$n" < "pictures/$name.svg" > shown
    expected "$name.txt" "$n" > want
    cmp -s shown want && ok || bad "$name: the picture shows other cells: $(diff shown want | head -5)"
    run "$name.txt"
    cmp -s "$work/out" "pictures/$name.svg" && ok || bad "$name: standard output and --out differ"
done

# band1_alternating, as its pattern says: (i, i + 1) and (100, 1), each
# once, and no other cell inked; nothing on the diagonal.
for i in $(seq 1 99); do echo "$i $((i + 1)) 1"; done > want
echo "100 1 1" >> want
shows 100 < pictures/band1_alternating.svg > shown
same "band1_alternating: ink exactly on its band" "$(ink_of < shown)" "$(cat want)"
same "band1_alternating: nothing on the diagonal" "$(grep -c '^\(ink\|self\) \([0-9]*\) \2 ' shown)" 0
# Weights 1 2 1 2 ... and 2 1 2 1 ...: bars of 20 and 40 pixels.
same "band1_alternating: the bars of row 1" "$(grep '^bar 1 ' shown | cut -d ' ' -f 4 | head -4 | tr '\n' ' ')" "20 40 20 40 "
same "band1_alternating: the bars of row 2" "$(grep '^bar 2 ' shown | cut -d ' ' -f 4 | head -4 | tr '\n' ' ')" "40 20 40 20 "
# stair100_ones: rows 1 .. 50 from the diagonal over 51 cells, then one
# cell a row from (51, 1) to (100, 50); its pairs (i, i) red.
for i in $(seq 1 50); do for j in $(seq $((i + 1)) $((i + 50))); do echo "$i $j 1"; done; done > want
for i in $(seq 51 100); do echo "$i $((i - 50)) 1"; done >> want
shows 100 < pictures/stair100_ones.svg > shown
same "stair100_ones: its staircase" "$(ink_of < shown)" "$(cat want)"
same "stair100_ones: its pairs (i, i)" "$(self_of < shown)" "$(for i in $(seq 1 50); do echo "$i $i 1"; done)"
same "stair100_ones: every bar full" "$(grep '^bar' shown | cut -d ' ' -f 4 | sort -u)" 40
# sample lists 1 2 twice: that cell one level darker than the others.
shows 3 < pictures/sample.svg > shown
same "sample: the repeated pair darker" "$(ink_of < shown | tr '\n' ',')" "1 2 2,2 3 1,3 1 1,3 2 1,"
same "sample: its pair (1, 1) red" "$(self_of < shown | tr '\n' ',')" "1 1 1,"
same "sample: the bars of row 1 (1 2 3)" "$(grep '^bar 1 ' shown | cut -d ' ' -f 4 | tr '\n' ' ')" "14 27 40 "
# The picture says what it is: the name, N and M, unbinned.
grep -q '<text x="8" y="22">sample.txt: N = 3, M = 6</text>' pictures/sample.svg && ok ||
    bad "sample: no title line: $(head -5 pictures/sample.svg)"
grep -q 'binned' pictures/sample.svg && bad "sample: said to be binned" || ok
}

# ---- repeated pairs: each level of ink by the lines of the pair -----------
section_repeats() {
# (1, 1) once, (1, 2) twice, (2, 1) 3 times, (2, 2) 4, (3, 3) 127, (3, 1)
# 128, (1, 3) 1000: levels 1, 2, 2, 3, 7, 8, 8.
awk 'BEGIN {
    m = 1 + 2 + 3 + 4 + 127 + 128 + 1000
    printf "3 %d\r\n5 5 5\r\n1 2 3\r\n", m
    split("1 1 1|1 2 2|2 1 3|2 2 4|3 3 127|3 1 128|1 3 1000", rows, "|")
    for (r = 1; r <= 7; r++) { split(rows[r], f, " "); for (t = 0; t < f[3]; t++) printf "%d %d\r\n", f[1], f[2] }
}' > repeats.txt
run repeats.txt
same "repeats: status" "$status" 0
shows 3 < "$work/out" > shown
same "repeats: darker by the lines" "$(ink_of < shown | tr '\n' ',')" "1 2 2,1 3 8,2 1 2,3 1 8,"
same "repeats: the pairs (i, i) red, darker by the lines" "$(self_of < shown | tr '\n' ',')" "1 1 1,2 2 3,3 3 7,"
cmp -s shown <(expected repeats.txt 3) && ok || bad "repeats: $(diff shown <(expected repeats.txt 3))"
}

# ---- a large N: bins of several indices, and the picture says so ----------
section_binned() {
# N = 1024: bins of two indices, 512 a side, a pixel each.  Pairs on every
# third place of the diagonal, all of column 700, the corners, the last
# bin four times; weights rising in row 1, falling in row 2.
awk 'BEGIN {
    n = 1024; m = 0
    for (i = 1; i <= n; i += 3) { p[++m] = i " " i }
    for (i = 1; i <= n; i++) { p[++m] = i " 700" }
    p[++m] = "1 1024"; p[++m] = "1024 1"; p[++m] = "1024 1024"; p[++m] = "1024 1024"; p[++m] = "1023 1023"
    printf "%d %d\r\n", n, m
    for (r = 1; r <= 2; r++) for (k = 1; k <= n; k++) printf "%d%s", r == 1 ? k : 1000000 - k, k < n ? " " : "\r\n"
    for (k = 1; k <= m; k++) printf "%s\r\n", p[k]
}' > wide.txt
run wide.txt
same "N = 1024: status" "$status" 0
cp "$work/out" wide.svg
shows 512 < wide.svg > shown
cmp -s shown <(expected wide.txt 512) && ok || bad "N = 1024: $(diff shown <(expected wide.txt 512) | head -5)"
same "N = 1024: the column 700 in bin 350, two or three lines a bin" \
    "$( (ink_of < shown; self_of < shown) | awk '$2 == 350 && $3 == 2' | wc -l)" 512
same "N = 1024: the last bin, four lines" "$(self_of < shown | grep '^512 512 ')" "512 512 3"
same "N = 1024: the corners" "$(ink_of < shown | grep -E '^(1 512|512 1) ' | tr '\n' ',')" "1 512 1,512 1 1,"
grep -q '>binned: 512 x 512 bins for N = 1024, shaded by the pair lines in each bin<' wide.svg && ok ||
    bad "N = 1024: no line says it is binned"
}
# N = 5000, above the count of distinct pairs as well, and a bin of 9 or
# 10 indices: the pairs of a 3 MB test, each a bin of its own or shared.
large_test() {
awk 'BEGIN {
    n = 5000; m = 300000; seed = 11  # exact in a double: 48271 * 2^31 < 2^53
    printf "%d %d\r\n", n, m
    for (r = 1; r <= 2; r++) for (k = 1; k <= n; k++) printf "%d%s", 1 + (k * 7919 * r) % 1000000, k < n ? " " : "\r\n"
    for (k = 1; k <= m; k++) {
        seed = (seed * 48271) % 2147483647
        printf "%d %d\r\n", 1 + seed % n, 1 + (k * 13) % n
    }
}'
}
section_large() {
large_test > large.txt
run large.txt
same "N = 5000: status" "$status" 0
shows 512 < "$work/out" > shown
cmp -s shown <(expected large.txt 512) && ok || bad "N = 5000: $(diff shown <(expected large.txt 512) | head -5)"
grep -q '>binned: 512 x 512 bins for N = 5000,' "$work/out" && ok || bad "N = 5000: not said to be binned"
grep -q 'weights, row 1: [0-9]* to [0-9]*; each bin dark to its least, light to its greatest<' "$work/out" && ok ||
    bad "N = 5000: the strips do not say they are binned"
}

section_edges() {
# The edges of the sizes: N = 1 without pairs; N = 512, a pixel a cell and
# not binned; N = 513, the first N that is.
printf '1 0\r\n7\r\n9\r\n' > one.txt
run one.txt
same "N = 1, M = 0: status" "$status" 0
same "N = 1, M = 0: no ink, full bars" "$(shows 1 < "$work/out" | tr '\n' ',')" "bar 1 1 40 40,bar 2 1 40 40,degree 0 0 1,"
for n in 512 513; do
    awk -v n=$n 'BEGIN { printf "%d 2\r\n", n; for (r = 1; r <= 2; r++) for (k = 1; k <= n; k++) printf "%d%s", k, k < n ? " " : "\r\n"
                         printf "1 %d\r\n%d 1\r\n", n, n }' > edge.txt
    run edge.txt
    same "N = $n: status" "$status" 0
    cmp -s <(shows 512 < "$work/out") <(expected edge.txt 512) && ok || bad "N = $n: $(shows 512 < "$work/out" | head -3)"
    same "N = $n: binned or not" "$(grep -c '>binned: ' "$work/out")" $((n > 512))
done
}

# ---- the same test, the same bytes; standard input --------------------------
section_same_bytes() {
run band17_random.txt
cp "$work/out" first.svg
run band17_random.txt
cmp -s "$work/out" first.svg && ok || bad "two runs, two pictures"
launch "$picture" < band17_random.txt > "$work/out" 2> "$work/err"
same "standard input: status" "$?" 0
same "standard input: the picture, titled <stdin>" "$(sed -n 2p "$work/out")" "<title>&lt;stdin&gt;</title>"
same "standard input: the cells" "$(shows 100 < "$work/out")" "$(shows 100 < first.svg)"
cat sample.txt | launch "$picture" random_n3.txt - > "$work/out" 2> "$work/err"
same "a pipe as -: status" "$?" 0
same "a pipe as -: two pictures in order" "$(grep -o '^<title>[^<]*</title>' "$work/out" | tr '\n' ' ')" \
    "<title>random_n3.txt</title> <title>&lt;stdin&gt;</title> "
# --out names: no folder, no .txt; standard input as stdin.svg.
mkdir sub named
cp sample.txt sub/plain
cat random_n2.txt | launch "$picture" --out named sub/plain random_n3.txt - > "$work/out" 2> "$work/err"
same "--out: status" "$?" 0
same "--out: the files" "$(cd named && ls | tr '\n' ' ')" "plain.svg random_n3.svg stdin.svg "
run sub/plain
cmp -s "$work/out" named/plain.svg && ok || bad "--out: plain.svg is not the picture"
# A name with marks that XML reserves is written as text (< and > in
# <stdin> above; a Windows name cannot hold them).
cp sample.txt "a&b'c.txt"
run "a&b'c.txt"
grep -q '<title>a&amp;b&#39;c.txt</title>' "$work/out" && ok || bad "a name with & and ': $(sed -n 2p "$work/out")"
}

# ---- a file of several tests: the first 48 side by side, the rest counted --
# Each test's matrix under "K: N N, M M", its cells as paths of boxes.
section_cases() {
printf '3\r\n3 3\r\n1 2 3\r\n4 2 1\r\n1 2\r\n2 3\r\n3 3\r\n2 1\r\n5 6\r\n7 8\r\n2 1\r\n1 0\r\n9\r\n9\r\n' > cases3.txt
run --cases 1..3 cases3.txt
same "cases: status" "$status" 0
same "cases: standard error" "$err" ""
same "cases: the file's line" "$(grep -o '>cases3.txt: [^<]*<' "$work/out")" ">cases3.txt: T = 3, sum of N = 6, sum of M = 4<"
same "cases: every test drawn" "$(grep -c 'each test.s pairs' "$work/out")" 1
same "cases: each test's label" "$(grep -o '>[0-9]*: N [0-9]*, M [0-9]*<' "$work/out" | tr '\n' ' ')" \
    ">1: N 3, M 3< >2: N 2, M 1< >3: N 1, M 0< "
# Test 1: cells of 32 pixels from (9, 67): (1, 2) and (2, 3) blue, (3, 3)
# red; test 2 from (115, 67), 32 pixels too (the most a cell has): (2, 1) blue.
same "cases: test 1's blue cells" "$(grep -c '<path fill="#91ebfa" d="M41 67h32v32h-32zM73 99h32v32h-32z"/>' "$work/out")" 1
same "cases: test 1's red cell" "$(grep -c '<path fill="#ffb4d8" d="M73 131h32v32h-32z"/>' "$work/out")" 1
same "cases: test 2's blue cell" "$(grep -c '<path fill="#91ebfa" d="M115 99h32v32h-32z"/>' "$work/out")" 1
same "cases: three matrices" "$(grep -c 'fill="#808080"' "$work/out")" 3
# 50 tests: 48 drawn, 2 left out; N = 100 binned into 48 a side.
awk 'BEGIN { printf "50\r\n"; for (c = 1; c <= 50; c++) { printf "100 1\r\n"
    for (r = 1; r <= 2; r++) for (k = 1; k <= 100; k++) printf "1%s", k < 100 ? " " : "\r\n"
    printf "%d %d\r\n", c, 101 - c } }' > fifty.txt
run --cases 50 --out . fifty.txt
same "50 cases: status" "$status" 0
same "50 cases: what is left out" "$(grep -o 'tests 1 to [^<]*<' fifty.svg)" "tests 1 to 48 of 50, 2 left out; at most 48 x 48 bins a test<"
same "50 cases: 48 matrices" "$(grep -c 'fill="#808080"' fifty.svg)" 48
same "50 cases: the last drawn" "$(grep -o '>48: N 100, M 1<' fifty.svg)" ">48: N 100, M 1<"
same "50 cases: none after it" "$(grep -c '>49: N' fifty.svg)" 0
# Invalid: the fault, no picture.
perl -0777 -pe 's/\A3/4/' cases3.txt > cases4.txt
run --cases 1..9 cases4.txt
same "cases, T one too many: status" "$status" 1
same "cases, T one too many: the fault" "$err" \
    "cases4.txt:15:1: case 4: expected N, found the end of the file (the file holds 3 of the T = 4 tests whole)"
same "cases, T one too many: no picture" "$out" ""
}


# ---- invalid files: the validator's fault line, exit 1, no picture --------
section_invalid() {
mutations='sample|s/\r//
sample|s/\z/7/
sample|s/^3 1\r/4 1\r/m
stair100_ones|s/^20 48\r/20 048\r/m
random_n3|s/^(\S+ \S+ \S+)\r/$1 1\r/m'
while IFS='|' read -r test mutation; do
    perl -0777 -pe "$mutation" "$test.txt" > mutant.txt
    launch "$validator" mutant.txt 2> want
    run mutant.txt
    same "$test $mutation: status" "$status" 1
    same "$test $mutation: the validator's fault line" "$err" "$(cat want)"
    same "$test $mutation: no picture" "$(wc -c < "$work/out")" 0
    rm -rf outdir && mkdir outdir
    run --out outdir mutant.txt
    same "$test $mutation, --out: no file" "$(ls outdir)" ""
    perl -0777 -pe "$mutation" "$test.txt" | launch "$picture" > "$work/out" 2> "$work/err"
    same "$test $mutation through a pipe: status" "$?" 1
    same "$test $mutation through a pipe: the fault" "$(cat "$work/err")" "$(sed 's/^mutant.txt:/<stdin>:/' want)"
done <<< "$mutations"
# Valid pictures around an invalid file still come.
perl -0777 -pe 's/^3 1\r/4 1\r/m' sample.txt > mutant.txt
run sample.txt mutant.txt random_n2.txt
same "an invalid file among valid ones: status" "$status" 1
same "an invalid file among valid ones: the others drawn" "$(grep -c '^<svg ' "$work/out")" 2
same "an invalid file among valid ones: its fault" "$err" "mutant.txt:8:1: expected the first index from 1 to 3, found 4"

# ---- files that cannot be read: exit 2, the system's reason ---------------
mkdir folder
run sample.txt missing folder mutant.txt
same "unreadable files: status" "$status" 2
error_of "file missing"
missing_line="$program_name: cannot open missing: $message"
error_of "file is a folder"
folder_line=${message//%p/$program_name}
same "unreadable files: one line each, in order" "$err" "$missing_line
$folder_line
mutant.txt:8:1: expected the first index from 1 to 3, found 4"
same "unreadable files: the readable valid one drawn" "$(grep -c '^<svg ' "$work/out")" 1
error_of "stdin closed by shell"
launch "$picture" <&- > "$work/out" 2> "$work/err"
same "closed standard input: status" "$?" 2
same "closed standard input: the reason" "$(cat "$work/err")" "$program_name: cannot read <stdin>: $message"
error_of "folder missing"
run --out nowhere sample.txt
same "--out a missing folder: status" "$status" 2
same "--out a missing folder: the reason" "$err" "$program_name: cannot create nowhere/sample.svg: $message"
}

# ---- the command line and standard output ----------------------------------
section_command_line() {
# The large test and the folder pictures, as the sections above make them.
large_test > large.txt
mkdir pictures
run -x sample.txt
same "an unknown option: status" "$status" 2
same "an unknown option: one line naming it" "$err" "$program_name: -x is no option (--help lists them)"
run sample.txt --out
same "--out without a folder: status" "$status" 2
same "--out without a folder: one line naming it" "$err" "$program_name: --out needs DIR"
error_of "full device"
launch "$picture" large.txt > /dev/full 2> "$work/err"
same "full device: status" "$?" 2
same "full device: the reason" "$(cat "$work/err")" "$program_name: cannot write standard output: $message"
if [ "$no_stdout" = closed ]; then
    error_of "stdout closed by shell"
    launch "$picture" sample.txt >&- 2> "$work/err"
    same "closed standard output: status" "$?" 2
    same "closed standard output: the reason" "$(cat "$work/err")" \
        "$program_name: cannot write standard output: $message"
    launch "$picture" --out pictures sample.txt >&- 2> "$work/err"
    same "closed standard output, --out: status" "$?" 0
fi
}

# ---- the test set command: overview.html beside the tests -----------------
section_testset() {
write_testset "$work/set" "$work/log"
same "test set: status" "$?" 0
page=$work/set/overview.html
[ -f "$page" ] && ok || bad "test set: no overview.html: $(ls "$work/set")"
same "test set: nothing else beside the tests" "$(cd "$work/set" && ls | grep -v -x -F -f <(cut -d ' ' -f 3 SHA256SUMS) | tr '\n' ' ')" \
    "SHA256SUMS SUMMARY.tsv overview.html "
grep -q overview "$work/set/SHA256SUMS" && bad "test set: SHA256SUMS lists the page" || ok
# Each test's picture inline, the bytes pairlist_picture writes for it.
set_names=$(cut -d ' ' -f 3 "$work/set/SHA256SUMS")
for name in $set_names; do
    (cd "$work/set" && launch "$picture" "$name") > "$work/out"
    title=${name%.txt}
    perl -0777 -ne 'print $1 if m{<section id="\Q'"$title"'\E">\n<h2>\Q'"$title"'\E</h2>\n(<svg .*?</svg>\n)</section>}s' "$page" > inline.svg
    cmp -s inline.svg "$work/out" && ok || bad "test set: the page's picture of $name is not its picture"
done
same "test set: a picture per test" "$(grep -c '^<svg ' "$page")" "${#names[@]}"
# The summary table: SUMMARY.tsv's cells, row by row, the rows in the
# names' natural order (a number in a name as a number), as the pictures.
perl -ne 'if (/^<tr>/) { s/<a href="#[^"]*">([^<]*)<\/a>/$1/g; s/^<tr><t[hd]>//; s/<\/t[hd]><\/tr>$//; s/<\/t[hd]><t[hd]>/\t/g; print }' \
    "$page" > table.tsv
(head -1 "$work/set/SUMMARY.tsv" && tail -n +2 "$work/set/SUMMARY.tsv" | sort -V) > natural.tsv
cmp -s table.tsv natural.tsv && ok || bad "test set: the table is not SUMMARY.tsv in natural order: $(diff table.tsv natural.tsv)"
# The set's own names in natural order (a setter's new test among them),
# and in it the pairs the order of bytes gets wrong.
natural_order=$(for name in $set_names; do echo "${name%.txt}"; done | sort -V | tr '\n' ' ')
for before in "band1_alternating band17_cycle17" "random_n2 random_n10" "stair96_random stair100_ones"; do
    [[ " $natural_order" == *" ${before% *} "*"${before#* } "* ]] && ok ||
        bad "test set: natural order: ${before% *} is not before ${before#* }: $natural_order"
done
same "test set: the pictures in the names' natural order" "$(grep -o '<section id="[^"]*"' "$page" | cut -d '"' -f 2 | tr '\n' ' ')" \
    "$(echo $natural_order) "
same "test set: the table in the names' natural order" "$(tail -n +2 table.tsv | cut -f 1 | tr '\n' ' ')" \
    "$(echo $natural_order | sed 's/ /.txt /g').txt "
# Nothing outside the file: no script, no source or link to load, only
# the page's own anchors; the policy forbids any load.
same "test set: no script" "$(grep -c -i '<script' "$page")" 0
same "test set: no src, no link but to the page's anchors" \
    "$(grep -o -i -E '(src|href)="[^"#][^"]*"|<link|url\(|@import' "$page" | wc -l)" 0
grep -q "content=\"default-src 'none'; style-src 'unsafe-inline'\"" "$page" && ok || bad "test set: no policy"
}

# ---- --out never loses a file: refusals before anything is drawn ----------
# Two files of one picture name (their folders and .txt apart, and the case
# of a letter, as a Windows or macOS folder has it), standard input twice
# or beside stdin.txt: exit 2, one line naming both, and no file written,
# not even the picture of the valid file named first.
section_out_refusals() {
mkdir -p two/a two/b
cp sample.txt two/a/x.txt
cp random_n2.txt two/b/x.txt
cp sample.txt two/y.txt
cp random_n2.txt two/y
cp random_n3.txt two/X.txt
cp sample.txt two/stdin.txt
collisions='two/a/x.txt two/b/x.txt|two/a/x.txt and two/b/x.txt|x
two/y.txt two/y|two/y.txt and two/y|y
two/a/x.txt two/X.txt|two/a/x.txt and two/X.txt|x
- -|<stdin> and <stdin>|stdin
two/stdin.txt -|two/stdin.txt and <stdin>|stdin'
while IFS='|' read -r files both picture_name; do
    rm -rf drawn && mkdir drawn
    read -ra words <<< "$files"
    launch "$picture" --out drawn sample.txt "${words[@]}" < sample.txt > "$work/out" 2> "$work/err"
    same "--out drawn sample.txt $files: status" "$?" 2
    same "--out drawn sample.txt $files: one line naming both" "$(cat "$work/err")" \
        "$program_name: $both would both be drawn to drawn/$picture_name.svg; nothing is drawn"
    same "--out drawn sample.txt $files: nothing written" "$(ls -A drawn)" ""
done <<< "$collisions"
# A folder of no name is no folder (it would be the root).
stem=picture_e2e_$$
cp sample.txt "$stem.txt"
run --out "" "$stem.txt"
same "--out \"\": status" "$status" 2
same "--out \"\": the reason" "$err" "$program_name: --out names no folder"
if [ -e "/$stem.svg" ]; then bad "--out \"\": a picture written into /"; rm -f "/$stem.svg"; else ok; fi
# A file to draw that stands in the folder under another file's picture
# name: it would be replaced before it is drawn.  Each way of naming it
# (as the folder's own, through another path to the folder) is refused,
# and both files stay as they were; a file of that name elsewhere is none.
mkdir -p into/sub && cp sample.txt into/a.txt && cp random_n2.txt into/a.svg && cp random_n3.txt into/sub/a.svg
replaced='--out into into/a.txt into/a.svg|into/a.txt, into/a.svg, would replace into/a.svg
--out into/sub/.. into/a.txt into/a.svg|into/a.txt, into/sub/../a.svg, would replace into/a.svg
--out into into/a.txt into/sub/../a.svg|into/a.txt, into/a.svg, would replace into/sub/../a.svg'
while IFS='|' read -r arguments says; do
    read -ra words <<< "$arguments"
    run "${words[@]}"
    same "$arguments: status" "$status" 2
    same "$arguments: one line" "$err" "$program_name: the picture of $says, a file to draw; nothing is drawn"
    cmp -s into/a.svg random_n2.txt && ok || bad "$arguments: the file to draw changed"
    same "$arguments: nothing written" "$(ls -A into)" "a.svg
a.txt
sub"
done <<< "$replaced"
# A file of a picture's name that is no picture (here a test) is kept:
# the tool writes over only what it wrote.
run --out into into/a.txt into/sub/a.svg
same "a file of a picture's name that is no picture: status" "$status" 2
same "a file of a picture's name that is no picture: one line" "$err" \
    "$program_name: the picture of into/a.txt, into/a.svg, would replace a file that is no picture (it starts otherwise than \"<svg \"); nothing is drawn"
same "a file of a picture's name that is no picture: nothing written" "$(ls -A into)" "a.svg
a.txt
sub"
cmp -s into/a.svg random_n2.txt && ok || bad "a file of a picture's name that is no picture: it changed"
}

# ---- --out: each picture by the rule for every file a tool writes --------
# Never one of the files drawn however named, nor a folder: refused before
# anything is drawn.  A device or a FIFO written as it stands; a file, or
# none, written whole, through its links.
section_out_places() {
cp sample.txt a.txt
cp random_n3.txt b.txt
launch "$picture" a.txt > reference  # the picture of a.txt
# case | needs | setup | arguments | status | standard error | written (written_files.sh)
places='an input through a link in the place of its own picture|-|mkdir out && ln -s ../a.txt out/a.svg|--out out a.txt|2|%p: the picture of a.txt, out/a.svg, would replace a.txt, a file to draw; nothing is drawn|-
an input through a link in the place of another picture|-|mkdir out && ln -s ../b.txt out/a.svg|--out out a.txt b.txt|2|%p: the picture of a.txt, out/a.svg, would replace b.txt, a file to draw; nothing is drawn|-
an input by a second hard link|-|mkdir out && ln a.txt out/a.svg|--out out a.txt|2|%p: the picture of a.txt, out/a.svg, would replace a.txt, a file to draw; nothing is drawn|-
an input in the folder under a picture name|-|mkdir out && cp b.txt out/a.svg|--out=out a.txt out/a.svg|2|%p: the picture of a.txt, out/a.svg, would replace out/a.svg, a file to draw; nothing is drawn|-
standard input, read where no file is named|linux|mkdir out && cp a.txt out/stdin.svg|--out out < out/stdin.svg|2|%p: the picture of <stdin>, out/stdin.svg, would replace standard input, a file to draw; nothing is drawn|-
standard input, read for -|linux|mkdir out && cp a.txt out/stdin.svg|--out out b.txt - < out/stdin.svg|2|%p: the picture of <stdin>, out/stdin.svg, would replace standard input, a file to draw; nothing is drawn|-
an input that is a FIFO|linux|mkdir out && mkfifo out/a.svg|--out out a.txt out/a.svg|2|%p: the picture of a.txt, out/a.svg, would write into out/a.svg, a file to draw; nothing is drawn|-
a folder|-|mkdir -p out/a.svg|--out out a.txt|2|%p: the picture of a.txt, out/a.svg, is a folder; nothing is drawn|-
a link to a folder|-|mkdir out folder && ln -s ../folder out/a.svg|--out out a.txt|2|%p: the picture of a.txt, out/a.svg, is a folder; nothing is drawn|-
a loop of links|-|mkdir out && ln -s a.svg out/a.svg|--out out a.txt|2|%p: cannot create out/a.svg: %loop|-
a new picture|-|mkdir out|--out out a.txt|0|-|out/a.svg
an old picture, replaced|-|mkdir out && echo "<svg old" > out/a.svg|--out out a.txt|0|-|out/a.svg
an empty file, replaced|-|mkdir out && : > out/a.svg|--out out a.txt|0|-|out/a.svg
a file that is no picture, kept|-|mkdir out && printf old > out/a.svg|--out out a.txt|2|%p: the picture of a.txt, out/a.svg, would replace a file that is no picture (it starts otherwise than "<svg "); nothing is drawn|-
a link to a file, the link kept|-|mkdir out && echo "<svg old" > old.svg && ln -s ../old.svg out/a.svg|--out out a.txt|0|-|old.svg
a dangling link, its target made|linux|mkdir out && ln -s ../new.svg out/a.svg|--out out a.txt|0|-|new.svg
a FIFO, written as it stands|linux|mkdir out && mkfifo out/a.svg && : > read && { cat out/a.svg >> read & }|--out out a.txt|0|-|read
a link to standard output, a pipe|linux|mkdir out && ln -s /proc/self/fd/1 out/a.svg|--out out a.txt|0|-|stdout
a device, written as it stands|device|mkdir out && mknod out/a.svg c 1 3|--out out a.txt|0|-|-'
written_file_cases "$places" "a.txt b.txt" "$work/reference"
}

# ---- --out never loses a file: a picture is whole or not there ------------
# The old picture of big stays whole, byte for byte, when the new one
# cannot be written to its end, and nothing else is left in its folder.
section_out_whole() {
large_test > large.txt
cp sample.txt big.txt
rm -rf kept && mkdir kept
run --out kept big.txt
cp kept/big.svg good.svg
cp large.txt big.txt  # now a picture of about 2 MB
run big.txt
cp "$work/out" new.svg
kept_whole() {  # WHAT: kept/ holds the old picture, whole, and nothing else
    same "$1: the folder" "$(ls -A kept)" big.svg
    cmp -s kept/big.svg good.svg && ok || bad "$1: the old picture is not whole: $(wc -c < kept/big.svg) bytes"
}
# Past the file size limit (64 KiB).
error_of "file size limit"
(ulimit -f 64 && launch "$picture" --out kept big.txt) > "$work/out" 2> "$work/err"
same "file size limit: status" "$?" 2
same "file size limit: the reason" "$(cat "$work/err")" "$program_name: cannot write kept/big.svg: $message"
kept_whole "file size limit"
# On a full disk: small/ a tmpfs of 64 KiB.  As root it is mounted where
# every process sees it (Wine's server opens the program's files); else in
# a user and mount namespace of its own, which goes with the command.
error_of "full device"
mkdir small
full_disk='mount -t tmpfs -o size=64k tmpfs small && cp good.svg small/big.svg || exit 99
    "$@" --out small big.txt > full.out 2> full.err; echo $? > full.status
    ls -A small > full.listing; cmp -s small/big.svg good.svg; echo $? > full.whole
    umount small'
if [ "$(id -u)" -eq 0 ]; then
    trap 'umount "$work/small" 2> /dev/null; rm -rf "$work"' EXIT
    bash -c "$full_disk" bash "${emulator[@]}" "$picture"
    trap 'rm -rf "$work"' EXIT
elif [ "$system" = linux ]; then
    unshare -r -m bash -c "$full_disk" bash "${emulator[@]}" "$picture"
fi
if [ -f full.status ]; then
    same "full disk: status" "$(cat full.status)" 2
    same "full disk: the reason" "$(cat full.err)" "$program_name: cannot write small/big.svg: $message"
    same "full disk: the folder" "$(cat full.listing)" big.svg
    same "full disk: the old picture whole" "$(cat full.whole)" 0
else
    # A chroot without mount(8), or whose user may make no namespace (a
    # bare machine's): the file size limit above stands in for it here.
    echo "not tried here: full disk (no small tmpfs can be mounted, as root or in a user namespace)"
fi
# The picture's name taken by a folder: refused before anything is drawn,
# and nothing written beside it.
rm -rf kept && mkdir -p kept/big.svg
run --out kept big.txt
same "a folder in the picture's place: status" "$status" 2
same "a folder in the picture's place: the reason" "$err" \
    "$program_name: the picture of big.txt, kept/big.svg, is a folder; nothing is drawn"
same "a folder in the picture's place: nothing beside it" "$(ls -A kept)" big.svg
# Stopped from outside while it writes (the third write of 64 KiB): by
# SIGTERM, SIGINT or SIGHUP the run ends as the signal ends it, and
# removes its part first; by SIGKILL, which nothing can catch, the part
# stays under a name of its own.  A stop the run was started to ignore
# stays ignored: the picture is drawn whole.
if [ "$traced" != yes ]; then
    :  # strace would see the emulator's own system calls, not the program's
elif strace -o /dev/null -e inject=write:signal=TERM:when=1 true 2> /dev/null; then
    stop_at_write() {  # SIGNAL [ignored]: the third write gets the signal
        rm -rf kept && mkdir kept && cp good.svg kept/big.svg
        if [ "${2:-}" = ignored ]; then trap '' "$1"; fi
        strace -o trace -e trace=write,openat,open,unlink,unlinkat -e inject=write:signal="$1":when=3 \
            "${emulator[@]}" "$picture" --out kept big.txt > "$work/out" 2> "$work/err"
    }
    for stop in TERM INT HUP; do
        stop_at_write $stop
        same "SIG$stop while writing: status" "$?" $((128 + $(kill -l $stop)))
        kept_whole "SIG$stop while writing"
        grep -q -E '^unlink(at)?\((AT_FDCWD, )?"kept/big\.svg\.[0-9]+\.0\.tmp"(, 0)?\) *= 0$' trace && ok ||
            bad "SIG$stop while writing: no part removed: $(grep -E 'open|unlink' trace | tail -3)"
    done
    stop_at_write KILL
    same "SIGKILL while writing: status" "$?" 137
    same "SIGKILL while writing: the picture and a part of its own" "$(ls -A kept | sed 's/\.[0-9]*\.0\.tmp$/.PID.0.tmp/')" \
        "big.svg
big.svg.PID.0.tmp"
    cmp -s kept/big.svg good.svg && ok || bad "SIGKILL while writing: the old picture is not whole"
    (stop_at_write TERM ignored)
    same "SIGTERM ignored: status" "$?" 0
    same "SIGTERM ignored: the folder" "$(ls -A kept)" big.svg
    cmp -s kept/big.svg new.svg && ok || bad "SIGTERM ignored: the picture is not the new one"
else
    bad "strace cannot inject signals here"
fi
# A picture's name that is a link to an input, by name or hard: the
# picture would replace the input, and nothing is drawn; the input and the
# links stay as they were.
rm -rf linked && mkdir linked
cp sample.txt soft.txt && cp sample.txt hard.txt
ln -s ../soft.txt linked/soft.svg
ln hard.txt linked/hard.svg
run --out linked soft.txt hard.txt
same "links to the inputs: status" "$status" 2
same "links to the inputs: the first refused" "$err" \
    "$program_name: the picture of soft.txt, linked/soft.svg, would replace soft.txt, a file to draw; nothing is drawn"
cmp -s soft.txt sample.txt && ok || bad "a link to an input: the input changed"
cmp -s hard.txt sample.txt && ok || bad "a hard link to an input: the input changed"
same "a link to an input: still that link" "$(readlink linked/soft.svg)" ../soft.txt
run --out linked hard.txt
same "a hard link to an input: status" "$status" 2
same "a hard link to an input: refused" "$err" \
    "$program_name: the picture of hard.txt, linked/hard.svg, would replace hard.txt, a file to draw; nothing is drawn"
cmp -s hard.txt sample.txt && ok || bad "a hard link to an input: the input changed"
same "links to the inputs: nothing written beside them" "$(ls -A linked)" "hard.svg
soft.svg"
}

# ---- the diagonal: red where a pair (i, i) is, nothing where none is -----
# random_n10 has no line i = j: nothing on its diagonal; random_n13 has
# some: each red, and only those.
section_diagonal() {
mkdir pictures
run --out pictures sample.txt random_n10.txt random_n13.txt
same "diagonal: pictures drawn" "$status" 0
tr -d '\r' < random_n10.txt | awk 'NR > 3 && $1 == $2' > diagonal
same "random_n10: no line i = j in the test" "$(wc -l < diagonal)" 0
shows 10 < pictures/random_n10.svg > shown
same "random_n10: read back, its cells and 20 bars" "$(grep -c -v '^\(ink\|self\|bar\|degree\) ' shown) $(grep -c '^bar ' shown)" "0 20"
same "random_n10: nothing on the diagonal" "$(grep -c '^\(ink\|self\) \([0-9]*\) \2 ' shown)" 0
shows 13 < pictures/random_n13.svg > shown
same "random_n13: red on the diagonal's pairs" "$(self_of < shown | cut -d ' ' -f 1 | tr '\n' ' ')" \
    "$(tr -d '\r' < random_n13.txt | awk 'NR > 3 && $1 == $2 { print $1 }' | sort -n -u | tr '\n' ' ')"
same "random_n13: no blue on the diagonal" "$(ink_of < shown | awk '$1 == $2' | wc -l)" 0
# The reader sees what the picture would wrongly show: a tint on the
# diagonal (a path, or a rectangle), a red cell off it.
tinted='s{(<path fill="#)}{<path fill="#f5deb3" d="M9 49h32v32h-32z"/>\n$1}
s{(<path fill="#)}{<rect x="9" y="49" width="32" height="32" fill="#f5deb3"/>\n$1}
s{<path fill="#ffb4d8" d="M9 49}{<path fill="#ffb4d8" d="M41 49}'
while read -r change; do
    perl -0777 -pe "$change" pictures/sample.svg > changed.svg
    cmp -s changed.svg pictures/sample.svg && bad "the reader: $change changed nothing"
    shows 3 < changed.svg > /dev/null && bad "the reader takes a picture changed by $change" || ok
done <<< "$tinted"
}

# ---- binned weights: each bar from its bin's least weight to its greatest -
# N = 100000, bins of 195 or 196 indices: row 1 alternates 1 and 10^9, so
# each bin's bar is dark to a pixel and light to the top; row 2 rises,
# 10000 k, each bin dark to its least and light a pixel more at most.
section_binned_weights() {
awk 'BEGIN { n = 100000; printf "%d 2\r\n", n
    for (k = 1; k <= n; k++) printf "%d%s", k % 2 ? 1 : 1000000000, k < n ? " " : "\r\n"
    for (k = 1; k <= n; k++) printf "%d%s", 10000 * k, k < n ? " " : "\r\n"
    printf "1 1\r\n%d 1\r\n", n }' > heavy.txt
run heavy.txt
same "N = 100000: status" "$status" 0
shows 512 < "$work/out" > shown
cmp -s shown <(expected heavy.txt 512) && ok || bad "N = 100000: $(diff shown <(expected heavy.txt 512) | head -5)"
same "N = 100000: row 1, every bar from 1 pixel to 40" "$(grep '^bar 1 ' shown | cut -d ' ' -f 4- | sort -u)" "40 1"
same "N = 100000: row 2, the last bar full" "$(grep '^bar 2 512 ' shown)" "bar 2 512 40 40"
same "N = 100000: row 2, the first from its least to its greatest" "$(grep '^bar 2 1 ' shown)" \
    "bar 2 1 $(((19600000 * 40 + 999999999) / 1000000000)) 1"
grep -q '>weights, row 1: 1 to 1000000000; each bin dark to its least, light to its greatest<' "$work/out" && ok ||
    bad "N = 100000: the strip does not say what its bars are"
}

# ---- the graph: symmetric under --unordered, its degrees, its pair weights -
# pairs LINE...: a test of N = $n with two weight rows of ones, its pair
# lines as given.
pairs() {
    printf '%d %d\r\n' "$n" "$#"
    awk -v n="$n" 'BEGIN { for (r = 1; r <= 2; r++) for (k = 1; k <= n; k++) printf "1%s", k < n ? " " : "\r\n" }'
    for line in "$@"; do printf '%s\r\n' "$line"; done
}
section_graph() {
# The complete graph on 30 indices, each pair listed once as i < j: under
# --unordered every cell off the diagonal inked, each pair at (i, j) and
# at (j, i); without it the upper triangle alone.
awk 'BEGIN { n = 30; printf "%d %d\r\n", n, n * (n - 1) / 2
    for (r = 1; r <= 2; r++) for (k = 1; k <= n; k++) printf "1%s", k < n ? " " : "\r\n"
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) printf "%d %d\r\n", i, j }' > complete.txt
run --unordered complete.txt
same "complete, --unordered: status" "$status" 0
shows 30 < out > shown
same "complete, --unordered: every cell off the diagonal, once" \
    "$(ink_of < shown | awk '$1 != $2 && $3 == 1' | wc -l) $(ink_of < shown | wc -l)" "870 870"
same "complete, --unordered: the matrix symmetric" \
    "$(ink_of < shown | awk '{ print $2, $1, $3 }' | sort)" "$(ink_of < shown | sort)"
cmp -s shown <(tr -d '\r' < complete.txt | awk -v side=30 -v unordered=1 -f "$here/picture_expected.awk") && ok ||
    bad "complete, --unordered: $(diff shown <(tr -d '\r' < complete.txt | awk -v side=30 -v unordered=1 -f "$here/picture_expected.awk") | head -5)"
same "complete: every index of degree 29" "$(grep '^degree' shown)" "degree 29 29 30"
run complete.txt
same "complete, ordered: the upper triangle alone" "$(shows 30 < out | ink_of | awk '$1 < $2' | wc -l) $(shows 30 < out | ink_of | wc -l)" "435 435"
# Listed both ways, i j and j i: under --unordered one pair of two lines,
# darker at both places; a pair i i once, red, on the diagonal.
n=3 pairs "1 2" "2 1" "3 3" > both.txt
run --unordered both.txt
shows 3 < out > shown
same "both ways, --unordered: two lines at each place" "$(ink_of < shown | tr '\n' ',')" "1 2 2,2 1 2,"
same "both ways, --unordered: i i once" "$(self_of < shown | tr '\n' ',')" "3 3 1,"
same "both ways: degrees, i i counting twice" "$(grep '^degree' shown | tr '\n' ',')" "degree 2 2 3,"

# A star of 50: 49 leaves of degree 1, the centre of 49, in the bin 32 to
# 63 (bins of powers of two above degree 40); a star of 41 leaves, the
# bin 32 to 63 too; of 40, a bar for each degree.  A path of 10: two ends of
# degree 1, eight of degree 2.
for leaves in 49 41 40; do
    centre=()
    for ((k = 2; k <= leaves + 1; k++)); do centre+=("1 $k"); done
    n=$((leaves + 1)) pairs "${centre[@]}" > star.txt
    run --unordered star.txt
    same "star of $leaves leaves: status" "$status" 0
    shows $((leaves + 1)) < out > shown
    case $leaves in
        49) want="degree 1 1 49,degree 32 63 1," ;;
        41) want="degree 1 1 41,degree 32 63 1," ;;
        40) want="degree 1 1 40,degree 40 40 1," ;;
    esac
    same "star of $leaves leaves: its degrees" "$(grep '^degree' shown | tr '\n' ',')" "$want"
done
n=10 pairs "1 2" "2 3" "3 4" "4 5" "5 6" "6 7" "7 8" "8 9" "9 10" > path.txt
run path.txt
shows 10 < out > shown
same "path of 10: its degrees" "$(grep '^degree' shown | tr '\n' ',')" "degree 1 1 2,degree 2 2 8,"
grep -q '>indices by degree: linear, 2 to 8 a bar<' out && ok || bad "path of 10: the axis: $(grep 'by degree' out)"
cmp -s shown <(expected path.txt 10) && ok || bad "path of 10: $(diff shown <(expected path.txt 10))"

# Pair weights by powers of two: 0, 1, 2 .. 3 twice, 512 .. 1023, and
# 2^30 .. 2^31 - 1.
n=4 pairs "1 2 0" "2 3 1" "3 4 2" "4 1 3" "1 3 1000" "2 4 2147483647" > weighed.txt
run --pair-weight 0..2147483647 weighed.txt
same "pair weights: status" "$status" 0
shows 4 < out > shown
same "pair weights: the bins" "$(grep '^weight' shown | tr '\n' ',')" \
    "weight 0 0 1,weight 1 1 1,weight 2 3 2,weight 512 1023 1,weight 1073741824 2147483647 1,"
cmp -s shown <(expected weighed.txt 4) && ok || bad "pair weights: $(diff shown <(expected weighed.txt 4))"
grep -q '>pairs by weight, in bins of powers of two: linear, 1 to 2 a bar<' out && ok ||
    bad "pair weights: the axis: $(grep 'by weight' out)"
run weighed.txt 2> /dev/null
same "without --pair-weight: no picture of a third value" "$status" 1

# The degrees of 2000000000 indices, 4 bytes each, that cannot be had: the
# validator's line for memory, status 2, and the next file still drawn.
printf '2000000000 0\r\n' > many_indices
if (ulimit -v 60000 && launch "$picture" --version > /dev/null 2>&1); then
    printf '2 1\r\n1 2\r\n' > two_indices
    (ulimit -v 60000 && launch "$picture" --weight-rows 0 many_indices two_indices) > out 2> err
    same "no memory for the degrees: status" "$?" 2
    same "no memory for the degrees: the line" "$(cut -d : -f 1,2 err)" \
        "$program_name: cannot get memory for the pairs of many_indices"
    same "no memory for the degrees: one line" "$(wc -l < err)" 1
    same "no memory for the degrees: the next file drawn" "$(grep -c '^<svg ' out)" 1
else
    echo "no memory: not tried, a limit on the address space does not leave the program able to start here"
fi
}

run_section
summary
