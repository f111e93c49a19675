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
for name in caterpillar caterpillar_sorted binary kary_acyclic broom random_tree_shallow random_tree_long_sorted; do
    shape_is "$name.txt" tree
done
shape_is path.txt path
shape_is star.txt star
shape_is cycle_sorted.txt cycle
shape_is complete.txt complete
for name in connected_sparse connected_dense_ordered connected_repeats; do shape_is "$name.txt" connected; done
# kinds_are FILE WHAT [N PARAMETER]: the kinds.awk summary of FILE against
# WHAT: a caterpillar of spine PARAMETER (the indices of degree 2 or more
# a path of at most that many), a made shape's degrees (made.awk's, by its
# rule), two colours of PARAMETER and N - PARAMETER indices.
kinds_are() {  # file what [n parameter]
    local core core_pairs core_most smaller larger degrees
    read -r core core_pairs core_most smaller larger degrees < <(tr -d '\r' < "$1" | awk -f "$here/kinds.awk")
    case $2 in
    caterpillar) same "$1: a spine of $4 or fewer, a path" "$((core <= $4)) $((core_pairs == core - 1)) $((core_most <= 2))" "1 1 1" ;;
    kary | broom | grid) same "$1: the degrees of its $2" "$degrees" "$(awk -v shape="$2" -v n="$3" -v p="$4" -f "$here/made.awk")" ;;
    sides) same "$1: sides of $4 and $(($3 - $4))" "$smaller $larger" \
        "$(($4 < $3 - $4 ? $4 : $3 - $4)) $(($4 < $3 - $4 ? $3 - $4 : $4))" ;;
    esac
}
kinds_are caterpillar.txt caterpillar 3000 1000
kinds_are caterpillar_sorted.txt caterpillar 200 20
kinds_are binary.txt kary 1000 2
kinds_are kary_acyclic.txt kary 1000 5
kinds_are broom.txt broom 500 200
kinds_are grid.txt grid "$(head -n 1 grid.txt | cut -d ' ' -f 1)" 7
kinds_are bipartite_repeats.txt sides 1000 300
kinds_are bipartite_distinct.txt sides 3000 1000
same "random_tree_long_sorted: sorted" "$(tail -n 1999 random_tree_long_sorted.txt | tr -d '\r' | sort -c -n -k1,1 -k2,2 && echo yes)" yes
same "grid: N a multiple of 7, M = 2N - 7 - N / 7" "$(head -n 1 grid.txt | tr -d '\r' | awk '{ print $1 % 7, $2 - (2 * $1 - 7 - $1 / 7) }')" "0 0"
read -r n m components _ < <(tr -d '\r' < forest.txt | awk -f "$here/shape.awk")
same "forest: N - M components, from 5 to 50, no cycle" "$((components >= 5 && components <= 50)) $((n - m))" "1 $components"
# The shapes' own words, each checked by the validator.
while read -r words; do
    read -ra words <<< "$words"
    launch "$validator" "${words[@]:1}" "${words[0]}.txt" > out 2> err
    same "the validator: ${words[*]}" "$?:$(cat err)" "0:"
done << 'EOF_WORDS'
caterpillar --tree --bipartite --components 1 --no-self-pairs --no-repeated-pairs --unordered
binary --tree --max-degree 3 --bipartite
kary_acyclic --tree --max-degree 6 --acyclic
broom --tree --max-degree 301
random_tree_long_sorted --tree --bipartite
bipartite_repeats --bipartite --connected --m 5000
bipartite_distinct --bipartite --connected --no-repeated-pairs --unordered
bipartite_dense_ordered --bipartite --no-repeated-pairs --m 4000
bipartite_halves --bipartite --no-repeated-pairs
dag --acyclic --no-repeated-pairs --no-self-pairs
grid --bipartite --connected --max-degree 4 --no-repeated-pairs --unordered
forest --components 5..50 --no-repeated-pairs --unordered --no-self-pairs
EOF_WORDS
launch "$validator" --summary --no-repeated-pairs bipartite_dense_ordered.txt > out 2> err
same "bipartite_dense_ordered: 4000 of the 4800 pairs either way, each once" "$(tail -n 1 out | cut -f 2,3,8,9)" \
    "$(printf '100\t4000\t4000\t0')"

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
    # A file of 100 tests whose tables take 160800 bytes each, 16 MB in
    # all, in 10 MB of address space: one test's tables, used by each in turn.
    many=(--cases 100 --n 100 --m 20000 --weight-rows 0 --seed 3)
    (ulimit -v 10000 && exec "$generate" "${many[@]}" > out 2> err)
    same "100 tests of 160800 bytes of tables in 10 MB: status" "$?:$(cat err)" "0:"
    "$generate" "${many[@]}" | cmp -s - out && ok || bad "100 tests in 10 MB: not the bytes of the run without a limit"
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

# ---- the draws of the values -----------------------------------------------
# values_of FILE LIST: one value a line of LIST, "1" or "2" (a weight row)
# or "pairs" (the pair weights, each line's third).
values_of() {  # file list
    local rows
    read -r _ m < <(head -n 1 "$1" | tr -d '\r')
    rows=$(($(tr -d '\r' < "$1" | wc -l) - 1 - m))
    case $2 in
    pairs) tr -d '\r' < "$1" | tail -n "$m" | cut -d ' ' -f 3 ;;
    *) tr -d '\r' < "$1" | sed -n "$(($2 + 1))p" | tr ' ' '\n' ;;
    esac
    [ "$2" = pairs ] || [ "$2" -le "$rows" ] || echo "no row $2" >&2
}
# values_are FILE LIST WHAT LOW HIGH...: each WHAT (ascending, descending,
# distinct, equal, skewed-up, skewed-down, any) of LIST's values, all from
# LOW to HIGH; a skewed list's mean in the top or the bottom third.
values_are() {  # file list low high what...
    local file=$1 list=$2 low=$3 high=$4 what
    shift 4
    values_of "$file" "$list" > values
    [ -s values ] || { bad "$file $list: no values"; return; }
    same "$file $list: from $low to $high" "$(awk -v l="$low" -v h="$high" '$1 < l || $1 > h' values | wc -l)" 0
    for what in "$@"; do
        case $what in
        ascending) sort -c -n values 2> /dev/null && ok || bad "$file $list: not ascending" ;;
        descending) sort -c -n -r values 2> /dev/null && ok || bad "$file $list: not descending" ;;
        distinct) same "$file $list: repeated values" "$(sort -n values | uniq -d | wc -l)" 0 ;;
        equal) same "$file $list: values apart" "$(sort -u values | wc -l)" 1 ;;
        skewed-up | skewed-down)
            local third
            third=$(awk -v l="$low" -v h="$high" '{ s += $1 } END { m = (s / NR - l) / (h - l + 1); print (m > 2 / 3 ? "up" : m < 1 / 3 ? "down" : "middle") }' values)
            same "$file $list: the mean's third" "skewed-$third" "$what" ;;
        esac
    done
}
values_are weights_ascending.txt 1 1 1000000000 ascending
values_are weights_ascending.txt 2 1 1000000000 ascending
values_are weights_descending.txt 2 1 1000000000 descending
values_are weights_descending.txt pairs 0 1000000 descending
values_are weights_distinct_left_out.txt 1 1 6000 distinct
values_are weights_distinct_left_out.txt 2 1 6000 distinct
values_are weights_distinct_bits.txt 1 1 100000 distinct
values_are weights_distinct_table.txt 2 1 1000000000 distinct
values_are weights_skew.txt 1 1 1000000000 skewed-up
values_are weights_skew.txt pairs 1 100 skewed-down
values_are weights_equal.txt 1 1 1000000000 equal
values_are weights_equal.txt 2 1 1000000000 equal
values_are weights_equal.txt pairs 0 9 equal
values_are pair_weights_distinct.txt pairs 0 5000 distinct
values_are weights_distinct_sorted.txt 1 1 1000000000 distinct descending
values_are weights_distinct_sorted.txt pairs 1 1000000000 distinct ascending
# A plain row is neither sorted nor of one value; two rows are two lists.
values_of weights_ascending.txt 1 > row1
values_of weights_descending.txt 1 > row2
sort -c -n row2 2> /dev/null && bad "weights_descending: its first row ascending" || ok
cmp -s row1 <(values_of weights_ascending.txt 2) && bad "weights_ascending: the two rows the same" || ok
# A sorted order sorts the values the plain draw draws, and draws no
# more: the rows and the pair weights are the plain ones sorted, the
# pairs the same.
launch "$generate" --n 300 --m 2000 --pair-weight 0..1000000 --seed 25 > plain.txt
for list in 1 2 pairs; do
    same "weights_descending $list: the plain values sorted" "$(values_of weights_descending.txt "$list" | md5sum)" \
        "$(values_of plain.txt "$list" | sort -n -r | md5sum)"
done
same "weights_descending: the pairs as without the draws" "$(tail -n 2000 weights_descending.txt | cut -d ' ' -f 1,2 | md5sum)" \
    "$(tail -n 2000 plain.txt | cut -d ' ' -f 1,2 | md5sum)"

# A seeded run of random laws on random requests: generate, validate with
# the same words, and each list as its law says.
RANDOM=20261231
met=0
orders=(random ascending descending)
for run in $(seq 1 40); do
    n=$((RANDOM % 60 + 1)) m=$((RANDOM % 80))
    wlow=$((RANDOM % 20 + 1)) whigh=$((wlow + RANDOM % 100))
    plow=$((RANDOM % 20)) phigh=$((plow + RANDOM % 200))
    words=(--n "$n" --m "$m" --weight "$wlow..$whigh" --pair-weight "$plow..$phigh" --seed $((RANDOM * 32768 + RANDOM)))
    expect_w=() expect_p=()
    for side in w p; do
        prefix=$([ $side = w ] && echo --weight || echo --pair-weight)
        plural=$([ $side = w ] && echo --distinct-weights || echo --distinct-pair-weights)
        equal=$([ $side = w ] && echo --equal-weights || echo --equal-pair-weights)
        what=()
        order=${orders[RANDOM % 3]}
        [ "$order" = random ] || { words+=("$prefix-order" "$order"); what+=("$order"); }
        case $((RANDOM % 4)) in
        0) words+=("$plural"); what+=(distinct) ;;
        1) words+=("$equal"); what+=(equal) ;;
        2) skew=$((RANDOM % 21 - 10)); words+=("$prefix-skew" "$skew") ;;
        esac
        if [ $side = w ]; then expect_w=("${what[@]}"); else expect_p=("${what[@]}"); fi
    done
    gen "${words[@]}"
    if [ "$status" -eq 2 ]; then
        same "refused: ${words[*]}: one line" "$(wc -l < err) $(wc -c < out)" "1 0"
        continue
    fi
    same "${words[*]}: status" "$status:$err" "0:"
    met=$((met + 1))
    launch "$validator" --n "$n" --m "$m" --weight "$wlow..$whigh" --pair-weight "$plow..$phigh" out > /dev/null 2> err
    same "${words[*]}: the validator" "$?:$(cat err)" "0:"
    values_are out 1 "$wlow" "$whigh" "${expect_w[@]}"
    values_are out 2 "$wlow" "$whigh" "${expect_w[@]}"
    [ "$m" -eq 0 ] || values_are out pairs "$plow" "$phigh" "${expect_p[@]}"
    launch "$generate" "${words[@]}" | cmp -s - out && ok || bad "${words[*]}: a second run differs"
done
[ "$met" -gt 20 ] && ok || bad "only $met of 40 random laws were met"
# ---- a seeded run of the shapes' own requests ----------------------------
# Each shape with its option and some of the words it meets, drawn by
# bash's RANDOM; generated, validated with the same words and the shape's
# own, and held to the counts it implies.
RANDOM=20270101
met=0
for run in $(seq 1 40); do
    n=$((RANDOM % 60 + 2)) seed=$((RANDOM * 32768 + RANDOM))
    words=(--n "$n" --seed "$seed") check=(--n "$n")
    ((RANDOM % 3 == 0)) && words+=(--sorted)
    case $((RANDOM % 9)) in
    0) shape=caterpillar p=$((RANDOM % n + 1)); words+=(--shape caterpillar --spine "$p") check+=(--tree --bipartite) ;;
    1) shape=kary p=2; words+=(--shape binary) check+=(--tree --max-degree 3) ;;
    2) shape=kary p=$((RANDOM % 5 + 1)); words+=(--shape kary --arity "$p") check+=(--tree --max-degree $((p + 1))) ;;
    3) shape=broom p=$((RANDOM % n + 1)); words+=(--shape broom --spine "$p") check+=(--tree) ;;
    4) shape=tree p=$((RANDOM % 1001)); words+=(--shape random-tree --elongation "$((p / 1000)).$(printf %03d $((p % 1000)))")
       check+=(--tree --acyclic) words+=(--acyclic) ;;
    5) shape=sides p=$((RANDOM % (n - 1) + 1)) m=$((RANDOM % (p * (n - p)) + n - 1))
       words+=(--shape bipartite --left "$p" --m "$m" --connected --no-repeated-pairs --unordered)
       check+=(--bipartite --connected --no-repeated-pairs --unordered --m "$m") ;;
    6) shape=dag m=$((RANDOM % (n * (n - 1) / 2 + 1)))
       words+=(--shape dag --m "$m" --no-repeated-pairs) check+=(--acyclic --no-repeated-pairs --m "$m") ;;
    7) shape=grid p=$((RANDOM % 4 + 1)) n=$((n - n % p)); words[1]=$n check[1]=$n
       words+=(--shape grid --rows "$p") check+=(--connected --bipartite --max-degree 4 --no-repeated-pairs --unordered) ;;
    8) shape=forest p=$((RANDOM % n + 1)); words+=(--shape forest --components "$p") check+=(--components "$p" --m $((n - p))) ;;
    esac
    gen "${words[@]}"
    same "${words[*]}: status" "$status:$err" "0:"
    [ "$status" -eq 0 ] || continue
    met=$((met + 1))
    launch "$validator" "${check[@]}" out > summary 2> err
    same "${words[*]}: the validator with ${check[*]}" "$?:$(cat err)" "0:"
    case $shape in
    caterpillar | tree) shape_is out tree; [ "$shape" = tree ] || kinds_are out caterpillar "$n" "$p" ;;
    kary | broom | grid) kinds_are out "$shape" "$n" "$p" ;;
    sides) kinds_are out sides "$n" "$p" ;;
    esac
    launch "$generate" "${words[@]}" | cmp -s - out && ok || bad "${words[*]}: a second run differs"
done
[ "$met" -eq 40 ] && ok || bad "only $met of the 40 shapes' requests were met"

# ---- files of several tests: T, then T tests, under the sums ------------
# check_whole FILE WORDS...: FILE checked whole by the validator under
# WORDS, its --cases and sums among them, with --summary and with
# --summary-cases; sets verdict (each run's status and standard error), t
# (the file's first line), cases, sum_n and sum_m (the file's columns of
# the summary), and from the tests' lines: found (how many), tests_n and
# tests_m (their sums of N and of M), distinct (the values of N), least
# and most (N), at_least (the tests of the least N).
check_whole() {  # file words...
    local file=$1
    shift
    t=$(head -n 1 "$file" | tr -d '\r')
    launch "$validator" "$@" --summary "$file" > summary 2> err
    verdict="$?:$(cat err)"
    read -r cases sum_n sum_m < <(awk -F '\t' 'NR == 2 { print $(NF - 2), $(NF - 1), $NF }' summary)
    launch "$validator" "$@" --summary-cases "$file" > tests 2> err
    verdict="$verdict $?:$(cat err)"
    read -r found tests_n tests_m distinct least most at_least < <(awk -F '\t' '
        NR > 1 { k++; n = $3 + 0; sum_n += n; sum_m += $4
                 if (!(n in seen)) { seen[n] = 1; distinct++ }
                 if (k == 1 || n < least) least = n
                 if (k == 1 || n > most) most = n
                 count[n]++ }
        END { print k + 0, sum_n + 0, sum_m + 0, distinct + 0, least + 0, most + 0, count[least] + 0 }' tests)
}
# same_whole WHAT: the file valid whole, its summary's T its first line
# and its sums those of its tests' lines, a line for each of its T tests.
same_whole() {  # what
    same "$1: valid whole under the same words" "$verdict" "0: 0:"
    same "$1: the summary's T and sums, and the tests' lines" "$cases $sum_n $sum_m $found" "$t $tests_n $tests_m $t"
}
# The committed ones, valid whole under the same words, T and the sums as
# asked.
# name | words its tests are valid under | T's range | --sum-n | --sum-m
committed='cases_spread|--n 1..100 --m 0..150 --no-self-pairs|1..200|3000|4000
cases_equal|--n 10..60 --m 20..200 --no-self-pairs --no-repeated-pairs --unordered|40|1000|-
cases_one_big|--n 2..5000 --tree|100|6000|-
cases_formats|--n 5..30 --m 5..40 --eol lf --weight-rows 1 --pair-weight 0..9 --connected|3..9|-|-
cases_many|--n 1..20 --m 0..20 --max-degree 4|3000|30000|25000
cases_cycles|--n 3..50 --connected --max-degree 2 --no-self-pairs --no-repeated-pairs --unordered|20|400|-
cases_forests|--n 10..200 --components 2..4 --no-self-pairs --no-repeated-pairs --unordered|8|1000|-
cases_dags|--n 2..40 --m 0..80 --acyclic --no-self-pairs --no-repeated-pairs|1..50|-|1000
cases_weights|--n 5..40 --m 0..30 --weight 1..1000 --weight-rows 1 --pair-weight 0..99|12|-|-
cases_bipartite|--n 20..60 --m 19..100 --bipartite --connected|6|-|400'
while IFS='|' read -r name task cases_range most_n most_m; do
    read -ra words <<< "$task"
    words+=(--cases "$cases_range")
    [ "$most_n" = - ] || words+=(--sum-n "$most_n")
    [ "$most_m" = - ] || words+=(--sum-m "$most_m")
    check_whole "$name.txt" "${words[@]}"
    same_whole "$name"
    t_low=${cases_range%..*} t_high=${cases_range#*..}
    same "$name: the summary's T within --cases" "$((cases >= t_low && cases <= t_high))" 1
    [ "$most_n" = - ] || same "$name: the summary's sum of N within --sum-n" "$((sum_n <= most_n))" 1
    [ "$most_m" = - ] || same "$name: the summary's sum of M within --sum-m" "$((sum_m <= most_m))" 1
done <<< "$committed"
same "cases_formats: T, then the first test's head, LF alone" "$(head -n 2 cases_formats.txt | od -An -c | tr -s ' ')" \
    "$(printf '%s\n%s\n' "$(head -n 1 cases_formats.txt)" "$(sed -n 2p cases_formats.txt)" | od -An -c | tr -s ' ')"
same "cases_formats: no CR" "$(tr -cd '\r' < cases_formats.txt | wc -c)" 0
same "cases_spread: T's line" "$(head -n 1 cases_spread.txt | od -An -c | tr -s ' ')" \
    "$(printf '%s\r\n' "$(head -n 1 cases_spread.txt | tr -d '\r')" | od -An -c | tr -s ' ')"

# family_words WORDS...: the words of a request that the validator takes
# too, into checked: all but the seed, the shape and --case-sizes, which
# say how a test is drawn, not what it is.
family_words() {  # words...
    checked=()
    while [ $# -gt 0 ]; do
        case $1 in
        --seed | --shape | --case-sizes) shift ;;
        *) checked+=("$1") ;;
        esac
        shift
    done
}

# How the cases share the sums, by what their sizes are (the file valid
# whole under the request's words).
# words | a condition on t, sum_n, sum_m, distinct, least, most, at_least
shares='--cases 10 --n 1..100 --m 0 --sum-n 555 --case-sizes equal|t == 10 && sum_n == 555 && least == 55 && most == 56
--cases 10 --n 1..1000 --m 0 --sum-n 500 --case-sizes one-big|t == 10 && sum_n == 500 && at_least == 9 && most == 491
--cases 7 --n 3..40 --m 0 --sum-n 1000 --case-sizes one-big|t == 7 && at_least == 6 && least == 3 && most == 40
--cases 1000 --n 1..1000 --m 0 --sum-n 20000|t == 1000 && sum_n <= 20000 && sum_n >= 18000 && distinct > 10
--cases 2000 --n 1..8 --m 0|distinct == 8 && least == 1 && most == 8
--cases 50 --n 1..1000 --m 0..3 --case-sizes equal --seed 3|t == 50 && distinct == 1
--cases 1..100 --n 10 --m 0 --sum-n 95 --seed 5|t >= 1 && t <= 9 && sum_n == 10 * t
--cases 20 --n 5..50 --m 10..100 --sum-m 500|t == 20 && sum_m <= 500 && sum_m >= 200
--cases 5 --n 3..100 --tree --sum-m 50 --case-sizes one-big|t == 5 && sum_m == 50 && most == 43 && at_least == 4
--cases 6 --n 4..100 --m 6 --no-self-pairs --no-repeated-pairs --unordered --sum-n 60 --case-sizes equal|sum_n == 60 && sum_m == 36
--cases 4 --n 10..20 --shape cycle --sum-m 50 --case-sizes equal|sum_n == sum_m && sum_m <= 50 && distinct == 1
--cases 3 --n 100 --m 0..1000000 --sum-m 10 --case-sizes one-big|t == 3 && sum_m == 10 && sum_n == 300'
while IFS='|' read -r args condition; do
    read -ra words <<< "$args"
    gen "${words[@]}"
    same "$args: status" "$status:$err" "0:"
    family_words "${words[@]}"
    check_whole out "${checked[@]}"
    same_whole "$args"
    same "$args: $condition" "$(awk -v t="$t" -v sum_n="$sum_n" -v sum_m="$sum_m" -v distinct="$distinct" \
        -v least="$least" -v most="$most" -v at_least="$at_least" "BEGIN { print ($condition) ? 1 : 0 }")" 1
done <<< "$shares"

# A seeded run of random requests of files: generate, validate the file
# whole with the same words, T and the sums as asked; a request refused
# is refused in one line, with nothing written.
RANDOM=20261231
files=0 refused=0
declare -A ways=()
case_ways=(spread equal one-big)
for run in $(seq 1 40); do
    t_low=$((RANDOM % 12 + 1)) t_high=$t_low
    n_low=$((RANDOM % 10 + 1)) n_high=$n_low
    words=(--seed $((RANDOM * 32768 + RANDOM)))
    if ((RANDOM % 2)); then t_high=$((t_low + RANDOM % 20)); words+=(--cases "$t_low..$t_high"); else words+=(--cases "$t_low"); fi
    check=(--cases "$t_low..$t_high")
    if ((RANDOM % 4)); then n_high=$((n_low + RANDOM % 40)); words+=(--n "$n_low..$n_high"); else words+=(--n "$n_low"); fi
    way=${case_ways[RANDOM % 3]}
    words+=(--case-sizes "$way")
    check+=(--n "$n_low..$n_high")
    if ((RANDOM % 5 == 0)); then
        words+=(--tree) check+=(--tree)
    else
        m_low=$((RANDOM % (n_low + 1))) m_high=$((m_low + RANDOM % 60))
        words+=(--m "$m_low..$m_high") check+=(--m "$m_low..$m_high")
        flags=()
        ((RANDOM % 2)) && flags+=(--no-self-pairs)
        ((RANDOM % 2)) && flags+=(--no-repeated-pairs --unordered)
        ((RANDOM % 3 == 0)) && flags+=(--connected)
        words+=("${flags[@]}") check+=("${flags[@]}")
    fi
    rows=2
    if ((RANDOM % 3 == 0)); then
        rows=$((RANDOM % 3))
        format=(--weight-rows "$rows" --eol lf --pair-weight 1..5)
        words+=("${format[@]}") check+=("${format[@]}")
    fi
    # The sums, where bounded, from a little below the least T at the least
    # N to the most T at the most N: some requests no file meets.
    most_n=- most_m=-
    if ((RANDOM % 3)); then
        most_n=$((t_low * n_low - 2 + RANDOM % (t_high * n_high)))
        ((most_n >= 0)) || most_n=0
        words+=(--sum-n "$most_n") check+=(--sum-n "$most_n")
    fi
    if [[ " ${words[*]} " != *" --tree "* ]] && ((RANDOM % 3 == 0)); then
        most_m=$((t_low * m_low - 2 + RANDOM % (t_high * m_high + 1)))
        ((most_m >= 0)) || most_m=0
        words+=(--sum-m "$most_m") check+=(--sum-m "$most_m")
    fi
    gen "${words[@]}"
    if [ "$status" -eq 2 ]; then
        same "refused: ${words[*]}: one line, nothing written" "$(wc -l < err) $(wc -c < out)" "1 0"
        refused=$((refused + 1))
        continue
    fi
    same "${words[*]}: status" "$status:$err" "0:"
    files=$((files + 1)) ways[$way]=1
    check_whole out "${check[@]}"
    same_whole "${words[*]}"
    same "${words[*]}: the summary's T within --cases" "$((cases >= t_low && cases <= t_high))" 1
    [ "$most_n" = - ] || same "${words[*]}: the summary's sum of N within --sum-n" "$((sum_n <= most_n))" 1
    [ "$most_m" = - ] || same "${words[*]}: the summary's sum of M within --sum-m" "$((sum_m <= most_m))" 1
    launch "$generate" "${words[@]}" | cmp -s - out && ok || bad "${words[*]}: a second run differs"
done
echo "random requests of files: $files met, $refused refused"
[ "$files" -gt 25 ] && ok || bad "only $files of 40 random requests of files were met"
[ "$refused" -gt 0 ] && ok || bad "no random request of a file was refused"
[ "${#ways[@]}" -eq 3 ] && ok || bad "not every way of --case-sizes was met: ${!ways[*]}"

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
--n 5|%p: --shape random needs --m M or --m MIN..MAX (the shapes but random, bipartite and dag have M from N)
--n 5 --shape dag|%p: --shape dag needs --m M or --m MIN..MAX (the shapes but random, bipartite and dag have M from N)
--n 0 --m 1|%p: --n 0 leaves no N: every N is 1 or more
--n 5..3 --m 1|%p: --n takes N or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not "5..3"
--n 2147483648 --m 1|%p: --n takes N or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not "2147483648"
--n 5 --m 1.2|%p: --m takes M or MIN..MAX, each from 0 to 2147483647, MIN not above MAX, not "1.2"
--n 5 --m 1 --weight 0..0|%p: --weight 0..0 leaves no weight: every weight is 1 or more
--n 5 --m 1 --weight-rows 3|%p: --weight-rows takes 0, 1 or 2, not "3"
--n 5 --m 1 --eol cr|%p: --eol takes crlf or lf, not "cr"
--n 5 --m 1 --shape ring|%p: --shape takes random, tree, path, star, cycle, complete, caterpillar, binary, kary, broom, random-tree, bipartite, dag, grid or forest, not "ring"
--n 5 --tree --shape cycle|%p: --tree asks for a tree, and --shape cycle is none (tree, path, star, caterpillar, binary, kary, broom or random-tree is)
--n 5 --m 4 --tree --shape random|%p: --tree asks for a tree, and --shape random is none (tree, path, star, caterpillar, binary, kary, broom or random-tree is)
--n 5 --tree --shape forest --components 1|%p: --tree asks for a tree, and --shape forest is none (tree, path, star, caterpillar, binary, kary, broom or random-tree is)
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
--n 10 --m 3 --distinct-weights --weight 1..5|%p: --distinct-weights needs N = 10 distinct weights a row, more than the 5 of --weight 1..5; N = 5 or less fits
--n 10 --m 3 --pair-weight 0..1 --distinct-pair-weights|%p: --distinct-pair-weights needs M = 3 distinct pair weights, more than the 2 of --pair-weight 0..1; M = 2 or fewer fits
--n 10 --m 1..20 --connected --pair-weight 0..4 --distinct-pair-weights|%p: --distinct-pair-weights needs M = 9 distinct pair weights (--connected for N = 10), more than the 5 of --pair-weight 0..4; M = 5 or fewer fits
--n 10 --shape complete --pair-weight 0..4 --distinct-pair-weights|%p: --distinct-pair-weights needs M = 45 distinct pair weights (--shape complete for N = 10), more than the 5 of --pair-weight 0..4; M = 5 or fewer fits
--n 5 --m 1 --distinct-pair-weights|%p: --distinct-pair-weights draws the pair weights, and the lines have none (--pair-weight)
--n 5 --m 1 --weight-rows 0 --weight-order ascending|%p: --weight-order draws the weight rows, and --weight-rows 0 has none
--n 5 --m 1 --weight-skew 101|%p: --weight-skew takes K, a whole number from -100 to 100, not "101"
--n 5 --m 1 --pair-weight 1..9 --pair-weight-skew=-101|%p: --pair-weight-skew takes K, a whole number from -100 to 100, not "-101"
--n 5 --m 1 --weight-skew|%p: --weight-skew needs K
--n 5 --m 1 --weight-skew 2 --distinct-weights|%p: --weight-skew is drawn with values that may repeat, not with --distinct-weights
--n 5 --m 1 --pair-weight 1..9 --equal-pair-weights --distinct-pair-weights|%p: --equal-pair-weights draws one value for all, and --distinct-pair-weights none twice: not both
--n 5 --m 1 --weight-order sorted|%p: --weight-order takes random, ascending or descending, not "sorted"
--n 10 --m 5 --bipartite --components 2|%p: --bipartite is drawn without --max-degree or --components
--n 10 --m 5 --bipartite --max-degree 3|%p: --bipartite is drawn without --max-degree or --components
--n 10 --m 5 --components 2 --no-repeated-pairs|%p: --components is drawn with pairs that may repeat, not with --no-repeated-pairs or --max-degree (--shape forest draws K trees, no pair twice)
--n 10 --m 5 --components 2 --max-degree 3|%p: --components is drawn with pairs that may repeat, not with --no-repeated-pairs or --max-degree (--shape forest draws K trees, no pair twice)
--n 10 --shape caterpillar|%p: --shape caterpillar needs --spine L
--n 10 --shape broom --spine 0|%p: --spine takes one number from 1, not "0"
--n 10 --shape kary --arity 2..3|%p: --arity takes one number from 1, not "2..3"
--n 10 --shape binary --arity 2|%p: --arity is a word of --shape kary, not of --shape binary
--n 10 --shape tree --spine 3|%p: --spine is a word of --shape caterpillar or broom, not of --shape tree
--n 5..9 --shape caterpillar --spine 10|%p: --shape caterpillar --spine 10 needs N of 10 or more, not 9
--n 10 --shape caterpillar --spine 4 --max-degree 3|%p: --shape caterpillar draws its degrees, not under --max-degree (tree, path, star, binary, kary, broom and grid are drawn under it)
--n 10 --shape random-tree --elongation 1.5|%p: --elongation takes E from 0 to 1 with up to three decimal places, not "1.5"
--n 10 --shape random-tree --elongation 0.1234|%p: --elongation takes E from 0 to 1 with up to three decimal places, not "0.1234"
--n 10 --shape random-tree --elongation .5|%p: --elongation takes E from 0 to 1 with up to three decimal places, not ".5"
--n 10 --shape random-tree --elongation 0.5 --m 8|%p: --m 8 is fewer than the 9 pairs --shape random-tree --elongation 0.5 has for N = 10
--n 10 --shape kary --arity 3 --max-degree 3|%p: --shape kary --arity 3 has an index of degree 4 for N = 10, above --max-degree 3; N = 6 or less fits
--n 10 --shape broom --spine 3 --max-degree 2|%p: --shape broom --spine 3 has an index of degree 8 for N = 10, above --max-degree 2; N = 4 or less fits
--n 30 --shape grid --rows 3 --max-degree 3|%p: --shape grid --rows 3 has an index of degree 4 for N = 30, above --max-degree 3; N = 6 or less fits
--n 10 --shape grid --rows 3|%p: --shape grid --rows 3 has N a multiple of 3, and none is from 10 to 10
--n 10..11 --shape grid --rows 4|%p: --shape grid --rows 4 has N a multiple of 4, and none is from 10 to 11
--n 2 --shape grid --rows 3|%p: --shape grid --rows 3 needs N of 3 or more, not 2
--n 5..6 --m 40 --shape bipartite --left 2 --no-repeated-pairs --unordered|%p: --m 40 is more than the 8 pairs N = 6 has with --no-repeated-pairs --unordered --bipartite
--n 4 --m 1 --shape bipartite --left 5|%p: --shape bipartite --left 5 needs N of 5 or more, not 4
--n 4 --m 1 --shape bipartite|%p: --shape bipartite needs --left A
--n 10 --m 1 --shape bipartite --left 3 --components 2|%p: --bipartite is drawn without --max-degree or --components
--n 10 --m 50 --shape dag --no-repeated-pairs|%p: --m 50 is more than the 45 pairs N = 10 has with --no-repeated-pairs --acyclic
--n 10 --shape forest|%p: --shape forest needs --components K or --components MIN..MAX
--n 10 --shape forest --components 2 --connected|%p: --connected makes 1 component, not 2 (--components)
--n 10 --shape forest --components 3 --m 8|%p: --m 8 is more than the 7 pairs --shape forest has for N = 10
--n 10 --shape forest --components 3 --max-degree 4|%p: --shape forest draws its degrees, not under --max-degree (tree, path, star, binary, kary, broom and grid are drawn under it)
--n 10 --shape star --components 2|%p: --shape star makes 1 component, not 2 (--components)
--cases 5 --n 10 --m 3 --sum-n 40|%p: --cases 5 takes a sum of N of 50 or more (5 cases of N = 10 or more), above --sum-n 40: --cases 4 or fewer fits
--cases 3..8 --n 4..9 --m 0 --sum-n 10|%p: --cases 3..8 takes a sum of N of 12 or more (3 cases of N = 4 or more), above --sum-n 10: --cases 2 or fewer fits
--cases 2 --n 3..9 --shape cycle --sum-n 5|%p: --cases 2 takes a sum of N of 6 or more (2 cases of N = 3 or more), above --sum-n 5: --cases 1 fits
--cases 1 --n 10 --m 3 --sum-n 5|%p: --cases 1 takes a sum of N of 10 or more (1 case of N = 10 or more), above --sum-n 5: --sum-n 10 or more fits one case
--cases 5..9 --n 10 --m 3 --sum-m 14|%p: --cases 5..9 takes a sum of M of 15 or more (5 cases of M = 3 or more), above --sum-m 14: --cases 4 or fewer fits
--cases 4 --n 5..20 --m 2..9 --connected --sum-m 15|%p: --cases 4 takes a sum of M of 16 or more (4 cases of M = 4 or more), above --sum-m 15: --cases 3 or fewer fits
--cases 0 --n 5 --m 1|%p: --cases 0 leaves no T: every T is 1 or more
--n 5 --m 1 --case-sizes equal|%p: --case-sizes says how the tests of a file share its sums: it takes --cases
--cases 2 --n 5 --m 1 --case-sizes big|%p: --case-sizes takes spread, equal or one-big, not "big"
--n 5 --m 1 --sum-n 10|%p: --sum-n bounds a sum over a file of several tests: it takes --cases
--cases 2 --n 5 --m 1 --sum-m 1..9|%p: --sum-m takes one number MAX, not "1..9"
--cases 3 --n 12 --shape grid --rows 3|%p: --shape grid draws one test, not a file of several (--cases)'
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
# A forest's degrees wait in the labels' room, where that holds them: its
# block the pair lines (8 bytes each) and the labels alone (4 bytes an
# index from N = 10^7 on, else 8), as the refusal under 30 MB names it;
# sorted from N = 10^7 on, with no labels, in the work of the sort.
if [ ${#emulator[@]} -eq 0 ] && ! grep -q __asan_init "$generate"; then
    while IFS='|' read -r n k more bytes; do
        (ulimit -v 30000 && exec "$generate" --n "$n" --shape forest --components "$k" $more > out 2> err)
        status=$? err=$(cat err)
        same "forest N $n, K $k $more under 30000 KiB: status" "$status" 2
        needs_line "$err" "N = $n, M = $((n - k))" "the address-space limit"
        same "forest N $n, K $k $more under 30000 KiB: the bytes" "$needs" "$bytes"
    done <<< "10000000|1000||$((8 * (5000000 + 9999000)))
10000000|9000000||$((8 * (5000000 + 1000000)))
9999999|1000||$((8 * (9999999 + 9998999)))
10000000|1000|--sorted|$((8 * 2 * 9999000))"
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
