"""The ten pets of the pet table ("Pet/<Prefab>"), about 0.3 high before the table's scale, each with
its tell (ears, snout, beak, tail) and an animator that walks ("ToWalk") and idles ("ToIdle")."""

import math

from contentlib import Clip, Controller, Node
from palette import BLACK, EYE, SHADOW, WHITE

# key -> (prefab, animal, main colour, second colour)
PETS = {
    1: ("B01_Dog01", "dog", "#C68B59", "#F5E1C8"),
    2: ("B01_Cat01", "cat", "#FF9F43", "#FFF1E0"),
    3: ("canima01", "rabbit", "#FFFFFF", "#FFB3C7"),
    4: ("panda01", "panda", "#FFFFFF", "#2B2B2B"),
    5: ("pig01", "pig", "#FFB6C9", "#FF8FAB"),
    6: ("OPAL_12_Design_Pet_06", "duck", "#FFE066", "#FF9F1C"),
    7: ("OPAL_12_Design_Pet_07", "bear", "#8D5A3B", "#D9A679"),
    8: ("OPAL_12_Design_Pet_08", "fox", "#FF7F3F", "#FFFFFF"),
    9: ("OPAL_12_Design_Pet_09", "penguin", "#2F2F45", "#FFFFFF"),   # the hell pet, with horns
    10: ("OPAL_12_Design_Pet_10", "chick", "#FFF176", "#FFB74D"),    # the heaven pet, with a halo
}

CONTROLLER = "Anim/Pet/Pet"


def _coarse_parts(node):
    """Every part but the body and head uses the coarse library shapes: pets are small on screen."""
    for n in node.walk():
        for c in n.components:
            if c["type"] == "MeshFilter" and n.name not in ("Trunk", "Belly", "Skull") and c["Mesh"] in (
                    "Sphere", "Capsule", "Cylinder", "Cone", "Torus"):
                c["Mesh"] += "Low"


def pet(mats, key):
    prefab, animal, main, second = PETS[key]
    m = mats.get
    root = Node(prefab, tag="Pet", layer="Pickup")
    root.component("BoxCollider", Center=[0, 0.15, 0], Size=[0.3, 0.3, 0.36], IsTrigger=True)
    root.component("PetController", PetId=key)
    root.component("Animator", Controller=CONTROLLER)
    root.mesh("Shadow", "Cylinder", m(SHADOW, lit=False), position=(0, 0.005, 0), scale=(0.3, 0.002, 0.34))
    # Every part under one "Model" node beside the shadow: a shop preview puts both on the UI layer.
    model = root.child("Model")
    bird = animal in ("duck", "penguin", "chick")
    body = model.child("Body", position=(0, 0.13, 0))
    head = model.child("Head", position=(0, 0.24, 0.1) if not bird else (0, 0.27, 0.03))
    if bird:
        body.mesh("Belly", "Sphere", m(main), scale=(0.22, 0.24, 0.22))
        if animal == "penguin":
            body.mesh("Front", "Sphere", m(second), position=(0, -0.01, 0.05), scale=(0.16, 0.2, 0.14))
        head.mesh("Skull", "Sphere", m(main), scale=0.17)
        head.mesh("Beak", "Cone", m("#FF9F1C"), position=(0, -0.01, 0.1), rotation=(90, 0, 0), scale=(0.06, 0.08, 0.04))
        for side in (-1, 1):
            body.mesh(f"Wing{side}", "Sphere", m(main if animal != "chick" else "#FFE45C"),
                      position=(0.11 * side, 0, -0.01), rotation=(0, 0, 20 * side), scale=(0.05, 0.14, 0.12))
    else:
        body.mesh("Trunk", "Sphere", m(main), scale=(0.2, 0.18, 0.3))
        head.mesh("Skull", "Sphere", m(main), scale=(0.2, 0.19, 0.19))
        if animal == "panda":
            for side in (-1, 1):
                head.mesh(f"Patch{side}", "Sphere", m(second), position=(0.045 * side, 0.01, 0.08), scale=(0.05, 0.06, 0.03))
            body.mesh("Band", "Sphere", m(second), position=(0, 0.01, 0.04), scale=(0.21, 0.12, 0.14))
        else:
            head.mesh("Muzzle", "Sphere", m(second), position=(0, -0.035, 0.08), scale=(0.11, 0.08, 0.07))
    # Eyes and the nose, on every animal.
    for side in (-1, 1):
        head.mesh(f"Eye{side}", "Sphere", m(EYE if animal != "panda" else BLACK), position=(0.045 * side, 0.02, 0.085 if not bird else 0.075),
                  scale=(0.03, 0.035, 0.02))
    if not bird:
        head.mesh("Nose", "Sphere", m(BLACK if animal != "pig" else second), position=(0, -0.02, 0.12),
                  scale=(0.035, 0.025, 0.02) if animal != "pig" else (0.07, 0.05, 0.03))
    # The tell of each animal.
    ears = {
        "dog": ("Sphere", (0.09, 0.03, -0.01), (0.05, 0.11, 0.04), (0, 0, 25), main if key != 1 else "#8B5A2B"),
        "cat": ("Cone", (0.06, 0.1, 0), (0.06, 0.08, 0.04), (0, 0, -12), main),
        "rabbit": ("Capsule", (0.04, 0.16, -0.01), (0.04, 0.09, 0.025), (0, 0, -8), main),
        "panda": ("Sphere", (0.075, 0.08, 0), (0.06, 0.06, 0.03), (0, 0, 0), second),
        "pig": ("Cone", (0.07, 0.08, 0.02), (0.06, 0.06, 0.03), (20, 0, -25), second),
        "bear": ("Sphere", (0.08, 0.08, 0), (0.06, 0.06, 0.035), (0, 0, 0), main),
        "fox": ("Cone", (0.065, 0.11, 0), (0.07, 0.1, 0.04), (0, 0, -15), main),
    }
    if animal in ears:
        mesh, (x, y, z), scale, rot, color = ears[animal]
        for side in (-1, 1):
            head.mesh(f"Ear{side}", mesh, m(color), position=(x * side, y, z), scale=scale,
                      rotation=(rot[0], rot[1], rot[2] * side))
            if animal == "rabbit":
                head.mesh(f"EarIn{side}", "Capsule", m(second), position=(x * side, y, z + 0.012),
                          scale=(0.02, 0.07, 0.015), rotation=(0, 0, rot[2] * side))
    if animal == "fox":
        head.mesh("Muzzle2", "Cone", m(main), position=(0, -0.03, 0.11), rotation=(90, 0, 0), scale=(0.09, 0.1, 0.07))
    if animal == "penguin":
        for side in (-1, 1):
            head.mesh(f"Horn{side}", "Cone", m("#D7263D"), position=(0.06 * side, 0.09, 0), rotation=(0, 0, -20 * side),
                      scale=(0.04, 0.07, 0.04))
    if animal == "chick":
        head.mesh("Halo", "Torus", m("#FFD34D", lit=False), position=(0, 0.14, 0), scale=(0.18, 0.15, 0.18))
    if animal == "pig":
        head.mesh("Snout", "Cylinder", m(second), position=(0, -0.02, 0.11), rotation=(90, 0, 0), scale=(0.08, 0.02, 0.06))
    # Legs (birds have two) and the tail.
    legs = [("LegFL", -1, 0.09), ("LegFR", 1, 0.09), ("LegBL", -1, -0.09), ("LegBR", 1, -0.09)]
    if bird:
        legs = [("LegBL", -1, 0.02), ("LegBR", 1, 0.02)]
    for name, side, z in legs:
        leg = model.child(name, position=(0.07 * side, 0.08, z))
        color = "#FF9F1C" if bird else (second if animal == "panda" else main)
        leg.mesh("Paw", "Capsule", m(color), position=(0, -0.04, 0), scale=(0.055, 0.05, 0.055) if not bird else (0.04, 0.05, 0.07))
    tails = {
        "dog": ("Capsule", (0, 0.05, -0.16), (0.035, 0.07, 0.035), (-50, 0, 0), main),
        "cat": ("Capsule", (0, 0.1, -0.17), (0.03, 0.1, 0.03), (-20, 0, 0), main),
        "rabbit": ("Sphere", (0, 0.02, -0.15), 0.07, (0, 0, 0), WHITE),
        "pig": ("Torus", (0, 0.03, -0.16), (0.05, 0.1, 0.05), (90, 0, 0), second),
        "fox": ("Capsule", (0, 0.04, -0.2), (0.07, 0.12, 0.07), (-60, 0, 0), main),
        "bear": ("Sphere", (0, 0.02, -0.15), 0.05, (0, 0, 0), main),
        "panda": ("Sphere", (0, 0.02, -0.15), 0.05, (0, 0, 0), WHITE),
        "duck": ("Cone", (0, 0.04, -0.12), (0.08, 0.08, 0.05), (-110, 0, 0), main),
        "penguin": ("Cone", (0, -0.06, -0.1), (0.07, 0.06, 0.04), (-110, 0, 0), main),
        "chick": ("Cone", (0, 0.02, -0.11), (0.05, 0.06, 0.04), (-110, 0, 0), main),
    }
    mesh, pos, scale, rot, color = tails[animal]
    tail = model.child("Tail", position=pos)
    tail.mesh("Tip", mesh, m(color), scale=scale, rotation=rot)
    if animal == "fox":
        tail.mesh("White", "Sphere", m(WHITE), position=(0, 0.05, -0.1), scale=0.06)
    _coarse_parts(root)
    return root


def controller(output):
    def clip(walking, length):
        c = Clip(loop=True, length=length)
        times = [length * i / 8 for i in range(9)]
        for name, phase in (("LegFL", 0), ("LegBR", 0), ("LegFR", 0.5), ("LegBL", 0.5)):
            amp = 35 if walking else 0
            c.euler("Model/" + name, [(t, (amp * math.sin(2 * math.pi * (t / length + phase)), 0, 0)) for t in times])
        bob = 0.02 if walking else 0.006
        c.pos("Model/Body", [(t, (0, 0.13 + bob * abs(math.sin(2 * math.pi * t / length)), 0)) for t in times])
        c.euler("Model/Head", [(t, ((4 if walking else 6) * math.sin(2 * math.pi * t / length), 0, 0)) for t in times])
        wag = 30 if walking else 18
        c.euler("Model/Tail", [(t, (0, wag * math.sin(4 * math.pi * t / length), 0)) for t in times])
        return c

    output.write("Anim/Pet/Walk", clip(True, 0.5))
    output.write("Anim/Pet/Idle", clip(False, 1.6))
    ctl = Controller(default="Idle").state("Idle", "Anim/Pet/Idle").state("Walk", "Anim/Pet/Walk")
    ctl.trigger("ToWalk", "Walk").trigger("ToIdle", "Idle")
    output.write(CONTROLLER, ctl)
