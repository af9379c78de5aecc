"""Keyframed clips and animator controllers in the engine's formats (platform/anim).

A clip animates child paths of the node that plays it ("" is that node): Position, Euler (degrees),
Rotation (quaternion x, y, z, w), Scale and Active. Keys are (time, value) pairs."""


def _vec(value):
    if isinstance(value, (int, float, bool)):
        return [value]
    return [round(float(v), 4) for v in value]


class Clip:
    def __init__(self, loop=False, length=None, name=None):
        self.loop = loop
        self.length = length
        self.name = name
        self.curves = []

    def curve(self, path, prop, keys):
        self.curves.append({"Path": path, "Property": prop,
                            "Keys": [[round(float(t), 4)] + _vec(v) for t, v in keys]})
        return self

    def pos(self, path, keys):
        return self.curve(path, "Position", keys)

    def euler(self, path, keys):
        return self.curve(path, "Euler", keys)

    def scale(self, path, keys):
        return self.curve(path, "Scale", keys)

    def active(self, path, keys):
        return self.curve(path, "Active", [(t, bool(v)) for t, v in keys])

    def to_json(self):
        out = {}
        if self.name:
            out["Name"] = self.name
        out["Loop"] = self.loop
        if self.length is not None:
            out["Length"] = self.length
        out["Curves"] = self.curves
        return out


class Controller:
    """One-layer state machine: states with clips (a Clip written in place or a clip resource path),
    any-state transitions fired by triggers, and exit-time transitions."""

    def __init__(self, default=None, layer="Base Layer"):
        self.layer = layer
        self.default = default
        self.states = []
        self.transitions = []

    def state(self, name, clip=None, speed=1.0, loop=None):
        entry = {"Name": name}
        if clip is not None:
            entry["Clip"] = clip.to_json() if isinstance(clip, Clip) else clip
        if speed != 1.0:
            entry["Speed"] = speed
        if loop is not None:
            entry["Loop"] = loop
        self.states.append(entry)
        return self

    def state_names(self):
        return [s["Name"] for s in self.states]

    def trigger(self, trigger, to, duration=0.15, from_state=None):
        """`trigger` leads to state `to` from any state (or only from `from_state`)."""
        entry = {"To": to, "Trigger": trigger, "Duration": duration}
        if from_state is None:
            entry["AnyState"] = True
        else:
            entry["From"] = from_state
        self.transitions.append(entry)
        return self

    def after(self, from_state, to, exit_time=1.0, duration=0.15):
        """`from_state` goes on to `to` once it has played to `exit_time` (normalised)."""
        self.transitions.append({"From": from_state, "To": to, "ExitTime": exit_time, "Duration": duration})
        return self

    def triggers(self):
        return sorted({t["Trigger"] for t in self.transitions if "Trigger" in t})

    def to_json(self):
        layer = {"Name": self.layer, "States": self.states, "Transitions": self.transitions}
        if self.default:
            layer["Default"] = self.default
        return {"Layers": [layer]}
