"""Small models built of library primitives: food, buff tokens, marks, shadows."""
from nodes import node, prim, comp, instance
from palette import material as m


def shadow(diameter, y=0.02):
    return prim("Shadow", "Cylinder", m("shadow"), pos=(0, y, 0), scale=(diameter, 0.005, diameter))


def heart(name, colour, size=1.0, pos=(0, 0, 0), rot=None):
    """Two lobes and a point, facing -z."""
    s = size
    return node(name, pos=pos, rot=rot, children=[
        prim("LobeL", "Sphere", m(colour), pos=(-0.17 * s, 0.08 * s, 0), scale=[0.42 * s] * 3),
        prim("LobeR", "Sphere", m(colour), pos=(0.17 * s, 0.08 * s, 0), scale=[0.42 * s] * 3),
        prim("Point", "Box", m(colour), pos=(0, -0.1 * s, 0), rot=(0, 0, 45), scale=(0.3 * s, 0.3 * s, 0.3 * s)),
    ])


def broken_heart(name, colour, size=1.0, pos=(0, 0, 0)):
    """A heart split down the middle, the halves tilted apart."""
    s = size
    return node(name, pos=pos, children=[
        node("HalfL", pos=(-0.06 * s, 0, 0), rot=(0, 0, 14), children=[
            prim("Lobe", "Sphere", m(colour), pos=(-0.17 * s, 0.08 * s, 0), scale=[0.42 * s] * 3),
            prim("Point", "Box", m(colour), pos=(-0.08 * s, -0.1 * s, 0), rot=(0, 0, 45),
                 scale=(0.21 * s, 0.3 * s, 0.3 * s)),
        ]),
        node("HalfR", pos=(0.06 * s, 0, 0), rot=(0, 0, -14), children=[
            prim("Lobe", "Sphere", m(colour), pos=(0.17 * s, 0.08 * s, 0), scale=[0.42 * s] * 3),
            prim("Point", "Box", m(colour), pos=(0.08 * s, -0.1 * s, 0), rot=(0, 0, 45),
                 scale=(0.21 * s, 0.3 * s, 0.3 * s)),
        ]),
    ])


MARK_PREFABS = {True: "Gears/Marks/Good", False: "Gears/Marks/Bad"}


def mark_model(good):
    """The floating ring over a gear: a heart in a green ring, or a broken heart in a red one. It bobs."""
    ring_colour, glow = ("good", "good_glow") if good else ("bad", "bad_glow")
    symbol = heart("Symbol", "mark_white", 0.55) if good else broken_heart("Symbol", "mark_white", 0.55)
    return node("Mark", comps=[comp("MarkPassHider")], children=[
        node("Bob", comps=[comp("Animation", Clip="Anim/Level/MarkBob", PlayAutomatically=True)],
             children=[node("Ring", children=[
                 prim("Disc", "Cylinder", m(ring_colour), rot=(90, 0, 0), scale=(0.9, 0.03, 0.9)),
                 prim("Rim", "Torus", m(glow), rot=(90, 0, 0), scale=(1.15, 1.15, 1.15)),
                 node("SymbolHolder", pos=(0, 0, -0.06), children=[symbol]),
             ])])])


def mark(name, good, height, active):
    return instance(MARK_PREFABS[good], name=name, pos=(0, height, 0), active=active)


def marks(height, beneficial, favour_player=True):
    """"Green" and "Red" as the gear code names them. The colour each shows is from the player's view:
    on the rival's side a setting that is good for the rival is drawn red."""
    green_looks_good = favour_player
    return [mark("Green", green_looks_good, height, beneficial),
            mark("Red", not green_looks_good, height, not beneficial)]


# Food. Good food is round, warm and bright; bad food is dull, with a skull decal: no shape is shared.
def apple():
    return [prim("Fruit", "Sphere", m("apple"), pos=(0, 0.35, 0), scale=(0.62, 0.58, 0.62)),
            prim("Stem", "Cylinder", m("trunk"), pos=(0, 0.7, 0), scale=(0.05, 0.08, 0.05)),
            prim("Leaf", "Sphere", m("leaf_green"), pos=(0.1, 0.72, 0), rot=(0, 0, -30), scale=(0.2, 0.06, 0.12))]


def cake():
    return [prim("Base", "Cylinder", m("cake"), pos=(0, 0.2, 0), scale=(0.72, 0.2, 0.72)),
            prim("Cream", "Cylinder", m("cream"), pos=(0, 0.42, 0), scale=(0.76, 0.04, 0.76)),
            prim("Top", "Cylinder", m("cake"), pos=(0, 0.56, 0), scale=(0.5, 0.12, 0.5)),
            prim("Cherry", "Sphere", m("cherry"), pos=(0, 0.76, 0), scale=(0.18, 0.18, 0.18))]


def love_heart():
    return [heart("Heart", "heart", 0.95, pos=(0, 0.45, 0))]


def gift():
    return [prim("Box", "Box", m("gift"), pos=(0, 0.3, 0), scale=(0.6, 0.6, 0.6)),
            prim("RibbonX", "Box", m("ribbon"), pos=(0, 0.3, 0), scale=(0.62, 0.62, 0.14)),
            prim("RibbonZ", "Box", m("ribbon"), pos=(0, 0.3, 0), scale=(0.14, 0.62, 0.62)),
            prim("BowL", "Sphere", m("ribbon"), pos=(-0.1, 0.66, 0), scale=(0.2, 0.12, 0.12)),
            prim("BowR", "Sphere", m("ribbon"), pos=(0.1, 0.66, 0), scale=(0.2, 0.12, 0.12))]


def skull(y, z=-0.01):
    return node("Skull", pos=(0, y, z), children=[
        prim("Head", "Sphere", m("skull"), scale=(0.22, 0.2, 0.06)),
        prim("EyeL", "Sphere", m("dark"), pos=(-0.05, 0.01, -0.03), scale=(0.06, 0.06, 0.02)),
        prim("EyeR", "Sphere", m("dark"), pos=(0.05, 0.01, -0.03), scale=(0.06, 0.06, 0.02)),
    ])


def bomb():
    return [prim("Ball", "Sphere", m("bomb"), pos=(0, 0.36, 0), scale=(0.66, 0.66, 0.66)),
            prim("Cap", "Cylinder", m("metal_dark"), pos=(0, 0.72, 0), scale=(0.2, 0.05, 0.2)),
            prim("Fuse", "Cylinder", m("fuse"), pos=(0.05, 0.82, 0), rot=(0, 0, -25), scale=(0.05, 0.09, 0.05)),
            prim("Spark", "Sphere", m("spark"), pos=(0.1, 0.93, 0), scale=(0.12, 0.12, 0.12)),
            skull(0.38, -0.33)]


def rotten_fish():
    return [prim("Body", "Capsule", m("rotten"), pos=(0, 0.3, 0), rot=(0, 0, 90), scale=(0.34, 0.3, 0.26)),
            prim("Tail", "Cone", m("rotten_dark"), pos=(0.42, 0.3, 0), rot=(0, 0, 90), scale=(0.32, 0.22, 0.1)),
            prim("Bone", "Box", m("skull"), pos=(0.05, 0.3, -0.13), scale=(0.36, 0.04, 0.01)),
            skull(0.3, -0.14)]


def onion():
    return [prim("Bulb", "Sphere", m("onion"), pos=(0, 0.3, 0), scale=(0.6, 0.55, 0.6)),
            prim("Sprout", "Cone", m("rotten"), pos=(0, 0.68, 0), scale=(0.16, 0.3, 0.16)),
            skull(0.3, -0.31)]


def trash():
    return [prim("Can", "Cylinder", m("trash"), pos=(0, 0.32, 0), scale=(0.5, 0.32, 0.5)),
            prim("Lid", "Cylinder", m("metal_dark"), pos=(0, 0.66, 0), rot=(0, 0, 12), scale=(0.56, 0.03, 0.56)),
            prim("Fly", "Sphere", m("dark"), pos=(0.2, 0.85, 0), scale=(0.07, 0.07, 0.07)),
            skull(0.32, -0.26)]


def love_potion():
    return [prim("Glass", "Sphere", m("potion_glass"), pos=(0, 0.38, 0), scale=(0.58, 0.58, 0.58)),
            prim("Liquid", "Sphere", m("potion"), pos=(0, 0.34, 0), scale=(0.48, 0.44, 0.48)),
            prim("Neck", "Cylinder", m("potion_glass"), pos=(0, 0.72, 0), scale=(0.18, 0.1, 0.18)),
            prim("Cork", "Cylinder", m("wood"), pos=(0, 0.84, 0), scale=(0.16, 0.05, 0.16)),
            heart("Heart", "heart", 0.32, pos=(0, 0.36, -0.3))]


def storm_cloud():
    return [prim("PuffA", "Sphere", m("cloud_bad"), pos=(-0.22, 0.95, 0), scale=(0.5, 0.42, 0.42)),
            prim("PuffB", "Sphere", m("cloud_bad"), pos=(0.2, 1.0, 0), scale=(0.56, 0.5, 0.46)),
            prim("PuffC", "Sphere", m("cloud_bad"), pos=(0, 1.12, 0), scale=(0.46, 0.42, 0.4)),
            prim("Bolt", "Box", m("bolt"), pos=(0.02, 0.55, -0.05), rot=(0, 0, 25), scale=(0.08, 0.45, 0.05)),
            prim("Bolt2", "Box", m("bolt"), pos=(-0.05, 0.3, -0.05), rot=(0, 0, -25), scale=(0.07, 0.25, 0.05))]


def shoot_star():
    return [prim("Core", "Sphere", m("shoot_star"), pos=(0, 0.5, 0), scale=(0.42, 0.42, 0.42)),
            prim("RayA", "Box", m("shoot_star"), pos=(0, 0.5, 0), rot=(0, 0, 45), scale=(0.22, 0.8, 0.08)),
            prim("RayB", "Box", m("shoot_star"), pos=(0, 0.5, 0), rot=(0, 0, -45), scale=(0.22, 0.8, 0.08)),
            prim("RayC", "Box", m("shoot_star"), pos=(0, 0.5, 0), scale=(0.22, 0.8, 0.08))]


def coin():
    # Two pieces only: a level holds dozens of coins and every piece is a draw.
    return [prim("Face", "Cylinder", m("coin"), pos=(0, 0, 0), rot=(90, 0, 0), scale=(0.5, 0.04, 0.5)),
            prim("Rim", "Torus", m("coin_rim"), rot=(90, 0, 0), scale=(0.62, 0.62, 0.62))]
