#!/usr/bin/python3
"""Plays levels through the game's driver the way a person does: it looks at the gears coming up (where
they stand, which mark they show, what they hold), taps the ones whose hit helps its couple, and reads the
outcome from the result screen. It never reads a gear's setting: only what is drawn.

    ./play --headless --bot LEVELS [--never-tap] [--program PATH] [--table FILE] [--seed N]
    xvfb-run -a -s "-screen 0 1280x1400x24" tools/bot/lovebot.py --bot LEVELS --shots DIR

LEVELS is a level (7), a range (1-240) or a comma list of both. One line per level, then a summary.
With --shots the game runs in a 540x960 window and leaves screenshots of every level in DIR: the start,
the middle, just before and after the finish line, the run after it and the result screen.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DEFAULT_PROGRAM = os.path.join(ROOT, "build", "release", "bin", "lovetrack")
FRAME = 1.0 / 60
STEP_FRAMES = 6                # the bot looks again every tenth of a second
TAP_AHEAD = (2.0, 8.5)         # taps a gear this far ahead: late enough that the rival cannot undo it
GUIDE_REACH = 20.0             # while the tutorial waits, it points at a gear further ahead
WATCH_AFTER_TAP = 0.35         # seconds for a throw to land before the bot judges that gear again
GOOD_FOOD = {"Apple", "Cake", "Heart", "Gift"}  # the shapes a player knows as good food
# Gears whose "Green" mark is drawn red on the rival's side (a setting good for the rival).
SIDE_RELATIVE_MARKS = {"Door", "Dryer", "Group", "Lifter"}


def parse_levels(text):
    levels = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-", 1)
            levels += range(int(a), int(b) + 1)
        else:
            levels.append(int(part))
    for level in levels:
        if not 1 <= level <= 240:
            raise SystemExit(f"level {level} is not one of 1..240")
    return levels


class Game:
    """The program under the driver, one command and one JSON answer at a time."""

    def __init__(self, program, data, seed, windowed=False):
        view = ["--window", "540x960"] if windowed else ["--headless"]
        self.proc = subprocess.Popen(
            [program] + view + ["--data-dir", data, "--fixed-dt", repr(FRAME), "--seed", str(seed),
             "--exec", "-"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def ask(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError(f"the game ended at '{command}'")
        return json.loads(line)

    def close(self):
        try:
            self.ask("quit")
        except (RuntimeError, BrokenPipeError):
            pass
        self.proc.wait(timeout=10)


def level_scene(level):
    """The scene a level plays, by the game's own rule (the state names it once loaded)."""
    cycle = (level - 1) % 60 + 1
    if level > 60 and cycle <= 2:
        return f"LevelNew_Stage_92_Loop_{cycle}"
    return f"LevelNew_Stage_92_{cycle}"


def visible_gears(resources, scene):
    """Every gear of the track with what a player sees of it: its path, kind, lane and place, and for
    the gears without marks what they hold."""
    with open(os.path.join(resources, "Scenes", scene + ".json"), encoding="utf-8") as f:
        roots = json.load(f)["roots"]
    gears = []
    for root in roots:
        holders = []
        if root.get("name") == "Gears":
            holders.append(("Gears", root))
        if root.get("name") == "PlayerMark":
            holders += [("PlayerMark/" + c["name"], c) for c in root.get("children", []) if c["name"] == "HideMarks"]
        for path, holder in holders:
            for gear in holder.get("children", []):
                kind = gear["name"].split("_")[0]
                x, _, z = gear["position"]
                side = "P" if x < -0.5 else "N" if x > 0.5 else "M"
                target = tap_target(gear)
                if target:
                    gears.append({"path": f"{path}/{gear['name']}", "target": f"{path}/{gear['name']}/{target}",
                                  "kind": kind, "side": side, "z": z, "holds": held_food(gear)})
    return sorted(gears, key=lambda g: g["z"])


def tap_target(gear, prefix=""):
    """The child path of the part a player taps (the gear's moving body: the valve's wheel sits deeper)."""
    for child in gear.get("children", []):
        path = prefix + child.get("name", "")
        if child.get("name") == "Gear":
            return path
        found = tap_target(child, path + "/")
        if found:
            return found
    return None


def held_food(gear):
    """The food shapes a glass box or balloon shows (good or bad at a glance)."""
    names = []
    def visit(n):
        if "prefab" in n and n["prefab"].startswith("Items/Food/"):
            names.append(n["prefab"].rsplit("/", 1)[1])
        for c in n.get("components", []):
            for p in c.get("FoodPrefabList", []):
                names.append(p.rsplit("/", 1)[1])
        for c in n.get("children", []):
            visit(c)
    visit(gear)
    return names


def looks_bad(game, gear, opened_valves):
    """Reads the shown mark: true when the gear, as it stands, works against the player."""
    kind = gear["kind"]
    if kind in ("Door", "Dryer", "Group", "Lifter", "Turntable", "Handrail", "Exchange"):
        green = game.ask(f"node {gear['target']}/Green")
        if not green.get("ok"):
            return False  # gone
        green_shown = green.get("active", False)
        if kind in SIDE_RELATIVE_MARKS and gear["side"] == "N":
            return green_shown  # drawn red: good for the rival
        return not green_shown
    if kind in ("GlassBox", "Balloon"):
        if not game.ask(f"node {gear['target']}").get("ok"):
            return False  # already broken
        good = all(f in GOOD_FOOD for f in gear["holds"])
        return good if gear["side"] == "P" else not good
    if kind == "Valve":
        return gear["path"] not in opened_valves
    return False


def start(game, level):
    if game.ask("state").get("GameToStart"):
        return True
    game.ask("waitfor window TapView 10")
    game.ask("click TapView/BG")
    if level % 6 == 0:
        game.ask("waitfor window ChangeSceneView 5")
        game.ask("click ChangeSceneView/Node/Btns/SureBtn")
    return game.ask("waitfor flag GameToStart true 5").get("held", False)


class Shots:
    """Screenshots of one level at the moments a player judges it by; does nothing without a folder."""
    # (name, seconds after the finish line) for the moments after it.
    AFTER_FINISH = (("5-finish", 0.5), ("6-finish", 2.5), ("7-run", 4.5), ("8-run", 6.0), ("8-run-late", 7.5))

    def __init__(self, folder, level):
        self.folder, self.level, self.taken = folder, level, set()

    def take(self, game, name):
        if self.folder and name not in self.taken:
            self.taken.add(name)
            game.ask(f"screenshot {os.path.join(self.folder, f'{self.level:03}-{name}.png')}")

    def during(self, game, state, started):
        """While the couples walk: the start, the middle and the last stretch before the finish line."""
        if not self.folder:
            return
        z, finish = state["player"]["z"], state.get("finishZ") or 1.0
        if state["time"] - started >= 1.0:
            self.take(game, "1-start")
        for name, share in (("2-first-third", 1 / 3), ("3-middle", 0.55), ("4-before-finish", 0.92)):
            if z >= share * finish:
                self.take(game, name)

    def after_finish(self, game):
        if not self.folder:
            return
        waited = 0.0
        for name, at in self.AFTER_FINISH:
            game.ask(f"wait {at - waited}")
            waited = at
            self.take(game, name)


def play(program, resources, level, tap, seed, shots_folder=None):
    data = tempfile.mkdtemp(prefix="lovebot-")
    try:
        setup = subprocess.run([program, "--headless", "--data-dir", data, "--exec", "-"], text=True,
                               input=f"setpref CurrentLevelIndex int {level}\nquit\n", capture_output=True)
        if setup.returncode != 0:
            raise RuntimeError("the game did not start")
        game = Game(program, data, seed, windowed=bool(shots_folder))
        shots = Shots(shots_folder, level)
        opened_valves = set()
        watched_until = {}  # gear path → game time before which its last throw may still be landing
        try:
            scene = level_scene(level)
            if not game.ask(f"waitfor scene {scene} 10").get("held"):
                raise RuntimeError(f"scene {scene} did not load")
            if not start(game, level):
                raise RuntimeError("the level did not start")
            gears = visible_gears(resources, scene)
            started = game.ask("state")["time"]
            while True:
                game.ask(f"frames {STEP_FRAMES}")
                state = game.ask("state")
                if state.get("GameToResult"):
                    break
                shots.during(game, state, started)
                if state["time"] - started > 120:
                    if state.get("guideRunning"):
                        # The tutorial waits for a throw: a player who never taps stands there.
                        return {"level": level, "scene": scene, "outcome": "stuck", "player": None,
                                "npc": None, "seconds": None, "note": "waits at the tutorial for a throw"}
                    raise RuntimeError("the level never finished")
                if not tap:
                    continue
                player_z = state["player"]["z"]
                # The tutorial stops the couple and points at a gear further ahead than the bot's reach.
                reach = GUIDE_REACH if state.get("guideRunning") and state.get("guideStep") == 1 else TAP_AHEAD[1]
                for gear in gears:
                    ahead = gear["z"] - player_z
                    if state["time"] < watched_until.get(gear["path"], 0):
                        continue
                    if TAP_AHEAD[0] <= ahead <= reach and looks_bad(game, gear, opened_valves):
                        watched_until[gear["path"]] = state["time"] + WATCH_AFTER_TAP
                        answer = game.ask(f"tapnode {gear['target']}")
                        if os.environ.get("LOVEBOT_TRACE"):
                            print(f"  t={state['time'] - started:5.1f} z={player_z:6.1f} tap {gear['path']} "
                                  f"({ahead:.1f} ahead) love {state['player']['weight']:.0f}/"
                                  f"{state['npc']['weight']:.0f} {answer}", file=sys.stderr)
                        if gear["kind"] == "Valve":
                            opened_valves.add(gear["path"])
                        break  # one tap per look: the throw cools down
            walked = state["time"] - started
            # The love (or weight) bars of both couples at the finish, and the result screen that follows.
            player, npc = state["player"]["weight"], state["npc"]["weight"]
            note = ""
            shots.after_finish(game)
            if game.ask("waitfor window SuccessView 12").get("held"):
                outcome = "win"
            elif game.ask("waitfor window FailedView 1").get("held"):
                outcome = "loss"
            else:
                # Without a result screen the bars still tell: the higher one wins, the player a tie.
                outcome, note = ("win" if player >= npc else "loss"), "no result screen"
            if shots_folder:
                game.ask("wait 1.5")  # the panel slides in
                shots.take(game, "9-result")
            row = {"level": level, "scene": scene, "outcome": outcome, "player": round(player),
                   "npc": round(npc), "seconds": round(walked, 1)}
            if note:
                row["note"] = note
            return row
        finally:
            game.close()
    finally:
        shutil.rmtree(data, ignore_errors=True)


def write_table(path, title, rows, summary):
    """Puts this player's results in their own section of the file, keeping the other player's."""
    sections = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            for block in f.read().split("\n## ")[1:]:
                head, _, body = block.partition("\n")
                sections[head.strip()] = body
    lines = [summary, "", "| level | scene | outcome | player | npc | seconds | note |", "|---|---|---|---|---|---|---|"]
    for r in rows:
        lines.append(f"| {r['level']} | {r['scene']} | {r['outcome']} | {r['player']} | {r['npc']} | "
                     f"{r['seconds']} | {r.get('error') or r.get('note', '')} |")
    sections[title] = "\n".join(lines) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write("# The bot's levels\n\nMade by `./play --headless --bot 1-240 --table docs/bot-levels.md` and the same "
                "with `--never-tap`. Values are the couples' love (weight on special levels) at the finish.\n")
        for title_ in ("Tapping player", "Never-tapping player"):
            if title_ in sections:
                f.write(f"\n## {title_}\n{sections[title_]}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--bot", dest="levels", required=True, metavar="LEVELS")
    parser.add_argument("--headless", action="store_true", help="always on: the bot plays headless")
    parser.add_argument("--never-tap", action="store_true", help="play as a player who never taps")
    parser.add_argument("--program", default=DEFAULT_PROGRAM)
    parser.add_argument("--table", help="also write the per-level results as a Markdown table")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--shots", metavar="DIR", help="play in a window and leave screenshots in DIR")
    args = parser.parse_args()
    resources = os.path.join(os.path.dirname(args.program), "resources")
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)
    began = time.monotonic()
    rows = []
    for level in parse_levels(args.levels):
        try:
            row = play(args.program, resources, level, not args.never_tap, args.seed, args.shots)
        except (RuntimeError, OSError, ValueError, KeyError) as error:
            row = {"level": level, "scene": level_scene(level), "outcome": "error",
                   "player": None, "npc": None, "seconds": None, "error": str(error)}
        rows.append(row)
        print(f"level {row['level']:3}  {row['scene']:26}  {row['outcome']:5}  player {row['player']}  "
              f"npc {row['npc']}  {row['seconds']} s" + (f"  ({row.get('error') or row['note']})"
                                                         if "error" in row or "note" in row else ""),
              flush=True)
    wins = sum(r["outcome"] == "win" for r in rows)
    errors = sum(r["outcome"] == "error" for r in rows)
    # Normal levels are neither special (third of a stage) nor heaven/hell (sixth).
    normal = [r for r in rows if r["level"] % 6 not in (0, 3)]
    normal_wins = sum(r["outcome"] == "win" for r in normal)
    summary = (f"{'never-tap' if args.never_tap else 'tapping'} player: {wins} of {len(rows)} won "
               f"({normal_wins} of {len(normal)} normal levels), {len(rows) - wins - errors} lost, "
               f"{errors} errors, {time.monotonic() - began:.1f} s")
    print(summary)
    if args.table:
        write_table(args.table, "Never-tapping player" if args.never_tap else "Tapping player", rows, summary)
    return 0 if errors == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
