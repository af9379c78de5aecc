"""Node trees in the resource format: a node has a name, tag, layer, active flag, local pose,
components with their fields and children. Prefab instances are nodes too."""

from .layers import LAYER


def ref(path):
    """A reference field: "id" or "id/Child/Path" of a node in the same file."""
    return {"ref": path}


def _round(values):
    return [round(float(v), 4) for v in values]


class Node:
    def __init__(self, name, position=None, rotation=None, scale=None, tag=None, layer=None,
                 active=True, id=None):
        self.name = name
        self.position = position
        self.rotation = rotation
        self.scale = scale
        self.tag = tag
        self.layer = layer
        self.active = active
        self.id = id
        self.components = []
        self.children = []

    # Building ---------------------------------------------------------------------------------
    def add(self, child):
        """Appends a child (a Node or an instance) and returns it."""
        self.children.append(child)
        return child

    def child(self, name, **kwargs):
        """Creates, appends and returns a child node."""
        return self.add(Node(name, **kwargs))

    def component(self, type_name, **fields):
        """Adds a component with its fields; returns the node for chaining."""
        entry = {"type": type_name}
        entry.update(fields)
        self.components.append(entry)
        return self

    def has_component(self, type_name):
        return any(c["type"] == type_name for c in self.components)

    def mesh(self, name, mesh, material, position=(0, 0, 0), scale=None, rotation=None, **kwargs):
        """A child drawing a library mesh ("Sphere", "Capsule", ...) with a material resource path."""
        node = self.child(name, position=position, scale=scale, rotation=rotation, **kwargs)
        node.component("MeshFilter", Mesh=mesh).component("MeshRenderer", Material=material)
        return node

    def skinned(self, name, mesh, material, bone=None, position=(0, 0, 0), scale=None, rotation=None,
                widen=0.0, **kwargs):
        """A child drawing a library mesh that rides on `bone` (a reference, see ref()) and may widen
        by blend shape 0."""
        node = self.child(name, position=position, scale=scale, rotation=rotation, **kwargs)
        fields = {"Mesh": mesh, "Material": material}
        if widen:
            fields["Widen"] = widen
        if bone is not None:
            fields["RootBone"] = bone
        node.component("SkinnedMeshRenderer", **fields)
        return node

    # Looking up -------------------------------------------------------------------------------
    def find(self, path):
        """The descendant at a "/"-separated child path, or None."""
        node = self
        for part in path.split("/"):
            node = next((c for c in node.children if isinstance(c, Node) and c.name == part), None)
            if node is None:
                return None
        return node

    def walk(self):
        yield self
        for c in self.children:
            if isinstance(c, Node):
                yield from c.walk()

    # Writing ----------------------------------------------------------------------------------
    def to_json(self):
        out = {"name": self.name}
        if self.id:
            out["id"] = self.id
        if self.tag and self.tag != "Untagged":
            out["tag"] = self.tag
        if self.layer is not None:
            out["layer"] = LAYER[self.layer] if isinstance(self.layer, str) else self.layer
        if not self.active:
            out["active"] = False
        if self.position is not None and any(self.position):
            out["position"] = _round(self.position)
        if self.rotation is not None and any(self.rotation):
            out["rotation"] = _round(self.rotation)
        if self.scale is not None:
            s = self.scale
            if isinstance(s, (int, float)):
                s = (s, s, s)
            if tuple(s) != (1, 1, 1):
                out["scale"] = _round(s)
        if self.components:
            out["components"] = self.components
        if self.children:
            out["children"] = [c.to_json() for c in self.children]
        return out


class instance:
    """A prefab instance: a copy of the prefab at `prefab` with overrides of the root's name, pose,
    tag, layer and active flag, and of component fields by child path."""

    def __init__(self, prefab, name=None, position=None, rotation=None, scale=None, active=None,
                 id=None, tag=None, layer=None):
        self.prefab = prefab
        self.id = id
        self.overrides = {}
        for key, value in (("name", name), ("position", position), ("rotation", rotation),
                           ("scale", scale), ("active", active), ("tag", tag)):
            if value is not None:
                self.overrides[key] = _round(value) if key in ("position", "rotation") else value
        if layer is not None:
            self.overrides["layer"] = LAYER[layer] if isinstance(layer, str) else layer
        self.component_overrides = []
        self.children = []

    def override(self, path, type_name, **fields):
        entry = {"path": path, "type": type_name}
        entry.update(fields)
        self.component_overrides.append(entry)
        return self

    def add(self, child):
        self.children.append(child)
        return child

    def to_json(self):
        out = {"prefab": self.prefab}
        if self.id:
            out["id"] = self.id
        overrides = dict(self.overrides)
        if self.component_overrides:
            overrides["components"] = self.component_overrides
        if overrides:
            out["overrides"] = overrides
        if self.children:
            out["children"] = [c.to_json() for c in self.children]
        return out
