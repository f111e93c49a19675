# Splits a file of several tests, T on its first line, into its tests by
# their heads: test K into PREFIX K ".txt", each line as it stands, so
# that each is one test for pairlist_validate.  ROWS is the weight rows of
# a test (2 unless given).  Prints T, the tests found, the sums of N and of
# M, "whole" where the file ends with the end of its last test (else
# "cut"), the distinct values of N, the least and the most N, and how many
# tests have the least.
#   awk -v prefix=case. [-v rows=R] -f cases.awk FILE
BEGIN { if (rows == "") rows = 2 }
{ line = $0; sub(/\r$/, "", line) }
NR == 1 { t = line; next }
left == 0 {
    split(line, head, " ")
    n = head[1] + 0; m = head[2] + 0
    k++; sum_n += n; sum_m += m; left = 1 + rows + m
    file = prefix k ".txt"
    if (!(n in seen)) { seen[n] = 1; distinct++ }
    if (k == 1 || n < least) least = n
    if (k == 1 || n > most) most = n
    count[n]++
}
{
    printf "%s\n", $0 > file
    if (--left == 0) close(file)
}
END { print t, k + 0, sum_n + 0, sum_m + 0, left == 0 ? "whole" : "cut", distinct + 0, least + 0, most + 0, count[least] + 0 }
