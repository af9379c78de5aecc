"""Builds the level content into the resource folder: materials, clips, pickups, gears, result
timelines and the level scenes.

    python3 main.py RESOURCE_DIR SOURCE_DIR
"""
import os
import re
import sys
import time

import anims
import gears
import layouts
import level_scene
import palette
import pickups
import scenery
from nodes import Output

# Spectator models along the track.
SPECTATORS = ["SceneObj/Spectator/Spectator_01", "SceneObj/Spectator/Spectator_02",
              "SceneObj/Spectator/Spectator_03"]


def read_pet_models(source_dir):
    """Pet id → model name, from the pet table the game is compiled with."""
    path = os.path.join(source_dir, "core", "tables", "PetTemplate.cpp")
    with open(path, encoding="utf-8") as f:
        rows = re.findall(r'rows\.Add\(\{\{\}, "(\d+)", (\d+), \d+, "[^"]*", "([^"]+)"', f.read())
    models = {int(pet_id): model for pet_id, get_way, model in rows if get_way != "0"}
    if not models:
        raise SystemExit(f"{path}: found no pet rows")
    return models


def timelines(out):
    def timeline(player_trigger, npc_trigger, result):
        return {"Duration": 3.0, "Tracks": [
            {"Type": "Custom", "Name": "PlayerPose", "Clips": [
                {"Type": "SetAniTriggerAsset", "Start": 0.0, "Duration": 0.5, "IsPlayer": True,
                 "TriggerName": player_trigger}]},
            {"Type": "Custom", "Name": "NpcPose", "Clips": [
                {"Type": "SetAniTriggerAsset", "Start": 0.0, "Duration": 0.5, "IsPlayer": False,
                 "TriggerName": npc_trigger}]},
            {"Type": "Custom", "Name": "Spectators", "Clips": [
                {"Type": "OverLookAtAsset", "Start": 0.2, "Duration": 0.5}]},
            {"Type": "Custom", "Name": "Result", "Clips": [
                {"Type": "PlayWinAsset", "Start": 2.0, "Duration": 0.5, "Result": result}]},
        ]}
    out.write("Timelines/Level/Victory", timeline("ToWin", "ToFail", "Victory"))
    out.write("Timelines/Level/Failed", timeline("ToFail", "ToWin", "Failed"))


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    started = time.monotonic()
    out = Output(sys.argv[1])
    pickups.PET_MODELS = read_pet_models(sys.argv[2])
    palette.write_materials(out)
    anims.write_all(out)
    pickups.write_all(out, layouts.REWARD_CLOTHES)
    gears.write_prefabs(out)
    scenery.write_prefabs(out)
    timelines(out)
    for layout in layouts.read_all():
        out.write("Scenes/" + layout.scene, level_scene.build(layout, SPECTATORS))
    print(f"level content: {len(out.written)} files in {time.monotonic() - started:.2f} s")


if __name__ == "__main__":
    main()
