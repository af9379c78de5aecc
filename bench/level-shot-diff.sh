#!/usr/bin/env bash
# What a change to the renderer does to what the player sees: two builds of the game each play LEVEL
# (default 1) for the same frames at a fixed 60 Hz and seed in a 720 × 1280 window and take a screenshot
# 10 s into the level; bench/png_diff.py then compares the two. Run it under Xvfb:
#   xvfb-run -a -s "-screen 0 1280x1400x24" bench/level-shot-diff.sh BEFORE_BIN AFTER_BIN [LEVEL] [OUT_DIR]
# Both programs must stand beside their resources (build/<preset>/bin/).
set -eu
cd "$(dirname "$0")/.."
before=$1 after=$2 level=${3:-1} out=${4:-$(mktemp -d)}
mkdir -p "$out"
choose=''
[ $((level % 6)) -eq 0 ] && choose='waitfor window ChangeSceneView 5\nclick ChangeSceneView/Node/Btns/SureBtn\n'
for side in before after; do
  bin=${!side}
  data=$(mktemp -d)
  printf 'setpref CurrentLevelIndex int %s\nquit\n' "$level" | "$bin" --headless --data-dir "$data" --exec - >/dev/null 2>&1
  printf "waitfor window TapView 10\nclick TapView/BG\n${choose}waitfor flag GameToStart true 5\nwait 10\nscreenshot $out/$side.png\nquit\n" |
    "$bin" --data-dir "$data" --window 720x1280 --fixed-dt 0.0166667 --seed 1 --exec - >/dev/null 2>&1
  rm -rf "$data"
done
python3 bench/png_diff.py "$out/before.png" "$out/after.png" "$out/differences.png"
echo "screenshots and the map of differences in $out"
