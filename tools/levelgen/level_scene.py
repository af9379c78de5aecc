"""Builds one level scene from its expanded layout."""
import random

import gears as G
import pickups
import scenery
from nodes import Node, node, comp, instance, ref

LANE_X = scenery.LANE_X
# Render settings per level kind: fog colour, start, end and the ambient light.
FOG = {"normal": ("#F9D9EC", 30.0, 120.0), "special": ("#FCE3D2", 30.0, 120.0)}
AMBIENT = [0.44, 0.4, 0.5]  # #C9B8E8 at 0.55


def gear_tree(g):
    if g.kind == "D":
        tree = G.door(g.side, g.beneficial, guide=g.guide)
    elif g.kind == "Y":
        tree = G.dryer(g.side, g.beneficial)
    elif g.kind == "G":
        tree = G.group(g.side, g.beneficial, *g.foods)
    elif g.kind == "L":
        tree = G.lifter(g.side, g.beneficial, g.foods[0], f"lifted{int(g.z)}")
    elif g.kind == "T":
        tree = G.turntable(g.stand, g.beneficial, g.foods[0])
    elif g.kind == "H":
        tree = G.handrail(g.stand)
    elif g.kind == "X":
        # The item over the player's lane is the good one exactly when the exchange is beneficial.
        good, bad = (G.item(pickups.food_path(f)) for f in g.foods)
        left, right = (good, bad) if g.beneficial else (bad, good)
        tree = G.exchange(g.beneficial, left, right, g.try_on)
    elif g.kind == "B":
        tree = G.glass_box(g.side, g.beneficial, g.foods)
    elif g.kind == "W":
        tree = G.glass_wall(10.0)
    elif g.kind == "V":
        tree = G.valve(g.foods[0])
    elif g.kind == "O":
        tree = G.balloon(g.side, g.beneficial, G.item(pickups.food_path(g.foods[0])))
    elif g.kind == "A":
        tree = G.aerocraft()
    elif g.kind == "R":
        tree = G.reward_balloon()
    else:
        raise ValueError(f"unknown gear kind {g.kind}")
    tree.name = f"{tree.name}_{int(g.z)}"
    tree.position = [0.1 if g.kind == "W" else LANE_X[g.side], 0, round(g.z, 3)]
    return tree


def pickup_node(p):
    return instance(p.prefab, pos=(LANE_X[p.side], p.y, p.z))


def couple(prefab, name, x, node_id):
    return instance(prefab, name=name, pos=(x, 0, 0), id=node_id)


def result_nodes(length):
    """The places both couples walk to at the finish and the result camera's view of them."""
    z = length
    return [
        node("DestinationPos", pos=(0, 0, z)),
        node("ExtendStartPoint", pos=(LANE_X["P"], 0, z + scenery.EXTEND_START)),
        node("PlayerOverPos", pos=(-1.1, 0, z + 7), rot=(0, 180, 0)),
        node("NpcOverPos", pos=(1.9, 0, z + 7), rot=(0, 180, 0)),
        node("OverCameraPos", pos=(0.4, 2.8, z + 16.0), rot=(9, 180, 0)),
        node("TimeLineRoot", pos=(0, 0, z), children=[
            node("VictoryOverTimeLine", comps=[comp("PlayableDirector", PlayableAsset="Timelines/Level/Victory",
                                                    PlayOnAwake=False, WrapMode="Hold")]),
            node("FailedOverTimeLine", comps=[comp("PlayableDirector", PlayableAsset="Timelines/Level/Failed",
                                                   PlayOnAwake=False, WrapMode="Hold")]),
        ]),
    ]


def spectators(length, rng, spectator_prefabs):
    stands = []
    for z in range(70, int(length) - 30, 100):
        side = rng.choice((-1, 1))
        stands.append(scenery.stands(z + rng.uniform(-5, 5), side, rng, spectator_prefabs))
    stands.append(scenery.stands(length - 6, -1, rng, spectator_prefabs))
    stands.append(scenery.stands(length - 6, 1, rng, spectator_prefabs))
    return node("Spectators", children=stands)


def build(layout, spectator_prefabs):
    rng = random.Random(layout.scene + "/scenery")
    L = layout.length
    track_end = L + scenery.EXTENSION
    player_gears = [gear_tree(g) for g in layout.gears if g.side == "P"]
    other_gears = [gear_tree(g) for g in layout.gears if g.side != "P"]

    player_road_tag = "HideRoad" if layout.change else None
    track = node("Track", children=[
        scenery.road_half("RoadPlayer", -1.5, -20, L + 2, tag=player_road_tag),
        scenery.road_half("RoadNpc", 1.5, -20, L + 2),
        scenery.lane_dashes(-20, L),
        scenery.ground(-20, track_end + 10),
        scenery.islands(-30, track_end + 40, rng),
    ])
    roots = [
        node("GameLogic", comps=[comp("GameLogic")]),
        node("Directional Light", rot=(54, -31, 0), comps=[comp("Light", Color="#FFF4E5", Intensity=1.0)]),
        couple("Characters/Player_Special" if layout.special else "Characters/Player_Normal", "Player", LANE_X["P"],
               "player"),
        couple("Characters/Npc_Special" if layout.special else "Characters/Npc_Normal", "Npc", LANE_X["N"], "npc"),
        track,
        node("Pickups", children=[pickup_node(p) for p in layout.pickups]),
        node("Gears", children=other_gears + ([] if layout.change else player_gears)),
        scenery.finish_arch(L),
        scenery.extension(L),
        spectators(L, rng, spectator_prefabs),
    ] + result_nodes(L)

    if layout.change:
        # Choosing heaven or hell swaps the player's half of the road and puts away the player's gears.
        roots.append(node("ChangeNode", comps=[comp("BackgroundChangeController")], children=[
            scenery.heaven_scenery(-20, L + 2), scenery.hell_scenery(-20, L + 2), scenery.flower_bed(-20, L)]))
        roots.append(node("PlayerMark", children=[
            node("DisplayMarks", active=False, children=[scenery.sparkle_arches(L)]),
            node("HideMarks", children=player_gears)]))
    if layout.tutorial:
        target = next(g for g in layout.gears if g.guide)
        roots.append(node("GuideStart", id="guidestart", pos=(LANE_X["P"], 0, target.z - 11)))
        roots.append(node("GuideController", comps=[comp(
            "GuideController", Player=ref("player"), Npc=ref("npc"), StartNode=ref("guidestart"),
            TargetNode=ref("guidetarget"))]))
        tag_guide_target(roots)

    kind = "special" if layout.special else "normal"
    colour, start, end = FOG[kind]
    return {"renderSettings": {"Fog": True, "FogColor": colour, "FogStartDistance": start, "FogEndDistance": end,
                               "AmbientLight": AMBIENT},
            "roots": [r.to_json() for r in roots]}


def tag_guide_target(roots):
    """Gives the tutorial's door an id so the guide can point at it."""
    for root in (r for r in roots if isinstance(r, Node)):
        for n in root.walk():
            if n.name == "Gear" and n.layer == "GuideTarget":
                n.id = "guidetarget"
                return
    raise ValueError("the tutorial level has no guide target")
