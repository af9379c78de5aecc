#!/usr/bin/env bash
# Peak memory (RSS) as whole processes, the floor and the game taking turns ROUNDS times (default 3):
# 600 windowed frames of the floor, 600 windowed frames of the game's home screen at a fixed 60 Hz, and
# the same 600 frames headless. Run it under Xvfb:
#   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x1400x24" bench/memory-vs-floor.sh [ROUNDS]
set -eu
cd "$(dirname "$0")/.."
rounds=${1:-3}
out=$(mktemp)
for _ in $(seq "$rounds"); do
  data=$(mktemp -d)
  /usr/bin/time -a -o "$out" -f "floor %M" build/release/bin/bench_floor 600 >/dev/null
  /usr/bin/time -a -o "$out" -f "windowed %M" build/release/bin/lovetrack --data-dir "$data" --window 720x1280 \
    --fixed-dt 0.0166667 --frames 600 >/dev/null 2>&1
  /usr/bin/time -a -o "$out" -f "headless %M" build/release/bin/lovetrack --data-dir "$data" --headless \
    --fixed-dt 0.0166667 --frames 600 >/dev/null 2>&1
  rm -rf "$data"
done
python3 - "$out" <<'PY'
import collections, statistics, sys
runs = collections.defaultdict(list)
for line in open(sys.argv[1]):
    name, kb = line.split()
    runs[name].append(int(kb) / 1024)
median = {name: statistics.median(mb) for name, mb in runs.items()}
for name in ("floor", "windowed", "headless"):
    print("%s: median peak RSS %.1f MB" % (name, median[name]))
print("windowed game / floor: %.2fx, %.1f MB above it" % (median["windowed"] / median["floor"], median["windowed"] - median["floor"]))
PY
rm -f "$out"
