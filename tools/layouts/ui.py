"""A small vocabulary for the screens' UI layouts: nodes with rectangles, images, labels and the game's
standard pieces (pill buttons, round icon buttons, panels, badges), written out as resource JSON.

Positions are in the 720 × 1280 reference space; y grows upwards; anchors are fractions of the parent.
A window's root is fitted into the safe area above the banner strip (SafeAreaFrame): its children are laid
out in a frame at least 720 × FRAME_HEIGHT, centred on the usable part of the screen, and only backdrops
that carry a ScreenCover reach the screen's edges.
"""

OUTLINE = "#5A2A4A"
PINK = "#FF5FA2"
PURPLE = "#8C6CFF"
GREEN = "#3DDC84"
RED = "#FF4D6D"
WHITE = "#FFFFFF"
TEXT_ON_PANEL = "#5A2A4A"

CENTRE = (0.5, 0.5)
TOP = (0.5, 1.0)
BOTTOM = (0.5, 0.0)
TOP_LEFT = (0.0, 1.0)
TOP_RIGHT = (1.0, 1.0)
BOTTOM_LEFT = (0.0, 0.0)
BOTTOM_RIGHT = (1.0, 0.0)

PILL_BORDER = [56, 60, 56, 56]
PANEL_BORDER = [48, 48, 48, 48]
TAG_BORDER = [24, 24, 24, 24]
CELL_BORDER = [30, 30, 30, 30]

# The reference screen without the banner strip (100 units at the bottom).
FRAME_HEIGHT = 1180
PRESS = {"type": "PressScale", "Scale": 0.94}


def rect(anchor=CENTRE, size=(0, 0), pos=(0, 0), pivot=None, stretch=None):
    """stretch: (left, bottom, right, top) insets from the parent's edges instead of an anchor point."""
    if stretch is not None:
        left, bottom, right, top = stretch
        return {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1],
                "SizeDelta": [-(left + right), -(bottom + top)],
                "AnchoredPosition": [(left - right) / 2, (bottom - top) / 2]}
    return {"type": "RectTransform", "AnchorMin": list(anchor), "AnchorMax": list(anchor),
            "Pivot": list(pivot or CENTRE), "SizeDelta": list(size), "AnchoredPosition": list(pos)}


def full():
    return rect(stretch=(0, 0, 0, 0))


def image(sprite=None, color=WHITE, border=None, raycast=False, fill=None, origin=0, amount=1.0,
          preserve=False):
    c = {"type": "Image", "Color": color, "RaycastTarget": raycast}
    if sprite:
        c["Sprite"] = sprite
    if border:
        c["Type"] = "Sliced"
        c["Border"] = border
    if fill:
        c.update({"Type": "Filled", "FillMethod": fill, "FillOrigin": origin, "FillAmount": amount})
    if preserve:
        c["PreserveAspect"] = True
    return c


def text(content, size, color=WHITE, outline=3, align="MiddleCenter", fit=False, raycast=False):
    c = {"type": "Text", "Text": content, "FontSize": size, "Color": color, "Alignment": align,
         "RaycastTarget": raycast, "HorizontalOverflow": "Overflow"}
    if outline:
        c["OutlineWidth"] = outline
        c["OutlineColor"] = OUTLINE
    if fit:
        c.update({"ResizeTextForBestFit": True, "ResizeTextMinSize": max(10, size // 2),
                  "ResizeTextMaxSize": size, "HorizontalOverflow": "Wrap"})
    return c


def node(name, rt, *components, children=(), active=True, scale=None, rotation=None):
    n = {"name": name, "layer": "UI", "components": [rt] + list(components)}
    if not active:
        n["active"] = False
    if scale is not None:
        n["scale"] = scale
    if rotation is not None:
        n["rotation"] = rotation
    if children:
        n["children"] = list(children)
    return n


def label(name, content, size, rt, active=True, **kw):
    return node(name, rt, text(content, size, **kw), active=active)


def icon(name, sprite, size, pos=(0, 0), anchor=CENTRE, active=True, **kw):
    return node(name, rect(anchor, size, pos), image("UI/Common/" + sprite, **kw), active=active)


def pill(name, caption, colour="pink", size=(420, 118), pos=(0, 0), anchor=CENTRE, text_size=48,
         children=(), active=True, caption_name="Text", caption_pos=(0, 4), pulse=None, extra=()):
    """A big friendly pill button; the sprite is sliced so any width keeps its round ends."""
    kids = [label(caption_name, caption, text_size, rect(stretch=(30, 10, 30, 6)))]
    kids[0]["components"][0]["AnchoredPosition"] = [caption_pos[0], caption_pos[1] + 2]
    kids.extend(children)
    comps = [image("UI/Common/btn_" + colour, border=PILL_BORDER, raycast=True), dict(PRESS), *extra]
    if pulse:
        comps.append({"type": "SwingAnimation", "Mode": "Scale", "Amplitude": pulse, "Period": 0.83})
    return node(name, rect(anchor, size, pos), *comps, children=kids, active=active)


def round_button(name, symbol, pos, anchor, colour="pink", size=96, children=()):
    return node(name, rect(anchor, (size, size), pos), image("UI/Common/round_" + colour, raycast=True),
                dict(PRESS), children=[icon("Icon", "icon_" + symbol, (size * 0.62, size * 0.62), (0, 2))] + list(children))


def top_band(height, inset=4):
    """A rectangle across the top of its parent."""
    return {"type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [1, 1], "Pivot": [0.5, 1],
            "SizeDelta": [-2 * inset, height], "AnchoredPosition": [0, -inset]}


def panel(name, rt, children=(), header=None):
    kids = []
    if header:
        kids.append(node("Header", top_band(104), image("UI/Common/panel_header", border=[48, 0, 48, 48]),
                         children=[label("Title", header, 46, rect(stretch=(20, 8, 20, 4)))]))
    kids.extend(children)
    return node(name, rt, image("UI/Common/panel", border=PANEL_BORDER, raycast=True), children=kids)


def video_badge(name="Video", pos=(-150, 0), size=(72, 56), anchor=CENTRE, active=True):
    return icon(name, "video", size, pos, anchor, active=active)


def coin_counter(root_name="CoinNode", pos=(-24, -40)):
    """The top-right coin counter: a dark pill with the coin icon over its left end."""
    return node(root_name, rect(TOP_RIGHT, (220, 72), pos, pivot=(1, 1)), children=[
        node("Frame", rect(stretch=(20, 0, 0, 0)), image("UI/Common/tag_dark", border=TAG_BORDER), children=[
            label("Text", "0", 40, rect(stretch=(50, 0, 20, 0)), align="MiddleRight", outline=0),
        ]),
        icon("Icon", "coin", (72, 72), (0, 0), anchor=(0, 0.5)),
    ])


def dim(alpha="99"):
    """A full-screen shade that also keeps taps from reaching what lies below."""
    return node("Shade", full(), {"type": "ScreenCover"}, image(color="#2A0F24" + alpha, raycast=True))


def press(target_id=None):
    """The press feel for a node that takes a click; target_id names the node that shrinks."""
    c = dict(PRESS)
    if target_id:
        c["Target"] = {"ref": target_id}
    return c


def slide_in(n, delay=0.0):
    """A result panel's part sliding up from below the screen with an overshoot, all parts together."""
    n["components"].append({"type": "EntranceAnimation", "Offset": [0, -1300, 0], "Duration": 0.35,
                            "Delay": delay})
    return n


def window(name, *components, children=(), scale=None):
    # The frame comes first: the window's script measures its parts when it is created, in the frame.
    return node(name, full(), {"type": "SafeAreaFrame", "DesignHeight": FRAME_HEIGHT}, {"type": name},
                *components, children=children, scale=scale)
