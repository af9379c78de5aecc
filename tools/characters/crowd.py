"""Clothes pickups ("SceneObj/Clothes/<Prefab>") and spectators ("Characters/Spectator_<n>")."""

from contentlib import Clip, Controller, Node, ref
from contentlib.effects import particles
from figure import FigureBuilder
from contentlib.outfits import CLOTHES
from palette import GOLD, HAIR, PINK, SKIN

SUITS = {1: (1, 8), 2: (2, 9), 3: (3, 10), 4: (4, 11), 5: (5, 12), 6: (6, 13), 7: (7, 14), 8: (15, 17),
         9: (16, 18), 10: (19, 21), 11: (20, 22), 12: (23, 25), 13: (24, 26), 14: (27, 28)}


def suit_of(cloth):
    return next(s for s, ids in SUITS.items() if cloth in ids)


def cloth_pickup(mats, cloth):
    """The outfit on a headless stand, as the track and the exchange gears offer it."""
    gender, slot, prefab = CLOTHES[cloth]
    root = Node(prefab, id="root", tag="Cloth", layer="Pickup")
    root.component("BoxCollider", Center=[0, 0.6, 0], Size=[1.0, 1.2, 0.8], IsTrigger=True)
    root.component("ClothController", SuitId=suit_of(cloth), ChangeWeightNumber=0)
    stand = root.child("Stand", position=(0, 0.06, 0), scale=0.7)
    fig = FigureBuilder(mats, stand, gender, "#FFF1E6", "#FFF1E6", model_path="Stand", default_slot=slot,
                        bare=True, only_slot=slot)
    fig.build()
    stand.position = (-fig.skeleton.side_x * 0.7, 0.06, 0)  # the figure's lane offset, undone: centred on the base
    root.mesh("Base", "Cylinder", mats.get(PINK), position=(0, 0.03, 0), scale=(0.6, 0.03, 0.6))
    effect = root.child("Effect", position=(0, 0.6, 0), active=False)
    particles(effect, "#FFF1A8", count=0, rate=12, lifetime=0.8, speed=0.8, size=0.16, end_size=0.02, angle=180,
              radius=0.5, loop=True, destroy=False, additive=True)
    return root


SPECTATORS = [("girl", 8, 1, 2), ("boy", 3, 2, 0), ("girl", 10, 0, 3), ("boy", 9, 3, 1)]


def spectator(mats, index):
    gender, slot, skin, hair = SPECTATORS[index]
    root = Node(f"Spectator_{index + 1}", id="root")
    FigureBuilder(mats, root, gender, SKIN[skin], HAIR[hair], model_path="", default_slot=slot, simple=True).build()
    root.component("Animator", Controller=f"Anim/Spectator/{gender.capitalize()}")
    root.component("SpectatorController")
    return root
