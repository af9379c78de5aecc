"""Builds the level content into the resource folder: materials, clips, pickups, gears, result
timelines and the level scenes.

    PYTHONPATH=tools/contentlib python3 main.py --out RESOURCE_DIR [--stamp FILE]
"""
import os
import re
import time

import anims
import gears
import layouts
import level_scene
import palette
import pickups
import scenery
from contentlib import run

# Spectator models along the track.
SPECTATORS = [f"Characters/Spectator_{i}" for i in range(1, 5)]


SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def read_pet_models():
    """Pet id → model name, from the pet table the game is compiled with."""
    path = os.path.join(SOURCE_DIR, "core", "tables", "PetTemplate.cpp")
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


def generate(out):
    started = time.monotonic()
    pickups.PET_MODELS = read_pet_models()
    anims.write_all(out)
    pickups.write_all(out, layouts.REWARD_CLOTHES)
    gears.write_prefabs(out)
    scenery.write_prefabs(out)
    timelines(out)
    for layout in layouts.read_all():
        out.write("Scenes/" + layout.scene, level_scene.build(layout, SPECTATORS))
    palette.MATERIALS.write(out)
    print(f"level content: {len(out.written)} files in {time.monotonic() - started:.2f} s")


if __name__ == "__main__":
    run(generate)
