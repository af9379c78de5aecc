"""Node trees as the resource reader expects them: plain dicts, written as JSON."""
import json
import os

LAYERS = {
    "Default": 0, "Ignore Raycast": 2, "UI": 5, "Character": 8, "Barrier": 9, "NoLogicBarrier": 10,
    "GlassWall": 11, "DropItem": 12, "Bag": 13, "Pickup": 14, "Ground": 15, "GuideTarget": 17,
    "GlassBoxFood": 18,
}


def r3(v):
    """Rounded vectors keep the files small and identical from run to run."""
    return [round(float(x), 4) for x in v]


def set_pose(n, pos=None, rot=None, scale=None):
    if pos is not None:
        n["position"] = r3(pos)
    if rot is not None:
        n["rotation"] = r3(rot)
    if scale is not None:
        n["scale"] = r3(scale) if isinstance(scale, (list, tuple)) else round(float(scale), 4)


def node(name, pos=None, rot=None, scale=None, tag=None, layer=None, active=True, comps=None,
         children=None, id=None):
    n = {"name": name}
    if id:
        n["id"] = id
    if tag:
        n["tag"] = tag
    if layer is not None:
        n["layer"] = LAYERS[layer] if isinstance(layer, str) else layer
    if not active:
        n["active"] = False
    set_pose(n, pos, rot, scale)
    if comps:
        n["components"] = comps
    if children:
        n["children"] = [c for c in children if c]
    return n


def comp(type_name, **fields):
    c = {"type": type_name}
    c.update(fields)
    return c


def prim(name, mesh, material, pos=(0, 0, 0), scale=(1, 1, 1), rot=None, children=None, **kw):
    """A library mesh sized by its node's scale (library meshes have unit sizes)."""
    comps = [comp("MeshFilter", Mesh=mesh), comp("MeshRenderer", Material=material)] + kw.pop("comps", [])
    return node(name, pos=pos, rot=rot, scale=scale, comps=comps, children=children, **kw)


def box_collider(size, center=(0, 0, 0), trigger=False):
    c = comp("BoxCollider", Size=r3(size))
    if any(center):
        c["Center"] = r3(center)
    if trigger:
        c["IsTrigger"] = True
    return c


def sphere_collider(radius, center=(0, 0, 0), trigger=False):
    c = comp("SphereCollider", Radius=round(radius, 4))
    if any(center):
        c["Center"] = r3(center)
    if trigger:
        c["IsTrigger"] = True
    return c


def ref(target):
    return {"ref": target}


def instance(prefab, name=None, pos=None, rot=None, active=None, id=None, overrides=None):
    o = dict(overrides or {})
    if name:
        o["name"] = name
    set_pose(o, pos, rot)
    if active is not None:
        o["active"] = active
    n = {"prefab": prefab}
    if id:
        n["id"] = id
    if o:
        n["overrides"] = o
    return n


class Output:
    """Writes resources under the resource folder, by resource path without extension."""

    def __init__(self, root):
        self.root = root
        self.written = []

    def write(self, path, data, ext=".json"):
        full = os.path.join(self.root, path + ext)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        text = json.dumps(data, separators=(",", ":"), sort_keys=False)
        # Unchanged files keep their time stamps, so a rebuild copies nothing new.
        if os.path.exists(full):
            with open(full, encoding="utf-8") as f:
                if f.read() == text:
                    self.written.append(path)
                    return
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
        self.written.append(path)
