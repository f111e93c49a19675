#!/bin/bash
# wine-run's retry, with a stand-in loader that fails its first starts the
# way Wine does, or fails otherwise: exactly exit 1 with no byte on either
# stream is retried, at most three starts in all, each retry logged; any
# other result is returned at once.
#   wine-run_test.sh   (start.sh)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../tests/e2e/start.sh" "$@"

# The loader: FAILS=n starts fail as Wine's does, then it runs "$@" itself.
cat > loader <<'LOADER'
#!/bin/bash
count=$(cat starts 2> /dev/null || echo 0)
echo $((count + 1)) > starts
[ "$count" -lt "$FAILS" ] && exit 1
exec "$@"
LOADER
printf '#!/bin/sh\nexit 2\n' > server  # a server runs already
chmod +x loader server
mkdir -p state/prefix && touch state/prefix/.made
export WINE_RUN_LOADER=$work/loader WINE_RUN_SERVER=$work/server

# name | failed starts | command | status | starts | retries logged
cases='Wine fails once|1|echo out|0|2|1
Wine fails twice|2|echo out|0|3|2
Wine fails three times: no fourth start|3|echo out|1|3|2
no failure|0|echo out|0|1|0
exit 1 with standard error|0|sh -c "echo why >&2; exit 1"|1|1|0
exit 1 with standard output|0|sh -c "echo half; exit 1"|1|1|0
another status without output|0|sh -c "exit 2"|2|1|0'
while IFS='|' read -r name fails command status starts logged; do
    rm -f starts state/retries.log out err
    FAILS=$fails eval "\"$here/wine-run\" state $command" > out 2> err
    same "$name: status" "$?" "$status"
    same "$name: starts" "$(cat starts)" "$starts"
    same "$name: retries logged" "$(cat state/retries.log 2> /dev/null | wc -l)" "$logged"
done <<< "$cases"

# Standard output and error reach the caller whole, through a pipe too.
rm -f starts
FAILS=1 "$here/wine-run" state sh -c 'echo out; echo err >&2' 2> err | cat > out
same "through a pipe: standard output" "$(cat out)" out
same "through a pipe: standard error" "$(cat err)" err
rm -f starts
FAILS=0 "$here/wine-run" state sh -c 'echo err >&2' 2>&1 | cat > out
same "standard error into a pipe" "$(cat out)" err
same "--stop names the retries" "$("$here/wine-run" state --stop | head -1)" \
    "wine-run: Wine did not start a program 1 time(s); retried:"
summary
