"""The couples of a level ("Characters/Player_Normal", "Player_Special", "Npc_Normal", "Npc_Special")
and the shop's preview figures: a boy and a girl with every node the game's code looks up."""

from contentlib import Node, ref
from contentlib.effects import particles
from figure import FigureBuilder
from palette import BAD, COIN, EYE, GOLD, GOOD, HAIR, PINK, SKIN, WHITE
import props

CLIPS = "Anim/Couple"
CONTROLLER = "Anim/Couple/Couple"

# Skin and hair of (girl, boy) per character, so the two couples never look alike.
LOOKS = {
    "Player": (("#F9D3B4", "#A0522D"), ("#E8B48F", "#3B2A20")),
    "Npc": (("#C68863", "#F2C14E"), ("#8D5A3B", "#2B2B2B")),
}


def couple(mats, who, special):
    """`who` is "Player" or "Npc"; `special` builds the body (weight) variant of special levels."""
    root = Node(who, id="root", layer="Character", tag="Player" if who == "Player" else None)
    root.component("Rigidbody", IsKinematic=True, UseGravity=False)
    root.component("BoxCollider", Center=[0, 0.85, 0], Size=[1.1, 1.7, 0.7])
    root.component("PlayerController" if who == "Player" else "NpcController")
    model = root.child("Model")
    (girl_skin, girl_hair), (boy_skin, boy_hair) = LOOKS[who]
    # The rival is not dressed on special levels, so it starts in other clothes than the player's couple:
    # otherwise the two couples would look alike.
    slot = 7 if who == "Player" else 3
    girl = FigureBuilder(mats, model, "girl", girl_skin, girl_hair, widen=special, default_slot=slot)
    boy = FigureBuilder(mats, model, "boy", boy_skin, boy_hair, widen=special, default_slot=slot)
    girl.build()
    boy.build()
    model.component("Animator", Controller=CONTROLLER)
    # Slot nodes are direct children of "Model"; build order put the girl's first, the game lists them
    # by name, so order does not matter to it.
    if special:
        model.component("BodyChangeHelper", ChangeSkinList=girl.widened + boy.widened,
                        ClothNodeList=[ref(f"root/Model/{n.name}") for n in boy.slots + girl.slots])
    else:
        model.component("FigureChangeHelper", Owner=ref("root"))
    props.hand_props(mats, girl, boy)
    m = mats.get
    root.child("HandPoint", position=(0.45, 1.15, 0.35))
    root.child("ProgressNode", position=(0, 2.35, 0))
    if special:
        rope = root.add(props.rope(mats))
        rope.active = False
        bag_tag = "PlayerHandBag" if who == "Player" else "NpcHandBag"
        hand = boy.skeleton.nodes["r_point"]
        hand.add(props.hand_bag_prop(mats, bag_tag))
        girl.skeleton.nodes["l_point"].add(props.popcorn(mats))
    else:
        effect = root.child("EffectNode", position=(0, 2.0, 0))
        hate = effect.child("Hate", active=False)
        particles(hate, "#8A7FA0", count=0, rate=7, lifetime=1.0, speed=0.6, size=0.35, end_size=0.6,
                  angle=40, radius=0.3, loop=True, destroy=False, duration=1.0)
        hate.add(props.cloud(mats))
        love = effect.child("Love", active=False)
        particles(love, PINK, count=0, rate=9, lifetime=1.0, speed=1.2, size=0.22, end_size=0.1, angle=35,
                  radius=0.3, loop=True, destroy=False, duration=1.0)
        love.add(props.heart(mats, "LoveHeart", PINK, 0.35, position=(0, 0.25, 0)))
        root.add(props.car(mats)).active = False
        root.add(props.bike(mats)).active = False
        # Far enough out that the pet's own pickup trigger never touches the couple's body.
        root.child("PetPoint", position=(-1.1 if who == "Player" else 1.1, 0, 0.3))
    if who == "Player":
        camera = root.child("MainCamera", tag="MainCamera", position=(0.8, 6.5, -9.0), rotation=(24, 0, 0))
        # Everything but the UI layer: the UI camera draws the windows and their 3D previews on top.
        camera.component("Camera", FieldOfView=55, NearClipPlane=0.3, FarClipPlane=300,
                         BackgroundColor="#FDE2F3", CullingMask=0xFFFFFFFF & ~(1 << 5))
        # Taller phones than the 9:16 design see more road ahead and behind, not less of the lanes.
        camera.component("CameraFitWidth", DesignAspect=9 / 16)
        camera.component("Animation", Clip=f"{CLIPS}/CameraExtend", PlayAutomatically=False)
        # The finish looks these up on every level: the balloon and where the dialog bubbles float.
        root.add(props.finish_love(mats)).active = False
        # Just over each head (a bubble rises from its point) and far enough apart that two bubbles of the
        # extension run's view do not overlap.
        for n in range(1, 5):
            root.child(f"GirlDialog_{n}", position=(-0.95, 1.85, 0.2))
            root.child(f"BoyDialog_{n}", position=(0.95, 2.0, 0.2))
        if not special:
            heart = root.add(props.heart(mats, "NormalHeartChange", PINK, 0.45, position=(0.0, 1.9, 0.5),
                                         floats={"_CutY": 1.0}))
            heart.active = False
            root.child("ClickScreenShootPos", position=(0.0, 1.6, 0.6))
            parabola = root.child("ParabolaNode")
            parabola.child("ParabolaControllerPoint", position=(0, 1.5, 6))
            parabola.mesh("HitTarget", "Torus", m(GOOD, lit=False), scale=(0.8, 0.6, 0.8), active=False)
            dots = parabola.child("PointList")
            for i in range(20):
                dots.mesh(f"Point{i}", "Sphere", m(WHITE, lit=False), scale=0.12, active=False)
    else:
        root.child("ShootOrigin", position=(0.0, 1.6, 0.6))
        root.child("RandomDir", position=(-2.0, 1.2, 9.0))
    return root


def preview(mats, gender):
    """A lone figure for the shop: its own animator and the slot switch of one gender."""
    name = "Preview_Boy" if gender == "boy" else "Preview_Girl"
    root = Node(name, id="root", layer="UI")
    skin, hair = LOOKS["Player"][0 if gender == "girl" else 1]
    fig = FigureBuilder(mats, root, gender, skin, hair, model_path="")
    fig.skeleton.side_x = 0.0  # at its node, so a drag spins it in place
    fig.build()
    root.component("Animator", Controller=f"Anim/{gender.capitalize()}/Preview")
    root.component("ChangeSkinController", CurrentGenderType="Boy" if gender == "boy" else "Girl")
    root.component("BoxCollider", Center=[0, 0.85, 0], Size=[0.8, 1.7, 0.6])
    root.component("SkinModelDrag")
    return root


def preview_couple(mats):
    root = Node("Preview_Couple", id="root", layer="UI")
    (girl_skin, girl_hair), (boy_skin, boy_hair) = LOOKS["Player"]
    FigureBuilder(mats, root, "girl", girl_skin, girl_hair, model_path="").build()
    FigureBuilder(mats, root, "boy", boy_skin, boy_hair, model_path="").build()
    root.component("Animator", Controller=CONTROLLER)
    root.component("AllSkinChangeController")
    return root


def set_layer(node, layer):
    for n in node.walk():
        n.layer = layer
