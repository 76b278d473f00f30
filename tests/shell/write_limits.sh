#!/bin/bash
# The real program at the edges of writing: a w over the file-size limit
# fails like any failed write (the old file, the buffer and its modified
# flag kept, no temporary file left), and a closed standard output saves a
# changed buffer in movra.hup like a hang-up.
#   write_limits.sh MOVRA
set -u
movra=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# 2,000 lines are about 30 kB; the limit is 8 kB. The quit question shows the
# buffer is still modified after the failed w.
printf 'old\r\n' >a.npc
{
    printf 'a\n'
    for ((i = 0; i < 2000; i++)); do printf 'SLINER 1,2,3\n'; done
    printf '.\nw a.npc\nq\nn\n'
} >input
(ulimit -f 8 && exec "$movra" <input >limit.out 2>limit.err)
code=$?
[ "$code" -eq 0 ] || fail "over the file-size limit movra ended with $code"
grep -q '"a.npc" 2000 lines' limit.out && grep -q '^?$' limit.out ||
    fail "the failed w is not answered with ?: $(tail -c 200 limit.out)"
grep -q '(y/n) n' limit.out || fail "the buffer lost its modified flag"
[ "$(cat a.npc)" = $'old\r' ] || fail "the old file was changed"
ls -A | grep -q '^\.movra-' && fail "a temporary file was left"

# A closed output pipe: the prints fill the pipe long after head has gone.
# The first line deleted makes the buffer one to save.
for ((i = 0; i < 10000; i++)); do printf 'SLINER %d\r\n' "$i"; done >big.npc
printf '1d\n1,$p\n1,$p\n1,$p\nw\n' | "$movra" big.npc 2>pipe.err | head -c 100 >/dev/null
code=${PIPESTATUS[1]}
[ "$code" -eq 141 ] || fail "with its output closed movra ended with $code, not by SIGPIPE"
tail -n +2 big.npc | cmp -s - movra.hup || fail "movra.hup does not hold the buffer"
grep -q 'movra: buffer saved in movra.hup' pipe.err || fail "no word of movra.hup: $(cat pipe.err)"

[ "$failures" -eq 0 ] && echo "write limits: all passed"
exit $((failures > 0))
