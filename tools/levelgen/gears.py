"""The track gears as node trees. A gear's root stands at its lane's centre (x = -1.5 the player's lane,
+1.5 the rival's, 0 the middle); the gear component sits on the child "Gear" with the hit collider the
tap ray and the rival's search find, and the child names each kind looks up."""
import pickups
import shapes
from nodes import node, comp, prim, box_collider, sphere_collider, ref, instance
from palette import material as m

MARK_HEIGHT = 3.2
SIDES = {"P": "Player", "N": "Npc", "M": "Neutrality"}
HALF_TURN = [0, -1, 0, 0]
IDENTITY = [0, 0, 0, 1]


def state_name(beneficial):
    return "Beneficial" if beneficial else "Harmful"


def gear_node(kind, fields, collider, children, layer="Barrier", pos=(0, 0, 0), marks=None):
    return node("Gear", pos=pos, layer=layer, comps=[comp(kind, **fields), collider],
                children=(marks or []) + children)


def item(path, name=None, pos=(0, 0, 0)):
    return instance(path, name=name, pos=pos)


def broken_leaf(name, tag, visual, size, centre, leaf_id):
    controller = "Anim/Level/BreakableDoor" if tag == "Door" else "Anim/Level/BreakablePole"
    """A door leaf or a pole that breaks (falls) at the first touch and costs that couple love."""
    return node(name, id=leaf_id, tag=tag, layer="Pickup",
                comps=[comp("BrokenController", Ani=ref(leaf_id)),
                       comp("Animator", Controller=controller),
                       box_collider(size, centre, trigger=True)],
                children=visual)


def door(side, beneficial, guide=False):
    """A frame across the lane with one leaf hinged at its left post: shut it costs love, open it lets
    the couple through. Beneficial doors start open."""
    leaf = broken_leaf("Leaf", "Door", [
        prim("Board", "RoundedBox", m("wood"), pos=(1.4, 1.15, 0), scale=(2.7, 2.2, 0.16)),
        prim("Stripe", "Box", m("wood_dark"), pos=(1.4, 0.5, -0.09), scale=(2.5, 0.12, 0.02)),
        shapes.heart("Window", "bad_glow", 0.8, pos=(1.4, 1.45, -0.1)),
        prim("Knob", "Sphere", m("coin"), pos=(2.55, 1.1, -0.12), scale=(0.16, 0.16, 0.16))],
        (2.7, 2.2, 0.5), (1.4, 1.1, 0), "leaf")
    frame = [prim("PostL", "Box", m("arch_pink"), pos=(-1.6, 1.35, 0), scale=(0.25, 2.7, 0.35)),
             prim("PostR", "Box", m("arch_pink"), pos=(1.6, 1.35, 0), scale=(0.25, 2.7, 0.35)),
             prim("Lintel", "RoundedBox", m("arch_pink"), pos=(0, 2.8, 0), scale=(3.5, 0.3, 0.4))]
    favour = side != "N"
    return node("Door", children=[
        node("DoorNode", pos=(-1.4, 0, 0), children=[leaf]),
        node("Frame", children=frame + [shapes.shadow(3.2)]),
        gear_node("DoorController", {"State": state_name(beneficial), "Stand": SIDES[side],
                                     "NpcIgnore": guide},
                  box_collider((3.4, 3.0, 0.5), (0, 1.5, 0)), [],
                  layer="GuideTarget" if guide else "Barrier",
                  marks=shapes.marks(MARK_HEIGHT + 0.3, beneficial, favour)),
    ])


def dryer(side, beneficial):
    """A hair dryer on a stand over the lane; switched on ("Trick") it blows love over the couple."""
    out = -1 if side != "N" else 1  # the stand stays on the outer edge
    trick = node("Trick", active=beneficial, children=[
        prim("Breeze", "Cone", m("wind"), pos=(0, 1.3, 0), rot=(180, 0, 0), scale=(1.8, 1.8, 1.8)),
        node("Hearts", comps=[comp("Animation", Clip="Anim/Level/MarkBob", PlayAutomatically=True)],
             children=[shapes.heart(f"Heart{i}", "heart", 0.45, pos=(x, y, 0))
                       for i, (x, y) in enumerate([(-0.5, 1.0), (0.45, 1.4), (0, 0.6)])]),
        node("Warmth", tag="Buff", layer="Pickup",
             comps=[comp("GraduallyChangeWeight", Duration=3.0, Interval=0.5, ChangeWeightNumber=4.0),
                    box_collider((2.2, 2.0, 1.2), (0, 1.0, 0), trigger=True), pickups.kinematic_body()]),
    ])
    body = [prim("Stand", "Cylinder", m("metal"), pos=(out * 2.0, 1.6, 0), scale=(0.16, 1.6, 0.16)),
            prim("Foot", "Cylinder", m("metal_dark"), pos=(out * 2.0, 0.05, 0), scale=(0.8, 0.05, 0.8)),
            prim("Arm", "Box", m("metal"), pos=(out * 1.0, 3.2, 0), scale=(2.1, 0.14, 0.14))]
    head = [prim("Body", "Capsule", m("gear_purple"), rot=(0, 0, 90), scale=(0.7, 0.55, 0.7)),
            prim("Nozzle", "Cylinder", m("gear_pink"), pos=(0, -0.45, 0), scale=(0.5, 0.25, 0.5)),
            prim("Grill", "Cylinder", m("metal_dark"), pos=(0, -0.72, 0), scale=(0.42, 0.03, 0.42))]
    favour = side != "N"
    return node("Dryer", children=[
        node("Model", children=body), trick,
        gear_node("DryerController", {"State": state_name(beneficial), "Stand": SIDES[side]},
                  box_collider((1.6, 1.4, 1.0)), head, pos=(0, 3.0, 0),
                  marks=shapes.marks(1.3, beneficial, favour)),
    ])


def group(side, beneficial, good, bad):
    """A picnic with two sets of food on the blanket; a hit swaps the set that is laid out."""
    def food_set(name, foods, shown):
        return node(name, active=shown,
                    children=[item(pickups.food_path(f), f"{f}{i}", (0, 0.05, -1.2 + i * 1.2))
                              for i, f in enumerate(foods)])
    out = -1 if side != "N" else 1
    favour = side != "N"
    return node("Group", children=[
        node("FoodNode", children=[food_set("BeneficialFood", good, beneficial),
                                   food_set("HarmfulFood", bad, not beneficial)]),
        node("Carpet", children=[prim("Cloth", "Box", m("cloth_red"), pos=(0, 0.02, 0), scale=(2.4, 0.04, 4.0)),
                                 prim("Check", "Box", m("white"), pos=(0, 0.045, 0), scale=(2.4, 0.01, 0.5))]),
        node("BlanketNode", pos=(out * 2.3, 0, 1.5), children=[
            prim("Roll", "Cylinder", m("cream"), rot=(90, 0, 0), scale=(0.4, 0.6, 0.4))]),
        gear_node("GroupController", {"State": state_name(beneficial), "Stand": SIDES[side]},
                  box_collider((1.4, 1.3, 1.2), (0, 0.65, 0)), [
                      prim("Basket", "Cylinder", m("wood"), pos=(0, 0.4, 0), scale=(1.2, 0.4, 0.9)),
                      prim("Handle", "Torus", m("wood_dark"), pos=(0, 0.85, 0), rot=(90, 0, 0), scale=(1.4, 1.4, 1.0)),
                      shapes.shadow(1.3)],
                  pos=(out * 2.3, 0, -1.5), marks=shapes.marks(2.4, beneficial, favour)),
    ])


def lifter(side, beneficial, food, item_id):
    """A platform on a pillar carrying one food: down it is in the couple's reach, up it is out of it.
    The gear refers to the very item it carries, so `item_id` must be unique in the scene."""
    out = -1 if side != "N" else 1
    favour = side != "N"
    return node("Lifter", children=[
        node("UpPos", pos=(0, 3.3, 0)), node("DownPos", pos=(0, 0.0, 0)),
        node("Pillar", children=[
            prim("Post", "Box", m("gear_blue"), pos=(out * 1.9, 2.2, 0), scale=(0.35, 4.4, 0.35)),
            prim("Cap", "Sphere", m("gear_yellow"), pos=(out * 1.9, 4.5, 0), scale=(0.5, 0.5, 0.5)),
            shapes.shadow(0.8)]),
        gear_node("LifterController", {"State": state_name(beneficial), "Stand": SIDES[side],
                                       "FoodPrefab": ref(item_id)},
                  box_collider((2.0, 0.5, 1.6), (0, 0.15, 0)), [
                      prim("Platform", "Cylinder", m("gear_mint"), pos=(0, 0.05, 0), scale=(1.8, 0.06, 1.4)),
                      prim("Arm", "Box", m("gear_blue"), pos=(out * 1.3, 0.05, 0), scale=(1.2, 0.12, 0.3)),
                      instance(pickups.food_path(food), name=food, pos=(0, 0.1, 0), id=item_id)],
                  marks=shapes.marks(2.4, beneficial, favour)),
    ])


def turntable(stand, beneficial, food):
    """A disc over both lanes with food on one half; a hit turns the food to the other lane."""
    green = beneficial == (stand == "P")
    rot = HALF_TURN if stand == "N" else IDENTITY
    stripes = [prim(f"Stripe{i}", "Box", m("white"), pos=(0, 0.21, 0), rot=(0, a, 0), scale=(6.2, 0.01, 0.25))
               for i, a in enumerate((0, 60, 120))]
    return node("Turntable", pos=(0, 0, 0), children=[
        node("Cylinder", rot=rot, children=[
            prim("Disc", "Cylinder", m("gear_yellow"), pos=(0, 0.1, 0), scale=(6.4, 0.1, 6.4)),
            prim("Half", "Cylinder", m("gear_pink"), pos=(-1.6, 0.12, 0), scale=(3.0, 0.1, 3.0)),
            node("Stripes", children=stripes),
            node("FoodNode", children=[item(pickups.food_path(food), f"{food}{i}", (-1.5, 0.2, z))
                                       for i, z in enumerate((-0.7, 0.7))]),
        ]),
        gear_node("TurntableController", {"State": state_name(beneficial), "Stand": SIDES[stand]},
                  box_collider((1.0, 2.2, 1.0), (0, 1.1, 0)), [
                      prim("Hub", "Cylinder", m("gear_purple"), pos=(0, 1.0, 0), scale=(0.6, 1.0, 0.6)),
                      prim("Top", "Sphere", m("gear_pink"), pos=(0, 2.1, 0), scale=(0.8, 0.8, 0.8))],
                  marks=[shapes.mark("Green", True, MARK_HEIGHT, green),
                         shapes.mark("Red", False, MARK_HEIGHT, not green)]),
    ])


def handrail(stand):
    """A barrier pole swinging from the middle post across one lane; a couple that walks into it loses
    love."""
    rot = HALF_TURN if stand == "N" else IDENTITY
    bar = [prim(f"Band{i}", "Box", m("bad" if i % 2 else "white"), pos=(-0.3 - i * 0.5, 1.0, 0),
                scale=(0.5, 0.22, 0.22)) for i in range(6)]
    pole = broken_leaf("Bar", "Pole", bar, (3.0, 0.8, 0.6), (-1.55, 1.0, 0), "bar")
    on_rival = stand == "N"
    return node("Handrail", children=[
        node("Pole", rot=rot, children=[pole]),
        gear_node("HandrailController", {"Stand": SIDES[stand]},
                  box_collider((0.9, 2.0, 0.9), (0, 1.0, 0)), [
                      prim("Post", "Cylinder", m("metal"), pos=(0, 0.9, 0), scale=(0.45, 0.9, 0.45)),
                      prim("Lamp", "Sphere", m("bad"), pos=(0, 1.95, 0), scale=(0.45, 0.45, 0.45)),
                      shapes.shadow(0.9)],
                  marks=[shapes.mark("Green", True, 2.9, on_rival), shapes.mark("Red", False, 2.9, not on_rival)]),
    ])


EXCHANGE_LEFT = [0, 0.9, 0, 0.4]    # holds its item over the player's lane
EXCHANGE_RIGHT = [0, -0.9, 0, 0.4]  # over the rival's


def exchange(beneficial, left, right, try_on=None):
    """A totem with two arms holding an item over each lane; a hit swings the items across."""
    def arm(name, rot, item_node):
        return node(name, rot=rot, children=[
            prim("Rod", "Box", m("metal"), pos=(0, 1.6, -1.0), scale=(0.15, 0.15, 2.0)),
            prim("Plate", "Cylinder", m("gear_mint"), pos=(0, 1.55, -2.05), scale=(1.2, 0.05, 1.2)),
            node("ClothPoint", pos=(0, 1.62, -2.05), children=[item_node])])
    fields = {"State": state_name(beneficial), "IsShowEffect": False,
              "IsTryOnSkin": try_on == "skin", "IsTryOnPet": try_on == "pet"}
    return node("Exchange", children=[
        node("Cylinder", children=[arm("LeftNode", EXCHANGE_LEFT, left), arm("RightNode", EXCHANGE_RIGHT, right)]),
        node("Temp", active=False),
        gear_node("ExchangeSideController", fields, box_collider((1.0, 2.8, 1.0), (0, 1.4, 0)), [
            prim("Totem", "Cylinder", m("gear_blue"), pos=(0, 1.1, 0), scale=(0.7, 1.1, 0.7)),
            prim("Crown", "Sphere", m("gear_yellow"), pos=(0, 2.4, 0), scale=(0.9, 0.7, 0.9)),
            shapes.shadow(1.0)],
            marks=[shapes.mark("Green", True, MARK_HEIGHT, beneficial),
                   shapes.mark("Red", False, MARK_HEIGHT, not beneficial)]),
    ])


def open_box_mesh(w, h, d):
    """Floor and four walls without a lid, so what lies inside stays inside until the box breaks."""
    x, z = w / 2, d / 2
    v = [[-x, 0, -z], [x, 0, -z], [x, 0, z], [-x, 0, z], [-x, h, -z], [x, h, -z], [x, h, z], [-x, h, z]]
    quads = [(0, 1, 2, 3), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)]
    idx = []
    for a, b, c, e in quads:
        idx += [a, b, c, a, c, e]
    return {"Vertices": v, "Indices": idx}


def glass_box(side, beneficial, foods):
    """A glass case held over the lane; broken, its food drops in front of the couple."""
    out = -1 if side != "N" else 1
    walls = [prim("Pane", "Box", m("glass"), pos=(0, 0.7, 0), scale=(1.7, 1.4, 1.7)),
             prim("Floor", "Box", m("glass_edge"), pos=(0, 0.02, 0), scale=(1.8, 0.06, 1.8)),
             prim("Rim", "Box", m("glass_edge"), pos=(0, 1.4, 0), scale=(1.8, 0.06, 1.8))]
    box = node("Gear", pos=(0, 2.3, 0), layer="Barrier",
               comps=[comp("GlassBoxController", Stand=SIDES[side], State=state_name(beneficial),
                           FoodPrefabList=[pickups.food_path(f) for f in foods]),
                      comp("MeshCollider", Convex=False, Mesh=open_box_mesh(1.6, 1.4, 1.6))],
               children=walls)
    # What the case holds, shown to the player before the box fills itself when it appears.
    return node("GlassBox", children=[
        node("ObjectNode", pos=(0, 2.7, 0)),
        node("Hanger", children=[
            prim("Post", "Box", m("metal"), pos=(out * 2.0, 2.0, 0), scale=(0.25, 4.0, 0.25)),
            prim("Beam", "Box", m("metal"), pos=(out * 1.0, 4.0, 0), scale=(2.2, 0.2, 0.25)),
            prim("Wire", "Box", m("metal_dark"), pos=(0, 3.85, 0), scale=(0.05, 0.3, 0.05))]),
        box,
    ])


def glass_wall(length=6.0):
    """A pane standing between the lanes: it stops bags and hides the player's gears from the rival."""
    return node("GlassWall", children=[
        node("Gear", layer="GlassWall",
             comps=[comp("GlassWallController"), box_collider((0.3, 3.2, length), (0, 1.6, 0))],
             children=[prim("Pane", "Box", m("glass"), pos=(0, 1.6, 0), scale=(0.12, 3.2, length)),
                       prim("Top", "Box", m("glass_edge"), pos=(0, 3.22, 0), scale=(0.2, 0.1, length)),
                       prim("Bottom", "Box", m("glass_edge"), pos=(0, 0.05, 0), scale=(0.3, 0.1, length))])])


def valve(food):
    """A hopper of food at the lane's outer edge behind a gate; hit the wheel and the gate lifts and
    the food tumbles into the lane."""
    # The gate hangs from a hinge turned to face the lane, so lifting it (x to 90) swings it up.
    return node("Valve", children=[
        node("Rail", pos=(-1.2, 2.2, 0), rot=(0, 90, 0), children=[
            node("Model", comps=[box_collider((1.8, 1.2, 0.15), (0, -0.6, 0))],
                 children=[prim("Gate", "Box", m("gear_pink"), pos=(0, -0.6, 0), scale=(1.8, 1.2, 0.12))]),
            node("GameObject", comps=[box_collider((1.8, 0.15, 1.0), (0, 0, -0.5))],
                 children=[prim("Hinge", "Cylinder", m("metal_dark"), rot=(0, 0, 90), scale=(0.12, 0.95, 0.12))])]),
        node("ObjectNode", pos=(-2.2, 1.6, 0)),
        node("Hopper", children=[
            prim("Floor", "Box", m("wood"), pos=(-2.2, 0.95, 0), scale=(2.0, 0.1, 2.0),
                 comps=[box_collider((1, 1, 1))]),
            prim("Back", "Box", m("wood_dark"), pos=(-3.2, 1.6, 0), scale=(0.1, 1.3, 2.0),
                 comps=[box_collider((1, 1, 1))]),
            prim("SideA", "Box", m("wood_dark"), pos=(-2.2, 1.6, -1.0), scale=(2.0, 1.3, 0.1),
                 comps=[box_collider((1, 1, 1))]),
            prim("SideB", "Box", m("wood_dark"), pos=(-2.2, 1.6, 1.0), scale=(2.0, 1.3, 0.1),
                 comps=[box_collider((1, 1, 1))]),
            prim("Legs", "Box", m("wood_dark"), pos=(-2.2, 0.45, 0), scale=(1.6, 0.9, 1.6))]),
        node("Pipe", pos=(-2.2, 0, -1.3), children=[
            prim("Stem", "Cylinder", m("metal"), pos=(0, 0.9, 0), scale=(0.25, 0.9, 0.25)),
            node("Gear", pos=(0, 1.9, 0), layer="Barrier",
                 comps=[comp("ValveController", FoodPrefab=pickups.food_path(food), Count=6),
                        sphere_collider(0.7)],
                 children=[prim("Wheel", "Torus", m("bad"), rot=(90, 0, 0), scale=(1.6, 1.6, 1.6)),
                           prim("SpokeA", "Box", m("bad"), rot=(0, 0, 45), scale=(1.1, 0.12, 0.12)),
                           prim("SpokeB", "Box", m("bad"), rot=(0, 0, -45), scale=(1.1, 0.12, 0.12))])]),
    ])


def balloon(side, beneficial, held):
    """A balloon holding a pickup high over the lane; burst, the pickup drops straight down."""
    colour = "gear_pink" if beneficial else "gear_purple"
    return node("Balloon", children=[
        node("Gear", pos=(0, 4.2, 0), layer="Barrier",
             comps=[comp("BalloonItemController", State=state_name(beneficial), Stand=SIDES[side]),
                    sphere_collider(0.75)],
             children=[prim("Skin", "Sphere", m(colour), scale=(1.4, 1.6, 1.4)),
                       prim("Knot", "Cone", m(colour), pos=(0, -0.85, 0), rot=(180, 0, 0), scale=(0.25, 0.2, 0.25)),
                       prim("String", "Box", m("white"), pos=(0, -1.1, 0), scale=(0.03, 0.5, 0.03)),
                       node("ClothPoint", pos=(0, -2.2, 0), children=[held])])])


def aerocraft():
    """A reward plane; it takes no part in play and removes itself."""
    return node("Aerocraft", children=[node("Gear", pos=(0, 6, 0), comps=[comp("AerocraftController")], children=[
        prim("Body", "Capsule", m("gear_blue"), rot=(0, 0, 90), scale=(0.8, 1.2, 0.8)),
        prim("Wing", "Box", m("white"), scale=(0.6, 0.1, 3.0))])])


def reward_balloon():
    """A reward balloon; it takes no part in play and removes itself."""
    return node("RewardBalloon", children=[node("Gear", pos=(0, 6, 0), comps=[comp("BalloonController")], children=[
        prim("Skin", "Sphere", m("gear_yellow"), scale=(1.4, 1.6, 1.4))])])


def write_prefabs(out):
    """One prefab per kind in a typical setting, for fixtures and for content that instances them, and
    the two marks every gear instances."""
    for good, path in shapes.MARK_PREFABS.items():
        out.write(path, shapes.mark_model(good))
    out.write("Gears/Door", door("P", False))
    out.write("Gears/Dryer", dryer("P", True))
    out.write("Gears/Group", group("P", False, ["Apple", "Cake", "Gift"], ["Bomb", "Onion", "Trash"]))
    out.write("Gears/Lifter", lifter("P", False, "Cake", "lifted"))
    out.write("Gears/Turntable", turntable("N", True, "Heart"))
    out.write("Gears/Handrail", handrail("P"))
    out.write("Gears/Exchange", exchange(False, item(pickups.food_path("Bomb")), item(pickups.food_path("Cake"))))
    out.write("Gears/GlassBox", glass_box("P", True, ["Apple", "Cake"]))
    out.write("Gears/GlassWall", glass_wall())
    out.write("Gears/Valve", valve("Apple"))
    out.write("Gears/Balloon", balloon("P", True, item(pickups.food_path("Heart"))))
    out.write("Gears/Aerocraft", aerocraft())
    out.write("Gears/RewardBalloon", reward_balloon())
