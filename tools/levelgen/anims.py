"""Keyframed clips and animator controllers of the level content, under Anim/Level/."""


def clip(name, curves, loop):
    return {"Name": name, "Loop": loop, "Curves": curves}


def curve(prop, keys, path=""):
    return {"Path": path, "Property": prop, "Keys": keys}


def spin(seconds):
    return [curve("Euler", [[0, 0, 0, 0], [seconds / 2, 0, 180, 0], [seconds, 0, 360, 0]])]


def write_all(out):
    # Marks and floating tokens bob 0.1 at 1 Hz, eased by a middle key.
    out.write("Anim/Level/MarkBob", clip("MarkBob", [curve("Position", [
        [0, 0, 0, 0], [0.25, 0, 0.07, 0], [0.5, 0, 0.1, 0], [0.75, 0, 0.03, 0], [1, 0, 0, 0]])], True))
    out.write("Anim/Level/CoinSpin", clip("CoinSpin", spin(2.0), True))
    out.write("Anim/Level/ItemSpin", clip("ItemSpin", spin(3.0), True))
    out.write("Anim/Level/SlowSpin", clip("SlowSpin", spin(4.0), True))
    # A broken door falls flat away from the couple; a broken pole droops to the ground.
    for name, fallen in (("BreakableDoor", [0.45, 82, 0, 0]), ("BreakablePole", [0.45, 0, 0, 55])):
        out.write(f"Anim/Level/{name}", {"Layers": [{
            "Name": "Base Layer", "Default": "Idle",
            "States": [
                {"Name": "Idle", "Clip": clip("Idle", [curve("Euler", [[0, 0, 0, 0]])], False)},
                {"Name": "Broken", "Clip": clip("Broken", [curve("Euler", [
                    [0, 0, 0, 0], [0.3] + [v * 1.08 for v in fallen[1:]], fallen])], False)},
            ]}]})
