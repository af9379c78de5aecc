"""One figure of a couple: skeleton, the parts every outfit shares (head, face, hair, hands), and the 14
outfit slots whose pieces ride on the bones."""

from contentlib import ref
from contentlib.outfits import BOY, GIRL, slot_name
from palette import CHEEK, EYE, MOUTH, SHADOW
from rig import Skeleton


ROUND = ("Sphere", "Capsule", "Cylinder", "Cone", "Torus", "Heart")
# Parts big on screen keep the smooth library shapes; the rest use the coarse ones, which cost a quarter.
SMOOTH_PARTS = ("Face", "Hair", "Torso", "Hips", "Skirt", "CoatHem")


def coarse(mesh):
    return mesh + "Low" if mesh in ROUND else mesh


class FigureBuilder:
    def __init__(self, mats, model, gender, skin, hair, root_id="root", model_path="Model", widen=False,
                 default_slot=7, bare=False, only_slot=None, simple=False):
        self.mats = mats
        self.model = model
        self.gender = gender
        self.skin = skin
        self.hair = hair
        self.root_id = root_id
        self.model_path = model_path
        self.widen = widen
        self.default_slot = default_slot
        self.bare = bare            # no head, hands or shadow: a clothes stand
        self.only_slot = only_slot  # build just this outfit
        self.simple = simple        # few parts, for crowds seen from afar
        self.skeleton = Skeleton(gender)
        self.widened = []   # references of the pieces that take the body weight
        self.slots = []     # slot nodes in slot order

    def bone_ref(self, role):
        return ref(self.prefix() + self.skeleton.path(role))

    def prefix(self):
        return f"{self.root_id}/{self.model_path}/" if self.model_path else f"{self.root_id}/"

    def build(self):
        root = self.skeleton.build(self.model)
        bones = self.skeleton.nodes
        m = self.mats.get
        girl = self.gender == "girl"
        table = GIRL if girl else BOY
        if self.bare:
            # A shop dummy: a plain head and hands carry the hats and sleeves.
            bones["head"].mesh("Face", "Sphere", m(self.skin), position=(0, 0.28, 0), scale=(0.5, 0.52, 0.5))
            for role in ("l_hand", "r_hand"):
                bones[role].mesh("Hand", "SphereLow", m(self.skin), scale=0.1)
            self.slots.append(self.model.child(slot_name(self.gender, self.only_slot)))
            self.dress(self.slots[0], table[self.only_slot])
            return root
        # Blob shadow on the ground under the figure.
        root.mesh("Shadow", "CylinderLow", m(SHADOW, lit=False), position=(0, 0.01, 0), scale=(0.55, 0.003, 0.45))
        head = bones["head"]
        round_mesh = "SphereLow" if self.simple else "Sphere"
        head.mesh("Face", round_mesh, m(self.skin), position=(0, 0.28, 0), scale=(0.56, 0.54, 0.52))
        for side in (-1, 1):
            head.mesh("Eye", "SphereLow", m(EYE), position=(0.1 * side, 0.3, 0.245), scale=(0.065, 0.09, 0.04))
        hair = m(self.hair)
        head.mesh("Hair", round_mesh, hair, position=(0, 0.36, -0.035), scale=(0.6, 0.5, 0.56))
        if self.simple:
            self.slots.append(self.model.child(slot_name(self.gender, self.default_slot)))
            self.dress(self.slots[0], table[self.default_slot], details=False)
            return root
        for side in (-1, 1):
            head.mesh("Cheek", "SphereLow", m(CHEEK), position=(0.16 * side, 0.22, 0.21), scale=(0.08, 0.05, 0.03))
            bones["l_hand" if side < 0 else "r_hand"].mesh("Hand", "SphereLow", m(self.skin), scale=0.1)
        head.mesh("Mouth", "CapsuleLow", m(MOUTH), position=(0, 0.17, 0.25), rotation=(0, 0, 90),
                  scale=(0.025, 0.045, 0.02))
        bones["neck"].mesh("Neck", "CylinderLow", m(self.skin), position=(0, 0.03, 0), scale=(0.12, 0.05, 0.12))
        if girl:
            head.mesh("Fringe", "SphereLow", hair, position=(0, 0.47, 0.16), scale=(0.46, 0.16, 0.24))
            head.mesh("Ponytail", "CapsuleLow", hair, position=(0, 0.2, -0.3), rotation=(-20, 0, 0),
                      scale=(0.16, 0.16, 0.16))
            for side in (-1, 1):
                head.mesh("Bun", "SphereLow", hair, position=(0.24 * side, 0.5, -0.05), scale=0.17)
        else:
            head.mesh("Tuft", "SphereLow", hair, position=(0.06, 0.52, 0.14), rotation=(30, 0, 20),
                      scale=(0.3, 0.12, 0.2))
        for slot in ([self.only_slot] if self.only_slot else range(1, 15)):
            node = self.model.child(slot_name(self.gender, slot), active=slot == self.default_slot)
            self.slots.append(node)
            self.dress(node, table[slot])
        return root

    # One outfit ----------------------------------------------------------------------------------
    def piece(self, slot, name, mesh, color, role, position=(0, 0, 0), scale=1.0, rotation=None, widen=False,
              lit=True):
        if self.simple or name not in SMOOTH_PARTS:
            mesh = coarse(mesh)
        node = slot.skinned(name, mesh, self.mats.get(color, lit=lit), bone=self.bone_ref(role),
                            position=position, scale=scale, rotation=rotation,
                            widen=0.8 if (widen and self.widen) else 0.0)
        if widen and self.widen:
            path = f"{self.prefix()}{slot.name}/{name}"
            self.widened.append(ref(path))
        return node

    def dress(self, slot, o, details=True):
        p = self.piece
        girl = self.gender == "girl"
        top, bottom, shoes, skin = o["top"], o["bottom"], o["shoes"], self.skin
        width = 0.3 if girl else 0.36
        style = o["style"]
        # Torso and hips.
        if style == "puffer":
            p(slot, "Torso", "Sphere", top, "spine1", (0, 0.0, 0), (width + 0.12, 0.4, 0.34), widen=True)
        elif style == "coat":
            p(slot, "Torso", "Capsule", top, "spine1", (0, -0.12, 0), (width + 0.04, 0.26, 0.27), widen=True)
            p(slot, "CoatHem", "Cone", top, "spine", (0, -0.2, 0), (width + 0.14, 0.32, 0.3), widen=True)
        else:
            p(slot, "Torso", "Capsule", top, "spine1", (0, -0.02, 0), (width, 0.18 if girl else 0.2, 0.24), widen=True)
        if style == "jacket":
            p(slot, "Hem", "Cylinder", top, "spine", (0, 0.0, 0), (width + 0.02, 0.05, 0.25), widen=True)
        if style == "hoodie":
            p(slot, "Pocket", "Box", self.shade(top), "spine", (0, 0.05, 0.115), (0.18, 0.08, 0.03))
        if style == "vest":
            p(slot, "Shirt", "Capsule", "#F4F1DE", "spine1", (0, -0.02, 0), (width - 0.03, 0.17, 0.22), widen=True)
            p(slot, "VestLeft", "Box", top, "spine1", (-0.08, -0.02, 0.1), (0.1, 0.26, 0.06))
            p(slot, "VestRight", "Box", top, "spine1", (0.08, -0.02, 0.1), (0.1, 0.26, 0.06))
            p(slot, "VestBack", "Box", top, "spine1", (0, -0.02, -0.1), (0.28, 0.26, 0.06))
        p(slot, "Hips", "Sphere", bottom, "spine", (0, 0.0, 0), (width - 0.02, 0.2, 0.23), widen=True)
        # Arms.
        sleeve = {"long": (top, top), "short": (top, skin), "none": (skin, skin)}[o["sleeves"]]
        if style == "vest":
            sleeve = ("#F4F1DE", "#F4F1DE")
        puffy = 1.3 if style == "puffer" else 1.0
        for side in ("l", "r"):
            if not details:  # one piece per limb for crowds: the elbow bend does not show from afar
                p(slot, f"Arm_{side}", "Capsule", sleeve[0], f"{side}_upper", (0, -0.2, 0), (0.1, 0.22, 0.1))
                continue
            p(slot, f"UpperArm_{side}", "Capsule", sleeve[0], f"{side}_upper", (0, -0.1, 0),
              (0.11 * puffy, 0.12, 0.11 * puffy), widen=True)
            p(slot, f"Forearm_{side}", "Capsule", sleeve[1], f"{side}_fore", (0, -0.09, 0),
              (0.095 * puffy, 0.11, 0.095 * puffy), widen=True)
        # Legs.
        legs = o["legs"]
        thigh = bottom if legs in ("pants", "shorts") else skin
        calf = bottom if legs == "pants" else skin
        for side in ("l", "r"):
            if not details:
                p(slot, f"Leg_{side}", "Capsule", thigh, f"{side}_thigh", (0, -0.27, 0), (0.12, 0.29, 0.12))
                continue
            p(slot, f"Thigh_{side}", "Capsule", thigh, f"{side}_thigh", (0, -0.13, 0), (0.13, 0.15, 0.13), widen=True)
            p(slot, f"Calf_{side}", "Capsule", calf, f"{side}_calf", (0, -0.12, 0), (0.11, 0.13, 0.11), widen=True)
            if details:
                p(slot, f"Shoe_{side}", "Sphere", shoes, f"{side}_foot", (0, 0.0, 0.04), (0.13, 0.1, 0.21))
        if legs == "skirt":
            p(slot, "Skirt", "Cone", bottom, "pelvis", (0, -0.1, 0), (0.46, 0.28, 0.4), widen=True)
        elif legs == "dress":
            p(slot, "Skirt", "Cone", bottom, "pelvis", (0, -0.13, 0), (0.5, 0.36, 0.44), widen=True)
        elif legs == "gown":
            p(slot, "Skirt", "Cone", bottom, "pelvis", (0, -0.3, 0), (0.56, 0.66, 0.5), widen=True)
        elif legs == "ballgown":
            p(slot, "Skirt", "Cone", bottom, "pelvis", (0, -0.3, 0), (0.8, 0.66, 0.72), widen=True)
            p(slot, "Frill", "Torus", self.shade(bottom, 0.9), "pelvis", (0, -0.6, 0), (0.95, 0.6, 0.85))
        for kind, color in o["extras"] if details else []:
            self.extra(slot, kind, color)

    def extra(self, slot, kind, color):
        p = self.piece
        girl = self.gender == "girl"
        width = 0.3 if girl else 0.36
        if kind == "stripe":
            for side in (-1, 1):
                p(slot, f"Stripe{side}", "Box", color, "spine1", (0.1 * side, -0.02, 0.115), (0.03, 0.3, 0.02))
        elif kind == "shirt":
            p(slot, "Shirt", "Box", color, "spine1", (0, 0.02, 0.118), (0.1, 0.24, 0.02))
        elif kind == "tie":
            p(slot, "Tie", "Box", color, "spine1", (0, -0.0, 0.13), (0.045, 0.2, 0.02))
        elif kind == "bowtie":
            for side in (-1, 1):
                p(slot, f"Bow{side}", "Sphere", color, "spine1", (0.035 * side, 0.12, 0.125), (0.06, 0.045, 0.03))
        elif kind == "hood":
            p(slot, "Hood", "Sphere", color, "spine1", (0, 0.16, -0.12), (0.3, 0.16, 0.2))
        elif kind == "collar":
            p(slot, "Collar", "Box", color, "spine1", (0, 0.08, -0.125), (0.28, 0.14, 0.02))
            p(slot, "CollarFront", "Cone", color, "spine1", (0, 0.08, 0.12), (0.14, 0.1, 0.02), rotation=(0, 0, 180))
        elif kind == "sailor_hat":
            p(slot, "Hat", "Cylinder", color, "head", (0, 0.6, 0), (0.36, 0.05, 0.36))
            p(slot, "HatBand", "Cylinder", "#1D3557", "head", (0, 0.56, 0), (0.37, 0.02, 0.37))
        elif kind == "cowboy_hat":
            p(slot, "HatBrim", "Cylinder", color, "head", (0, 0.55, 0), (0.82, 0.015, 0.72))
            p(slot, "HatCrown", "Capsule", color, "head", (0, 0.64, 0), (0.36, 0.09, 0.32))
        elif kind == "crown":
            p(slot, "Crown", "Cylinder", color, "head", (0, 0.6, 0), (0.3, 0.05, 0.3), lit=False)
            for i, x in enumerate((-0.1, 0, 0.1)):
                p(slot, f"CrownTip{i}", "Cone", color, "head", (x, 0.69, 0.06), (0.07, 0.1, 0.07), lit=False)
        elif kind == "tiara":
            p(slot, "Tiara", "Cone", color, "head", (0, 0.56, 0.17), (0.14, 0.12, 0.04), lit=False)
        elif kind == "belt":
            p(slot, "Belt", "Cylinder", color, "spine", (0, 0.02, 0), (width + 0.02, 0.025, 0.26))
        elif kind == "dots":
            for i, (x, y) in enumerate(((-0.07, 0.05), (0.08, -0.02), (-0.02, -0.09))):
                p(slot, f"Dot{i}", "Sphere", color, "spine1", (x, y, 0.115), (0.06, 0.06, 0.02))
        elif kind == "glasses":
            for side in (-1, 1):
                p(slot, f"Lens{side}", "Sphere", color, "head", (0.1 * side, 0.31, 0.26), (0.13, 0.09, 0.03))
            p(slot, "Bridge", "Box", color, "head", (0, 0.32, 0.27), (0.08, 0.02, 0.02))
        elif kind == "beanie":
            p(slot, "Beanie", "Sphere", color, "head", (0, 0.44, -0.02), (0.62, 0.4, 0.58))
            p(slot, "Pompom", "Sphere", "#FFFFFF" if color != "#FFFFFF" else "#E63946", "head", (0, 0.66, -0.02), 0.14)
        elif kind == "scarf":
            p(slot, "Scarf", "Torus", color, "neck", (0, 0.0, 0), (0.5, 0.8, 0.45))
            p(slot, "ScarfEnd", "Box", color, "spine1", (0.08, 0.0, 0.13), (0.07, 0.2, 0.03))
        elif kind == "cap":
            p(slot, "Cap", "Sphere", color, "head", (0, 0.47, -0.01), (0.6, 0.32, 0.58))
            p(slot, "CapBrim", "Box", color, "head", (0, 0.45, 0.3), (0.32, 0.02, 0.2))
        elif kind == "cape":
            p(slot, "Cape", "Box", color, "spine1", (0, -0.16, -0.15), (0.42, 0.58, 0.025), rotation=(12, 0, 0))
        elif kind == "emblem":
            p(slot, "Emblem", "Heart", color, "spine1", (0, 0.02, 0.125), (0.14, 0.14, 0.04), rotation=(0, 180, 0))
        elif kind == "horns":
            for side in (-1, 1):
                p(slot, f"Horn{side}", "Cone", color, "head", (0.15 * side, 0.6, 0.06), (0.08, 0.17, 0.08),
                  rotation=(0, 0, -22 * side))
        elif kind == "tail":
            p(slot, "Tail", "Capsule", color, "pelvis", (0, -0.02, -0.24), (0.04, 0.14, 0.04), rotation=(-55, 0, 0))
            p(slot, "TailTip", "Cone", color, "pelvis", (0, -0.1, -0.36), (0.1, 0.12, 0.05), rotation=(-145, 0, 0))
        elif kind == "halo":
            p(slot, "Halo", "Torus", color, "head", (0, 0.68, 0), (0.55, 0.4, 0.55), lit=False)
        elif kind == "wings":
            for side in (-1, 1):
                p(slot, f"Wing{side}", "Sphere", color, "spine1", (0.2 * side, 0.06, -0.18), (0.09, 0.48, 0.34),
                  rotation=(0, -35 * side, -25 * side))
        elif kind == "flower":
            p(slot, "Buttonhole", "Sphere", color, "spine1", (-0.1, 0.07, 0.125), 0.06)
        elif kind == "headband":
            p(slot, "Headband", "Torus", color, "head", (0, 0.42, 0.02), (0.62, 0.4, 0.58), rotation=(-20, 0, 0))
        elif kind == "necklace":
            p(slot, "Necklace", "Torus", color, "neck", (0, -0.02, 0.02), (0.36, 0.5, 0.32), rotation=(-15, 0, 0))
        elif kind == "sun_hat":
            p(slot, "HatBrim", "Cylinder", color, "head", (0, 0.53, 0), (0.9, 0.015, 0.9))
            p(slot, "HatCrown", "Sphere", color, "head", (0, 0.56, 0), (0.5, 0.26, 0.5))
            p(slot, "HatRibbon", "Cylinder", "#FF5FA2", "head", (0, 0.56, 0), (0.46, 0.03, 0.46))
        elif kind == "bow":
            for side in (-1, 1):
                p(slot, f"Bow{side}", "Sphere", color, "spine1", (0.04 * side, 0.12, 0.125), (0.07, 0.05, 0.03))
        elif kind == "mask":
            p(slot, "Mask", "Torus", color, "head", (0, 0.3, 0), (0.58, 0.3, 0.55))
        elif kind == "veil":
            p(slot, "Veil", "Sphere", color, "head", (0, 0.3, -0.1), (0.66, 0.6, 0.62))
        elif kind == "bouquet":
            p(slot, "Bouquet", "Sphere", color, "l_hand", (0, -0.04, 0.06), 0.17)
        else:
            raise ValueError(f"unknown outfit extra {kind}")

    @staticmethod
    def shade(color, factor=0.8):
        c = color.lstrip("#")
        rgb = [int(c[i:i + 2], 16) for i in (0, 2, 4)]
        return "#" + "".join(f"{max(0, min(255, int(v * factor))):02X}" for v in rgb)
