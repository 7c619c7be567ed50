#!/bin/sh
# torv-bench battle of an earlier revision and of this tree, run in turn on one core in one invocation, so
# that both figures see the same machine and the same load. The earlier revision is checked out as a work
# tree of its own under build/bench-base (kept for the next run) and its torv-bench built there, with this
# tree's battle benchmark copied in, so that both builds play the same fixed set of battles; this tree's is
# built in build/release.
#
#   bench/battle/before-after.sh [--base REV | --base-bin FILE] [--rounds N] [--core C] [--sets K]
#
# REV defaults to main: give the revision before the change being measured; --base-bin times a torv-bench
# built elsewhere instead. Each round runs the earlier build, then this one, on core C (default 2), each
# playing the set of battles K times (default 4). On a loaded machine other programs share the core's
# caches and its sibling thread, which only ever slows a set down: a round's figure is therefore its fastest
# set, as processor time of the benchmark's thread and as x_realtime (simulated time over that time). Where
# perf counts them (not in every virtual machine) the cycles and instructions of the whole run stand
# beside them. The set's ticks must be the same in both builds, or the two did not play the same battles
# and the script fails. The last lines give the medians of the rounds.
set -eu

base=main
basebin=""
rounds=5
core=2
sets=4
while [ $# -gt 0 ]; do
  case "$1" in
    --base) base="$2"; shift 2 ;;
    --base-bin) basebin="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --core) core="$2"; shift 2 ;;
    --sets) sets="$2"; shift 2 ;;
    *) echo "usage: $0 [--base REV | --base-bin FILE] [--rounds N] [--core C] [--sets K]" >&2; exit 2 ;;
  esac
done

root=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
bench="bench/battle/BattleBench.cpp"
if [ -n "$basebin" ]; then
  old="$basebin"
  echo "before: $old"
else
  tree="$root/build/bench-base/src"
  if [ ! -d "$tree" ]; then
    git -C "$root" worktree add --detach "$tree" "$base" >/dev/null
  else
    git -C "$tree" checkout --quiet --force --detach "$base"
  fi
  cp "$root/$bench" "$tree/$bench"
  (cd "$tree" && cmake --preset release >/dev/null && cmake --build build/release --target torv-bench -j3 >/dev/null)
  old="$tree/build/release/bin/torv-bench"
  echo "before: $base ($(git -C "$tree" log -1 --format='%h %s' | cut -c1-70))"
fi
(cd "$root" && cmake --build build/release --target torv-bench -j3 >/dev/null)
new="$root/build/release/bin/torv-bench"
echo "after:  $(git -C "$root" rev-parse --short HEAD) and this tree"

counted=no
if perf stat -x, -e instructions true 2>&1 | grep -q '^[0-9]'; then counted=yes; fi
[ "$counted" = yes ] || echo "perf counts no cycles or instructions on this machine: processor time only"

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# One run: "x_realtime ms_a_set set_ticks [cycles instructions]", of its fastest set.
figure() {
  set -- "$1" --benchmark_filter='^battle$' --benchmark_min_time=0 --benchmark_repetitions="$sets"
  if [ "$counted" = yes ]; then
    TORV_SOURCE_DIR="$root" perf stat -x, -o "$out/stat" -e cycles,instructions taskset -c "$core" "$@" \
      2>/dev/null >"$out/run"
  else
    TORV_SOURCE_DIR="$root" taskset -c "$core" "$@" 2>/dev/null >"$out/run"
  fi
  line=$(grep '^battle ' "$out/run" | sort -n -k4 | head -1)
  x=$(echo "$line" | sed -n 's/.*x_realtime=\([0-9.]*\)k\/s.*/\1/p' | awk '{ printf "%.0f", $1 * 1000 }')
  ms=$(echo "$line" | awk '{ print $4 }')
  ticks=$(echo "$line" | sed -n 's/.*set_ticks=\([0-9.]*k*\).*/\1/p')
  counts=""
  if [ "$counted" = yes ]; then
    counts=$(awk -F, '$3 == "cycles" { c = $1 } $3 == "instructions" { i = $1 } END { printf "%s %s", c, i }' "$out/stat")
  fi
  echo "$x $ms $ticks $counts"
}
echo "load at start: $(cut -d' ' -f1-3 /proc/loadavg)"
olds=""
news=""
oldms=""
newms=""
i=1
while [ "$i" -le "$rounds" ]; do
  o=$(figure "$old")
  n=$(figure "$new")
  set -- $o
  ox=$1 oms=$2 oticks=$3
  set -- $n
  nx=$1 nms=$2 nticks=$3
  if [ "$oticks" != "$nticks" ]; then
    echo "the builds played different battles: set_ticks $oticks before, $nticks after" >&2
    exit 1
  fi
  echo "round $i: fastest set before $oms ms (x_realtime $ox), after $nms ms (x_realtime $nx)" \
    "$( [ "$counted" = yes ] && echo "; cycles/instructions before $(echo "$o" | cut -d' ' -f4-), after $(echo "$n" | cut -d' ' -f4-)")"
  olds="$olds $ox"
  news="$news $nx"
  oldms="$oldms $oms"
  newms="$newms $nms"
  i=$((i + 1))
done
echo "load at end: $(cut -d' ' -f1-3 /proc/loadavg)"
median() { echo "$@" | tr ' ' '\n' | sed '/^$/d' | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
echo "set of battles: set_ticks $nticks in both builds"
echo "median x_realtime: before $(median $olds), after $(median $news)"
echo "median of the fastest sets: before $(median $oldms) ms, after $(median $newms) ms"
