"""Keyframed clips and animator controllers of the level content, under Anim/Level/."""
from contentlib import Clip, Controller


def spin(name, seconds):
    return Clip(loop=True, name=name).euler("", [(0, (0, 0, 0)), (seconds / 2, (0, 180, 0)), (seconds, (0, 360, 0))])


def breakable(fallen):
    """Stands until the first couple walks through it, then falls (overshooting a little)."""
    overshoot = tuple(v * 1.08 for v in fallen)
    return (Controller(default="Idle")
            .state("Idle", Clip(name="Idle").euler("", [(0, (0, 0, 0))]))
            .state("Broken", Clip(name="Broken").euler("", [(0, (0, 0, 0)), (0.3, overshoot), (0.45, fallen)])))


def write_all(out):
    # Marks and floating tokens bob 0.1 at 1 Hz, eased by the keys between.
    out.write("Anim/Level/MarkBob", Clip(loop=True, name="MarkBob").pos("", [
        (0, (0, 0, 0)), (0.25, (0, 0.07, 0)), (0.5, (0, 0.1, 0)), (0.75, (0, 0.03, 0)), (1, (0, 0, 0))]))
    out.write("Anim/Level/CoinSpin", spin("CoinSpin", 2.0))
    out.write("Anim/Level/ItemSpin", spin("ItemSpin", 3.0))
    out.write("Anim/Level/SlowSpin", spin("SlowSpin", 4.0))
    # A broken door falls flat away from the couple; a broken pole droops to the ground.
    out.write("Anim/Level/BreakableDoor", breakable((82, 0, 0)))
    out.write("Anim/Level/BreakablePole", breakable((0, 0, 55)))
