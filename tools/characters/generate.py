"""Generates the couples, previews, spectators, pets, clothes pickups, bags, props and effects."""

import anims
import couple
import crowd
import fx
import pets
import props
from contentlib import Clip, Controller, Materials, run
from contentlib.outfits import CLOTHES


def camera_extend(output):
    """The player's camera during the extension run: a quick swoop down to closer behind the couple, where
    it sees the pose and the gates ahead. Over before the dialog bubbles are placed (0.5 s in)."""
    start_pos, start_rot = (0.8, 6.5, -9.0), (24.0, 0.0, 0.0)
    end_pos, end_rot = (-0.1, 4.4, -6.5), (22.0, 1.0, 0.0)
    seconds, keys = 0.45, 7
    times = [seconds * i / (keys - 1) for i in range(keys)]

    def ease(a, b, t):
        k = t * t * (3 - 2 * t)
        return tuple(x + (y - x) * k for x, y in zip(a, b))

    c = Clip(loop=False, length=seconds)
    c.pos("", [(t, ease(start_pos, end_pos, t / seconds)) for t in times])
    c.euler("", [(t, ease(start_rot, end_rot, t / seconds)) for t in times])
    output.write(f"{couple.CLIPS}/CameraExtend", c)


def spectator_clips(output):
    for gender in ("girl", "boy"):
        fn = anims._win if gender == "girl" else anims._result(6)
        output.write(f"Anim/Spectator/Cheer_{gender}", anims.sample(fn, 1.0, True, [gender]))
        output.write(f"Anim/Spectator/Idle_{gender}", anims.sample(anims._idle, 2.0, True, [gender]))
        ctl = Controller(default="Cheer").state("Cheer", f"Anim/Spectator/Cheer_{gender}")
        ctl.state("Idle", f"Anim/Spectator/Idle_{gender}").trigger("ToIdle", "Idle").trigger("ToCheer", "Cheer")
        output.write(f"Anim/Spectator/{gender.capitalize()}", ctl)


def generate(output):
    mats = Materials("Characters")
    anims.write(output, couple.CLIPS, ["girl", "boy"])
    output.write(couple.CONTROLLER, anims.couple_controller(couple.CLIPS))
    for gender in ("girl", "boy"):
        folder = f"Anim/{gender.capitalize()}"
        anims.write(output, folder, [gender], alone=True)
        output.write(f"{folder}/Preview", anims.couple_controller(folder, default="Dress"))
    camera_extend(output)
    spectator_clips(output)
    props.rope_controller(output)
    pets.controller(output)
    for who in ("Player", "Npc"):
        for special in (False, True):
            output.write(f"Characters/{who}_{'Special' if special else 'Normal'}", couple.couple(mats, who, special))
    for gender in ("boy", "girl"):
        node = couple.preview(mats, gender)
        couple.set_layer(node, "UI")
        output.write(f"Characters/{node.name}", node)
    node = couple.preview_couple(mats)
    couple.set_layer(node, "UI")
    output.write("Characters/Preview_Couple", node)
    for i in range(len(crowd.SPECTATORS)):
        node = crowd.spectator(mats, i)
        output.write(f"Characters/{node.name}", node)
    for key in pets.PETS:
        output.write(f"Pet/{pets.PETS[key][0]}", pets.pet(mats, key))
    for cloth, (_, _, prefab) in CLOTHES.items():
        if prefab:
            output.write(f"SceneObj/Clothes/{prefab}", crowd.cloth_pickup(mats, cloth))
    for path, node in props.bags(mats).items():
        output.write(path, node)
    for path, node in fx.effects(mats, output).items():
        output.write(path, node)
    mats.write(output)


if __name__ == "__main__":
    run(generate)
