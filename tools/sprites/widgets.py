"""Buttons, panels, bars, badges and small symbols of the screens (UI/Common/)."""
import math

import cairo

from drawing import (COIN, COIN_RIM, GREEN, OUTLINE, PANEL_BORDER, PINK, PURPLE, RED, WHITE, circle,
                     ellipse, fill, heart_path, highlight, paint_shape, polygon, rgba, rounded_rect,
                     shade, star_path, stroke)


def pill_button(colour):
    """A pill with a darker 6 px bottom edge and a gloss; drawn sliced, so its ends keep their shape."""
    def paint(ctx, w, h):
        r = (h - 8) / 2
        rounded_rect(ctx, 2, 8, w - 4, h - 10, r)
        paint_shape(ctx, shade(colour, 0.72), None)
        rounded_rect(ctx, 2, 2, w - 4, h - 10, r)
        paint_shape(ctx, colour, shade(colour, 0.6), 3)
        highlight(ctx, 14, 6, w - 28, (h - 10) * 0.55, 0.45)
    return paint


def panel(ctx, w, h):
    rounded_rect(ctx, 4, 4, w - 8, h - 8, 44)
    fill(ctx, WHITE, 0.95)
    stroke(ctx, PANEL_BORDER, 8)
    ctx.new_path()


def panel_header(ctx, w, h):
    """The coloured top band of a pop-up, rounded at the top only."""
    r = 44
    ctx.move_to(4, h)
    ctx.line_to(4, r + 4)
    ctx.arc(r + 4, r + 4, r, math.pi, 3 * math.pi / 2)
    ctx.arc(w - r - 4, r + 4, r, 3 * math.pi / 2, 0)
    ctx.line_to(w - 4, h)
    ctx.close_path()
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgba(0, *rgba("#FF8CC0"))
    g.add_color_stop_rgba(1, *rgba(PINK))
    ctx.set_source(g)
    ctx.fill()


def round_button(colour):
    def paint(ctx, w, h):
        circle(ctx, w / 2, h / 2 + 3, w / 2 - 3)
        paint_shape(ctx, shade(colour, 0.7), None)
        circle(ctx, w / 2, h / 2 - 1, w / 2 - 4)
        paint_shape(ctx, colour, shade(colour, 0.6), 3)
        highlight(ctx, w * 0.2, h * 0.1, w * 0.6, h * 0.4, 0.5)
    return paint


def coin(ctx, w, h):
    circle(ctx, w / 2, h / 2, w / 2 - 2)
    paint_shape(ctx, COIN_RIM, OUTLINE, 2)
    circle(ctx, w / 2, h / 2 - 1, w / 2 - 7)
    paint_shape(ctx, COIN, None)
    star_path(ctx, w / 2, h / 2, w * 0.22, w * 0.1)
    paint_shape(ctx, "#FFE9A0", COIN_RIM, 2)
    highlight(ctx, w * 0.22, h * 0.12, w * 0.5, h * 0.35, 0.55)


def heart(colour):
    def paint(ctx, w, h):
        heart_path(ctx, w / 2, h / 2 + h * 0.04, w * 0.92)
        paint_shape(ctx, colour, OUTLINE, 2.5)
        highlight(ctx, w * 0.2, h * 0.18, w * 0.3, h * 0.22, 0.6)
    return paint


def video_badge(ctx, w, h):
    rounded_rect(ctx, 2, 2, w - 4, h - 4, 14)
    paint_shape(ctx, "#FF8A3D", OUTLINE, 2.5)
    rounded_rect(ctx, w * 0.18, h * 0.28, w * 0.42, h * 0.44, 6)
    paint_shape(ctx, WHITE, None)
    polygon(ctx, [(w * 0.6, h * 0.5), (w * 0.82, h * 0.3), (w * 0.82, h * 0.7)])
    paint_shape(ctx, WHITE, None)


def red_point(ctx, w, h):
    circle(ctx, w / 2, h / 2, w / 2 - 2)
    paint_shape(ctx, RED, WHITE, 3)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.rectangle(w / 2 - 2, h * 0.22, 4, h * 0.36)
    ctx.fill()
    circle(ctx, w / 2, h * 0.72, 2.5)
    ctx.fill()


def bar_back(ctx, w, h):
    rounded_rect(ctx, 1, 1, w - 2, h - 2, (h - 2) / 2)
    paint_shape(ctx, "#3A1A30", WHITE, 3)
    ctx.new_path()


def bar_fill(colour, vertical=False):
    """A glossy fill, shaded across its thickness."""
    def paint(ctx, w, h):
        rounded_rect(ctx, 0, 0, w, h, min(w, h) / 2)
        g = cairo.LinearGradient(0, 0, w, 0) if vertical else cairo.LinearGradient(0, 0, 0, h)
        g.add_color_stop_rgba(0, *rgba(shade(colour, 1.35)))
        g.add_color_stop_rgba(0.5, *rgba(colour))
        g.add_color_stop_rgba(1, *rgba(shade(colour, 0.8)))
        ctx.set_source(g)
        ctx.fill()
    return paint


def ribbon(colour):
    """The result title's ribbon: a wide band with folded tails."""
    def paint(ctx, w, h):
        tail = w * 0.1
        dark = shade(colour, 0.65)
        for side in (-1, 1):
            x0 = 0 if side < 0 else w
            xi = tail * 1.6 if side < 0 else w - tail * 1.6
            polygon(ctx, [(x0, h * 0.3), (xi, h * 0.3), (xi, h * 0.95), (x0, h * 0.95),
                          (x0 + side * -tail * 0.55, h * 0.62)])
            paint_shape(ctx, dark, OUTLINE, 2.5)
        ctx.move_to(tail, h * 0.12)
        ctx.curve_to(w * 0.35, h * 0.0, w * 0.65, h * 0.0, w - tail, h * 0.12)
        ctx.line_to(w - tail, h * 0.8)
        ctx.curve_to(w * 0.65, h * 0.68, w * 0.35, h * 0.68, tail, h * 0.8)
        ctx.close_path()
        paint_shape(ctx, colour, OUTLINE, 3)
        highlight(ctx, tail + 20, h * 0.08, w - 2 * tail - 40, h * 0.3, 0.35)
    return paint


def sunburst(ctx, w, h):
    """Soft rays behind a reward."""
    cx, cy = w / 2, h / 2
    for i in range(16):
        a0 = i * math.pi / 8
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, w / 2, a0, a0 + math.pi / 16)
        ctx.close_path()
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, w / 2)
    g.add_color_stop_rgba(0, 1, 0.95, 0.7, 0.9)
    g.add_color_stop_rgba(1, 1, 0.95, 0.7, 0)
    ctx.set_source(g)
    ctx.fill()
    circle(ctx, cx, cy, w * 0.3)
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, w * 0.3)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.8)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.fill()


def sky(ctx, w, h):
    """The afternoon sky, top to horizon, stretched behind the loading screen."""
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgba(0, *rgba("#7EC8F8"))
    g.add_color_stop_rgba(1, *rgba("#FDE2F3"))
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(g)
    ctx.fill()


def loading_sky(ctx, w, h):
    """The loading screen's backdrop at a quarter of its 720x1280 layout: the sky with the rays behind
    the hearts painted in, so the first frame fills the screen once instead of blending two layers."""
    sky(ctx, w, h)
    rays = w * 900 / 720
    ctx.save()
    ctx.translate(w / 2 - rays / 2, h * 440 / 1280 - rays / 2)
    sunburst(ctx, rays, rays)
    ctx.restore()


def ring(ctx, w, h):
    """The countdown ring, filled radially by the screen."""
    ctx.set_line_width(w * 0.12)
    circle(ctx, w / 2, h / 2, w / 2 - w * 0.08)
    ctx.set_source_rgba(*rgba(PINK))
    ctx.stroke()


def ring_back(ctx, w, h):
    circle(ctx, w / 2, h / 2, w / 2 - 2)
    paint_shape(ctx, WHITE, PANEL_BORDER, 4)
    ctx.set_line_width(w * 0.12)
    circle(ctx, w / 2, h / 2, w / 2 - w * 0.08)
    ctx.set_source_rgba(*rgba("#FFE3EF"))
    ctx.stroke()


def scale_bar(ctx, w, h):
    """The multiplier scale: five segments ×2 ×3 ×5 ×3 ×2, hotter towards the middle."""
    colours = ["#8C6CFF", "#3DC7FF", "#FFB020", "#3DC7FF", "#8C6CFF"]
    seg = (w - 8) / 5
    rounded_rect(ctx, 2, 2, w - 4, h - 4, (h - 4) / 2)
    ctx.save()
    ctx.clip_preserve()
    for i, c in enumerate(colours):
        ctx.rectangle(4 + i * seg, 0, seg, h)
        ctx.set_source_rgba(*rgba(c))
        ctx.fill()
    ctx.restore()
    stroke(ctx, OUTLINE, 3)
    ctx.new_path()
    for i in range(1, 5):
        ctx.move_to(4 + i * seg, 6)
        ctx.line_to(4 + i * seg, h - 6)
    stroke(ctx, WHITE, 3, 0.8)
    ctx.new_path()
    highlight(ctx, 20, 4, w - 40, h * 0.45, 0.4)


def needle(ctx, w, h):
    """The swinging pointer: a teardrop pointing down."""
    polygon(ctx, [(w / 2, h - 2), (w * 0.12, h * 0.38), (w * 0.88, h * 0.38)])
    paint_shape(ctx, RED, OUTLINE, 2.5)
    circle(ctx, w / 2, h * 0.3, w * 0.38)
    paint_shape(ctx, RED, OUTLINE, 2.5)
    circle(ctx, w / 2, h * 0.3, w * 0.16)
    paint_shape(ctx, WHITE, None)


def dial(ctx, w, h):
    """The heaven/hell dial: a half disc, gold on the heaven side (left), red on the hell side."""
    cx, cy, r = w / 2, h - 6, min(w / 2, h) - 8
    for start, colour in ((math.pi, "#FFD76A"), (1.5 * math.pi, "#FF6B7F")):
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, r, start, start + math.pi / 2)
        ctx.close_path()
        paint_shape(ctx, colour, None)
    ctx.arc(cx, cy, r, math.pi, 2 * math.pi)
    ctx.close_path()
    stroke(ctx, OUTLINE, 4)
    ctx.new_path()
    for i in range(1, 8):
        a = math.pi + i * math.pi / 8
        ctx.move_to(cx + math.cos(a) * r * 0.82, cy + math.sin(a) * r * 0.82)
        ctx.line_to(cx + math.cos(a) * r * 0.95, cy + math.sin(a) * r * 0.95)
    stroke(ctx, WHITE, 4)
    ctx.new_path()
    highlight(ctx, cx - r * 0.8, cy - r * 0.95, r * 1.6, r * 0.5, 0.35)


def pointer(ctx, w, h):
    """The dial's pointer, pointing up from its hub at the bottom."""
    polygon(ctx, [(w / 2, 3), (w * 0.85, h * 0.3), (w * 0.62, h * 0.3), (w * 0.6, h - w * 0.5),
                  (w * 0.4, h - w * 0.5), (w * 0.38, h * 0.3), (w * 0.15, h * 0.3)])
    paint_shape(ctx, "#8C6CFF", OUTLINE, 3)
    circle(ctx, w / 2, h - w * 0.5, w * 0.42)
    paint_shape(ctx, WHITE, OUTLINE, 3)


def guide_arrow(ctx, w, h):
    """The tutorial's arrow pointing down at its target."""
    polygon(ctx, [(w / 2, h - 3), (3, h * 0.5), (w * 0.3, h * 0.5), (w * 0.3, 3), (w * 0.7, 3),
                  (w * 0.7, h * 0.5), (w - 3, h * 0.5)])
    paint_shape(ctx, "#FFE45C", OUTLINE, 4)
    highlight(ctx, w * 0.32, 6, w * 0.2, h * 0.45, 0.6)


def switch_track(on):
    def paint(ctx, w, h):
        rounded_rect(ctx, 2, 2, w - 4, h - 4, (h - 4) / 2)
        paint_shape(ctx, GREEN if on else "#C9C2CF", OUTLINE, 3)
    return paint


def knob(ctx, w, h):
    circle(ctx, w / 2, h / 2, w / 2 - 3)
    paint_shape(ctx, WHITE, OUTLINE, 3)
    highlight(ctx, w * 0.2, h * 0.15, w * 0.6, h * 0.35, 0.7)


def cell(colour):
    def paint(ctx, w, h):
        rounded_rect(ctx, 3, 3, w - 6, h - 6, 22)
        paint_shape(ctx, colour, shade(colour, 0.7), 4)
    return paint


def frame(colour):
    """An outline frame drawn over a selected cell."""
    def paint(ctx, w, h):
        rounded_rect(ctx, 4, 4, w - 8, h - 8, 22)
        ctx.set_source_rgba(*rgba(colour))
        ctx.set_line_width(7)
        ctx.stroke()
    return paint


def tick(ctx, w, h):
    circle(ctx, w / 2, h / 2, w / 2 - 2)
    paint_shape(ctx, GREEN, OUTLINE, 2.5)
    ctx.move_to(w * 0.27, h * 0.52)
    ctx.line_to(w * 0.44, h * 0.68)
    ctx.line_to(w * 0.74, h * 0.34)
    stroke(ctx, WHITE, w * 0.11)
    ctx.new_path()


def cross(ctx, w, h):
    circle(ctx, w / 2, h / 2, w / 2 - 2)
    paint_shape(ctx, RED, OUTLINE, 2.5)
    for a, b in (((0.32, 0.32), (0.68, 0.68)), ((0.68, 0.32), (0.32, 0.68))):
        ctx.move_to(w * a[0], h * a[1])
        ctx.line_to(w * b[0], h * b[1])
    stroke(ctx, WHITE, w * 0.11)
    ctx.new_path()


def lock(ctx, w, h):
    ctx.arc(w / 2, h * 0.42, w * 0.22, math.pi, 2 * math.pi)
    stroke(ctx, OUTLINE, w * 0.1)
    ctx.new_path()
    rounded_rect(ctx, w * 0.2, h * 0.42, w * 0.6, h * 0.46, 8)
    paint_shape(ctx, "#FFC83D", OUTLINE, 3)


def star(colour):
    def paint(ctx, w, h):
        star_path(ctx, w / 2, h / 2 + 2, w / 2 - 3, w * 0.22)
        paint_shape(ctx, colour, OUTLINE, 2.5)
        highlight(ctx, w * 0.3, h * 0.2, w * 0.4, h * 0.3, 0.5)
    return paint


def speech_bubble(ctx, w, h):
    rounded_rect(ctx, 3, 3, w - 6, h - 30, 30)
    ctx.move_to(w * 0.42, h - 28)
    ctx.line_to(w * 0.5, h - 3)
    ctx.line_to(w * 0.6, h - 28)
    fill(ctx, WHITE)
    stroke(ctx, OUTLINE, 3)
    ctx.new_path()


def tag(colour):
    """A small rounded label background (price tags, the special-level banner)."""
    def paint(ctx, w, h):
        rounded_rect(ctx, 2, 2, w - 4, h - 4, (h - 4) / 2)
        paint_shape(ctx, colour, OUTLINE, 3)
        highlight(ctx, 16, 4, w - 32, h * 0.4, 0.35)
    return paint


# --- Symbols drawn on round buttons (white with the outline colour) ---

def _white(ctx, width=3):
    fill(ctx, WHITE)
    stroke(ctx, OUTLINE, width)
    ctx.new_path()


def symbol_gear(ctx, w, h):
    cx, cy, r = w / 2, h / 2, w * 0.36
    for i in range(8):
        a = i * math.pi / 4
        ctx.save()
        ctx.translate(cx, cy)
        ctx.rotate(a)
        rounded_rect(ctx, -w * 0.07, -r - w * 0.08, w * 0.14, w * 0.2, 3)
        ctx.restore()
    circle(ctx, cx, cy, r)
    _white(ctx)
    circle(ctx, cx, cy, r * 0.4)
    paint_shape(ctx, "#C9B8E8", OUTLINE, 3)


def symbol_shirt(ctx, w, h):
    polygon(ctx, [(w * 0.35, h * 0.14), (w * 0.65, h * 0.14), (w * 0.92, h * 0.32), (w * 0.8, h * 0.5),
                  (w * 0.72, h * 0.45), (w * 0.72, h * 0.88), (w * 0.28, h * 0.88), (w * 0.28, h * 0.45),
                  (w * 0.2, h * 0.5), (w * 0.08, h * 0.32)])
    _white(ctx)
    ctx.arc(w / 2, h * 0.14, w * 0.13, 0, math.pi)
    stroke(ctx, OUTLINE, 3)
    ctx.new_path()


def symbol_close(ctx, w, h):
    for a, b in (((0.3, 0.3), (0.7, 0.7)), ((0.7, 0.3), (0.3, 0.7))):
        ctx.move_to(w * a[0], h * a[1])
        ctx.line_to(w * b[0], h * b[1])
    stroke(ctx, OUTLINE, w * 0.2)
    stroke(ctx, WHITE, w * 0.12)
    ctx.new_path()


def symbol_home(ctx, w, h):
    polygon(ctx, [(w * 0.5, h * 0.14), (w * 0.9, h * 0.5), (w * 0.78, h * 0.5), (w * 0.78, h * 0.86),
                  (w * 0.22, h * 0.86), (w * 0.22, h * 0.5), (w * 0.1, h * 0.5)])
    _white(ctx)
    rounded_rect(ctx, w * 0.42, h * 0.6, w * 0.16, h * 0.26, 3)
    paint_shape(ctx, PINK, OUTLINE, 2.5)


def symbol_retry(ctx, w, h):
    ctx.arc(w / 2, h / 2, w * 0.3, -math.pi * 0.35, math.pi * 1.35)
    stroke(ctx, OUTLINE, w * 0.2)
    stroke(ctx, WHITE, w * 0.12)
    ctx.new_path()
    polygon(ctx, [(w * 0.6, h * 0.1), (w * 0.9, h * 0.28), (w * 0.58, h * 0.42)])
    _white(ctx)


def symbol_music(ctx, w, h):
    ellipse(ctx, w * 0.33, h * 0.74, w * 0.14, h * 0.1)
    _white(ctx)
    ellipse(ctx, w * 0.72, h * 0.64, w * 0.14, h * 0.1)
    _white(ctx)
    polygon(ctx, [(w * 0.42, h * 0.74), (w * 0.42, h * 0.2), (w * 0.84, h * 0.12), (w * 0.84, h * 0.64),
                  (w * 0.78, h * 0.64), (w * 0.78, h * 0.3), (w * 0.48, h * 0.36), (w * 0.48, h * 0.74)])
    _white(ctx, 2.5)


def symbol_sound(ctx, w, h):
    polygon(ctx, [(w * 0.14, h * 0.38), (w * 0.3, h * 0.38), (w * 0.52, h * 0.18), (w * 0.52, h * 0.82),
                  (w * 0.3, h * 0.62), (w * 0.14, h * 0.62)])
    _white(ctx)
    for r in (0.16, 0.3):
        ctx.arc(w * 0.52, h / 2, w * r, -math.pi / 4, math.pi / 4)
        stroke(ctx, OUTLINE, w * 0.11)
        stroke(ctx, WHITE, w * 0.06)
        ctx.new_path()


def symbol_vibrate(ctx, w, h):
    rounded_rect(ctx, w * 0.32, h * 0.14, w * 0.36, h * 0.72, 8)
    _white(ctx)
    rounded_rect(ctx, w * 0.38, h * 0.22, w * 0.24, h * 0.5, 4)
    paint_shape(ctx, "#8FD8FF", None)
    for side in (-1, 1):
        x = w / 2 + side * w * 0.3
        ctx.move_to(x, h * 0.3)
        ctx.line_to(x + side * w * 0.06, h * 0.4)
        ctx.line_to(x, h * 0.5)
        ctx.line_to(x + side * w * 0.06, h * 0.6)
        ctx.line_to(x, h * 0.7)
        stroke(ctx, WHITE, 4)
        ctx.new_path()


def symbol_shield(ctx, w, h):
    ctx.move_to(w / 2, h * 0.1)
    ctx.line_to(w * 0.84, h * 0.24)
    ctx.curve_to(w * 0.84, h * 0.6, w * 0.7, h * 0.8, w / 2, h * 0.92)
    ctx.curve_to(w * 0.3, h * 0.8, w * 0.16, h * 0.6, w * 0.16, h * 0.24)
    ctx.close_path()
    _white(ctx)
    ctx.move_to(w * 0.34, h * 0.5)
    ctx.line_to(w * 0.46, h * 0.62)
    ctx.line_to(w * 0.68, h * 0.38)
    stroke(ctx, GREEN, 6)
    ctx.new_path()


def social(colour, letter_painter):
    def paint(ctx, w, h):
        rounded_rect(ctx, 3, 3, w - 6, h - 6, w * 0.26)
        paint_shape(ctx, colour, OUTLINE, 2.5)
        letter_painter(ctx, w, h)
        highlight(ctx, w * 0.15, h * 0.08, w * 0.7, h * 0.35, 0.3)
    return paint


def _facebook(ctx, w, h):
    ctx.move_to(w * 0.58, h * 0.86)
    ctx.line_to(w * 0.58, h * 0.36)
    ctx.curve_to(w * 0.58, h * 0.26, w * 0.64, h * 0.24, w * 0.72, h * 0.24)
    stroke(ctx, WHITE, w * 0.12)
    ctx.new_path()
    ctx.move_to(w * 0.4, h * 0.5)
    ctx.line_to(w * 0.72, h * 0.5)
    stroke(ctx, WHITE, w * 0.1)
    ctx.new_path()


def _instagram(ctx, w, h):
    rounded_rect(ctx, w * 0.24, h * 0.24, w * 0.52, h * 0.52, w * 0.15)
    stroke(ctx, WHITE, w * 0.07)
    ctx.new_path()
    circle(ctx, w / 2, h / 2, w * 0.12)
    stroke(ctx, WHITE, w * 0.07)
    ctx.new_path()
    circle(ctx, w * 0.64, h * 0.36, w * 0.035)
    fill(ctx, WHITE)
    ctx.new_path()


def _youtube(ctx, w, h):
    polygon(ctx, [(w * 0.4, h * 0.32), (w * 0.7, h * 0.5), (w * 0.4, h * 0.68)])
    fill(ctx, WHITE)
    ctx.new_path()


def _twitter(ctx, w, h):
    ellipse(ctx, w * 0.5, h * 0.56, w * 0.2, h * 0.15)
    fill(ctx, WHITE)
    ctx.new_path()
    circle(ctx, w * 0.64, h * 0.4, w * 0.1)
    fill(ctx, WHITE)
    ctx.new_path()
    polygon(ctx, [(w * 0.72, h * 0.36), (w * 0.84, h * 0.34), (w * 0.74, h * 0.44)])
    fill(ctx, "#FFC83D")
    ctx.new_path()


def _wren(ctx, w, h):
    heart_path(ctx, w / 2, h / 2 + 2, w * 0.5)
    fill(ctx, WHITE)
    ctx.new_path()


def angel(ctx, w, h):
    ellipse(ctx, w / 2, h * 0.16, w * 0.26, h * 0.07)
    stroke(ctx, "#FFC83D", 8)
    ctx.new_path()
    for side in (-1, 1):
        ellipse(ctx, w / 2 + side * w * 0.3, h * 0.56, w * 0.18, h * 0.24)
        paint_shape(ctx, WHITE, OUTLINE, 3)
    circle(ctx, w / 2, h * 0.56, w * 0.28)
    paint_shape(ctx, "#FFE9C9", OUTLINE, 3)
    for side in (-1, 1):
        ctx.arc(w / 2 + side * w * 0.1, h * 0.54, w * 0.04, math.pi, 2 * math.pi)
        stroke(ctx, OUTLINE, 4)
        ctx.new_path()
    ctx.arc(w / 2, h * 0.62, w * 0.08, 0.15 * math.pi, 0.85 * math.pi)
    stroke(ctx, OUTLINE, 4)
    ctx.new_path()
    highlight(ctx, w * 0.3, h * 0.32, w * 0.3, h * 0.15, 0.6)


def devil(ctx, w, h):
    for side in (-1, 1):
        polygon(ctx, [(w / 2 + side * w * 0.16, h * 0.38), (w / 2 + side * w * 0.36, h * 0.1),
                      (w / 2 + side * w * 0.28, h * 0.42)])
        paint_shape(ctx, "#3B0A2A", OUTLINE, 3)
    circle(ctx, w / 2, h * 0.56, w * 0.3)
    paint_shape(ctx, "#E0284F", OUTLINE, 3)
    for side in (-1, 1):
        ctx.move_to(w / 2 + side * w * 0.2, h * 0.46)
        ctx.line_to(w / 2 + side * w * 0.06, h * 0.52)
        stroke(ctx, OUTLINE, 5)
        ctx.new_path()
        circle(ctx, w / 2 + side * w * 0.11, h * 0.57, w * 0.035)
        fill(ctx, "#FFE45C")
        ctx.new_path()
    ctx.arc(w / 2, h * 0.62, w * 0.12, 0.15 * math.pi, 0.85 * math.pi)
    stroke(ctx, OUTLINE, 4)
    ctx.new_path()
    highlight(ctx, w * 0.3, h * 0.3, w * 0.3, h * 0.15, 0.4)


def sprites():
    """Every sprite of this module: name under UI/Common/ → (width, height, painter)."""
    return {
        "btn_pink": (160, 118, pill_button(PINK)),
        "btn_purple": (160, 118, pill_button(PURPLE)),
        "btn_green": (160, 118, pill_button(GREEN)),
        "btn_orange": (160, 118, pill_button("#FF9F1C")),
        "btn_grey": (160, 118, pill_button("#B6AFC0")),
        "panel": (128, 128, panel),
        "panel_header": (128, 96, panel_header),
        "round_pink": (96, 96, round_button(PINK)),
        "round_purple": (96, 96, round_button(PURPLE)),
        "round_white": (96, 96, round_button("#FFFFFF")),
        "coin": (64, 64, coin),
        "heart": (64, 64, heart("#FF4D8D")),
        "heart_purple": (64, 64, heart("#A78BFF")),
        "video": (72, 56, video_badge),
        "red_point": (36, 36, red_point),
        "bar_back": (64, 32, bar_back),
        "bar_green": (200, 24, bar_fill(GREEN)),
        "bar_purple": (200, 24, bar_fill(PURPLE)),
        "bar_pink": (400, 28, bar_fill(PINK)),
        "bar_green_v": (34, 170, bar_fill(GREEN, True)),
        "bar_purple_v": (34, 170, bar_fill(PURPLE, True)),
        "ribbon_win": (560, 150, ribbon("#FFB020")),
        "ribbon_fail": (560, 150, ribbon("#8E8AA6")),
        "ribbon_pink": (560, 150, ribbon(PINK)),
        "sunburst": (256, 256, sunburst),
        "loading_sky": (180, 320, loading_sky),
        "ring": (200, 200, ring),
        "ring_back": (200, 200, ring_back),
        "scale": (560, 80, scale_bar),
        "needle": (48, 72, needle),
        "dial": (440, 230, dial),
        "pointer": (56, 200, pointer),
        "guide_arrow": (96, 120, guide_arrow),
        "switch_on": (120, 60, switch_track(True)),
        "switch_off": (120, 60, switch_track(False)),
        "knob": (56, 56, knob),
        "cell": (96, 96, cell("#FFFFFF")),
        "cell_pink": (96, 96, cell("#FFE3EF")),
        "cell_gold": (96, 96, cell("#FFE9A6")),
        "frame_green": (96, 96, frame(GREEN)),
        "frame_pink": (96, 96, frame(PINK)),
        "tick": (48, 48, tick),
        "cross": (48, 48, cross),
        "lock": (48, 48, lock),
        "star": (48, 48, star("#FFD23D")),
        "speech": (128, 96, speech_bubble),
        "tag_pink": (96, 48, tag(PINK)),
        "tag_purple": (96, 48, tag(PURPLE)),
        "tag_dark": (96, 48, tag("#5A2A4A")),
        "tag_white": (96, 48, tag("#FFFFFF")),
        "icon_gear": (72, 72, symbol_gear),
        "icon_shirt": (72, 72, symbol_shirt),
        "icon_close": (72, 72, symbol_close),
        "icon_home": (72, 72, symbol_home),
        "icon_retry": (72, 72, symbol_retry),
        "icon_music": (72, 72, symbol_music),
        "icon_sound": (72, 72, symbol_sound),
        "icon_vibrate": (72, 72, symbol_vibrate),
        "icon_shield": (72, 72, symbol_shield),
        "angel": (160, 160, angel),
        "devil": (160, 160, devil),
        "Facebook": (96, 96, social("#3B6FE0", _facebook)),
        "Instagram": (96, 96, social("#E0487F", _instagram)),
        "YouTube": (96, 96, social("#FF3B3B", _youtube)),
        "Twitter": (96, 96, social("#2FB5F5", _twitter)),
        "Wren": (96, 96, social(PINK, _wren)),
    }
