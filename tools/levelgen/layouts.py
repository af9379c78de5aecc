"""Reads the compact layout lines and expands each into placed gears and pickups, deterministically
(every choice comes from a generator seeded with the scene's name)."""
import os
import random
from dataclasses import dataclass, field

import pickups

CYCLE = 60
SIDE_KINDS = set("DYGLBO")
MIDDLE_KINDS = set("THXW")
ALL_KINDS = SIDE_KINDS | MIDDLE_KINDS | set("VAR")
EXTRAS = set("cfpskwertq")


@dataclass
class Gear:
    kind: str
    z: float
    side: str = "M"          # P, N or M: the lane the gear stands in
    beneficial: bool = False
    stand: str = "P"         # turntable and handrail: the side their food or pole faces
    foods: list = field(default_factory=list)
    try_on: str = None
    guide: bool = False


@dataclass
class Pickup:
    prefab: str
    z: float
    side: str
    y: float = 0.0


@dataclass
class Layout:
    scene: str
    position: int            # 1..60 in the cycle
    length: float
    difficulty: float        # 0 at the start of the cycle, 1 at its end
    special: bool
    change: bool
    tutorial: bool
    gears: list
    pickups: list


def scene_name(key):
    return "LevelNew_Stage_92_" + key


def read_lines(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split()
            if len(parts) != 4:
                raise ValueError(f"{path}:{number}: expected 4 columns, got {len(parts)}")
            key, length, gears, extras = parts
            bad = (set(gears) - ALL_KINDS) | (set(extras) - EXTRAS)
            if bad:
                raise ValueError(f"{path}:{number}: unknown letters {''.join(sorted(bad))}")
            rows.append((key, float(length), gears, extras))
    return rows


def cycle_position(key):
    # The looping scenes stand in for the first two levels of a later cycle.
    return {"Loop_1": 1, "Loop_2": 2}.get(key) or int(key)


def good(rng):
    return rng.choice(sorted(pickups.GOOD_FOOD))


def bad(rng):
    return rng.choice(sorted(pickups.BAD_FOOD))


def place_gear(kind, z, side, d, rng, extras, tutorial_first):
    g = Gear(kind, z, side)
    if kind in "DYGL":
        if tutorial_first:
            g.beneficial, g.guide = False, True
        elif side == "P":
            g.beneficial = rng.random() < 0.4 - 0.2 * d
        else:
            g.beneficial = rng.random() < 0.65 + 0.25 * d
        if kind == "G":
            g.foods = [[good(rng) for _ in range(3)], [bad(rng) for _ in range(3)]]
        if kind == "L":
            g.foods = [good(rng) if rng.random() < 0.6 else bad(rng)]
    elif kind == "T":
        g.stand = "N" if rng.random() < 0.7 else "P"
        food_good = rng.random() < 0.7
        g.beneficial = food_good
        g.foods = [good(rng) if food_good else bad(rng)]
    elif kind == "H":
        g.stand = "P" if rng.random() < 0.7 else "N"
    elif kind == "X":
        g.beneficial = rng.random() < 0.3
        g.foods = [good(rng), bad(rng)]
        if "t" in extras:
            g.try_on = "skin"
        elif "q" in extras:
            g.try_on = "pet"
    elif kind in "BO":
        helps_player = rng.random() < (0.5 if side == "P" else 0.3)
        content_good = helps_player if side == "P" else not helps_player
        g.beneficial = content_good
        g.foods = [good(rng) if content_good else bad(rng) for _ in range(2 if kind == "B" else 1)]
    elif kind == "V":
        g.foods = [good(rng)]
    return g


def assign_sides(gears, rng):
    sides = []
    toggle = rng.random() < 0.5
    for kind in gears:
        if kind in SIDE_KINDS:
            sides.append("P" if toggle else "N")
            toggle = not toggle
        elif kind == "V":
            sides.append("P")
        else:
            sides.append("M")
    # A glass wall shields the next gear, which therefore stands on the player's side.
    for i, kind in enumerate(gears):
        if kind == "W" and i + 1 < len(gears) and gears[i + 1] in SIDE_KINDS:
            sides[i + 1] = "P"
    return sides


def fillers(extras, z, rng, special, count):
    """What lies between two gears: a coin line most of the time, then the level's extras in turn."""
    pool = [e for e in extras if e != "c" and e not in "tq"]
    choice = pool[count % len(pool)] if pool and count % 2 == 1 else "c"
    out = []
    if choice == "c":
        side = rng.choice("PN")
        for i in range(5):
            out.append(Pickup("Items/Coin", z - 4 + i * 2, side))
        if rng.random() < 0.5:
            for i in range(3):
                out.append(Pickup("Items/Coin", z - 2 + i * 2, "N" if side == "P" else "P"))
    elif choice == "f":
        name = good(rng) if rng.random() < 0.6 else bad(rng)
        out += [Pickup(pickups.food_path(name), z, "P"), Pickup(pickups.food_path(name), z, "N")]
    elif choice == "p":
        name = "LovePotion" if rng.random() < 0.65 else "StormCloud"
        out += [Pickup(pickups.buff_path(name), z, "P"), Pickup(pickups.buff_path(name), z, "N")]
    elif choice == "s":
        out += [Pickup(pickups.buff_path("ShootStar"), z, "P"), Pickup(pickups.buff_path("ShootStar"), z, "N")]
    elif choice == "k":
        out += [Pickup("Items/ClearBuff", z, "P"), Pickup("Items/ClearBuff", z, "N")]
    elif choice == "w":
        for side in "PN":
            out.append(Pickup("Items/WindUp", z - 5, side))
            out += [Pickup("Items/Coin", z - 3 + i * 1.5, side, y=2.6) for i in range(5)]
            out.append(Pickup("Items/WindDown", z + 5, side))
    elif choice == "e" and not special:
        pets = rng.sample(sorted(pickups.PET_MODELS), 2)
        out += [Pickup(f"Items/Pet_{pets[0]}", z, "P"), Pickup(f"Items/Pet_{pets[1]}", z, "N")]
    elif choice == "r" and special:
        cloth = rng.randrange(len(REWARD_CLOTHES))
        # The rival's hanger holds another outfit, so the couples never end up dressed alike.
        rival = (cloth + 2) % len(REWARD_CLOTHES)
        out += [Pickup(f"Items/RewardCloth_{cloth}", z, "P"), Pickup(f"Items/RewardCloth_{rival}", z, "N")]
    else:
        side = rng.choice("PN")
        out += [Pickup("Items/Coin", z - 2 + i * 2, side) for i in range(3)]
    return out


# Outfits a special level's couple can put on at a pickup: positions in the body's cloth list, which holds
# the boy's fourteen slots and then the girl's. Each outfit dresses both figures, since the list's other
# slots are put away: suit and gown, sailors, cowboys, prince and princess.
BODY_SLOTS = 14
REWARD_CLOTHES = [[slot - 1, BODY_SLOTS + slot - 1] for slot in (2, 4, 5, 6)]


def expand(key, length, gear_letters, extras):
    scene = scene_name(key)
    rng = random.Random(scene)
    position = cycle_position(key)
    d = (position - 1) / (CYCLE - 1)
    special = position % 6 == 3
    change = position % 6 == 0
    tutorial = key == "1"
    sides = assign_sides(gear_letters, rng)
    start, end = 24.0, length - 14.0
    step = (end - start) / max(1, len(gear_letters) - 1)
    gears = []
    for i, (kind, side) in enumerate(zip(gear_letters, sides)):
        z = start + i * step
        if kind == "W":
            # Stands between the lanes before the gear it shields.
            z = start + (i + 1) * step - 6.5
        gears.append(place_gear(kind, z, side, d, rng, extras, tutorial and i == 0))
    try_on_done = False
    for g in gears:
        if g.try_on and not special and not try_on_done:
            try_on_done = True
        else:
            g.try_on = None
    items = []
    for i in range(len(gear_letters) - 1):
        if gear_letters[i + 1] == "W" or gear_letters[i] == "W":
            continue
        items += fillers(extras, start + (i + 0.5) * step, rng, special, i)
    items += [Pickup("Items/Coin", 8 + i * 2, "P") for i in range(4)]
    layout = Layout(scene, position, length, d, special, change, tutorial, gears, items)
    check(layout)
    return layout


def check(layout):
    sides = {g.side for g in layout.gears if g.kind not in "AR"}
    for wanted in "PNM":
        if wanted not in sides:
            raise ValueError(f"{layout.scene}: no gear on side {wanted}; every level needs all three")
    seconds = layout.length / 6.0
    if not 25 <= seconds <= 45:
        raise ValueError(f"{layout.scene}: {seconds:.0f} s of walking is outside 25..45 s")


def read_all():
    here = os.path.dirname(os.path.abspath(__file__))
    return [expand(*row) for row in read_lines(os.path.join(here, "layouts.txt"))]
