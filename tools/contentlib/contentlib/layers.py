"""The physics layer numbers and tags every content file shares (the table in
resources/ProjectSettings/TagsAndLayers.json); numbers rather than names so a file reads the same
before and after the table is loaded."""

LAYER = {
    "Default": 0,
    "TransparentFX": 1,
    "Ignore Raycast": 2,
    "Water": 4,
    "UI": 5,
    "Character": 8,
    "Barrier": 9,
    "NoLogicBarrier": 10,
    "GlassWall": 11,
    "DropItem": 12,
    "Bag": 13,
    "Pickup": 14,
    "Ground": 15,
    "GuideTarget": 17,
    "GlassBoxFood": 18,
}

TAG = {
    "Untagged", "MainCamera", "Player", "Bag", "HideRoad", "PlayerHandBag", "NpcHandBag",
    "Food", "Buff", "Cloth", "RewardCloth", "Pet", "Coin", "Door", "Wind", "ClearBuff", "Pole",
    "Multiple", "GlassMark",
}
