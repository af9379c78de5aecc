"""The screens' layouts: every window under UI/Prefab/ and the list-item templates beside them."""
from ui import (BOTTOM, BOTTOM_LEFT, BOTTOM_RIGHT, CELL_BORDER, CENTRE, GREEN, OUTLINE, PURPLE, TAG_BORDER,
                TEXT_ON_PANEL, TOP, TOP_LEFT, TOP_RIGHT, WHITE, coin_counter, dim, full, icon, image, label, node,
                panel, pill, press, rect, round_button, slide_in, text, video_badge, window)


# --- Shared pieces ---

def level_node(y=-122, strip_y=-150, strip_scale=None):
    """Level number with its kind under it, and the stage strip below (home screen and HUD)."""
    cells = {"type": "HorizontalLayoutGroup", "Spacing": 10, "ChildAlignment": "MiddleCenter",
             "ChildControlWidth": False, "ChildControlHeight": False,
             "ChildForceExpandWidth": False, "ChildForceExpandHeight": False}
    return node("LevelNode", rect(TOP, (600, 260), (0, y), pivot=(0.5, 1)), children=[
        node("Text", rect(TOP, (420, 76), (0, -6), pivot=(0.5, 1)), text("关卡 1", 50, outline=4), children=[
            # Dark, so the green of a win and the red of a loss the label turns to read as well as white.
            node("Info", rect(BOTTOM, (220, 46), (0, -30)), image("UI/Common/tag_dark", border=TAG_BORDER),
                 text("", 30, outline=0), children=[
                     icon("Left", "star", (36, 36), (-128, 0)),
                     icon("Right", "star", (36, 36), (128, 0)),
                 ]),
        ]),
        node("LevelGridNode", rect(TOP, (600, 104), (0, strip_y), pivot=(0.5, 1)),
             image("UI/Common/tag_white", border=TAG_BORDER, color="#FFFFFFCC"), scale=strip_scale, children=[
                 node("LeftIcon", rect((0, 0.5), (84, 84), (46, 0)), image("UI/StageIcon/gktp01")),
                 node("LevelGrid", rect(stretch=(96, 0, 96, 0)), cells),
                 node("RightIcon", rect((1, 0.5), (84, 84), (-46, 0)), image("UI/StageIcon/gktp02")),
             ]),
    ])


def level_tip_item():
    return node("LevelTipItem", rect(CENTRE, (62, 62)), {"type": "LevelTipItem"},
                image("UI/Common/cell", border=[24, 24, 24, 24]), children=[
        node("AdditionNode", rect(stretch=(0, 0, 0, 0)), active=False, children=[
            icon("Coin", "coin", (36, 36)),
            icon("Special", "star", (36, 36)),
        ]),
        icon("Heart", "heart_purple", (30, 30), color="#FFFFFF88"),
        node("Finished", full(), image("UI/Common/cell_pink", border=[24, 24, 24, 24]), active=False,
             children=[icon("Tick", "tick", (38, 38))]),
        node("Current", rect(CENTRE, (76, 76)), image("UI/Common/frame_pink", border=[26, 26, 26, 26]),
             active=False, children=[icon("Heart", "heart", (40, 40))]),
        node("AniNode", full(), active=False, children=[
            node("Win", rect(CENTRE, (56, 56)), image("UI/Common/tick"), active=False, scale=0),
            node("Failed", rect(CENTRE, (56, 56)), image("UI/Common/cross"), active=False, scale=0),
        ]),
    ])


def fly_coin():
    return node("FlyCoin", rect(CENTRE, (56, 56)), image("UI/Common/coin"))


def coin_pool(count=10):
    return [node(str(i), rect(CENTRE, (52, 52)), image("UI/Common/coin"), active=False) for i in range(count)]


# --- Loading screen ---

def loading_view():
    """The first thing a player sees: the two couples' hearts over the title, in the afternoon sky. The
    core opens it before the screens are registered in some runs, so it uses engine pieces only; its bar
    sits high enough to clear the banner on any screen shape."""
    return node("LoadingView", full(), {"type": "LoadingView"}, children=[
        node("BG", full(), image("UI/Common/loading_sky", raycast=True)),
        icon("Heart", "heart", (230, 230), (-70, 320)),
        icon("Rival", "heart_purple", (170, 170), (100, 280)),
        label("Title", "Love Track", 112, rect(CENTRE, (680, 160), (0, 110)), outline=6),
        label("Tagline", "Who loves more at the finish?", 38, rect(CENTRE, (680, 60), (0, 20)),
              color=TEXT_ON_PANEL, outline=0),
        label("Caption", "Loading…", 36, rect(BOTTOM, (400, 56), (0, 260)), color=TEXT_ON_PANEL, outline=0),
        node("Progress", rect(BOTTOM, (560, 44), (0, 210)), image("UI/Common/bar_back", border=[16, 16, 16, 16]),
             children=[
                 node("Bar", rect(stretch=(6, 6, 6, 6)), image("UI/Common/bar_pink", fill="Horizontal", origin=0,
                                                              amount=0)),
             ]),
    ])


# --- Home screen ---

def tap_view():
    return window("TapView", children=[
        node("BG", full(), {"type": "ScreenCover"}, image(color="#FFFFFF00", raycast=True)),
        level_node(),
        node("StartTip", rect(BOTTOM, (600, 200), (0, 210)),
             {"type": "SwingAnimation", "Mode": "Scale", "Amplitude": 0.08, "Period": 0.83}, children=[
                 label("Tap", "TAP TO START", 72, rect(CENTRE, (640, 100), (0, 20)), outline=5),
                 label("Hint", "点击开始", 36, rect(CENTRE, (400, 60), (0, -52))),
             ]),
        node("SkinBtn", rect(TOP_RIGHT, (124, 124), (-86, -560)), image("UI/Common/round_purple", raycast=True),
             press(), children=[
                 icon("Icon", "icon_shirt", (82, 82), (0, 6)),
                 label("Caption", "SHOP", 30, rect(BOTTOM, (160, 40), (0, -18)), outline=3),
                 icon("RedPoint", "red_point", (40, 40), (-10, -10), anchor=TOP_RIGHT, active=False),
             ]),
        round_button("SettingBtn", "gear", (70, -70), TOP_LEFT, colour="white", size=96),
        node("CrossPromo", rect(BOTTOM_RIGHT, (1, 1), (-80, 150))),
    ])


# --- HUD ---

def love_bar(name, fill_sprite, heart_sprite):
    """A vertical pill floating over a couple; the heart marker rides the top of the fill."""
    return node(name, rect(CENTRE, (34, 170), pivot=(0.5, 0)), children=[
        node("Back", rect(stretch=(-5, -5, -5, -5)), image("UI/Common/bar_back", border=[16, 16, 16, 16])),
        node("Progress", full(), image("UI/Common/" + fill_sprite, fill="Vertical", origin=0, amount=0.34),
             children=[
                 node("LowPoint", rect(BOTTOM, (2, 2), (0, 0))),
                 node("HighPoint", rect(TOP, (2, 2), (0, 0))),
             ]),
        node("Line", rect(BOTTOM, (58, 58), (0, 58)), image("UI/Common/" + heart_sprite)),
    ])


def bubble(name):
    """The smallest bubble; the HUD widens and heightens it to its line, and the floor keeps a line that
    still outgrows it readable on a phone."""
    line = label("Text", "", 30, rect(stretch=(18, 34, 18, 8)), color=TEXT_ON_PANEL, outline=0, fit=True)
    line["components"][1]["ResizeTextMinSize"] = 22
    return node(name, rect(CENTRE, (260, 120), pivot=(0.5, 0)), image("UI/Common/speech", border=[34, 40, 34, 34]),
                active=False, children=[line])


def game_view():
    coin = coin_counter()
    coin["children"].append(node("CoinFlyNode", full()))
    # The root's pivot sits at the bottom, so the special-level banner's local height counts from there.
    # Only the skip button takes taps: every other part lets them through to the track.
    root = window("GameView", children=[
        node("LoveProgressNode", full(), active=False, children=[
            love_bar("NpcLoveProgress", "bar_purple_v", "heart_purple"),
            love_bar("PlayerLoveProgress", "bar_green_v", "heart"),
        ]),
        node("Dialog", full(), children=[bubble("GirlDialog"), bubble("BoyDialog")]),
        # The strip drops in at the finish over the track ahead: higher and smaller than on the home screen,
        # it leaves the extension run's multipliers in view.
        level_node(y=-100, strip_y=-128, strip_scale=0.8),
        coin,
        node("RewardTip", rect(BOTTOM, (640, 110), (0, -120)), image("UI/Common/tag_purple", border=TAG_BORDER),
             active=False, children=[
                 label("Text", "WEIGHT LEVEL! Heavier wins", 40, rect(stretch=(24, 0, 24, 0)), fit=True),
             ]),
        pill("Skip", "SKIP", "purple", (250, 100), (-150, 90), anchor=BOTTOM_RIGHT, text_size=40,
             caption_pos=(26, 0), children=[video_badge(pos=(-78, 2), size=(62, 48))]),
    ])
    root["components"][0]["Pivot"] = [0.5, 0]
    return root


def coin_view():
    return window("CoinView", children=[coin_counter(), node("CoinFlyNode", full(), children=coin_pool())])


# --- Result screens ---

def ribbon(sprite, caption, y=382):
    """The result's title: a ribbon over the panel's top edge that grows in as the panel arrives."""
    return node("Ribbon", rect(CENTRE, (620, 166), (0, y)), image("UI/Common/" + sprite),
                {"type": "EntranceAnimation", "FromScale": 0.4, "Duration": 0.4, "Delay": 0.15}, children=[
        label("Text", caption, 56, rect(stretch=(70, 40, 70, 20)), outline=4, fit=True),
    ])


# The result screens are one column in the middle of the frame (whose top corners hold the home button and
# the coin counter); their parts sit at the paths the screens look up and slide in together.

def success_view():
    points = [node("P%d" % i, rect(CENTRE, (2, 2), (-276 + i * 110.4, 0))) for i in range(6)]
    marks = [label("X%d" % i, "×%d" % m, 34, rect(CENTRE, (100, 60), (-220.8 + i * 110.4, 0)), outline=3)
             for i, m in enumerate([2, 3, 5, 3, 2])]
    return window("SuccessView", children=[
        dim(),
        node("Glow", rect(CENTRE, (760, 760), (0, 300)), image("UI/Common/sunburst"),
             {"type": "SwingAnimation", "Mode": "Rotation", "Amplitude": 12, "Period": 6}),
        slide_in(panel("Panel", rect(CENTRE, (640, 590), (0, 10)))),
        slide_in(node("SkinProgressNode", rect(CENTRE, (560, 250), (0, 170)), children=[
            label("Title", "New outfit", 32, rect(TOP, (400, 44), (0, -4), pivot=(0.5, 1)),
                  color=TEXT_ON_PANEL, outline=0),
            node("Boy", rect(CENTRE, (150, 150), (-90, -6)), children=[
                node("Frame", rect(CENTRE, (128, 128)), image()),
                node("Bar", rect(CENTRE, (128, 128)), image(fill="Vertical", origin=0, amount=0)),
            ]),
            node("Girl", rect(CENTRE, (150, 150), (90, -6)), children=[
                node("Frame", rect(CENTRE, (128, 128)), image()),
                node("Bar", rect(CENTRE, (128, 128)), image(fill="Vertical", origin=0, amount=0)),
            ]),
            node("ProgressNode", rect(BOTTOM, (150, 52), (0, 20)), image("UI/Common/tag_pink", border=TAG_BORDER),
                 children=[label("Text", "0%", 36, full(), outline=2)]),
        ])),
        slide_in(node("PassLevelCoinNode", rect(CENTRE, (300, 90), (0, -40)), children=[
            icon("Icon", "coin", (76, 76), (-80, 0)),
            label("Text", "0", 64, rect(CENTRE, (200, 90), (62, 0)), align="MiddleLeft", outline=4),
        ])),
        slide_in(node("TurntableNode", rect(CENTRE, (560, 80), (0, -180)), image("UI/Common/scale"), children=[
            node("Marks", full(), children=marks),
            node("PointNode", full(), children=points),
            node("ArrowNode", rect(CENTRE, (48, 72), (0, 58)), image("UI/Common/needle"),
                 {"type": "SwingAnimation", "Mode": "Position", "Amplitude": 262, "Period": 2.2}),
        ])),
        ribbon("ribbon_win", "LEVEL COMPLETE"),
        slide_in(pill("RewardBtn", "+0", "green", (460, 124), (0, -360), text_size=54, caption_pos=(34, 0),
                      extra=[{"type": "SwingAnimation", "Mode": "Rotation", "Amplitude": 3, "Period": 0.9}],
                      children=[video_badge(pos=(-160, 2)), icon("Icon", "coin", (60, 60), (-98, 2))])),
        slide_in(node("NextBtnParent", rect(CENTRE, (360, 110), (0, -505)), children=[
            pill("NextBtn", "NEXT", "pink", (340, 104), text_size=46),
        ])),
        round_button("Close", "home", (70, -70), TOP_LEFT, colour="white", size=96),
        node("CrossPromo", rect(BOTTOM_RIGHT, (1, 1), (-80, 150))),
    ])


def failed_view():
    return window("FailedView", children=[
        dim("B3"),
        slide_in(icon("Broken", "heart_purple", (170, 170), (0, 200))),
        slide_in(node("Cooldown", rect(CENTRE, (220, 220), (0, -10)), image("UI/Common/ring_back"), children=[
            node("DownIcon", full(), image("UI/Common/ring", fill="Radial360", origin=2, amount=1)),
            label("Text", "10", 96, full(), color=TEXT_ON_PANEL, outline=0),
        ])),
        slide_in(label("Hint", "Retrying soon…", 34, rect(CENTRE, (500, 50), (0, -155)))),
        slide_in(pill("SkipBtn", "SKIP LEVEL", "purple", (460, 118), (0, -295), text_size=46, caption_pos=(34, 0),
                      children=[video_badge(pos=(-160, 2))])),
        slide_in(pill("RetryBtn", "RETRY", "pink", (380, 118), (0, -450), text_size=50,
                      children=[icon("Icon", "icon_retry", (60, 60), (-130, 4))], caption_pos=(24, 0))),
        ribbon("ribbon_fail", "LEVEL FAILED"),
        round_button("Close", "home", (70, -70), TOP_LEFT, colour="white", size=96),
    ])


# --- Shop ---

def tab(name, caption, sprite):
    return dict(node(name, rect(CENTRE, (200, 96)), children=[
        node("Bg", full(), image("UI/Common/tag_white", border=TAG_BORDER, raycast=True), press("tab_" + name),
             children=[
            icon("Icon", sprite, (56, 56), (-56, 2)),
            label("Text", caption, 32, rect(CENTRE, (110, 50), (26, 2)), color=TEXT_ON_PANEL, outline=0),
        ]),
        node("Choose", full(), image("UI/Common/tag_pink", border=TAG_BORDER), active=False, children=[
            icon("Icon", sprite, (56, 56), (-56, 2)),
            label("Text", caption, 32, rect(CENTRE, (110, 50), (26, 2)), outline=2),
        ]),
        icon("RedPoint", "red_point", (38, 38), (-8, -8), anchor=TOP_RIGHT, active=False),
    ]), id="tab_" + name)


def shop_item(kind):
    return dict(node(kind, rect(CENTRE, (200, 236)), {"type": kind}, children=[
        node("Bg", full(), image("UI/Common/cell", border=CELL_BORDER)),
        node("Content", rect(CENTRE, (128, 128), (0, 24)), image()),
        node("ChooseFrame", full(), image("UI/Common/frame_green", border=CELL_BORDER), active=False),
        node("PreviewBtn", full(), image(color="#FFFFFF00", raycast=True), press("cell")),
        node("ButtonNode", rect(BOTTOM, (176, 56), (0, 34)), children=[
            node("Coin", full(), image("UI/Common/tag_purple", border=TAG_BORDER), children=[
                icon("Icon", "coin", (40, 40), (22, 0), anchor=(0, 0.5)),
                label("Tip", "0", 30, rect(stretch=(44, 0, 10, 0)), outline=2),
                icon("CanBuy", "red_point", (28, 28), (-4, -4), anchor=TOP_RIGHT, active=False),
            ]),
            node("Video", full(), image("UI/Common/tag_pink", border=TAG_BORDER), children=[
                icon("Icon", "video", (52, 40)),
            ]),
        ]),
        node("BuyBtn", rect(BOTTOM, (190, 70), (0, 34)), image(color="#FFFFFF00", raycast=True), press("cell")),
    ]), id="cell")


def preview_icon(name, kind, model):
    return node(name, full(), {"type": "PreviewIcon", "Kind": kind, "Model": {"ref": model},
                               "Icon": {"ref": name.lower()}}, children=[
        dict(node("Icon", rect(CENTRE, (150, 150), (230, -60)), image()), id=name.lower()),
    ])


# Pets are put under their preview node when shown: its scale makes their metres canvas units, and its
# turn shows their faces.
PET_PREVIEW = {"scale": [380, 380, 380], "rotation": [8, 205, 0]}


def preview_figure(gender):
    """A shop figure, feet at the bottom of its node, metres scaled to canvas units, turned round to face
    the viewer (figures face +z, the way they walk)."""
    return {"prefab": f"Characters/Preview_{gender}",
            "overrides": {"name": "Model", "position": [0, -140, -60], "rotation": [0, 180, 0], "scale": 160}}


def shop_view():
    grid = {"type": "GridLayoutGroup", "CellSize": [200, 236], "Spacing": [18, 18],
            "Padding": {"Left": 12, "Right": 12, "Top": 14, "Bottom": 14},
            "Constraint": "FixedColumnCount", "ConstraintCount": 3, "ChildAlignment": "UpperCenter"}
    content = node("Content", rect(TOP, (660, 0), (0, 0), pivot=(0.5, 1)), grid,
                   {"type": "ContentSizeFitter", "VerticalFit": "PreferredSize"})
    return window("ShopView", children=[
        node("BG", full(), {"type": "ScreenCover"}, image(color="#FFE3EF", raycast=True)),
        # Across the frame's width, which spans the screen's, and on up behind a notch.
        node("Stage", {"type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [1, 1], "Pivot": [0.5, 1],
                       "SizeDelta": [0, 470 + 300], "AnchoredPosition": [0, 300]},
             image("UI/Common/panel_header", border=[48, 0, 48, 48], color="#FFB3D1")),
        icon("Glow", "sunburst", (420, 420), (0, 400)),
        label("Title", "SHOP", 56, rect(TOP, (300, 80), (0, -70)), outline=4),
        node("ModelNode", rect(TOP, (720, 300), (0, -330)), children=[
            dict(node("Boy", rect(CENTRE, (240, 300)), active=False, children=[preview_figure("Boy")]),
                 id="boy_model"),
            dict(node("Girl", rect(CENTRE, (240, 300)), children=[preview_figure("Girl")]), id="girl_model"),
            # Pets are put here when shown; the node's scale makes their metres canvas units.
            dict(node("Pet", rect(CENTRE, (240, 300), (0, -120)), active=False, **PET_PREVIEW), id="pet_model"),
            # Beside the models (a pet model replaces what is under its node), each following its model.
            preview_icon("BoyIcon", "Boy", "boy_model"),
            preview_icon("GirlIcon", "Girl", "girl_model"),
            preview_icon("PetIcon", "Pet", "pet_model"),
        ]),
        node("ButtonNode", rect(TOP, (680, 100), (0, -540)), {"type": "HorizontalLayoutGroup", "Spacing": 20,
                                                              "ChildAlignment": "MiddleCenter",
                                                              "ChildControlWidth": False,
                                                              "ChildControlHeight": False,
                                                              "ChildForceExpandWidth": False,
                                                              "ChildForceExpandHeight": False},
             children=[tab("GirlButton", "Girl", "heart"), tab("BoyButton", "Boy", "icon_shirt"),
                       tab("PetButton", "Pets", "star")]),
        node("ScrollView", rect(stretch=(0, 0, 0, 600)), image("UI/Common/panel", border=[48, 48, 48, 48]),
             {"type": "ScrollRect", "Content": {"ref": "shop_content"}, "Viewport": {"ref": "shop_viewport"},
              "Horizontal": False, "Vertical": True},
             children=[dict(node("Viewport", rect(stretch=(10, 10, 10, 10)), image(color="#FFFFFF01", raycast=True),
                                 {"type": "RectMask2D"}, children=[dict(content, id="shop_content")]),
                            id="shop_viewport")]),
        round_button("Close", "close", (70, -70), TOP_LEFT, colour="white", size=96),
    ])


# --- Reward pop-ups ---

def skin_reward_view():
    return window("SkinRewardView", children=[
        dim("B3"),
        node("Node", full(), {"type": "EntranceAnimation", "FromScale": 0.6, "Duration": 0.35}, children=[
            icon("Glow", "sunburst", (720, 720), (0, 240)),
            panel("Panel", rect(CENTRE, (620, 820), (0, 0)), header="REWARD"),
            node("ModelNode", rect(CENTRE, (600, 300), (0, 170)), children=[
                # The couple in the suit, facing the viewer as the shop shows its figures.
                node("Skin", full(), children=[
                    {"prefab": "Characters/Preview_Couple",
                     "overrides": {"name": "Model", "position": [0, -150, -60], "rotation": [0, 180, 0],
                                   "scale": 135}},
                ]),
                node("Pet", full(), active=False, **PET_PREVIEW),
            ]),
            node("ShowNode", full(), children=[
                label("SkinTitle", "NEW OUTFIT!", 54, rect(CENTRE, (560, 80), (0, -30)), color=TEXT_ON_PANEL,
                      outline=0),
                label("PetTitle", "NEW PET!", 54, rect(CENTRE, (560, 80), (0, -30)), color=TEXT_ON_PANEL,
                      outline=0, active=False),
                label("Tip", "Watch a video to wear it now", 32, rect(CENTRE, (540, 50), (0, -100)),
                      color="#8C6C86", outline=0),
                node("Btns", full(), children=[
                    pill("SureBtn", "GET IT", "green", (440, 120), (0, -220), text_size=50, caption_pos=(34, 0),
                         pulse=0.05, children=[video_badge(pos=(-150, 2))]),
                    node("NoThanks", rect(CENTRE, (300, 70), (0, -340)),
                         text("No, thanks", 34, color="#8C6C86", outline=0, raycast=True), press()),
                ]),
            ]),
            node("GettenNode", full(), active=False, children=[
                icon("Tick", "tick", (120, 120), (0, -120)),
                label("Text", "IT'S YOURS!", 56, rect(CENTRE, (560, 80), (0, -240)), color=GREEN, outline=0),
            ]),
        ]),
    ])


def change_scene_view():
    return window("ChangeSceneView", children=[
        dim("B3"),
        node("Node", full(), {"type": "EntranceAnimation", "FromScale": 0.6, "Duration": 0.35}, children=[
            panel("Panel", rect(CENTRE, (640, 780), (0, 40)), header="CHOOSE YOUR FATE"),
            label("TitleNormal", "Heaven or hell?", 44, rect(CENTRE, (560, 70), (0, 305)), color=TEXT_ON_PANEL,
                  outline=0),
            label("TitleBound", "Where will love lead you?", 44, rect(CENTRE, (560, 80), (0, 300)),
                  color=TEXT_ON_PANEL, outline=0, active=False),
            label("HeavenCaption", "HEAVEN", 34, rect(CENTRE, (200, 50), (-170, -110)), color="#E89B00", outline=0),
            label("HellCaption", "HELL", 34, rect(CENTRE, (200, 50), (170, -110)), color="#D0284F", outline=0),
            node("Btns", full(), children=[
                pill("SureBtn", "GO!", "pink", (380, 124), (0, -260), text_size=56, pulse=0.05, children=[
                    node("IconNode", rect(CENTRE, (10, 10), (0, 0)), children=[
                        node("AngleIcon", rect(CENTRE, (140, 140), (0, 465)), image("UI/Common/angel")),
                        node("DevilIcon", rect(CENTRE, (140, 140), (0, 465)), image("UI/Common/devil"), active=False),
                    ]),
                    video_badge(pos=(-140, 2), active=True),
                    node("Dial", rect(CENTRE, (440, 230), (0, 180 + 115)), image("UI/Common/dial")),
                    node("Arrow", rect(CENTRE, (10, 10), (0, 186)),
                         {"type": "SwingAnimation", "Mode": "Rotation", "Amplitude": 80, "Period": 1.8}, children=[
                             node("Needle", rect(CENTRE, (56, 200), (0, 72)), image("UI/Common/pointer")),
                         ]),
                ]),
                pill("NoThanks", "NO THANKS", "grey", (300, 90), (0, -390), text_size=34),
            ]),
        ]),
    ])


# --- Settings ---

def switch_row(name, caption, symbol, y):
    def state(state_name, sprite, knob_x, active):
        return node(state_name, rect(CENTRE, (130, 64), (180, 0)), image("UI/Common/" + sprite, border=[28, 28, 28, 28]),
                    active=active, children=[icon("Knob", "knob", (52, 52), (knob_x, 0))])
    return node(name, rect(CENTRE, (520, 100), (0, y)), children=[
        icon("Icon", "round_purple", (84, 84), (-210, 0)),
        icon("Symbol", "icon_" + symbol, (56, 56), (-210, 2)),
        label("Caption", caption, 40, rect(CENTRE, (240, 60), (-40, 0)), color=TEXT_ON_PANEL, outline=0,
              align="MiddleLeft"),
        state("On", "switch_on", 31, True),
        state("Off", "switch_off", -31, False),
        node("Click", rect(CENTRE, (520, 100)), image(color="#FFFFFF00", raycast=True)),
    ])


def setting_view():
    socials = ["Facebook", "Instagram", "YouTube", "Twitter", "Wren"]
    row = {"type": "HorizontalLayoutGroup", "Spacing": 16, "ChildAlignment": "MiddleCenter",
           "ChildControlWidth": False, "ChildControlHeight": False,
           "ChildForceExpandWidth": False, "ChildForceExpandHeight": False}
    return window("SettingView", children=[
        dim("B3"),
        panel("Frame", rect(CENTRE, (620, 860), (0, 0)), header="SETTINGS", children=[
            round_button("Close", "close", (-26, -26), TOP_RIGHT, colour="pink", size=84),
        ]),
        node("Buttons", full(), children=[
            switch_row("Music", "Music", "music", 230),
            switch_row("Voice", "Sound", "sound", 110),
            switch_row("Shake", "Vibration", "vibrate", -10),
        ]),
        pill("GDPR_Btn", "Privacy", "purple", (360, 96), (0, -130), text_size=38, active=True,
             children=[icon("Icon", "icon_shield", (54, 54), (-130, 2))], caption_pos=(20, 0)),
        node("WrenInfo", rect(CENTRE, (560, 180), (0, -300)), children=[
            label("Caption", "Follow us", 34, rect(TOP, (400, 50), (0, -20)), color="#8C6C86", outline=0),
            node("IconGrid", rect(BOTTOM, (560, 96), (0, 50)), row,
                 children=[node(s, rect(CENTRE, (92, 92)), image("UI/Common/" + s, raycast=True), press())
                           for s in socials]),
        ]),
    ])


# --- Tutorial overlay ---

def guide_step(name, caption, active):
    return node(name, rect(BOTTOM, (620, 150), (0, 360)), active=active, children=[
        node("BG", full(), image("UI/Common/tag_white", border=TAG_BORDER), active=name != "Step2", children=[
            label("DargToAim", caption, 44, rect(stretch=(30, 0, 30, 0)), color=TEXT_ON_PANEL, outline=0, fit=True),
        ]),
    ])


def guide_view():
    root = window("GuideView", children=[
        node("ArrowNode", rect(CENTRE, (96, 120), pivot=(0.5, 0)), image("UI/Common/guide_arrow"),
             {"type": "SwingAnimation", "Mode": "Height", "Amplitude": 18, "Period": 0.8}, active=False),
        guide_step("Step1", "Drag to aim", False),
        guide_step("Step2", "点击射击目标", True),
        guide_step("Step3", "Great shot!", False),
    ])
    return root


def layouts():
    """Resource path under UI/Prefab/ → node tree."""
    return {
        "LoadingView": loading_view(),
        "TapView": tap_view(),
        "GameView": game_view(),
        "CoinView": coin_view(),
        "SuccessView": success_view(),
        "FailedView": failed_view(),
        "ShopView": shop_view(),
        "SkinRewardView": skin_reward_view(),
        "ChangeSceneView": change_scene_view(),
        "SettingView": setting_view(),
        "GuideView": guide_view(),
        "TapViewItem/LevelTipItem": level_tip_item(),
        "ShopViewItem/SkinItem": shop_item("SkinItem"),
        "ShopViewItem/PetItem": shop_item("PetItem"),
        "GameViewItem/FlyCoin": fly_coin(),
    }
