#!/usr/bin/env bash
# Real play beside the floor in one run: the bare clear-and-swap program, then the game playing LEVEL
# (default 1; every third level is a special one, every sixth a heaven/hell one) for 600 frames in a
# 720 × 1280 window at a fixed 60 Hz, with --stats. Run it under Xvfb:
#   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x1400x24" bench/level-vs-floor.sh [LEVEL]
# Frame times of the game are Engine::RunFrame without waiting for the GPU; the floor's include glFinish.
set -eu
cd "$(dirname "$0")/.."
level=${1:-1}
bin=${LOVETRACK:-build/release/bin/lovetrack}  # another build of the game to compare with
data=$(mktemp -d)
stats=$data/stats.csv
build/release/bin/bench_floor 600
printf 'setpref CurrentLevelIndex int %s\nquit\n' "$level" | "$bin" --headless --data-dir "$data" --exec - >/dev/null 2>&1
# A heaven/hell level first asks for the branch: the script confirms the one offered.
choose=''
[ $((level % 6)) -eq 0 ] && choose='waitfor window ChangeSceneView 5\nclick ChangeSceneView/Node/Btns/SureBtn\n'
printf "waitfor window TapView 10\nclick TapView/BG\n${choose}waitfor flag GameToStart true 5\nwait 10\nquit\n" |
  "$bin" --data-dir "$data" --window 720x1280 --fixed-dt 0.0166667 --seed 1 --stats "$stats" --exec - >/dev/null 2>&1
python3 - "$stats" <<'PY'
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1])))[-600:]
ms = sorted(float(r["ms"]) for r in rows)
allocs = [int(r["allocations"]) for r in rows if r["allocations"]]
print("level: %d frames, median %.3f ms, p99 %.3f ms, %.2f allocations per frame" % (
    len(ms), ms[len(ms) // 2], ms[len(ms) * 99 // 100], sum(allocs) / max(len(allocs), 1)))
PY
rm -rf "$data"
