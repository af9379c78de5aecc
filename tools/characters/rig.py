"""The couple's skeletons: the girl on "Bip001", the boy on "Bip002", with the bone names the game
looks up. Bones are plain nodes; every visible piece rides on one (SkinnedMeshRenderer.RootBone), so
cloth slots can live elsewhere in the tree and still follow the walk."""

from contentlib import Node

FIGURE_HEIGHT = 1.7
# Side by side, the girl on the left (seen from behind), so her right hand meets his left hand.
HALF_GAP = 0.35


class Skeleton:
    """Bone names of one figure, keyed by role."""

    def __init__(self, gender):
        self.gender = gender
        if gender == "girl":
            self.root = "Bip001"
            n = {
                "pelvis": "Bip001 Pelvis", "spine": "Bip001 Spine", "spine1": "Bip001 Spine1",
                "neck": "Bip001 Neck", "head": "Bip001 Head",
                "l_clav": "Bip001 L Clavicle", "l_upper": "Bip001 L UpperArm", "l_fore": "Bip001 L Forearm",
                "l_hand": "Bip001 L Hand", "l_point": "point_hand_l",
                "r_clav": "Bip001 R Clavicle", "r_upper": "Bip001 R UpperArm", "r_fore": "Bip001 R Forearm",
                "r_hand": "Bip001 R Hand", "r_point": "Point_R Hand",
                "l_thigh": "Bip001 L Thigh", "l_calf": "Bip001 L Calf", "l_foot": "Bip001 L Foot",
                "r_thigh": "Bip001 R Thigh", "r_calf": "Bip001 R Calf", "r_foot": "Bip001 R Foot",
            }
            # The girl's clavicles hang from her neck.
            self.clavicle_parent = "neck"
        else:
            self.root = "Bip002"
            n = {
                "pelvis": "Bip001 Pelvis001", "spine": "Bip001 Spine002", "spine1": "Bip001 Spine003",
                "neck": "Bip001 Neck001", "head": "Bip001 Head001",
                "l_clav": "Bip001 L Clavicle001", "l_upper": "Bip001 L UpperArm001",
                "l_fore": "Bip001 L Forearm001", "l_hand": "Bip001 L Hand001", "l_point": "Point_L Hand001",
                "r_clav": "Bip001 R Clavicle001", "r_upper": "Bip001 R UpperArm001",
                "r_fore": "Bip001 R Forearm001", "r_hand": "Bip001 R Hand001", "r_point": "Point_R Hand001",
                "l_thigh": "Bip001 L Thigh001", "l_calf": "Bip001 L Calf001", "l_foot": "Bip001 L Foot001",
                "r_thigh": "Bip001 R Thigh001", "r_calf": "Bip001 R Calf001", "r_foot": "Bip001 R Foot001",
            }
            # The boy's clavicles hang from his upper spine.
            self.clavicle_parent = "spine1"
        self.names = n
        self.side_x = -HALF_GAP if gender == "girl" else HALF_GAP
        self.scale = 1.0 if gender == "girl" else 1.06
        # Rest offsets of each bone from its parent.
        self.rest = {
            "pelvis": (0, 0.62, 0), "spine": (0, 0.06, 0), "spine1": (0, 0.17, 0), "neck": (0, 0.17, 0),
            "head": (0, 0.06, 0),
            "l_thigh": (-0.1, -0.03, 0), "l_calf": (0, -0.28, 0), "l_foot": (0, -0.26, 0),
            "r_thigh": (0.1, -0.03, 0), "r_calf": (0, -0.28, 0), "r_foot": (0, -0.26, 0),
            "l_upper": (-0.05, 0, 0), "l_fore": (0, -0.21, 0), "l_hand": (0, -0.19, 0),
            "l_point": (0, -0.05, 0.02),
            "r_upper": (0.05, 0, 0), "r_fore": (0, -0.21, 0), "r_hand": (0, -0.19, 0),
            "r_point": (0, -0.05, 0.02),
        }
        if self.clavicle_parent == "neck":
            self.rest["l_clav"] = (-0.13, -0.04, 0)
            self.rest["r_clav"] = (0.13, -0.04, 0)
        else:
            self.rest["l_clav"] = (-0.13, 0.13, 0)
            self.rest["r_clav"] = (0.13, 0.13, 0)
        self.parent = {
            "pelvis": None, "spine": "pelvis", "spine1": "spine", "neck": "spine1", "head": "neck",
            "l_clav": self.clavicle_parent, "l_upper": "l_clav", "l_fore": "l_upper", "l_hand": "l_fore",
            "l_point": "l_hand",
            "r_clav": self.clavicle_parent, "r_upper": "r_clav", "r_fore": "r_upper", "r_hand": "r_fore",
            "r_point": "r_hand",
            "l_thigh": "pelvis", "l_calf": "l_thigh", "l_foot": "l_calf",
            "r_thigh": "pelvis", "r_calf": "r_thigh", "r_foot": "r_calf",
        }

    def path(self, role):
        """Path of a bone from the figure's animator node ("Model"), e.g. "Bip001/Bip001 Pelvis/..."."""
        parts = []
        r = role
        while r is not None:
            parts.append(self.names[r])
            r = self.parent[r]
        return "/".join([self.root] + list(reversed(parts)))

    def build(self, model):
        """Adds the skeleton under `model`; returns the root node."""
        root = model.child(self.root, position=(self.side_x, 0, 0), scale=self.scale)
        nodes = {}
        order = ["pelvis", "spine", "spine1", "neck", "head", "l_clav", "l_upper", "l_fore", "l_hand",
                 "l_point", "r_clav", "r_upper", "r_fore", "r_hand", "r_point", "l_thigh", "l_calf",
                 "l_foot", "r_thigh", "r_calf", "r_foot"]
        for role in order:
            parent = self.parent[role]
            holder = root if parent is None else nodes[parent]
            nodes[role] = holder.child(self.names[role], position=self.rest[role])
        self.nodes = nodes
        return root
