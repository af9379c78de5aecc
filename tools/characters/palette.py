"""Colours of the characters and their things (the game's art direction)."""

from contentlib.outfits import BLACK, GOLD, HELL_RED, WHITE  # noqa: F401  (the clothes' own colours)

SKIN = ["#F9D3B4", "#E8B48F", "#C68863", "#8D5A3B"]
HAIR = ["#3B2A20", "#A0522D", "#F2C14E", "#2B2B2B"]

GOOD = "#3DDC84"
GOOD_GLOW = "#B9F6CA"
BAD = "#FF4D6D"
BAD_GLOW = "#FFB3C1"
PINK = "#FF5FA2"
PURPLE = "#8C6CFF"
COIN = "#FFC83D"
COIN_RIM = "#E89B00"
EYE = "#2A1A22"
CHEEK = "#FF9EB5"
MOUTH = "#B8325A"
SHADOW = "#00000040"
