"""The level palette: one material per colour role, under Materials/Level/."""
from contentlib import Materials

# name: (hex colour, alpha, lit)
COLOURS = {
    "road": ("#F4B3CE", 1, True),
    "road_edge": ("#FF9EC4", 1, True),
    "lane_line": ("#FFFFFF", 0.8, False),
    "grass": ("#B8F0C8", 1, True),
    "grass_dark": ("#9BE3B0", 1, True),
    "island_side": ("#E7B7A0", 1, True),
    "trunk": ("#A0674B", 1, True),
    "leaf": ("#6FD49A", 1, True),
    "leaf_pink": ("#FFB3D1", 1, True),
    "good": ("#3DDC84", 1, False),
    "good_glow": ("#B9F6CA", 1, False),
    "bad": ("#FF4D6D", 1, False),
    "bad_glow": ("#FFB3C1", 1, False),
    "mark_white": ("#FFFFFF", 1, False),
    "coin": ("#FFC83D", 1, True),
    "coin_rim": ("#E89B00", 1, True),
    "shadow": ("#000000", 0.25, False),
    "glass": ("#CFF3FF", 0.35, True),
    "glass_edge": ("#8FD8F2", 1, True),
    "metal": ("#B9C2D6", 1, True),
    "metal_dark": ("#6D7890", 1, True),
    "gear_pink": ("#FF8FC0", 1, True),
    "gear_purple": ("#A98BFF", 1, True),
    "gear_blue": ("#7CC6FF", 1, True),
    "gear_yellow": ("#FFD86B", 1, True),
    "gear_mint": ("#7FE3C4", 1, True),
    "wood": ("#E2A878", 1, True),
    "wood_dark": ("#B9794F", 1, True),
    "cloth_red": ("#E8466A", 1, True),
    "white": ("#FFFFFF", 1, True),
    "dark": ("#3A2A3A", 1, True),
    # good food: warm and bright
    "apple": ("#FF3B4E", 1, True),
    "leaf_green": ("#3FBF5A", 1, True),
    "cake": ("#FFF1D6", 1, True),
    "cream": ("#FF9EC7", 1, True),
    "cherry": ("#E0103A", 1, True),
    "heart": ("#FF4F9A", 1, True),
    "gift": ("#FFB020", 1, True),
    "ribbon": ("#FF3F8E", 1, True),
    "candy": ("#8FE3FF", 1, True),
    # bad food: dull green and purple
    "bomb": ("#4A3F5C", 1, True),
    "fuse": ("#C9B26A", 1, True),
    "spark": ("#FF9A3D", 1, False),
    "rotten": ("#7F9A52", 1, True),
    "rotten_dark": ("#5D7340", 1, True),
    "onion": ("#8E5BA8", 1, True),
    "trash": ("#6F7C6A", 1, True),
    "skull": ("#E9E4D8", 1, False),
    # buffs
    "potion": ("#FF6FB5", 0.85, True),
    "potion_glass": ("#FFE3F1", 0.5, True),
    "cloud_bad": ("#6B5A7A", 1, True),
    "bolt": ("#C7F25A", 1, False),
    "shoot_star": ("#FFE45C", 1, False),
    "bubble": ("#BDEBFF", 0.45, True),
    "wind": ("#DDF6FF", 0.45, False),
    # finish and extension
    "arch_pink": ("#FF5FA2", 1, True),
    "arch_purple": ("#8C6CFF", 1, True),
    "gate_2": ("#7CDBFF", 1, True),
    "gate_3": ("#8CF0A8", 1, True),
    "gate_4": ("#FFD36B", 1, True),
    "gate_5": ("#FF8FB8", 1, True),
    "checker": ("#5A2A4A", 1, True),
    # heaven and hell
    "heaven_road": ("#FFF8E6", 1, True),
    "heaven_cloud": ("#FFFFFF", 1, True),
    "heaven_gold": ("#FFD65C", 1, True),
    "hell_road": ("#4A0F24", 1, True),
    "hell_lava": ("#FF5A1F", 1, False),
    "hell_rock": ("#2A0A18", 1, True),
    "spectator_stand": ("#D9C6F2", 1, True),
}


MATERIALS = Materials("Level")


def material(name):
    """The material of a colour role, by its role's name."""
    hexcolour, alpha, lit = COLOURS[name]
    colour = hexcolour + (f"{round(alpha * 255):02X}" if alpha < 1 else "")
    return MATERIALS.get(colour, lit=lit, name=name)
