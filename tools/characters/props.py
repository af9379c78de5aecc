"""Things the couples hold, ride and throw: result props, rope, popcorn, car, bike, hand bag, the four
bag templates and the finish heart."""

from contentlib import Clip, Controller, Node
from contentlib.effects import particles
from palette import BAD, BLACK, COIN, COIN_RIM, GOLD, GOOD, HELL_RED, PINK, WHITE


def heart(mats, name, color, size, position=(0, 0, 0), floats=None, lit=True):
    """A heart facing the camera behind the couple (+z is away from it)."""
    node = Node(name, position=position, rotation=(0, 180, 0), scale=(size, size, size))
    node.component("MeshFilter", Mesh="Heart")
    node.component("MeshRenderer", Material=mats.get(color, lit=lit, floats=floats))
    return node


def cloud(mats):
    node = Node("HateCloud", position=(0, 0.35, 0))
    grey = mats.get("#7D7290")
    for i, (x, y, s) in enumerate(((-0.22, 0, 0.34), (0.05, 0.08, 0.42), (0.28, -0.02, 0.3))):
        node.mesh(f"Puff{i}", "Sphere", grey, position=(x, y, 0), scale=s)
    node.add(heart(mats, "Broken", "#5B4E6E", 0.22, position=(0, -0.28, -0.1)))
    return node


def hand_props(mats, girl, boy):
    """The result props in the figures' hands, hidden until the finish shows them."""
    m = mats.get
    hand = boy.skeleton.nodes["r_point"]
    flower = hand.child("Flower", active=False, rotation=(-70, 0, 0))
    flower.mesh("Stem", "Cylinder", m(GOOD), position=(0, 0.12, 0), scale=(0.025, 0.13, 0.025))
    for i, (x, z) in enumerate(((0, 0), (0.06, 0.04), (-0.06, 0.04), (0.04, -0.05), (-0.04, -0.05))):
        flower.mesh(f"Petal{i}", "Sphere", m(PINK if i else "#FFE066"), position=(x, 0.28, z),
                    scale=0.1 if i else 0.07)
    hand.add(glass(mats))
    ring = hand.child("Ring", active=False, rotation=(-70, 0, 0))
    ring.mesh("Box", "RoundedBox", m(HELL_RED), position=(0, 0.04, 0), scale=(0.12, 0.08, 0.12))
    ring.mesh("Band", "Torus", m(GOLD, lit=False), position=(0, 0.12, 0), rotation=(90, 0, 0), scale=(0.14, 0.14, 0.14))
    ring.mesh("Gem", "Sphere", m("#B9F2FF", lit=False), position=(0, 0.19, 0), scale=0.05)
    girl.skeleton.nodes["r_point"].add(glass(mats))


def glass(mats):
    node = Node("Glass", active=False, rotation=(-60, 0, 0))
    node.mesh("Cup", "Cone", mats.get("#FFFFFFAA"), position=(0, 0.16, 0), rotation=(180, 0, 0), scale=(0.12, 0.12, 0.12))
    node.mesh("Drink", "Cone", mats.get("#FF8FB8"), position=(0, 0.15, 0), rotation=(180, 0, 0), scale=(0.09, 0.08, 0.09))
    node.mesh("Stem", "Cylinder", mats.get("#FFFFFF"), position=(0, 0.05, 0), scale=(0.02, 0.05, 0.02))
    return node


def popcorn(mats):
    node = Node("Popcorn", active=False, position=(0, -0.04, 0.04))
    node.mesh("Bucket", "Cylinder", mats.get(BAD), position=(0, 0.05, 0), scale=(0.16, 0.1, 0.16))
    node.mesh("Stripe", "Cylinder", mats.get(WHITE), position=(0, 0.05, 0), scale=(0.165, 0.04, 0.165))
    for i, (x, z) in enumerate(((0, 0), (0.05, 0.03), (-0.04, 0.04), (0.02, -0.05), (-0.05, -0.02))):
        node.mesh(f"Corn{i}", "Sphere", mats.get("#FFF3C4"), position=(x, 0.16, z), scale=0.07)
    return node


def hand_bag_prop(mats, tag):
    """The bag carried on special levels (found by its tag), the same look as the thrown one."""
    node = Node("HandBag", tag=tag, active=False, position=(0, -0.12, 0.02))
    _hand_bag_model(node, mats)
    return node


def _hand_bag_model(node, mats):
    node.mesh("Bag", "RoundedBox", mats.get(PINK), position=(0, 0, 0), scale=(0.3, 0.24, 0.14))
    node.mesh("Handle", "Torus", mats.get(GOLD), position=(0, 0.13, 0), rotation=(90, 0, 0), scale=(0.22, 0.3, 0.22))
    node.mesh("Clasp", "Heart", mats.get(WHITE, lit=False), position=(0, 0.02, -0.075), rotation=(0, 0, 0), scale=0.09)


def rope(mats):
    """A skipping rope whose animator turns it ("ToJump") and folds it away ("Restore")."""
    node = Node("Rope")
    spin = node.child("Spin", position=(0, 0.95, 0))
    m = mats.get("#FF9F1C")
    for i in range(7):
        import math
        a = math.pi * i / 6
        spin.mesh(f"Seg{i}", "Sphere", m, position=(0.75 * math.cos(a) - 0 * 0, -0.95 * math.sin(a), 0),
                  scale=0.07)
    for side in (-1, 1):
        spin.mesh(f"Grip{side}", "Capsule", mats.get(WHITE), position=(0.75 * side, 0, 0), scale=(0.05, 0.08, 0.05))
    node.component("Animator", Controller="Anim/Props/Rope")
    return node


def rope_controller(output):
    turn = Clip(loop=True, length=0.5).euler("Spin", [(0, (0, 0, 0)), (0.25, (180, 0, 0)), (0.5, (360, 0, 0))])
    turn.scale("Spin", [(0, (1, 1, 1))])
    rest = Clip(loop=False, length=0.2).euler("Spin", [(0, (0, 0, 0))]).scale("Spin", [(0, (1, 1, 1)), (0.2, (0.01, 0.01, 0.01))])
    output.write("Anim/Props/RopeJump", turn)
    output.write("Anim/Props/RopeRest", rest)
    ctl = Controller(default="Rest").state("Rest", "Anim/Props/RopeRest").state("Jump", "Anim/Props/RopeJump")
    ctl.trigger("ToJump", "Jump", 0.0).trigger("Restore", "Rest", 0.0)
    output.write("Anim/Props/Rope", ctl)


def car(mats):
    """The love buff's ride: a pink convertible under the couple."""
    node = Node("Car")
    m = mats.get
    node.mesh("Body", "RoundedBox", m(PINK), position=(0, 0.38, 0.1), scale=(1.5, 0.42, 2.0))
    node.mesh("Hood", "RoundedBox", m("#FF8FC4"), position=(0, 0.55, 0.8), scale=(1.3, 0.2, 0.6))
    node.mesh("Screen", "Box", m("#BDE8FFCC"), position=(0, 0.75, 0.5), rotation=(-25, 0, 0), scale=(1.2, 0.35, 0.04))
    for i, (x, z) in enumerate(((-0.72, 0.75), (0.72, 0.75), (-0.72, -0.6), (0.72, -0.6))):
        node.mesh(f"Wheel{i}", "Cylinder", m(BLACK), position=(x, 0.22, z), rotation=(0, 0, 90), scale=(0.44, 0.1, 0.44))
    node.mesh("HeartBadge", "Heart", m(WHITE, lit=False), position=(0, 0.45, -0.92), scale=0.3)
    return node


def bike(mats):
    """The hate buff's ride: a rusty tandem."""
    node = Node("Bike")
    m = mats.get
    frame = m("#6C757D")
    for i, z in enumerate((0.75, -0.75)):
        node.mesh(f"Wheel{i}", "Torus", m(BLACK), position=(0, 0.36, z), rotation=(0, 0, 90), scale=(0.72, 0.3, 0.72))
    node.mesh("Frame", "Box", frame, position=(0, 0.55, 0), scale=(0.06, 0.06, 1.5))
    for side in (-1, 1):
        node.mesh(f"Seat{side}", "Capsule", m("#4A4E69"), position=(0.35 * side, 0.55, 0.0), rotation=(90, 0, 0),
                  scale=(0.16, 0.1, 0.08))
        node.mesh(f"Post{side}", "Box", frame, position=(0.35 * side, 0.45, 0), scale=(0.05, 0.2, 0.05))
    node.mesh("Bar", "Capsule", frame, position=(0, 0.85, 0.6), rotation=(0, 0, 90), scale=(0.04, 0.45, 0.04))
    node.mesh("Axle", "Capsule", frame, position=(0, 0.55, 0), rotation=(0, 0, 90), scale=(0.04, 0.4, 0.04))
    return node


def finish_love(mats):
    """The heart balloon that rises over the couple when he asks her out."""
    node = Node("Finish_Love", position=(0, 2.2, 0.2))
    node.add(heart(mats, "Balloon", PINK, 0.9))
    node.mesh("String", "Cylinder", mats.get(WHITE), position=(0, -0.7, 0), scale=(0.015, 0.35, 0.015))
    particles(node.child("Sparkles"), "#FFF1A8", count=0, rate=10, lifetime=0.8, speed=1.0, size=0.15, end_size=0.02,
              angle=180, radius=0.5, loop=True, destroy=False, additive=True)
    return node


# The four bag templates -----------------------------------------------------------------------------
def bag(mats, name, build):
    root = Node(name, tag="Bag", layer="Bag")
    root.component("Rigidbody", Mass=1, UseGravity=False)
    root.component("SphereCollider", Radius=0.2)
    root.component("BagController")
    build(root)
    return root


def bags(mats):
    def love_heart(n):
        n.add(heart(mats, "Model", PINK, 0.55))
        n.add(heart(mats, "Shine", "#FFC2DA", 0.25, position=(-0.1, 0.1, -0.12), lit=False))

    def gold_heart(n):
        n.add(heart(mats, "Model", GOLD, 0.55))
        n.mesh("Halo", "Torus", mats.get("#FFF6C2", lit=False), position=(0, 0.38, 0), scale=(0.35, 0.3, 0.35))
        particles(n.child("Trail"), "#FFF1A8", count=0, rate=30, lifetime=0.4, speed=0.2, size=0.2, end_size=0.02,
                  angle=180, radius=0.15, loop=True, destroy=False, additive=True)

    def fire_ball(n):
        n.mesh("Core", "Sphere", mats.get("#FFD166", lit=False), scale=0.32)
        n.mesh("Flame", "Sphere", mats.get("#FF5A1FCC", lit=False), scale=0.46)
        particles(n.child("Trail"), "#FF7B00", end_color="#D7263D00", count=0, rate=40, lifetime=0.35, speed=0.6,
                  size=0.35, end_size=0.05, angle=180, radius=0.15, loop=True, destroy=False, additive=True)

    def hand_bag(n):
        _hand_bag_model(n, mats)

    return {
        "SceneObj/Heart": bag(mats, "Heart", love_heart),
        "SceneObj/HandBag": bag(mats, "HandBag", hand_bag),
        "SceneObj/gold_heart": bag(mats, "gold_heart", gold_heart),
        "SceneObj/fire_ball": bag(mats, "fire_ball", fire_ball),
    }
