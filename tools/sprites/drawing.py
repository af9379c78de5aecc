"""Shared brushes of the sprite painter: the palette, rounded shapes, outlines and soft highlights."""
import math

import cairo

OUTLINE = "#5A2A4A"
PINK = "#FF5FA2"
PURPLE = "#8C6CFF"
GREEN = "#3DDC84"
RED = "#FF4D6D"
COIN = "#FFC83D"
COIN_RIM = "#E89B00"
WHITE = "#FFFFFF"
PANEL_BORDER = "#FFD3E6"


def rgba(colour, alpha=1.0):
    """'#RRGGBB' or '#RRGGBBAA' as cairo's four floats, with alpha multiplied in."""
    c = colour.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) / 255 for i in (0, 2, 4))
    a = int(c[6:8], 16) / 255 if len(c) == 8 else 1.0
    return r, g, b, a * alpha


def shade(colour, factor):
    """The colour darkened (factor < 1) or lightened towards white (factor > 1)."""
    r, g, b, a = rgba(colour)
    if factor < 1:
        r, g, b = r * factor, g * factor, b * factor
    else:
        t = factor - 1
        r, g, b = r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t
    return "#%02X%02X%02X" % (round(r * 255), round(g * 255), round(b * 255))


def grey(colour):
    """The colour as a light grey of the same brightness (locked silhouettes)."""
    r, g, b, _ = rgba(colour)
    v = 0.55 + 0.35 * (0.3 * r + 0.59 * g + 0.11 * b)
    return "#%02X%02X%02X" % ((round(v * 255),) * 3)


def surface(width, height):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    return s, cairo.Context(s)


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def fill(ctx, colour, alpha=1.0):
    ctx.set_source_rgba(*rgba(colour, alpha))
    ctx.fill_preserve()


def stroke(ctx, colour=OUTLINE, width=2.0, alpha=1.0):
    ctx.set_source_rgba(*rgba(colour, alpha))
    ctx.set_line_width(width)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke_preserve()


def paint_shape(ctx, colour, outline=OUTLINE, width=2.0):
    """Fills the current path and draws its outline, then clears the path."""
    fill(ctx, colour)
    if outline:
        stroke(ctx, outline, width)
    ctx.new_path()


def highlight(ctx, x, y, w, h, alpha=0.35):
    """The soft white gloss on the upper part of a shape: a vertical gradient clipped to an ellipse."""
    ctx.save()
    ctx.translate(x + w / 2, y + h / 2)
    ctx.scale(w / 2, h / 2)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    g = cairo.LinearGradient(0, y, 0, y + h)
    g.add_color_stop_rgba(0, 1, 1, 1, alpha)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.fill()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def heart_path(ctx, cx, cy, size):
    """A heart centred on (cx, cy), size wide."""
    s = size / 2
    ctx.move_to(cx, cy + s * 0.9)
    ctx.curve_to(cx - s * 1.3, cy + s * 0.1, cx - s * 0.95, cy - s * 1.05, cx, cy - s * 0.45)
    ctx.curve_to(cx + s * 0.95, cy - s * 1.05, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9)
    ctx.close_path()


def star_path(ctx, cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / points
        (ctx.move_to if i == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def polygon(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()
