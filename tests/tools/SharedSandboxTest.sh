#!/usr/bin/env bash
# Game windows on one store folder share one sandbox: the first starts it, later ones play on its address,
# and it stops only once the last window using it has closed. A stand-in sandbox prints a new address each
# start and waits; every step below waits on a line the windows print, never on the clock.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
dir=$(mktemp -d "${TMPDIR:-/tmp}/shared-sandbox.XXXXXX")
trap 'kill $(jobs -p) 2>/dev/null; for f in "$dir"/pid.*; do [ -f "$f" ] && kill "$(cat "$f")" 2>/dev/null; done; rm -rf "$dir"' EXIT
cat >"$dir/fake-sandbox.sh" <<'FAKE'
count=$(($(cat "$1/starts" 2>/dev/null || echo 0) + 1))
echo "$count" >"$1/starts"
echo $$ >"$1/pid.$count"
echo "http://127.0.0.1:$((9000 + count))"
exec sleep 600
FAKE
failed=0
expect() {
  if [ "$2" != "$3" ]; then
    echo "$1: expected '$3', got '$2'" >&2
    failed=1
  fi
}

# window NAME: opens a window in the background; its lines are read from fd out_NAME, and a line written to
# fd in_NAME closes it.
window() {
  mkfifo "$dir/$1.in" "$dir/$1.out"
  (
    source "$root/tools/shared-sandbox.sh"
    torv_sandbox_open "$dir/data" "$dir/log" bash "$dir/fake-sandbox.sh" "$dir" || exit 1
    echo "$torv_sandbox_address"
    read -r _ <"$dir/$1.in"
    torv_sandbox_close
    echo closed
  ) >"$dir/$1.out" &
  eval "exec {out_$1}<\"$dir/$1.out\""
}
line() { local fd="out_$1" got; read -r got <&"${!fd}"; echo "$got"; }
close() { echo go >"$dir/$1.in"; }
alive() { kill -0 "$(cat "$dir/pid.$1")" 2>/dev/null && echo yes || echo no; }

window a
first=$(line a)
expect "the first window's sandbox" "$first" "http://127.0.0.1:9001"
window b
expect "a second window plays on the first one's sandbox" "$(line b)" "$first"
expect "sandboxes started" "$(cat "$dir/starts")" 1

# The first window closes while the second plays: the sandbox stays up, and a third window still joins it.
close a
expect "the first window waits for the others" "$(line a)" \
  "Another game window still plays on this sandbox; it stops when that window closes."
expect "the sandbox while another window plays" "$(alive 1)" yes
window c
expect "a window opened while the first waits" "$(line c)" "$first"
close b
expect "the second window" "$(line b)" closed
expect "the sandbox while the third plays" "$(alive 1)" yes
close c
expect "the third window" "$(line c)" closed
expect "the first window once the others closed" "$(line a)" closed
expect "the sandbox after the last window" "$(alive 1)" no
expect "the recorded address after the last window" "$([ -e "$dir/data/sandbox.address" ] && echo kept || echo gone)" gone

# The next window starts a sandbox of its own, whatever an earlier run left in the folder.
echo "http://127.0.0.1:1" >"$dir/data/sandbox.address"
window d
expect "a window after the last one closed" "$(line d)" "http://127.0.0.1:9002"
close d
expect "a window alone" "$(line d)" closed
expect "its sandbox" "$(alive 2)" no
exit $failed
