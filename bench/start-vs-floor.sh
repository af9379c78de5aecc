#!/usr/bin/env bash
# Cold start to the first frame and peak memory, as whole processes: the floor and the game take turns,
# ROUNDS times (default 10), each game run on a fresh data folder. OTHER, another build's lovetrack (an
# earlier commit's), takes its turn too, so a change is measured against its past in the same run. Run it
# under Xvfb:
#   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x1400x24" bench/start-vs-floor.sh [ROUNDS [OTHER]]
set -eu
cd "$(dirname "$0")/.."
rounds=${1:-10}
other=${2:-}
out=$(mktemp)
start() {  # NAME PROGRAM
  local data
  data=$(mktemp -d)
  /usr/bin/time -a -o "$out" -f "$1 %e %M" "$2" --data-dir "$data" --window 720x1280 --frames 1 >/dev/null 2>&1
  rm -rf "$data"
}
for _ in $(seq "$rounds"); do
  /usr/bin/time -a -o "$out" -f "floor %e %M" build/release/bin/bench_floor 1 >/dev/null
  start game build/release/bin/lovetrack
  if [[ -n $other ]]; then start other "$other"; fi
done
python3 - "$out" <<'PY'
import collections, statistics, sys
runs = collections.defaultdict(list)
for line in open(sys.argv[1]):
    name, seconds, kb = line.split()
    runs[name].append((float(seconds), int(kb)))
median = {name: (statistics.median(s for s, _ in r), statistics.median(k for _, k in r) / 1024) for name, r in runs.items()}
for name, (seconds, mb) in median.items():
    print("%s: median start %.3f s, peak RSS %.1f MB" % (name, seconds, mb))
for name in ("game", "other"):
    if name in median:
        print("%s / floor: start %.2fx, peak RSS %.2fx" % (name, median[name][0] / median["floor"][0], median[name][1] / median["floor"][1]))
PY
rm -f "$out"
# What the dynamic loader maps and searches before main (libraries loaded later by dlopen are not counted).
echo "shared libraries at start: game $(ldd build/release/bin/lovetrack | wc -l), floor $(ldd build/release/bin/bench_floor | wc -l)${other:+, other $(ldd "$other" | wc -l)}"
