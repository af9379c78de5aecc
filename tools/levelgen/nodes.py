"""Short builders over contentlib's node trees, in the form the level generator writes them."""
from contentlib import LAYER, Node, ref, instance as _instance  # noqa: F401  (re-exported)


def r3(v):
    """Rounded vectors keep the files small and identical from run to run."""
    return [round(float(x), 4) for x in v]


def node(name, pos=None, rot=None, scale=None, tag=None, layer=None, active=True, comps=None,
         children=None, id=None):
    n = Node(name, position=pos, rotation=rot, scale=scale, tag=tag, layer=layer, active=active, id=id)
    n.components.extend(comps or [])
    n.children.extend(c for c in children or [] if c)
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


def instance(prefab, name=None, pos=None, rot=None, active=None, id=None):
    return _instance(prefab, name=name, position=pos, rotation=rot, active=active, id=id)
