"""The 14 outfits of each figure, one per cloth slot ("Role_Man01"..., "Role_Woman01"...). Each is a
silhouette and a set of colours; slot 12 is the hell set, 13 the heaven set, 7 the default. The figures
wear them and the shop's icons are drawn from them, so an icon always shows the clothes it sells."""

WHITE = "#FFFFFF"
GOLD = "#FFD34D"
BLACK = "#2B2B2B"
HELL_RED = "#D7263D"


def outfit(top, bottom, shoes, style="tee", sleeves="long", legs="pants", extras=()):
    return {"top": top, "bottom": bottom, "shoes": shoes, "style": style, "sleeves": sleeves,
            "legs": legs, "extras": list(extras)}


BOY = {
    1: outfit("#2F80ED", "#1C4FA0", WHITE, "jacket", extras=[("stripe", WHITE)]),             # tracksuit
    2: outfit("#2D2D3A", "#2D2D3A", BLACK, "jacket", extras=[("shirt", WHITE), ("tie", "#E63946")]),  # suit
    3: outfit("#FF8C42", "#3D5A98", "#F4F4F4", "hoodie", extras=[("hood", "#FF8C42")]),     # hoodie
    4: outfit(WHITE, WHITE, "#1D3557", "tee", "short", extras=[("collar", "#1D3557"), ("sailor_hat", WHITE)]),
    5: outfit("#8B5A2B", "#4A6FA5", "#6B3E1F", "vest", extras=[("cowboy_hat", "#A8732F")]),  # cowboy
    6: outfit("#7B2CBF", "#F1E9FF", GOLD, "jacket", extras=[("crown", GOLD), ("belt", GOLD)]),  # prince
    7: outfit("#FF6B6B", "#4F6DB8", WHITE, "tee", "short"),                                  # default
    8: outfit("#FFD23F", "#3FA7D6", "#F6AE2D", "tee", "short", "shorts",
              [("dots", "#FF6B9A"), ("glasses", BLACK)]),                                     # summer
    9: outfit("#2A9D8F", "#3D405B", "#6D4C41", "puffer", extras=[("beanie", "#E76F51"), ("scarf", "#E9C46A")]),
    10: outfit("#22315E", "#8D99AE", BLACK, "jacket", extras=[("shirt", WHITE), ("cap", "#22315E")]),  # school
    11: outfit("#D62828", "#1D3557", GOLD, "tee", extras=[("cape", "#F77F00"), ("emblem", GOLD)]),   # hero
    12: outfit(BLACK, BLACK, HELL_RED, "jacket", extras=[("shirt", HELL_RED), ("horns", HELL_RED), ("tail", HELL_RED)]),
    13: outfit(WHITE, WHITE, GOLD, "jacket", extras=[("belt", GOLD), ("halo", GOLD), ("wings", WHITE)]),
    14: outfit(BLACK, BLACK, BLACK, "jacket", extras=[("shirt", WHITE), ("bowtie", BLACK), ("flower", "#FF5FA2")]),  # groom
}

GIRL = {
    1: outfit("#FF7EB6", "#FF7EB6", WHITE, "jacket", extras=[("stripe", WHITE), ("headband", WHITE)]),
    2: outfit("#C9184A", "#C9184A", "#C9184A", "tee", "none", "gown", [("necklace", GOLD)]),     # evening
    3: outfit("#B69CFF", "#4A6FA5", WHITE, "hoodie", legs="skirt", extras=[("hood", "#B69CFF")]),
    4: outfit(WHITE, "#1D3557", "#1D3557", "tee", "short", "skirt", [("collar", "#1D3557"), ("sailor_hat", WHITE)]),
    5: outfit("#C68642", "#7F5539", "#6B3E1F", "vest", "short", "skirt", [("cowboy_hat", "#D4A373")]),
    6: outfit("#FFAFCC", "#FFAFCC", "#FFC8DD", "tee", "short", "ballgown", [("tiara", GOLD)]),   # princess
    7: outfit("#FFD166", "#5AA9E6", WHITE, "tee", "short", "skirt"),                               # default
    8: outfit("#48CAE4", "#48CAE4", "#FFB703", "tee", "none", "dress", [("dots", WHITE), ("sun_hat", "#F4D58D")]),
    9: outfit("#E63946", "#3D405B", "#6D4C41", "coat", extras=[("beanie", WHITE), ("scarf", "#F1FAEE")]),
    10: outfit("#22315E", "#9D4EDD", BLACK, "jacket", legs="skirt", extras=[("bow", "#E63946")]),  # school
    11: outfit("#7209B7", "#7209B7", GOLD, "tee", extras=[("cape", "#F72585"), ("mask", BLACK)]),  # hero
    12: outfit(BLACK, HELL_RED, BLACK, "tee", "short", "dress", [("horns", HELL_RED), ("tail", HELL_RED), ("belt", HELL_RED)]),
    13: outfit(WHITE, WHITE, GOLD, "tee", "short", "dress", [("belt", GOLD), ("halo", GOLD), ("wings", WHITE)]),
    14: outfit(WHITE, WHITE, WHITE, "tee", "none", "ballgown", [("veil", "#FFFFFFCC"), ("bouquet", "#FF5FA2")]),
}

# Cloth id -> (gender, slot), and the pickup models by the cloth table's Prefab names.
CLOTHES = {
    1: ("boy", 1, "Role_Man01_01"), 2: ("boy", 2, "Role_Man02_01"), 3: ("boy", 3, "Role_Man03_01"),
    4: ("boy", 4, "Role_Man04_01"), 5: ("boy", 5, "Role_Man05_01"), 6: ("boy", 6, "Role_Man06_01"),
    7: ("boy", 7, "Role_Man07_01"), 8: ("girl", 1, "Role_Woman01_01"), 9: ("girl", 2, "Role_Woman02_01"),
    10: ("girl", 3, "Role_Woman03_01"), 11: ("girl", 4, "Role_Woman04_01"), 12: ("girl", 5, "Role_Woman05_01"),
    13: ("girl", 6, "Role_Woman06_01"), 14: ("girl", 7, "Role_Woman07_01"), 15: ("boy", 8, "Role_Man08_01"),
    16: ("boy", 9, "Role_Man09_01"), 17: ("girl", 8, "Role_Woman08_01"), 18: ("girl", 9, "Role_Woman09_01"),
    19: ("boy", 10, "Role_Man10_01"), 20: ("boy", 11, "Role_Man11_01"), 21: ("girl", 10, "Role_Woman10_01"),
    22: ("girl", 11, "Role_Woman11_01"), 23: ("boy", 12, ""), 24: ("boy", 13, ""), 25: ("girl", 12, ""),
    26: ("girl", 13, ""), 27: ("boy", 14, "Role_man14_01"), 28: ("girl", 14, "Role_Woman14_01"),
}


def slot_name(gender, slot):
    return ("Role_Man" if gender == "boy" else "Role_Woman") + f"{slot:02d}"
