"""Pickups the couples walk through: food, buffs, coins, wind, the buff shower, multiplier gates and the
glass mark of the extension run. Every pickup has a kinematic body, so the gears that release one (glass
box, valve, balloon) can hand it to gravity."""
import shapes
from nodes import node, comp, prim, box_collider, instance
from palette import material as m

# name: (model, love change). Good and bad food never share a shape.
GOOD_FOOD = {"Apple": (shapes.apple, 5), "Cake": (shapes.cake, 8), "Heart": (shapes.love_heart, 10),
             "Gift": (shapes.gift, 6)}
BAD_FOOD = {"Bomb": (shapes.bomb, -10), "Fish": (shapes.rotten_fish, -8), "Onion": (shapes.onion, -6),
            "Trash": (shapes.trash, -8)}


def food_path(name):
    return "Items/Food/" + name


def food_change(name):
    return (GOOD_FOOD.get(name) or BAD_FOOD[name])[1]


def is_good_food(name):
    return name in GOOD_FOOD


def kinematic_body():
    return comp("Rigidbody", Mass=1.0, UseGravity=False, IsKinematic=True)


def item_spin():
    # Enabled by a gear that shows its item spinning.
    return comp("Animation", enabled=False, Clip="Anim/Level/ItemSpin", PlayAutomatically=True)


def food(name):
    model, change = GOOD_FOOD.get(name) or BAD_FOOD[name]
    return node(name, tag="Food", layer="Pickup",
                comps=[comp("ImmediatelyChangeWeight", ChangeWeightNumber=float(change)),
                       box_collider((0.9, 1.0, 0.9), (0, 0.5, 0), trigger=True), kinematic_body(), item_spin()],
                children=[node("Model", children=model()), shapes.shadow(0.8)])


# name: (model, component, fields)
BUFFS = {
    "LovePotion": (shapes.love_potion, "GraduallyChangeWeight",
                   {"Duration": 3.0, "Interval": 0.5, "ChangeWeightNumber": 4.0}),
    "StormCloud": (shapes.storm_cloud, "GraduallyChangeWeight",
                   {"Duration": 3.0, "Interval": 0.5, "ChangeWeightNumber": -4.0}),
    "ShootStar": (shapes.shoot_star, "GraduallyShoot", {"Duration": 4.0, "Interval": 0.6}),
}


def buff_path(name):
    return "Items/Buff/" + name


def buff(name):
    model, kind, fields = BUFFS[name]
    return node(name, tag="Buff", layer="Pickup",
                comps=[comp(kind, **fields), box_collider((1.0, 1.4, 0.9), (0, 0.7, 0), trigger=True),
                       kinematic_body(), item_spin()],
                children=[node("Model", comps=[comp("Animation", Clip="Anim/Level/MarkBob",
                                                    PlayAutomatically=True)], children=model()),
                          shapes.shadow(0.8)])


def coin():
    return node("Coin", tag="Coin", layer="Pickup",
                comps=[comp("CoinController", CoinNumber=10), box_collider((0.8, 1.2, 0.6), (0, 0.8, 0), trigger=True),
                       kinematic_body()],
                children=[node("Model", pos=(0, 0.8, 0),
                               comps=[comp("Animation", Clip="Anim/Level/CoinSpin", PlayAutomatically=True)],
                               children=shapes.coin()),
                          shapes.shadow(0.45)])


def wind(height, name):
    """A rising swirl that lifts a couple to a flying height (or, at height 0, sets it down)."""
    up = height > 0
    rings = [prim(f"Swirl{i}", "Torus", m("wind"), pos=(0, 0.4 + i * 0.9 if up else 2.8 - i * 0.9, 0),
                  scale=(2.4 - i * 0.3, 1.0, 2.4 - i * 0.3)) for i in range(3)]
    # The zone that sets a couple down reaches up to where the rising one carried it.
    reach = 3.0 if up else 7.0
    return node(name, tag="Wind", layer="Pickup",
                comps=[comp("CharacterFlyController", FlyLocalHeight=float(height), ChangeNeedRecover=False),
                       box_collider((2.4, reach, 1.0), (0, reach / 2, 0), trigger=True)],
                children=[node("Model", comps=[comp("Animation", Clip="Anim/Level/SlowSpin",
                                                    PlayAutomatically=True)], children=rings)])


def clear_buff():
    """A bubble shower that washes off every running buff."""
    bubbles = [prim(f"Bubble{i}", "Sphere", m("bubble"), pos=(x, y, 0), scale=[s] * 3)
               for i, (x, y, s) in enumerate([(-0.6, 2.2, 0.5), (0.5, 1.6, 0.4), (0, 2.7, 0.6), (0.7, 2.5, 0.3)])]
    return node("ClearBuff", tag="ClearBuff", layer="Pickup",
                comps=[box_collider((2.4, 2.5, 0.6), (0, 1.25, 0), trigger=True)],
                children=[prim("Head", "Cylinder", m("metal"), pos=(0, 3.2, 0), scale=(1.2, 0.08, 0.6)),
                          prim("PostL", "Cylinder", m("metal"), pos=(-1.25, 1.6, 0), scale=(0.12, 1.6, 0.12)),
                          prim("PostR", "Cylinder", m("metal"), pos=(1.25, 1.6, 0), scale=(0.12, 1.6, 0.12)),
                          node("Bubbles", comps=[comp("Animation", Clip="Anim/Level/MarkBob",
                                                      PlayAutomatically=True)], children=bubbles)])


# Seven-segment digits drawn with bars: segments a b c d e f g.
SEGMENTS = {2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd"}
SEGMENT_BARS = {"a": (0, 1, True), "b": (0.5, 0.5, False), "c": (0.5, -0.5, False), "d": (0, -1, True),
                "e": (-0.5, -0.5, False), "f": (-0.5, 0.5, False), "g": (0, 0, True)}


def digit(value, material, size):
    bars = []
    for seg in SEGMENTS[value]:
        x, y, horizontal = SEGMENT_BARS[seg]
        scale = (size * 0.9, size * 0.2, 0.12) if horizontal else (size * 0.2, size * 0.9, 0.12)
        bars.append(prim(seg.upper(), "Box", material, pos=(x * size, y * size, 0), scale=scale))
    return bars


def multiplier(value):
    """A gate across the extension run: a coloured line on the road between two posts whose signs read
    "x2" … "x5". Nothing spans the lane, so the couple that rides through stays in sight."""
    zone = node("Zone", tag="Multiple", layer="Pickup",
                comps=[comp("MultipleController"), box_collider((5.6, 3.0, 0.4), (0, 1.5, 0), trigger=True)])
    children = [zone, prim("Line", "Box", m(f"gate_{value}"), pos=(0, 0.015, 0), scale=(5.8, 0.03, 0.6))]
    for side, name in ((-1, "L"), (1, "R")):
        x = side * 3.4  # beside the road, clear of the lane and of the camera behind the couple
        sign = [prim("CrossA", "Box", m("checker"), pos=(-0.3, -0.03, 0), rot=(0, 0, 45), scale=(0.11, 0.45, 0.08)),
                prim("CrossB", "Box", m("checker"), pos=(-0.3, -0.03, 0), rot=(0, 0, -45), scale=(0.11, 0.45, 0.08))]
        number = node("Number", pos=(0.28, 0, 0), children=digit(value, m("checker"), 0.3))
        children += [prim(f"Post{name}", "Box", m("arch_purple"), pos=(x, 1.5, 0), scale=(0.18, 3.0, 0.18)),
                     prim(f"Sign{name}", "RoundedBox", m(f"gate_{value}"), pos=(x, 2.9, 0), scale=(1.25, 0.95, 0.16)),
                     node(f"Label{name}", pos=(x, 2.9, -0.11), children=sign + [number])]
    return node(f"Multiple_x{value}", children=children)


def glass_mark():
    """The pane at the end of the extension run, with the mark the couple and the bags meet."""
    shards = [prim(f"Shard{i}", "Box", m("glass"), pos=(x, y, 0), rot=(0, 0, r), scale=(0.6, 0.5, 0.05))
              for i, (x, y, r) in enumerate([(-1.8, 0.3, 20), (-0.6, 0.2, -35), (0.7, 0.25, 50), (1.9, 0.3, -10),
                                               (-1.2, 0.15, 80), (1.3, 0.1, 15)])]
    return node("GlassMarkGroup", children=[
        node("Ting_daoju_12_01", children=[
            prim("Pane", "Box", m("glass"), pos=(0, 1.8, 0), scale=(5.6, 3.6, 0.1)),
            prim("Frame", "Box", m("glass_edge"), pos=(0, 3.65, 0), scale=(5.8, 0.15, 0.2)),
            shapes.heart("Heart", "heart", 1.4, pos=(0, 1.9, -0.1))]),
        node("GlassBreak", active=False, children=shards),
        node("GlassMark", tag="GlassMark", layer="GlassWall",
             comps=[comp("GlassMarkController"), box_collider((5.6, 3.6, 0.4), (0, 1.8, 0))]),
        # The pane is solid for the bags; the couple meets the mark through this zone just in front of it.
        node("Zone", tag="GlassMark", layer="Pickup", pos=(0, 0, -0.4),
             comps=[box_collider((5.6, 3.0, 0.4), (0, 1.5, 0), trigger=True)]),
    ])


# Pet id → model name of the pets sold in the shop; read from the pet table at build time.
PET_MODELS = {}


def pet(pet_id):
    """A pet waiting on a cushion; the couple that walks by takes it along."""
    return node(f"Pet_{pet_id}", tag="Pet", layer="Pickup",
                comps=[comp("PetController", PetId=pet_id), box_collider((1.0, 1.2, 1.0), (0, 0.6, 0), trigger=True),
                       kinematic_body()],
                children=[prim("Cushion", "Cylinder", m("cream"), pos=(0, 0.08, 0), scale=(0.9, 0.08, 0.9)),
                          instance("Pet/" + PET_MODELS[pet_id], name="Model", pos=(0, 0.16, 0), rot=(0, 180, 0)),
                          shapes.shadow(1.0)])


def reward_cloth(index, cloth_indexs):
    """An outfit on a hanger for the couple of a special level."""
    colour = ["gear_pink", "gear_blue", "gear_yellow", "gear_purple"][index % 4]
    return node(f"RewardCloth_{index}", tag="RewardCloth", layer="Pickup",
                comps=[comp("RewardClothController", ClothIndexs=cloth_indexs, ChangeWeightNumber=5.0),
                       box_collider((1.0, 1.8, 0.8), (0, 0.9, 0), trigger=True), kinematic_body()],
                children=[node("Model", comps=[comp("Animation", Clip="Anim/Level/ItemSpin", PlayAutomatically=True)],
                               children=[
                    prim("Hook", "Torus", m("metal"), pos=(0, 1.75, 0), rot=(90, 0, 0), scale=(0.3, 0.3, 0.3)),
                    prim("Bar", "Box", m("metal"), pos=(0, 1.6, 0), scale=(0.9, 0.06, 0.06)),
                    prim("Top", "RoundedBox", m(colour), pos=(0, 1.3, 0), scale=(0.8, 0.55, 0.25)),
                    prim("Skirt", "Cone", m(colour), pos=(0, 0.75, 0), scale=(1.1, 0.7, 0.5)),
                    prim("SleeveL", "Capsule", m(colour), pos=(-0.5, 1.3, 0), rot=(0, 0, 30), scale=(0.2, 0.2, 0.2)),
                    prim("SleeveR", "Capsule", m(colour), pos=(0.5, 1.3, 0), rot=(0, 0, -30), scale=(0.2, 0.2, 0.2))]),
                    shapes.shadow(0.9)])


def write_all(out, reward_clothes):
    for name in list(GOOD_FOOD) + list(BAD_FOOD):
        out.write(food_path(name), food(name))
    for name in BUFFS:
        out.write(buff_path(name), buff(name))
    out.write("Items/Coin", coin())
    out.write("Items/WindUp", wind(3.0, "WindUp"))
    out.write("Items/WindDown", wind(0.0, "WindDown"))
    out.write("Items/ClearBuff", clear_buff())
    for value in SEGMENTS:
        out.write(f"Items/Multiple_x{value}", multiplier(value))
    out.write("Items/GlassMark", glass_mark())
    for pet_id in PET_MODELS:
        out.write(f"Items/Pet_{pet_id}", pet(pet_id))
    for index, cloth_indexs in enumerate(reward_clothes):
        out.write(f"Items/RewardCloth_{index}", reward_cloth(index, cloth_indexs))
