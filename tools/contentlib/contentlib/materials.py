"""Materials by colour: each distinct (colour, shading) pair becomes one ".mat" resource, shared by
every node that uses it, under Materials/<folder>/."""


def hex_color(text):
    """"#RRGGBB" or "#RRGGBBAA" as [r, g, b(, a)] in 0..1."""
    text = text.lstrip("#")
    values = [int(text[i:i + 2], 16) / 255.0 for i in range(0, len(text), 2)]
    return [round(v, 4) for v in values]


class Materials:
    def __init__(self, folder):
        self.folder = folder
        self._made = {}

    def get(self, color, lit=True, transparent=None, floats=None, name=None):
        """The resource path of a material of `color` ("#RRGGBB[AA]"). Colours with alpha below 1 are
        blended unless `transparent` says otherwise; `floats` are shader properties ("_CutY")."""
        rgba = hex_color(color)
        if transparent is None:
            transparent = len(rgba) == 4 and rgba[3] < 1
        key = name or (color.lstrip("#").upper() + ("" if lit else "_U") + ("_T" if transparent else "")
                       + "".join(f"_{k.strip('_')}" for k in sorted(floats or {})))
        path = f"Materials/{self.folder}/{key}"
        data = {"color": rgba, "lit": lit, "transparent": transparent}
        if floats:
            data["floats"] = dict(floats)
        previous = self._made.get(path)
        if previous is not None and previous != data:
            raise ValueError(f"material {path} defined twice with different values")
        self._made[path] = data
        return path

    def write(self, output):
        for path, data in sorted(self._made.items()):
            output.write(path, data, ext=".mat")
