"""The couple's animation: one pose function per state, sampled into keyframed clips. Every clip keys
every animated bone, so whichever state came before, the new one starts from a whole pose."""

import math

from contentlib import Clip, Controller
from rig import Skeleton

FIGURES = {"girl": Skeleton("girl"), "boy": Skeleton("boy")}
ROTATED = ["spine", "spine1", "neck", "head", "l_upper", "r_upper", "l_fore", "r_fore", "l_thigh", "r_thigh",
           "l_calf", "r_calf"]
ARM_LENGTH = 0.45


def rest(gender):
    """The standing pose of one figure: offsets (dx toward the partner, y) and Euler angles per bone."""
    pose = {"dx": 0.0, "y": 0.0, "root": [0.0, 0.0, 0.0], "bob": 0.0}
    for role in ROTATED:
        pose[role] = [0.0, 0.0, 0.0]
    pose["l_upper"][2] = -7
    pose["r_upper"][2] = 7
    return pose


def hold_angle(gender, dx):
    """Roll of the inner arm that brings the hand to the middle between the two figures."""
    sk = FIGURES[gender]
    inward = 1 if gender == "girl" else -1
    shoulder = abs(sk.side_x) - dx - 0.18 * sk.scale
    ratio = max(-1.0, min(1.0, shoulder / (ARM_LENGTH * sk.scale)))
    return inward * math.degrees(math.asin(ratio))


def inner(gender):
    return "r" if gender == "girl" else "l"


def outer(gender):
    return "l" if gender == "girl" else "r"


def walk(love, phase, gender, stride=None, hold=None):
    """A walk cycle at love index `love` (0..11): slumped and apart at 0-2, upright at 4-6, skipping and
    close at 9-11. `phase` runs 0..1 over one cycle."""
    p = rest(gender)
    s = math.sin(2 * math.pi * phase)
    c2 = abs(math.cos(2 * math.pi * phase))
    stride = 18 + 2 * love if stride is None else stride
    arm = 14 + 2.5 * love
    skip = love >= 9
    p["bob"] = (0.09 if skip else 0.015 + 0.005 * love) * c2
    lean = max(-4.0, 22 - 5 * love) if love < 9 else -4
    p["spine"][0] = lean * 0.6
    p["spine1"][0] = lean * 0.4
    p["head"][0] = max(-6.0, 16 - 5 * love)
    p["dx"] = -0.12 if love <= 2 else (0.09 if love >= 9 else 0.0)
    side = 1 if gender == "girl" else -1  # toward the partner along x
    if love <= 2:
        p["root"][1] = -12 * side
    if skip:
        p["root"][2] = -5 * side
        p["head"][2] = -12 * side
    p["l_thigh"][0] = -stride * s
    p["r_thigh"][0] = stride * s
    p["l_calf"][0] = max(0.0, stride * 1.2 * s) + (15 if skip else 5)
    p["r_calf"][0] = max(0.0, -stride * 1.2 * s) + (15 if skip else 5)
    held = love >= 3 if hold is None else hold
    io, oo = inner(gender), outer(gender)
    p[f"{oo}_upper"][0] = (arm if gender == "girl" else -arm) * s
    p[f"{oo}_fore"][0] = -15 - 0.5 * arm * max(0.0, s if gender == "boy" else -s)
    if held:
        p[f"{io}_upper"][2] = hold_angle(gender, p["dx"])
        p[f"{io}_upper"][0] = -8 + 4 * s
        p[f"{io}_fore"][0] = -10
    else:
        p[f"{io}_upper"][0] = (-arm if gender == "girl" else arm) * s * 0.6
    return p


def sit(p, pedal=0.0):
    p["y"] = -0.12
    p["l_thigh"][0] = -80 + pedal
    p["r_thigh"][0] = -80 - pedal
    p["l_calf"][0] = 80 - pedal
    p["r_calf"][0] = 80 + pedal
    return p


def arms_up(p, forward=-165, spread=25):
    p["l_upper"] = [forward, 0, -spread]
    p["r_upper"] = [forward, 0, spread]
    p["l_fore"] = [-10, 0, 0]
    p["r_fore"] = [-10, 0, 0]
    return p


def kneel(p):
    p["y"] = -0.28
    p["l_thigh"][0] = -85
    p["l_calf"][0] = 85
    p["r_thigh"][0] = 10
    p["r_calf"][0] = 95
    return p


def facing(p, gender, yaw):
    """Turns a figure toward its partner by `yaw` degrees."""
    p["root"][1] = yaw if gender == "girl" else -yaw
    return p


# Pose functions: (gender, phase) -> pose. Each entry: state name -> (function, seconds, loop).
def _idle(g, t):
    p = rest(g)
    p["spine"][0] = 2 * math.sin(2 * math.pi * t)
    p[f"{inner(g)}_upper"][2] = hold_angle(g, 0)
    return p


def _fly(g, t):
    p = arms_up(rest(g), -150, 35 + 8 * math.sin(2 * math.pi * t))
    p["l_thigh"][0] = 25 * math.sin(2 * math.pi * t)
    p["r_thigh"][0] = -25 * math.sin(2 * math.pi * t)
    p["l_calf"][0] = p["r_calf"][0] = 40
    p["bob"] = 0.06 * math.sin(2 * math.pi * t)
    return p


def _throw(g, t):
    p = walk(5, t, g)
    if g == "boy":
        swing = -math.sin(math.pi * min(1.0, t / 0.35)) * 70 if t < 0.35 else 70 - 240 * min(1.0, (t - 0.35) / 0.25)
        if t > 0.6:
            swing = -170 + 170 * (t - 0.6) / 0.4
        p["r_upper"] = [swing, 0, 12]
        p["r_fore"] = [-20, 0, 0]
        p["spine1"][1] = -15 * math.sin(math.pi * t)
    return p


def _eat(g, t):
    p = walk(4, t, g, stride=16, hold=True)
    o = outer(g)
    lift = 0.5 + 0.5 * math.sin(2 * math.pi * t * 2)
    p[f"{o}_upper"] = [-55 - 25 * lift, 0, 18 if g == "boy" else -18]
    p[f"{o}_fore"] = [-60 - 40 * lift, 0, 0]
    p["head"][0] = -5
    return p


def _jump_rope(g, t):
    p = rest(g)
    p["bob"] = 0.16 * abs(math.sin(2 * math.pi * t))
    turn = 360 * t
    p["l_upper"] = [-25 * math.cos(math.radians(turn)), 0, -40]
    p["r_upper"] = [-25 * math.cos(math.radians(turn)), 0, 40]
    p["l_fore"] = p["r_fore"] = [-30, 0, 0]
    tuck = 20 * abs(math.sin(2 * math.pi * t))
    p["l_thigh"][0] = p["r_thigh"][0] = -tuck
    p["l_calf"][0] = p["r_calf"][0] = tuck * 1.6
    return p


def _bike(g, t):
    p = sit(rest(g), 22 * math.sin(2 * math.pi * t))
    p["l_upper"] = [-70, 0, 5 if g == "girl" else -5]
    p["r_upper"] = [-70, 0, -5 if g == "girl" else 5]
    p["l_fore"] = p["r_fore"] = [-20, 0, 0]
    p["spine"][0] = 18
    p["head"][0] = 15
    return p


def _car(g, t):
    p = sit(rest(g))
    p["y"] = -0.2
    wave = math.sin(2 * math.pi * t * 2)
    o = outer(g)
    p[f"{o}_upper"] = [-170, 0, (30 + 15 * wave) * (1 if g == "boy" else -1)]
    p[f"{o}_fore"] = [-20 * wave, 0, 0]
    p[f"{inner(g)}_upper"][2] = hold_angle(g, 0.05)
    p["dx"] = 0.05
    return p


def _angel_walk(g, t):
    s = math.sin(2 * math.pi * t)
    p = rest(g)
    p["bob"] = 0.12 + 0.06 * s
    p["l_upper"] = [-10, 0, -55 - 10 * s]
    p["r_upper"] = [-10, 0, 55 + 10 * s]
    p["l_thigh"][0] = -12 * s
    p["r_thigh"][0] = 12 * s
    p["l_calf"][0] = p["r_calf"][0] = 25
    return p


def _win(g, t):
    p = arms_up(rest(g), -170, 20)
    p["bob"] = 0.18 * abs(math.sin(2 * math.pi * t))
    p["l_calf"][0] = p["r_calf"][0] = 40 * abs(math.sin(2 * math.pi * t))
    return facing(p, g, 15)


def _angel_win(g, t):
    p = arms_up(rest(g), -120, 70)
    p["bob"] = 0.2 + 0.08 * math.sin(2 * math.pi * t)
    return facing(p, g, 10)


def _fail(g, t):
    p = rest(g)
    p["dx"] = -0.15
    p["spine"][0] = 18
    p["spine1"][0] = 10
    p["head"][0] = 25 + 3 * math.sin(2 * math.pi * t)
    p["root"][1] = -25 if g == "girl" else 25
    p["l_upper"] = [15, 0, -3]
    p["r_upper"] = [15, 0, 3]
    return p


def _result(n):
    def pose(g, t):
        s = math.sin(2 * math.pi * t)
        p = rest(g)
        if n in (1, 3):  # he kneels and offers the flower / the ring; she holds her cheeks
            if g == "boy":
                kneel(p)
                p["r_upper"] = [-80, 0, 10]
                p["r_fore"] = [-10, 0, 0]
                facing(p, g, 35)
            else:
                p["l_upper"] = [-140, 0, 20]
                p["r_upper"] = [-140, 0, -20]
                p["l_fore"] = p["r_fore"] = [-100, 0, 0]
                p["head"][2] = 6 * s
                facing(p, g, 35)
        elif n == 2:  # cheers with raised glasses
            p["r_upper"] = [-130 + 10 * s, 0, 25 if g == "boy" else -25]
            p["r_fore"] = [-30, 0, 0]
            p["bob"] = 0.04 * abs(s)
            facing(p, g, 30)
        elif n == 4:  # a hug
            p["dx"] = 0.13
            facing(p, g, 70)
            p["l_upper"] = [-75, 0, 30]
            p["r_upper"] = [-75, 0, -30]
            p["l_fore"] = p["r_fore"] = [-40, 0, 0]
            p["root"][2] = 4 * s
        elif n == 5:  # a twirl together
            p["root"][1] = 360 * t
            arms_up(p, -90, 60)
            p["bob"] = 0.05 * abs(s)
        else:  # jumps with a wave
            arms_up(p, -170, 30 + 20 * s)
            p["bob"] = 0.22 * abs(math.sin(2 * math.pi * t + (0 if g == "girl" else math.pi / 2)))
        return p
    return pose


def _win_idle(g, t):
    p = arms_up(rest(g), -160, 45)
    p["bob"] = 0.03 * math.sin(2 * math.pi * t)
    return facing(p, g, 12)


def _dress(g, t):
    p = rest(g)
    p["root"][1] = 360 * t
    p["l_upper"][2] = -35
    p["r_upper"][2] = 35
    return p


def _look(g, t):
    p = rest(g)
    s = math.sin(math.pi * t)
    p["head"] = [25 * s, 20 * s, 0]
    p["spine1"][0] = 10 * s
    p["l_upper"] = [-40 * s, 0, -25 * s]
    p["r_upper"] = [-40 * s, 0, 25 * s]
    return p


def states():
    """State name -> (pose function, seconds, loop)."""
    table = {"Idle": (_idle, 2.0, True)}
    for love in range(12):
        table[f"Action_{love + 1}"] = ((lambda L: lambda g, t: walk(L, t, g))(love), 0.72 - 0.02 * love, True)
    table.update({
        "Walk": (lambda g, t: walk(5, t, g), 0.66, True),
        "Fly": (_fly, 1.0, True),
        "Throw": (_throw, 0.6, False),
        "ChangeFat": (_eat, 0.8, True),
        "JumpRope": (_jump_rope, 0.5, True),
        "HateBuff": (_bike, 0.6, True),
        "LoveBuff": (_car, 0.8, True),
        "AngelEvilWalk": (_angel_walk, 1.2, True),
        "AngelEvilWin": (_angel_win, 1.5, True),
        "Win": (_win, 0.8, True),
        "Fail": (_fail, 2.0, True),
        "winIdle": (_win_idle, 1.6, True),
        "Dress": (_dress, 1.2, False),
        "Look": (_look, 1.0, False),
    })
    for n in range(1, 7):
        table[f"Result_{n}"] = (_result(n), 1.0 if n != 5 else 1.6, True)
    return table


def sample(pose_fn, seconds, loop, genders, prefix="", keys=9, alone=False):
    """A clip of `genders` ("girl", "boy") posed by `pose_fn` at `keys` evenly spaced times; `alone`, a
    figure standing at its node rather than at its place beside a partner."""
    clip = Clip(loop=loop, length=seconds)
    times = [seconds * i / (keys - 1) for i in range(keys)]
    for g in genders:
        sk = FIGURES[g]
        side_x = 0.0 if alone else sk.side_x
        poses = [pose_fn(g, t / seconds) for t in times]
        toward = 1 if g == "girl" else -1
        clip.pos(prefix + sk.root, [(t, (side_x + toward * p["dx"], p["y"], 0)) for t, p in zip(times, poses)])
        clip.euler(prefix + sk.root, [(t, p["root"]) for t, p in zip(times, poses)])
        clip.pos(prefix + sk.path("pelvis"), [(t, (0, sk.rest["pelvis"][1] + p["bob"], 0)) for t, p in zip(times, poses)])
        for role in ROTATED:
            clip.euler(prefix + sk.path(role), [(t, p[role]) for t, p in zip(times, poses)])
    return clip


TRIGGERS = {
    "ToIdle": "Idle", "ToWalk": "Action_5", "RestoreWalk": "Walk", "Fly": "Fly", "PlayerThrow": "Throw",
    "NpcThrow": "Throw", "ChangeFat": "ChangeFat", "ToJumpRope": "JumpRope", "ToHateBuff": "HateBuff",
    "ToLoveBuff": "LoveBuff", "ToAngelEvilWalk": "AngelEvilWalk", "ToAngelEvilWin": "AngelEvilWin",
    "ToWin": "Win", "ToFail": "Fail", "Look": "Look", "Dress": "Dress",
}


def couple_controller(clip_folder, default="Idle"):
    """Every state and trigger the couple's code fires. Love walks are "Action_1".."Action_12", reached
    by "To1".."To12"; result poses "Result_1".."Result_6" by "ToResult1".."ToResult6"."""
    ctl = Controller(default=default)
    for name in states():
        ctl.state(name, f"{clip_folder}/{name}")
    for n in range(1, 13):
        ctl.trigger(f"To{n}", f"Action_{n}")
    for n in range(1, 7):
        ctl.trigger(f"ToResult{n}", f"Result_{n}")
    for trigger, state in TRIGGERS.items():
        ctl.trigger(trigger, state)
    ctl.after("Throw", "Walk")
    ctl.after("Look", "Idle")
    ctl.after("Dress", "Idle")
    return ctl


def write(output, folder, genders, prefix="", alone=False):
    for name, (fn, seconds, loop) in states().items():
        output.write(f"{folder}/{name}", sample(fn, seconds, loop, genders, prefix, alone=alone))
