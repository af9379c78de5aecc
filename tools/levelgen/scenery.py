"""The track and what stands around it: road halves, lane marks, the ground under dropped items,
islands with trees, the finish arch, the extension run and the heaven/hell scenery."""
import random

import pickups
import shapes
from nodes import node, comp, prim, box_collider, instance
from palette import material as m

ROAD_WIDTH = 6.0
LANE_X = {"P": -1.5, "N": 1.5, "M": 0.0}
EXTENSION = 40.0
# Past the finish line: where the extension run starts, then the multiplier gates and the glass mark, all
# ahead of that start. The couple rides the run at walking speed, so it passes a gate every 0.6 s and
# meets the glass 3.3 s in, before the run's own time is up, with the last gate behind the camera.
EXTEND_START = 12.0
EXTEND_SPEED = 6.0
GATE_AHEAD, GATE_STEP = 2.5, 3.5
GLASS_AHEAD = 21.0


def road_half(name, x, z0, z1, material="road", tag=None):
    length = z1 - z0
    return node(name, tag=tag, pos=(x, 0, (z0 + z1) / 2), children=[
        prim("Top", "Box", m(material), pos=(0, -0.2, 0), scale=(ROAD_WIDTH / 2, 0.4, length)),
        prim("Edge", "Box", m("road_edge"), pos=(1.45 if x > 0 else -1.45, 0.005, 0), scale=(0.12, 0.4, length)),
        prim("Under", "Box", m("island_side"), pos=(0, -0.75, 0), scale=(ROAD_WIDTH / 2 - 0.3, 0.7, length)),
    ])


DASH_RUN = 50


def dash_run_model():
    """Fifty units of the lane divider."""
    return node("Dashes", children=[prim(f"Dash{i}", "Box", m("lane_line"), pos=(0, 0.01, z), scale=(0.14, 0.02, 2.4))
                                    for i, z in enumerate(range(0, DASH_RUN, 5))])


def lane_dashes(z0, z1):
    return node("LaneDivider", children=[instance("Scenery/Dashes", name=f"Run{i}", pos=(0, 0, z))
                                         for i, z in enumerate(range(int(z0), int(z1), DASH_RUN))])


def write_prefabs(out):
    out.write("Scenery/Dashes", dash_run_model())
    for path, (leaf, h) in TREES.items():
        out.write(path, tree_model(leaf, h))


def ground(z0, z1):
    """The floor dropped items and spilled food land on; it lies flush with the road's top."""
    return node("Ground", layer="Ground", pos=(0, -0.1, (z0 + z1) / 2),
                comps=[box_collider((ROAD_WIDTH + 1.0, 0.2, z1 - z0))])


TREES = {"Scenery/TreeGreen": ("leaf", 2.0), "Scenery/TreeTall": ("leaf", 2.6), "Scenery/TreePink": ("leaf_pink", 1.8)}


def tree_model(leaf, h):
    return node("Tree", children=[
        prim("Trunk", "Cylinder", m("trunk"), pos=(0, h / 2, 0), scale=(0.3, h / 2, 0.3)),
        prim("Crown", "Sphere", m(leaf), pos=(0, h + 0.6, 0), scale=(1.8, 1.7, 1.8)),
        prim("Crown2", "Sphere", m(leaf), pos=(0.4, h + 0.2, 0.2), scale=(1.1, 1.1, 1.1)),
    ])


def tree(name, pos, rng):
    return instance(rng.choice(sorted(TREES)), name=name, pos=pos, rot=(0, rng.uniform(0, 360), 0))


def bush(name, pos, rng):
    return prim(name, "Sphere", m(rng.choice(["grass_dark", "leaf"])), pos=pos,
                scale=(rng.uniform(0.9, 1.5), rng.uniform(0.6, 0.9), rng.uniform(0.9, 1.4)))


def islands(z0, z1, rng):
    """Grass islands floating beside the road with gaps of sky between them."""
    out = []
    z = z0
    i = 0
    while z < z1:
        length = rng.uniform(30, 50)  # long islands: fewer pieces to draw
        for side in (-1, 1):
            width = rng.uniform(6, 10)
            x = side * (ROAD_WIDTH / 2 + 0.6 + width / 2)
            children = [prim("Grass", "Box", m("grass"), pos=(0, -0.35, 0), scale=(width, 0.5, length)),
                        prim("Soil", "Box", m("island_side"), pos=(0, -1.2, 0), scale=(width * 0.85, 1.2, length * 0.85))]
            for t in range(rng.randint(1, 3)):
                px, pz = rng.uniform(-width / 2 + 1, width / 2 - 1), rng.uniform(-length / 2 + 2, length / 2 - 2)
                children.append(tree(f"Tree{t}", (px, -0.1, pz), rng) if rng.random() < 0.6
                                else bush(f"Bush{t}", (px, 0.1, pz), rng))
            out.append(node(f"Island{i}_{'L' if side < 0 else 'R'}", pos=(x, -0.3, z + length / 2), children=children))
        z += length + rng.uniform(3, 8)
        i += 1
    return node("Islands", children=out)


def finish_arch(z):
    flags = [prim(f"Check{i}", "Box", m("checker" if i % 2 else "white"), pos=(-2.75 + i * 0.5, 0.01, 0),
                  scale=(0.5, 0.02, 0.8)) for i in range(12)]
    balloons = [prim(f"Balloon{i}", "Sphere", m(c), pos=(x, 9.0 + (i % 2) * 0.4, 0), scale=(0.7, 0.85, 0.7))
                for i, (x, c) in enumerate([(-3.6, "gear_pink"), (-3.1, "gear_yellow"), (3.1, "gear_blue"),
                                            (3.6, "gear_mint")])]
    # Tall enough that the following camera (6.5 up) passes under the banner instead of through it.
    return node("FinishArch", pos=(0, 0, z), children=[
        prim("PillarL", "Cylinder", m("arch_pink"), pos=(-3.4, 4.1, 0), scale=(0.6, 4.1, 0.6)),
        prim("PillarR", "Cylinder", m("arch_pink"), pos=(3.4, 4.1, 0), scale=(0.6, 4.1, 0.6)),
        prim("Banner", "RoundedBox", m("arch_purple"), pos=(0, 8.3, 0), scale=(7.6, 1.0, 0.5)),
        shapes.heart("Heart", "heart", 1.3, pos=(0, 8.35, -0.3)),
        node("Line", children=flags)] + balloons)


def extension(z):
    """The run after a won finish: a golden road that carries the couple through the multiplier gates
    to the glass mark."""
    start = z + EXTEND_START
    gates = [instance(f"Items/Multiple_x{v}", pos=(0, 0, start + GATE_AHEAD + (v - 2) * GATE_STEP)) for v in (2, 3, 4, 5)]
    chevrons = [prim(f"Chevron{i}{side}", "Box", m("gear_pink"), pos=(side * 0.45, 0.01, start - 10 + i * 3.0),
                     rot=(0, side * -40, 0), scale=(0.22, 0.02, 1.3))
                for i in range(int((GLASS_AHEAD + 10) / 3.0)) for side in (-1, 1)]
    return node("Extension", comps=[comp("ExtendCarrier", Speed=EXTEND_SPEED)], children=[
        node("Road", pos=(0, 0, z + EXTENSION / 2), children=[
            prim("Top", "Box", m("gear_yellow"), pos=(0, -0.2, 0), scale=(ROAD_WIDTH, 0.4, EXTENSION)),
            prim("Under", "Box", m("island_side"), pos=(0, -0.75, 0), scale=(ROAD_WIDTH - 0.6, 0.7, EXTENSION))]),
        node("Chevrons", pos=(LANE_X["P"], 0, 0), children=chevrons),
        node("Gates", children=gates),
        instance("Items/GlassMark", name="GlassMarkGroup", pos=(0, 0, start + GLASS_AHEAD)),
    ])


def stands(z, side, rng, spectator_prefabs):
    """A row of bleachers beside the road with people who watch the player go by."""
    x = side * (ROAD_WIDTH / 2 + 2.2)
    people = []
    for i in range(3):
        prefab = spectator_prefabs[rng.randrange(len(spectator_prefabs))]
        people.append(instance(prefab, name=f"Spectator{i}", pos=(0, 0.35 + (i % 2) * 0.5, -2.5 + i * 2.5),
                               rot=(0, -90 * side, 0)))
    return node(f"Stand{int(z)}", pos=(x, 0, z), children=[
        prim("Step1", "Box", m("spectator_stand"), pos=(0, 0.15, 0), scale=(2.2, 0.3, 9.0)),
        prim("Step2", "Box", m("spectator_stand"), pos=(side * 0.8, 0.45, 0), scale=(1.2, 0.9, 9.0)),
    ] + people)


def heaven_scenery(z0, z1):
    clouds = [prim(f"Cloud{i}", "Sphere", m("heaven_cloud"), pos=(-4.5 - (i % 3), 0.2, z),
                   scale=(3.0, 1.2, 3.5)) for i, z in enumerate(range(int(z0), int(z1), 9))]
    halos = [prim(f"Halo{i}", "Torus", m("heaven_gold"), pos=(-4.2, 2.6 + (i % 2) * 0.6, z), scale=(2.2, 1.5, 2.2))
             for i, z in enumerate(range(int(z0) + 20, int(z1), 15))]
    return node("Heaven", active=False, children=[
        road_half("CloudRoad", -1.5, z0, z1, material="heaven_road"), node("Clouds", children=clouds),
        node("Halos", children=halos)])


def hell_scenery(z0, z1):
    rocks = [prim(f"Rock{i}", "Cone", m("hell_rock"), pos=(-4.5 - (i % 3) * 0.8, 0.8, z), scale=(1.6, 2.4, 1.6))
             for i, z in enumerate(range(int(z0), int(z1), 8))]
    lava = [prim(f"Lava{i}", "Box", m("hell_lava"), pos=(-2.9, 0.02, z), scale=(0.3, 0.04, 4.0))
            for i, z in enumerate(range(int(z0), int(z1), 6))]
    return node("Hell", active=False, children=[
        road_half("LavaRoad", -1.5, z0, z1, material="hell_road"), node("Rocks", children=rocks),
        node("LavaCracks", children=lava)])


def flower_bed(z0, z1):
    flowers = [prim(f"Flower{i}", "Sphere", m(["heart", "gear_yellow", "white"][i % 3]), pos=(-3.4, 0.15, z),
                    scale=(0.35, 0.3, 0.35)) for i, z in enumerate(range(int(z0), int(z1), 3))]
    return node("Normal", children=flowers)


def sparkle_arches(length):
    """Lamp posts along the player's lane once heaven or hell is chosen: the couple walks a path of its own."""
    lamps = []
    for i, z in enumerate(range(24, int(length) - 10, 18)):
        for side, x in (("L", -3.1), ("R", 0.1)):
            lamps.append(node(f"Lamp{i}{side}", pos=(x, 0, z), children=[
                prim("Post", "Cylinder", m("arch_purple"), pos=(0, 1.1, 0), scale=(0.14, 1.1, 0.14)),
                prim("Glow", "Sphere", m("heaven_gold"), pos=(0, 2.35, 0), scale=(0.42, 0.42, 0.42))]))
    return node("Lamps", children=lamps)
