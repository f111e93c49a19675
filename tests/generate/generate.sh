#!/bin/bash
# pairlist_generate as a setter runs it: the real program, its tests into
# files, checked byte for byte against committed checksums (the same on
# every edition), by the validator with the same options, and by what
# each shape must be; its refusals, and its failed writes.  EDITION is a
# row of tests/e2e/editions.sh; the programs run under its emulator.
#   generate.sh GENERATE VALIDATE   (start.sh: --build DIR, the edition and its emulator)
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/start.sh" "$@"
generate=${operands[0]} validator=${operands[1]}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
name_of_program=$(basename "$generate")

gen() {  # ARGS...: runs the generator; sets status, out (the file "out"), err
    launch "$generate" "$@" > out 2> err
    status=$?
    err=$(cat err)
}

# ---- the committed checksums: the same bytes on every edition ------------
sums=()
while read -r name args; do
    [[ -z $name || $name == \#* ]] && continue
    read -ra words <<< "$args"
    launch "$generate" "${words[@]}" > "$name.txt" 2> err
    same "$name: status" "$?" 0
    same "$name: standard error" "$(cat err)" ""
    sums+=("$(sha256sum "$name.txt" | cut -d ' ' -f 1)  $name.txt")
done < "$here/invocations.txt"
printf '%s\n' "${sums[@]}" > SHA256SUMS
if cmp -s SHA256SUMS "$here/SHA256SUMS"; then
    ok
else
    bad "the tests differ from tests/generate/SHA256SUMS:"
    diff "$here/SHA256SUMS" SHA256SUMS
fi

# What some of them are, seen in their text.
same "small: the first line" "$(head -n 1 small.txt)" $'5 6\r'
same "small: its size" "$(wc -l < small.txt)" 9
same "formats: LF alone, nowhere a CR" "$(tr -cd '\r' < formats.txt | wc -c)" 0
same "formats: one row of weights, all from 5 to 7" \
    "$(sed -n 2p formats.txt | tr ' ' '\n' | awk '$1 >= 5 && $1 <= 7' | wc -l)" 30
same "formats: 40 lines i j w, w from 0 to 9" \
    "$(tail -n +3 formats.txt | awk 'NF == 3 && $3 >= 0 && $3 <= 9 && $1 >= 1 && $1 <= 30' | wc -l)" 40
same "no_rows_sorted: no weight row" "$(sed -n 2p no_rows_sorted.txt | tr -d '\r' | awk '{ print NF }')" 2
same "no_rows_sorted: the pairs in order" "$(tail -n +2 no_rows_sorted.txt | tr -d '\r' | sort -c -n -k1,1 -k2,2 && echo yes)" yes
for name in tree_sorted sorted_repeats cycle_sorted; do
    tail -n +4 "$name.txt" | tr -d '\r' | sort -c -n -k1,1 -k2,2 2> /dev/null && ok || bad "$name: not sorted"
done
same "ranges: N and M within their ranges" \
    "$(head -n 1 ranges.txt | tr -d '\r' | awk '{ print ($1 >= 10 && $1 <= 20 && $2 >= 30 && $2 <= 40) }')" 1
# The same command again: the same bytes.
launch "$generate" --n 50000 --m 100000 --no-self-pairs --no-repeated-pairs --unordered --seed 6 > again.txt
cmp -s again.txt distinct_unordered_sparse.txt && ok || bad "a second run writes other bytes"
# A seed is a seed: another one, another test.
launch "$generate" --n 50000 --m 100000 --no-self-pairs --no-repeated-pairs --unordered --seed 60 > other.txt
cmp -s other.txt distinct_unordered_sparse.txt && bad "two seeds write the same test" || ok

# ---- each shape by its counts --------------------------------------------
# shape_is FILE WHAT: the awk summary of FILE's pairs against WHAT (the
# shape's own rule, below).
shape_is() {  # file what
    local n m components self least most one two
    read -r n m components self least most one two < <(tr -d '\r' < "$1" | awk -f "$here/shape.awk")
    case $2 in
    tree) same "$1: a tree" "$m $components $self" "$((n - 1)) 1 0" ;;
    path) same "$1: a path" "$m $components $self $one $two" \
        "$((n - 1)) 1 0 $((n >= 2 ? 2 : 0)) $((n >= 3 ? n - 2 : 0))" ;;
    star) same "$1: a star" "$m $components $self $most $one" \
        "$((n - 1)) 1 0 $((n - 1)) $((n == 2 ? 2 : n - 1))" ;;
    cycle) same "$1: a cycle" "$m $components $self $least $most" "$n 1 0 2 2" ;;
    complete) same "$1: complete" "$m $components $self $least $most" "$((n * (n - 1) / 2)) 1 0 $((n - 1)) $((n - 1))" ;;
    connected) same "$1: connected" "$components" 1 ;;
    esac
}
shape_is tree.txt tree
shape_is tree_sorted.txt tree
shape_is path.txt path
shape_is star.txt star
shape_is cycle_sorted.txt cycle
shape_is complete.txt complete
for name in connected_sparse connected_dense_ordered connected_repeats; do shape_is "$name.txt" connected; done
# The validator on every test of the default format, with the options it
# knows today that the command line asked for.
launch "$validator" --no-self-pairs --no-repeated-pairs --unordered tree.txt path.txt star.txt cycle_sorted.txt \
    complete.txt distinct_unordered_sparse.txt distinct_redrawn.txt distinct_dense_kept.txt \
    distinct_dense_left_out.txt connected_sparse.txt > out 2> err
same "the validator: the distinct unordered ones" "$?:$(cat err)" "0:"
launch "$validator" --no-repeated-pairs distinct_ordered_sparse.txt distinct_every_pair.txt \
    connected_dense_ordered.txt > out 2> err
same "the validator: the distinct ordered ones" "$?:$(cat err)" "0:"
launch "$validator" --summary --n 300..300 --m 44800..44800 distinct_dense_left_out.txt > out 2> err
same "the validator: 44800 of the 44850 pairs, all distinct" "$(tail -n 1 out | cut -f 2,3,8,9,10)" \
    "$(printf '300\t44800\t44800\t0\t0')"

# ---- near each switch of the drawing of distinct pairs --------------------
# N M OPTIONS: at N = 5000, M = N * N / 64 is the least M drawn in a grid
# of a bit an (i, j), one too large for the cache and so marked by blocks,
# and one fewer the most drawn into buckets; at N = 300, 22425 of the 44850
# unordered pairs is the most whose pairs are marked in the grid, one more
# the least whose pairs left out are.  Each test valid, every pair once,
# with the N and M asked for.
switches='5000 390624
5000 390625
5000 390624 --sorted
5000 390625 --sorted
5000 390624 --no-self-pairs --unordered --connected
5000 390625 --no-self-pairs --unordered --connected
300 22425 --no-self-pairs --unordered
300 22426 --no-self-pairs --unordered'
while read -r n m options; do
    read -ra words <<< "$options"
    gen --n "$n" --m "$m" --no-repeated-pairs "${words[@]}" --seed 23
    same "$n $m $options: status" "$status:$err" "0:"
    checked=()
    for word in "${words[@]}"; do [ "$word" = --sorted ] || checked+=("$word"); done
    launch "$validator" --summary --no-repeated-pairs "${checked[@]}" out > summary 2> err
    same "$n $m $options: the validator" "$?:$(cat err)" "0:"
    same "$n $m $options: N, M, distinct pairs, repeated" "$(tail -n 1 summary | cut -f 2,3,8,9)" \
        "$(printf '%s\t%s\t%s\t0' "$n" "$m" "$m")"
done <<< "$switches"

# ---- a test without pair lines: no labels drawn, whatever N is -----------
# The labels of N = 2^31 - 1 would take gigabytes; without a pair line
# none is drawn: the one line, under a limit of 64 MB of address space
# (natively only, as under "no memory" below).
for n in 2147483647 268435456 20000000 5; do
    gen --n "$n" --m 0 --weight-rows 0
    same "N = $n, M = 0: status" "$status:$err" "0:"
    same "N = $n, M = 0: the test" "$(od -An -c out | tr -s ' ')" "$(printf "$n 0\r\n" | od -An -c | tr -s ' ')"
done
if [ ${#emulator[@]} -eq 0 ] && ! grep -q __asan_init "$generate"; then
    (ulimit -v 64000 && exec "$generate" --n 2147483647 --m 0 --weight-rows 0 > out 2> err)
    same "N = 2147483647, M = 0 in 64 MB: status" "$?:$(cat err)" "0:"
    same "N = 2147483647, M = 0 in 64 MB: the test" "$(od -An -c out | tr -s ' ')" \
        "$(printf '2147483647 0\r\n' | od -An -c | tr -s ' ')"
fi

# ---- a seeded run of random requests: generate, then validate ------------
# Each request is drawn by bash's own seeded RANDOM; a request the program
# refuses must be refused in one line, with nothing written.
RANDOM=20261224
accepted=0 bounded=0 coloured=0 acyclic=0 split=0
shapes=(random random random random tree path star cycle complete)
for run in $(seq 1 60); do
    shape=${shapes[RANDOM % ${#shapes[@]}]}
    low=$((RANDOM % 40 + 1)) high=$low
    words=(--seed $((RANDOM * 32768 + RANDOM)))
    if ((RANDOM % 2)); then high=$((low + RANDOM % 30)); words+=(--n "$low..$high"); else words+=(--n "$low"); fi
    check=(--summary --n "$low..$high" --weight 1..1000000000)
    flags=()
    ((RANDOM % 2)) && flags+=(--no-self-pairs)
    ((RANDOM % 2)) && flags+=(--no-repeated-pairs)
    ((RANDOM % 2)) && flags+=(--unordered)
    ((RANDOM % 3 == 0)) && words+=(--sorted)
    m_low=0 m_high=2147483647
    if [ "$shape" = random ]; then
        ((RANDOM % 3 == 0)) && words+=(--connected)
        m_low=$((RANDOM % (2 * high + 1))) m_high=$m_low
        if ((RANDOM % 2)); then m_high=$((m_low + RANDOM % 50)); words+=(--m "$m_low..$m_high"); else words+=(--m "$m_low"); fi
        check+=(--m "$m_low..$m_high")
    else
        words+=(--shape "$shape")
        flags=(--no-self-pairs --no-repeated-pairs --unordered)  # every named shape has them
    fi
    words+=("${flags[@]}")
    # The words of a graph's structure, each also checked: a bound on the
    # degrees, two colours, no directed cycle (not with --unordered), a
    # number of components.  Some combinations are refused.
    if ((RANDOM % 4 == 0)); then
        degree=$((RANDOM % 5))
        words+=(--max-degree "$degree")
        flags+=(--max-degree "$degree")
    fi
    # --bipartite and --components are drawn with pairs that may repeat,
    # and not with --max-degree or each other: asked for only so.
    free=$([[ " ${flags[*]} " != *" --no-repeated-pairs "* && " ${flags[*]} " != *" --max-degree "* ]] && echo 1)
    [ -n "$free" ] && ((RANDOM % 4 == 0)) && words+=(--bipartite) && flags+=(--bipartite)
    [[ " ${flags[*]} " != *" --unordered "* ]] && ((RANDOM % 4 == 0)) && words+=(--acyclic) && flags+=(--acyclic)
    if [ -n "$free" ] && [[ " ${flags[*]} ${words[*]} " != *" --bipartite "* && " ${words[*]} " != *" --connected "* ]] &&
        [ "$shape" = random ] && ((RANDOM % 3 == 0)); then
        components=$((RANDOM % 5 + 1))..$((RANDOM % 5 + 5))
        words+=(--components "$components")
        flags+=(--components "$components")
    fi
    gen "${words[@]}"
    if [ "$status" -eq 2 ]; then
        same "refused: ${words[*]}: one line" "$(wc -l < err) $(wc -c < out)" "1 0"
        continue
    fi
    same "${words[*]}: status" "$status:$err" "0:"
    accepted=$((accepted + 1))
    [[ " ${words[*]} " != *" --max-degree "* ]] || bounded=$((bounded + 1))
    [[ " ${words[*]} " != *" --bipartite "* ]] || coloured=$((coloured + 1))
    [[ " ${words[*]} " != *" --acyclic "* ]] || acyclic=$((acyclic + 1))
    [[ " ${words[*]} " != *" --components "* ]] || split=$((split + 1))
    launch "$validator" "${check[@]}" "${flags[@]}" out > summary 2> err
    same "${words[*]}: the validator" "$?:$(cat err)" "0:"
    read -r n m < <(tail -n 1 summary | cut -f 2,3)
    same "${words[*]}: N within --n" "$((n >= low && n <= high))" 1
    same "${words[*]}: M within --m" "$((m >= m_low && m <= m_high))" 1
    case " ${words[*]} " in
    *" --connected "*) shape_is out connected ;;
    esac
    [ "$shape" = random ] || shape_is out "$shape"
    case " ${words[*]} " in
    *" --sorted "*) tail -n "$m" out | tr -d '\r' | sort -c -n -k1,1 -k2,2 2> /dev/null && ok || bad "${words[*]}: not sorted" ;;
    esac
    launch "$generate" "${words[@]}" | cmp -s - out && ok || bad "${words[*]}: a second run differs"
done
[ "$accepted" -gt 30 ] && ok || bad "only $accepted of 60 random requests were met"
[ "$bounded" -gt 0 ] && ok || bad "no random request with a bound on the degrees was met"
[ "$coloured" -gt 0 ] && ok || bad "no random request with --bipartite was met"
[ "$acyclic" -gt 0 ] && ok || bad "no random request with --acyclic was met"
[ "$split" -gt 0 ] && ok || bad "no random request with --components was met"

# ---- requests no test meets, and wrong command lines ---------------------
# options | the line on standard error (%p: the program's name)
refusals='--n 4 --m 10 --no-self-pairs --no-repeated-pairs --unordered|%p: --m 10 is more than the 6 pairs N = 4 has with --no-self-pairs --no-repeated-pairs --unordered
--n 4 --m 17 --no-repeated-pairs|%p: --m 17 is more than the 16 pairs N = 4 has with --no-repeated-pairs
--n 1 --m 1 --no-self-pairs|%p: --m 1 is more than the 0 pairs N = 1 has with --no-self-pairs
--n 1..3 --m 4 --no-self-pairs --no-repeated-pairs --unordered|%p: --m 4 is more than the 3 pairs N = 3 has with --no-self-pairs --no-repeated-pairs --unordered
--n 10 --m 5 --connected|%p: --m 5 is fewer than the 9 pairs --connected needs for N = 10
--n 4 --m 2 --shape tree|%p: --m 2 is fewer than the 3 pairs --shape tree has for N = 4
--n 4 --m 4 --tree|%p: --m 4 is more than the 3 pairs --shape tree has for N = 4
--n 1..10 --m 4 --shape complete|%p: --m 4 fits no N from 1 to 10 with --shape complete: N = 3 has 3 pairs, N = 4 has 6
--n 2 --shape cycle|%p: --shape cycle needs N of 3 or more, not 2
--n 70000 --shape complete|%p: --shape complete has 2449965000 pairs or more for N = 70000, more than the 2147483647 a test can have
--n 70000..80000 --shape complete --m 0..10|%p: --m 10 is fewer than the 2449965000 pairs --shape complete has for N = 70000
--n 65537 --shape complete --m 2147483000..2147483647|%p: --m 2147483647 is fewer than the 2147516416 pairs --shape complete has for N = 65537
--n 1..100000 --shape complete --m 2147483647|%p: --m 2147483647 fits no N from 1 to 100000 with --shape complete: N = 65536 has 2147450880 pairs, N = 65537 has 2147516416
--m 5|%p: needs --n N or --n MIN..MAX
--n 5|%p: --shape random needs --m M or --m MIN..MAX (the other shapes have M from N)
--n 0 --m 1|%p: --n 0 leaves no N: every N is 1 or more
--n 5..3 --m 1|%p: --n takes N or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not "5..3"
--n 2147483648 --m 1|%p: --n takes N or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not "2147483648"
--n 5 --m 1.2|%p: --m takes M or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not "1.2"
--n 5 --m 1 --weight 0..0|%p: --weight 0..0 leaves no weight: every weight is 1 or more
--n 5 --m 1 --weight-rows 3|%p: --weight-rows takes 0, 1 or 2, not "3"
--n 5 --m 1 --eol cr|%p: --eol takes crlf or lf, not "cr"
--n 5 --m 1 --shape ring|%p: --shape takes random, tree, path, star, cycle or complete, not "ring"
--n 5 --tree --shape cycle|%p: --tree asks for a tree, and --shape cycle is none (tree, path or star is)
--n 5 --m 4 --tree --shape random|%p: --tree asks for a tree, and --shape random is none (tree, path or star is)
--n 5 --m 1 --seed 4294967296|%p: --seed takes a number from 0 to 4294967295, not "4294967296"
--n 5 --m 1 --seed -1|%p: --seed takes a number from 0 to 4294967295, not "-1"
--n 5 --m 1 mytest.txt|%p: takes no file or other operand, not "mytest.txt" (--help lists the options)
--n 5 --m 1 --bogus|%p: --bogus is no option (--help lists them)
--n 5 --m|%p: --m needs M or MIN..MAX
--n 5 --m 1 --sorted=yes|%p: --sorted takes no value, not "yes"
--n 10 --m 6 --max-degree 1|%p: --m 6 is more than the 5 pairs N = 10 has with --max-degree 1
--n 10 --m 14 --no-self-pairs --max-degree 2|%p: --m 14 is more than the 10 pairs N = 10 has with --no-self-pairs --max-degree 2
--n 5 --max-degree 3 --shape star|%p: --shape star needs an index of degree 4 or more for N = 5, above --max-degree 3; N = 4 or less fits
--n 3..9 --m 5 --connected --max-degree 1|%p: --connected needs an index of degree 2 or more for N = 3, above --max-degree 1; N = 2 or less fits
--n 4 --max-degree 1 --shape cycle|%p: --shape cycle needs an index of degree 2 or more for N = 4, above --max-degree 1
--n 5 --m 4 --max-degree 2 --no-repeated-pairs|%p: --max-degree is drawn with pairs that may repeat, not with --no-repeated-pairs
--n 10 --m 46 --acyclic --no-repeated-pairs|%p: --m 46 is more than the 45 pairs N = 10 has with --no-repeated-pairs --acyclic
--n 1 --m 1 --bipartite|%p: --m 1 is more than the 0 pairs N = 1 has with --bipartite
--n 5 --m 4 --acyclic --unordered|%p: --acyclic takes the pairs as directed edges, not with --unordered: an undirected graph without a cycle is a forest (--components K with M = N - K, or --tree)
--n 5 --shape complete --bipartite|%p: --shape complete closes an odd cycle for N of 3 or more: --bipartite fits N = 2 or less
--n 5 --shape cycle --bipartite|%p: --shape cycle is bipartite for an even N alone: --n an even N
--n 5 --shape path --components 2..3|%p: --shape path makes 1 component, not 2..3 (--components)
--n 10 --m 20 --connected --components 2|%p: --connected makes 1 component, not 2 (--components)
--n 10 --m 3..4 --components 2..3|%p: --m 4 is fewer than the 7 pairs --components 3 needs for N = 10
--n 10 --m 3 --components 10 --no-self-pairs|%p: --m 3 is more than the 0 pairs N = 10 has with --no-self-pairs --components 10
--n 2..4 --m 3 --components 5|%p: --components 5 needs N of 5 or more, not 4
--n 10 --m 5 --bipartite --components 2|%p: --bipartite is drawn with pairs that may repeat, not with --no-repeated-pairs, --max-degree or the other of --bipartite and --components'
while IFS='|' read -r args expected; do
    read -ra words <<< "$args"
    gen "${words[@]}"
    same "refused: $args: status" "$status" 2
    same "refused: $args: the line" "$err" "${expected//%p/$name_of_program}"
    same "refused: $args: nothing written" "$(wc -c < out)" 0
done <<< "$refusals"
gen --n=4 --m=3 --seed=2
same "--NAME=VALUE: status" "$status" 0
launch "$generate" --n 4 --m 3 --seed 2 | cmp -s - out && ok || bad "--NAME=VALUE and --NAME VALUE differ"
gen --help
same "--help: status" "$status:$err" "0:"
grep -q -- '--pair-weight W|MIN..MAX' out && ok || bad "--help lacks --pair-weight"
gen --version
same "--version: the line" "$status:$(cat out)" "0:${name_of_program%.exe} $(sed -n 's/^project(.* VERSION \([0-9.]*\).*/\1/p' "$here/../../CMakeLists.txt")"

# ---- memory the system cannot give: refused in one line ------------------
# needs_line LINE REQUEST LIMIT: LINE, the refusal of more memory than the
# process can have, is "N = ..., M = ... needs X bytes, more than the Y
# bytes of LIMIT", X above Y; sets needs and can_have.
needs_line() {  # line request limit
    needs="" can_have=""
    if [[ $1 =~ ^"$name_of_program: $2 needs "([0-9]+)" bytes, more than the "([0-9]+)" bytes of $3"$ ]]; then
        needs=${BASH_REMATCH[1]} can_have=${BASH_REMATCH[2]}
        [ "$needs" -gt "$can_have" ] && ok || bad "$2: needs $needs bytes, not more than $can_have"
    else
        bad "$2: the line: $1"
    fi
}
# Under a limit of the address space (ulimit -v, KiB), refused before a
# byte is written, the limit's bytes named: natively only, as an emulator,
# or AddressSanitizer's shadow memory, needs more than that limit for
# itself.  About 20 GB under 2 GB; 80 MB under 50 MB, and then under the
# least limit that holds what the refusal said it needs: past the check,
# the system's own refusal, as the process has more memory than its
# tables.
if [ ${#emulator[@]} -eq 0 ] && ! grep -q __asan_init "$generate"; then
    for request in "1000000000 2000000000 2000000" "1000 10000000 50000"; do
        read -r n m limit <<< "$request"
        (ulimit -v "$limit" && exec "$generate" --n "$n" --m "$m" > out 2> err)
        status=$? err=$(cat err)
        same "--n $n --m $m under $limit KiB: status" "$status" 2
        needs_line "$err" "N = $n, M = $m" "the address-space limit"
        same "--n $n --m $m under $limit KiB: the limit's bytes" "$can_have" $((limit * 1024))
        same "--n $n --m $m under $limit KiB: nothing written" "$(wc -c < out)" 0
    done
    limit=$(((needs + 1023) / 1024))
    (ulimit -v "$limit" && exec "$generate" --n "$n" --m "$m" > out 2> err)
    status=$? err=$(cat err)
    same "no memory: status" "$status" 2
    case $err in
    "$name_of_program: cannot get memory for N = $n, M = $m ($needs bytes): "*) ok ;;
    *) bad "no memory: the line: $err" ;;
    esac
    same "no memory: nothing written" "$(wc -c < out)" 0
fi
# The largest request, on every edition, where the machine has less
# memory than its pair lines and labels alone take (12 bytes each of the
# 2147483647, as the manual says): refused, the physical memory named (on
# Linux its bytes as /proc/meminfo says; Wine counts them itself), or a
# control group's limit below it.
physical=$(($(awk '$1 == "MemTotal:" { print $2 }' /proc/meminfo) * 1024))
if [ "$physical" -lt $((12 * 2147483647)) ]; then
    gen --n 2147483647 --m 2147483647
    same "the largest request: status" "$status" 2
    same "the largest request: nothing written" "$(wc -c < out)" 0
    if [[ $err == *"of the memory limit of the control group" ]]; then
        needs_line "$err" "N = 2147483647, M = 2147483647" "the memory limit of the control group"
    else
        needs_line "$err" "N = 2147483647, M = 2147483647" "the physical memory"
        if [ "$system" = linux ]; then
            same "the largest request: the physical memory's bytes" "$can_have" "$physical"
        else
            [ "$can_have" -gt 0 ] && [ "$can_have" -le "$physical" ] && ok ||
                bad "the largest request: $can_have bytes of physical memory, of the machine's $physical"
        fi
    fi
else
    echo "not tried here: the largest request (the machine has $physical bytes, more than it needs)"
fi

# ---- a write that fails: an error status and the reason ------------------
large=(--n 100000 --m 400000 --no-self-pairs --no-repeated-pairs --unordered)  # about 5 MB
error_of "full device"
launch "$generate" "${large[@]}" > /dev/full 2> err
same "a full device: status" "$?" 2
same "a full device: the reason" "$(cat err)" "$name_of_program: cannot write standard output: $message"
# Past the file size limit (2 MiB), after blocks already written behind
# the drawing: the same end, and not a byte past the limit.
error_of "file size limit"
(ulimit -f 2048 && launch "$generate" "${large[@]}" > out 2> err)
same "file size limit: status" "$?" 2
same "file size limit: the reason" "$(cat err)" "$name_of_program: cannot write standard output: $message"
[ "$edition" = windows ] || same "file size limit: the bytes up to it" "$(wc -c < out)" $((2048 * 1024))
error_of "pipe without reader"
mkfifo fifo
exec 3<> fifo 4> fifo 3<&-  # 4: a pipe's writing end, its reader gone
env --default-signal=PIPE "${emulator[@]}" "$generate" "${large[@]}" >&4 2> err
status=$?
exec 4>&-
same "a pipe without a reader: status, never a signal" "$status" 2
same "a pipe without a reader: the reason" "$(cat err)" "$name_of_program: cannot write standard output: $message"
ways="no stdout"
[ "$no_stdout" = closed ] || ways+="|stdout closed by shell"
IFS='|' read -ra situations <<< "$ways"
for how in "${situations[@]}"; do
    error_of "$how"
    case $how in
    "no stdout") without_stdout "$generate" --n 5 --m 6 2> err ;;
    "stdout closed by shell") launch "$generate" --n 5 --m 6 >&- 2> err ;;
    esac
    same "$how: status" "$?" 2
    same "$how: the reason" "$(cat err)" "$name_of_program: cannot write standard output: $message"
done

summary
