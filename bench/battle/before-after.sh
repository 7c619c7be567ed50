#!/bin/sh
# torv-bench battle of an earlier revision and of this tree, run in turn on one core in one invocation, so
# that both figures see the same machine and the same load. The earlier revision is checked out as a work
# tree of its own under build/bench-base (kept for the next run) and its torv-bench built there; this tree's
# is built in build/release.
#
#   bench/battle/before-after.sh [--base REV] [--rounds N] [--core C] [--time S]
#
# REV defaults to main: give the revision before the change being measured. Each round runs the earlier
# build, then this one, for S seconds each (default 5), on core C (default 2); the last line gives both
# medians of x_realtime.
set -eu

base=main
rounds=5
core=2
seconds=5
while [ $# -gt 0 ]; do
  case "$1" in
    --base) base="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --core) core="$2"; shift 2 ;;
    --time) seconds="$2"; shift 2 ;;
    *) echo "usage: $0 [--base REV] [--rounds N] [--core C] [--time S]" >&2; exit 2 ;;
  esac
done

root=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
tree="$root/build/bench-base/src"
if [ ! -d "$tree" ]; then
  git -C "$root" worktree add --detach "$tree" "$base" >/dev/null
else
  git -C "$tree" checkout --quiet --detach "$base"
fi
(cd "$tree" && cmake --preset release >/dev/null && cmake --build build/release --target torv-bench -j3 >/dev/null)
(cd "$root" && cmake --build build/release --target torv-bench -j3 >/dev/null)

old="$tree/build/release/bin/torv-bench"
new="$root/build/release/bin/torv-bench"
figure() {
  taskset -c "$core" "$1" --benchmark_filter='^battle$' --benchmark_min_time="$seconds" 2>/dev/null |
    sed -n 's/.*x_realtime=\([0-9.]*\)k\/s.*/\1/p' | awk '{ printf "%.0f\n", $1 * 1000 }'
}
echo "before: $base ($(git -C "$tree" log -1 --format=%s | cut -c1-60))"
echo "after:  $(git -C "$root" rev-parse --short HEAD) and this tree"
echo "load at start: $(cut -d' ' -f1-3 /proc/loadavg)"
olds=""
news=""
i=1
while [ "$i" -le "$rounds" ]; do
  o=$(figure "$old")
  n=$(figure "$new")
  echo "round $i: before x_realtime $o, after x_realtime $n"
  olds="$olds $o"
  news="$news $n"
  i=$((i + 1))
done
echo "load at end: $(cut -d' ' -f1-3 /proc/loadavg)"
median() { echo "$@" | tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
echo "median x_realtime: before $(median $olds), after $(median $news)"
