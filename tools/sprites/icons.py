"""The shop's cloth and pet icons and the stage icons, each a flat drawing with an outline and a gloss.

Cloth icons come in two frames: the coloured one ("boy_3") and a grey silhouette ("boy_3_2") that the win
screen shows behind the coloured one while the skin progress fills it.
"""
import math

from contentlib.outfits import BOY, GIRL

from drawing import (OUTLINE, WHITE, circle, ellipse, grey, heart_path, highlight, paint_shape, polygon,
                     rounded_rect, shade, star_path, stroke)

# The shop sells these slots of each figure; 12 and 13, the hell and heaven sets, are never sold.
SHOP_SLOTS = [slot for slot in range(1, 15) if slot not in (12, 13)]


def _solid(colour):
    return colour[:7].upper()


def cloth_look(outfit):
    """(garment style, main colour, trim colour) of the icon of an outfit the figures wear: the icon
    shows the piece that makes the outfit, in its colours."""
    top, bottom, legs, style = outfit["top"], outfit["bottom"], outfit["legs"], outfit["style"]
    extras = dict(outfit["extras"])
    if legs in ("gown", "ballgown", "dress"):
        garment, body = ("dress" if legs == "dress" else "gown"), bottom
    elif legs == "skirt":
        # The skirt icon paints the top in the trim colour.
        return "skirt", bottom, top
    elif "tie" in extras or "bowtie" in extras:
        return "suit", top, extras.get("tie", extras.get("bowtie"))
    elif "stripe" in extras:
        garment, body = "tracksuit", top
    elif style == "hoodie":
        garment, body = "hoodie", top
    elif style == "tee":
        garment, body = "tshirt", top
    else:
        garment, body = "jacket", top
    # The trim is the first extra that stands out from the garment, else the other half of the outfit.
    candidates = [colour for _, colour in outfit["extras"]] + [top, bottom]
    return garment, body, next((c for c in candidates if _solid(c) != _solid(body)), WHITE)


def _top(ctx, w, h, body, trim, long_sleeves=True):
    sleeve = 0.5 if long_sleeves else 0.4
    polygon(ctx, [(w * 0.36, h * 0.14), (w * 0.64, h * 0.14), (w * 0.9, h * 0.28), (w * 0.94, h * sleeve + 0.02 * h),
                  (w * 0.78, h * (sleeve + 0.04)), (w * 0.72, h * 0.4), (w * 0.72, h * 0.86),
                  (w * 0.28, h * 0.86), (w * 0.28, h * 0.4), (w * 0.22, h * (sleeve + 0.04)),
                  (w * 0.06, h * sleeve + 0.02 * h), (w * 0.1, h * 0.28)])
    paint_shape(ctx, body, OUTLINE, 3)


def _garment(ctx, w, h, style, body, trim):
    if style == "tshirt":
        _top(ctx, w, h, body, trim, long_sleeves=False)
        ctx.arc(w / 2, h * 0.14, w * 0.12, 0, math.pi)
        stroke(ctx, OUTLINE, 3)
        ctx.new_path()
        heart_path(ctx, w / 2, h * 0.5, w * 0.2)
        paint_shape(ctx, trim, OUTLINE, 2)
    elif style == "hoodie":
        _top(ctx, w, h, body, trim)
        ellipse(ctx, w / 2, h * 0.16, w * 0.17, h * 0.1)
        paint_shape(ctx, shade(body, 0.8), OUTLINE, 3)
        rounded_rect(ctx, w * 0.36, h * 0.56, w * 0.28, h * 0.14, 6)
        paint_shape(ctx, trim, OUTLINE, 2)
    elif style == "suit" or style == "jacket":
        _top(ctx, w, h, body, trim)
        polygon(ctx, [(w * 0.38, h * 0.14), (w * 0.5, h * 0.42), (w * 0.62, h * 0.14)])
        paint_shape(ctx, WHITE, OUTLINE, 2.5)
        if style == "suit":
            polygon(ctx, [(w * 0.47, h * 0.2), (w * 0.53, h * 0.2), (w * 0.55, h * 0.36), (w * 0.5, h * 0.42),
                          (w * 0.45, h * 0.36)])
            paint_shape(ctx, trim, OUTLINE, 2)
        else:
            for y in (0.52, 0.64, 0.76):
                circle(ctx, w * 0.56, h * y, w * 0.03)
                paint_shape(ctx, trim, OUTLINE, 1.5)
    elif style == "tracksuit":
        _top(ctx, w, h, body, trim)
        for x in (0.2, 0.8):
            ctx.move_to(w * x - w * 0.06 * (1 if x < 0.5 else -1), h * 0.32)
            ctx.line_to(w * (0.14 if x < 0.5 else 0.86), h * 0.5)
        stroke(ctx, trim, 5)
        ctx.new_path()
        ctx.move_to(w / 2, h * 0.16)
        ctx.line_to(w / 2, h * 0.86)
        stroke(ctx, trim, 4)
        ctx.new_path()
    elif style == "overalls":
        _top(ctx, w, h, trim, body, long_sleeves=False)
        polygon(ctx, [(w * 0.3, h * 0.44), (w * 0.7, h * 0.44), (w * 0.72, h * 0.88), (w * 0.28, h * 0.88)])
        paint_shape(ctx, body, OUTLINE, 3)
        for x in (0.34, 0.6):
            rounded_rect(ctx, w * x, h * 0.2, w * 0.06, h * 0.26, 3)
            paint_shape(ctx, body, OUTLINE, 2)
    elif style == "dress":
        polygon(ctx, [(w * 0.38, h * 0.12), (w * 0.62, h * 0.12), (w * 0.66, h * 0.4), (w * 0.86, h * 0.88),
                      (w * 0.14, h * 0.88), (w * 0.34, h * 0.4)])
        paint_shape(ctx, body, OUTLINE, 3)
        ctx.move_to(w * 0.34, h * 0.42)
        ctx.line_to(w * 0.66, h * 0.42)
        stroke(ctx, trim, 6)
        ctx.new_path()
        heart_path(ctx, w / 2, h * 0.66, w * 0.16)
        paint_shape(ctx, trim, OUTLINE, 2)
    elif style == "skirt":
        _top(ctx, w, h, trim, body, long_sleeves=False)
        polygon(ctx, [(w * 0.28, h * 0.56), (w * 0.72, h * 0.56), (w * 0.88, h * 0.9), (w * 0.12, h * 0.9)])
        paint_shape(ctx, body, OUTLINE, 3)
        for x in (0.36, 0.5, 0.64):
            ctx.move_to(w * x, h * 0.6)
            ctx.line_to(w * (x + (x - 0.5) * 0.6), h * 0.88)
        stroke(ctx, shade(body, 0.75), 2)
        ctx.new_path()
    elif style == "gown":
        polygon(ctx, [(w * 0.4, h * 0.1), (w * 0.6, h * 0.1), (w * 0.62, h * 0.38), (w * 0.92, h * 0.92),
                      (w * 0.08, h * 0.92), (w * 0.38, h * 0.38)])
        paint_shape(ctx, body, OUTLINE, 3)
        for i in range(5):
            star_path(ctx, w * (0.28 + 0.11 * i), h * (0.74 + 0.06 * (i % 2)), w * 0.045, w * 0.02)
            paint_shape(ctx, trim, None)
        ellipse(ctx, w / 2, h * 0.38, w * 0.14, h * 0.04)
        paint_shape(ctx, trim, OUTLINE, 2)


def cloth_icon(style, body, trim, silhouette):
    def paint(ctx, w, h):
        if silhouette:
            _garment(ctx, w, h, style, grey(body), grey(trim))
            return
        circle(ctx, w / 2, h / 2, w * 0.47)
        paint_shape(ctx, shade(body, 1.75), None)
        _garment(ctx, w, h, style, body, trim)
        highlight(ctx, w * 0.25, h * 0.14, w * 0.35, h * 0.25, 0.45)
    return paint


# --- Pets: a round face with its tell ---

def _eyes(ctx, w, h, y=0.5, apart=0.14):
    for side in (-1, 1):
        ellipse(ctx, w / 2 + side * w * apart, h * y, w * 0.045, h * 0.06)
        paint_shape(ctx, OUTLINE, None)
        circle(ctx, w / 2 + side * w * apart + w * 0.015, h * y - h * 0.02, w * 0.015)
        paint_shape(ctx, WHITE, None)


def _cheeks(ctx, w, h):
    for side in (-1, 1):
        ellipse(ctx, w / 2 + side * w * 0.24, h * 0.62, w * 0.06, h * 0.035)
        paint_shape(ctx, "#FF9BB8", None)


def _face(ctx, w, h, colour):
    ellipse(ctx, w / 2, h * 0.56, w * 0.36, h * 0.32)
    paint_shape(ctx, colour, OUTLINE, 3)


def pet_dog(ctx, w, h):
    for side in (-1, 1):
        ellipse(ctx, w / 2 + side * w * 0.34, h * 0.5, w * 0.1, h * 0.2)
        paint_shape(ctx, "#8B5A3C", OUTLINE, 3)
    _face(ctx, w, h, "#D9A066")
    ellipse(ctx, w / 2, h * 0.68, w * 0.16, h * 0.11)
    paint_shape(ctx, "#F6DDBE", OUTLINE, 2)
    ellipse(ctx, w / 2, h * 0.64, w * 0.06, h * 0.04)
    paint_shape(ctx, OUTLINE, None)
    _eyes(ctx, w, h, 0.5)


def pet_cat(ctx, w, h):
    for side in (-1, 1):
        polygon(ctx, [(w / 2 + side * w * 0.34, h * 0.16), (w / 2 + side * w * 0.12, h * 0.34),
                      (w / 2 + side * w * 0.34, h * 0.46)])
        paint_shape(ctx, "#FFB05C", OUTLINE, 3)
    _face(ctx, w, h, "#FFB05C")
    for side in (-1, 1):
        for dy in (-0.02, 0.03):
            ctx.move_to(w / 2 + side * w * 0.12, h * (0.66 + dy))
            ctx.line_to(w / 2 + side * w * 0.32, h * (0.64 + dy * 2))
        stroke(ctx, OUTLINE, 2)
        ctx.new_path()
    polygon(ctx, [(w * 0.46, h * 0.6), (w * 0.54, h * 0.6), (w * 0.5, h * 0.65)])
    paint_shape(ctx, "#FF6F91", OUTLINE, 1.5)
    _eyes(ctx, w, h, 0.52)
    _cheeks(ctx, w, h)


def pet_rabbit(ctx, w, h):
    for side in (-1, 1):
        ellipse(ctx, w / 2 + side * w * 0.14, h * 0.2, w * 0.08, h * 0.2)
        paint_shape(ctx, WHITE, OUTLINE, 3)
        ellipse(ctx, w / 2 + side * w * 0.14, h * 0.22, w * 0.035, h * 0.13)
        paint_shape(ctx, "#FFB3C8", None)
    _face(ctx, w, h, "#FFFFFF")
    ellipse(ctx, w / 2, h * 0.64, w * 0.04, h * 0.03)
    paint_shape(ctx, "#FF6F91", None)
    _eyes(ctx, w, h, 0.54)
    _cheeks(ctx, w, h)


def pet_panda(ctx, w, h):
    for side in (-1, 1):
        circle(ctx, w / 2 + side * w * 0.28, h * 0.28, w * 0.11)
        paint_shape(ctx, "#2B2B2B", OUTLINE, 3)
    _face(ctx, w, h, "#FFFFFF")
    for side in (-1, 1):
        ellipse(ctx, w / 2 + side * w * 0.14, h * 0.52, w * 0.09, h * 0.11)
        paint_shape(ctx, "#2B2B2B", None)
    ellipse(ctx, w / 2, h * 0.66, w * 0.05, h * 0.035)
    paint_shape(ctx, "#2B2B2B", None)
    for side in (-1, 1):
        circle(ctx, w / 2 + side * w * 0.14, h * 0.51, w * 0.03)
        paint_shape(ctx, WHITE, None)


def pet_pig(ctx, w, h):
    for side in (-1, 1):
        polygon(ctx, [(w / 2 + side * w * 0.3, h * 0.2), (w / 2 + side * w * 0.14, h * 0.3),
                      (w / 2 + side * w * 0.34, h * 0.4)])
        paint_shape(ctx, "#FF8FB1", OUTLINE, 3)
    _face(ctx, w, h, "#FFB3C8")
    ellipse(ctx, w / 2, h * 0.66, w * 0.13, h * 0.09)
    paint_shape(ctx, "#FF8FB1", OUTLINE, 2.5)
    for side in (-1, 1):
        ellipse(ctx, w / 2 + side * w * 0.045, h * 0.66, w * 0.025, h * 0.035)
        paint_shape(ctx, OUTLINE, None)
    _eyes(ctx, w, h, 0.48, 0.16)


def pet_duck(ctx, w, h):
    _face(ctx, w, h, "#FFE45C")
    ctx.move_to(w * 0.46, h * 0.24)
    ctx.curve_to(w * 0.44, h * 0.14, w * 0.56, h * 0.14, w * 0.52, h * 0.26)
    paint_shape(ctx, "#FFE45C", OUTLINE, 3)
    ellipse(ctx, w / 2, h * 0.66, w * 0.15, h * 0.07)
    paint_shape(ctx, "#FF9F1C", OUTLINE, 2.5)
    _eyes(ctx, w, h, 0.5)
    _cheeks(ctx, w, h)


def pet_bear(ctx, w, h):
    for side in (-1, 1):
        circle(ctx, w / 2 + side * w * 0.28, h * 0.28, w * 0.11)
        paint_shape(ctx, "#A0522D", OUTLINE, 3)
        circle(ctx, w / 2 + side * w * 0.28, h * 0.28, w * 0.05)
        paint_shape(ctx, "#E3A874", None)
    _face(ctx, w, h, "#A0522D")
    ellipse(ctx, w / 2, h * 0.68, w * 0.15, h * 0.11)
    paint_shape(ctx, "#E3A874", OUTLINE, 2)
    ellipse(ctx, w / 2, h * 0.64, w * 0.05, h * 0.035)
    paint_shape(ctx, OUTLINE, None)
    _eyes(ctx, w, h, 0.5)


def pet_fox(ctx, w, h):
    for side in (-1, 1):
        polygon(ctx, [(w / 2 + side * w * 0.36, h * 0.1), (w / 2 + side * w * 0.1, h * 0.34),
                      (w / 2 + side * w * 0.36, h * 0.44)])
        paint_shape(ctx, "#FF7A2F", OUTLINE, 3)
    _face(ctx, w, h, "#FF7A2F")
    polygon(ctx, [(w * 0.2, h * 0.58), (w * 0.5, h * 0.86), (w * 0.8, h * 0.58), (w * 0.5, h * 0.66)])
    paint_shape(ctx, WHITE, None)
    ellipse(ctx, w / 2, h * 0.72, w * 0.05, h * 0.035)
    paint_shape(ctx, OUTLINE, None)
    _eyes(ctx, w, h, 0.5)


PETS = {
    "pey_01": ("#BDE4FF", pet_dog),
    "pey_04": ("#FFE3C2", pet_cat),
    "pey_05": ("#FFE3EF", pet_rabbit),
    "pey_03": ("#D9F7E4", pet_panda),
    "pey_02": ("#FFE3EF", pet_pig),
    "pey_06": ("#DDF3FF", pet_duck),
    "pey_07": ("#FFF0D5", pet_bear),
    "pey_08": ("#E9E1FF", pet_fox),
}


def pet_icon(back, painter):
    def paint(ctx, w, h):
        circle(ctx, w / 2, h / 2, w * 0.47)
        paint_shape(ctx, back, None)
        painter(ctx, w, h)
        highlight(ctx, w * 0.28, h * 0.26, w * 0.3, h * 0.16, 0.4)
    return paint


# --- Stage icons: a badge with the stage's love symbol ---

def _stage_symbol(ctx, w, h, n):
    cx, cy = w / 2, h / 2
    if n == 1:  # a heart
        heart_path(ctx, cx, cy + 2, w * 0.5)
        paint_shape(ctx, "#FF4D8D", OUTLINE, 2.5)
    elif n == 2:  # two rings
        for dx in (-0.09, 0.09):
            circle(ctx, cx + w * dx, cy + 3, w * 0.15)
            stroke(ctx, OUTLINE, 8)
            stroke(ctx, "#FFC83D", 5)
            ctx.new_path()
        polygon(ctx, [(cx - w * 0.13, cy - w * 0.2), (cx - w * 0.05, cy - w * 0.2), (cx - w * 0.09, cy - w * 0.12)])
        paint_shape(ctx, "#8FE3FF", OUTLINE, 2)
    elif n == 3:  # a cake
        rounded_rect(ctx, cx - w * 0.22, cy - w * 0.02, w * 0.44, w * 0.24, 6)
        paint_shape(ctx, "#FFE3EF", OUTLINE, 2.5)
        rounded_rect(ctx, cx - w * 0.16, cy - w * 0.16, w * 0.32, w * 0.15, 6)
        paint_shape(ctx, "#FF8CC0", OUTLINE, 2.5)
        circle(ctx, cx, cy - w * 0.2, w * 0.04)
        paint_shape(ctx, "#FF4D6D", OUTLINE, 2)
    elif n == 4:  # a love letter
        rounded_rect(ctx, cx - w * 0.24, cy - w * 0.15, w * 0.48, w * 0.32, 5)
        paint_shape(ctx, WHITE, OUTLINE, 2.5)
        ctx.move_to(cx - w * 0.24, cy - w * 0.15)
        ctx.line_to(cx, cy + w * 0.03)
        ctx.line_to(cx + w * 0.24, cy - w * 0.15)
        stroke(ctx, OUTLINE, 2.5)
        ctx.new_path()
        heart_path(ctx, cx, cy + w * 0.02, w * 0.16)
        paint_shape(ctx, "#FF4D6D", OUTLINE, 1.5)
    elif n == 5:  # a rose
        ctx.move_to(cx, cy + w * 0.05)
        ctx.line_to(cx, cy + w * 0.28)
        stroke(ctx, "#2E9E5B", 5)
        ctx.new_path()
        circle(ctx, cx, cy - w * 0.06, w * 0.16)
        paint_shape(ctx, "#FF4D6D", OUTLINE, 2.5)
        ctx.arc(cx, cy - w * 0.06, w * 0.08, 0, 1.6 * math.pi)
        stroke(ctx, OUTLINE, 2)
        ctx.new_path()
    elif n == 6:  # a house
        polygon(ctx, [(cx, cy - w * 0.24), (cx + w * 0.25, cy), (cx + w * 0.18, cy), (cx + w * 0.18, cy + w * 0.22),
                      (cx - w * 0.18, cy + w * 0.22), (cx - w * 0.18, cy), (cx - w * 0.25, cy)])
        paint_shape(ctx, "#FFE9A6", OUTLINE, 2.5)
        heart_path(ctx, cx, cy + w * 0.08, w * 0.14)
        paint_shape(ctx, "#FF4D6D", None)
    elif n == 7:  # a gift
        rounded_rect(ctx, cx - w * 0.2, cy - w * 0.08, w * 0.4, w * 0.3, 4)
        paint_shape(ctx, "#8C6CFF", OUTLINE, 2.5)
        rounded_rect(ctx, cx - w * 0.23, cy - w * 0.16, w * 0.46, w * 0.1, 3)
        paint_shape(ctx, "#A78BFF", OUTLINE, 2.5)
        ctx.rectangle(cx - w * 0.04, cy - w * 0.16, w * 0.08, w * 0.38)
        paint_shape(ctx, "#FFC83D", None)
    elif n == 8:  # a star
        star_path(ctx, cx, cy + 2, w * 0.26, w * 0.12)
        paint_shape(ctx, "#FFD23D", OUTLINE, 2.5)
    elif n == 9:  # a sun
        for i in range(8):
            a = i * math.pi / 4
            ctx.move_to(cx + math.cos(a) * w * 0.2, cy + math.sin(a) * w * 0.2)
            ctx.line_to(cx + math.cos(a) * w * 0.28, cy + math.sin(a) * w * 0.28)
        stroke(ctx, "#FF9F1C", 5)
        ctx.new_path()
        circle(ctx, cx, cy, w * 0.15)
        paint_shape(ctx, "#FFC83D", OUTLINE, 2.5)
    else:  # a crown
        polygon(ctx, [(cx - w * 0.24, cy + w * 0.16), (cx - w * 0.24, cy - w * 0.12), (cx - w * 0.12, cy),
                      (cx, cy - w * 0.2), (cx + w * 0.12, cy), (cx + w * 0.24, cy - w * 0.12),
                      (cx + w * 0.24, cy + w * 0.16)])
        paint_shape(ctx, "#FFC83D", OUTLINE, 2.5)


STAGE_COLOURS = ["#FFE3EF", "#FFF0C2", "#E9E1FF", "#D9F7E4", "#FFE0E0", "#DDF3FF", "#F3E1FF",
                 "#FFF6D5", "#FFE9D5", "#E0F0FF"]


def stage_icon(n):
    def paint(ctx, w, h):
        circle(ctx, w / 2, h / 2, w / 2 - 3)
        paint_shape(ctx, STAGE_COLOURS[n - 1], OUTLINE, 3)
        _stage_symbol(ctx, w, h, n)
        highlight(ctx, w * 0.2, h * 0.1, w * 0.6, h * 0.3, 0.45)
    return paint


def sprites():
    """Every sprite of this module: path under UI/ → (width, height, painter)."""
    out = {}
    for gender, table in (("boy", BOY), ("girl", GIRL)):
        for number in SHOP_SLOTS:
            style, body, trim = cloth_look(table[number])
            out["SkinIcon/%s_%d" % (gender, number)] = (128, 128, cloth_icon(style, body, trim, False))
            out["SkinIcon/%s_%d_2" % (gender, number)] = (128, 128, cloth_icon(style, body, trim, True))
    for name, (back, painter) in PETS.items():
        out["PetIcon/" + name] = (128, 128, pet_icon(back, painter))
    for n in range(1, 11):
        out["StageIcon/gktp%02d" % n] = (96, 96, stage_icon(n))
    return out
