#!/usr/bin/env python3
"""Writes the simple playable scenes (hangars, levels, result scene) and the level data assets.

Until the hangar world and the levels mode land, every playable scene is a floor with walls, a
camera, a light and its LevelController root; levels add a few coloured box stacks so a level reads
as one. The output under assets/ is committed and is what the game loads.

    tools/scenegen/level_scenes.py [assets-folder]     (default: assets next to tools/)
"""
import json
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")

HANGARS = {"LevelHangar": ("#F1E9DC", "#7D8BA6"), "LevelHarbor": ("#DCEBF1", "#5F7F9E")}
# Scene name -> (floor colour, wall colour, box colours).
LEVELS = {
    "LevelPilesOrnament": ("#F3E6C8", "#8E9BB5", ["#E8C07A", "#F28F3B"]),
    "LevelFindTheBox": ("#E4F0D8", "#7FA37A", ["#5AA9E6", "#E8C07A"]),
    "LevelCollectApple": ("#F6DEDA", "#B07A86", ["#E4572E", "#F3A712"]),
    "LevelOfficeTask": ("#E9E4F4", "#7C6FA8", ["#C46BCB", "#5AA9E6"]),
}
RESULT_SCENES = ["ResultScene"]
# Group "1" as the remote default names it; the special group holds the office missions.
GROUPS = {"LevelsGroup_1": ["LevelPilesOrnament", "LevelFindTheBox", "LevelCollectApple"],
          "LevelsGroup_Special": ["LevelOfficeTask"]}


def camera(i):
    return {"id": i, "name": "Game Camera", "tag": "MainCamera",
            "transform": {"position": [0, 17, -13.5], "rotation": [52, 0, 0]},
            "components": [{"type": "Camera", "fieldOfView": 35, "nearClipPlane": 0.5, "farClipPlane": 100,
                            "backgroundColor": "#9AD3EE"}]}


def room(first_id, parent, floor, wall, width=12, depth=17):
    half_w, half_d = width / 2, depth / 2
    parts = [
        ("Floor", [0, 0, 0], [width / 10, 1, depth / 10], "plane", floor, False),
        ("Back Wall", [0, 1, half_d - 0.25], [width, 2, 0.5], "cube", wall, True),
        ("Left Wall", [-half_w - 0.25, 1, 0], [0.5, 2, depth], "cube", wall, True),
        ("Right Wall", [half_w + 0.25, 1, 0], [0.5, 2, depth], "cube", wall, True),
    ]
    objects = []
    for k, (name, pos, scale, mesh, color, shadows) in enumerate(parts):
        renderer = {"type": "MeshRenderer", "mesh": mesh, "color": color}
        if not shadows:
            renderer["castShadows"] = False
        objects.append({"id": first_id + k, "name": name, "parent": parent,
                        "transform": {"position": pos, "scale": scale}, "components": [renderer]})
    return objects


def playable(name, floor, wall, boxes=()):
    objects = [camera(1),
               {"id": 2, "name": "Sun", "transform": {"rotation": [50, -35, 0]},
                "components": [{"type": "Light", "color": "#FFF6E8", "intensity": 1.0, "shadows": "Soft",
                                "shadowStrength": 0.5, "ambient": "#8F98B4"}]},
               {"id": 3, "name": name}]
    objects += room(10, 3, floor, wall)
    objects.append({"id": 20, "name": "Character Root", "parent": 3})
    objects.append({"id": 21, "name": "Item Root", "parent": 3, "transform": {"position": [0, 0, 4]}})
    for k, color in enumerate(boxes):
        objects.append({"id": 30 + k, "name": "Box Stack", "parent": 3,
                        "transform": {"position": [-2.5 + 5 * k, 0.35, 3 + k], "scale": 0.7},
                        "components": [{"type": "MeshRenderer", "mesh": "cube", "color": color}]})
    objects[2]["components"] = [{"type": "LevelController", "gameCamera": {"ref": 1, "component": "Camera"},
                                 "characterItemRoot": {"ref": 21}, "characterRoot": {"ref": 20}}]
    return {"objects": objects}


def result_scene(name):
    objects = [camera(1), {"id": 2, "name": "Sun", "transform": {"rotation": [50, -35, 0]},
                           "components": [{"type": "Light", "color": "#FFF6E8", "intensity": 1.0}]},
               {"id": 3, "name": name}]
    objects += room(10, 3, "#F1E9DC", "#7D8BA6")
    objects.append({"id": 20, "name": "Truck", "parent": 3, "transform": {"position": [0, 0.9, 2], "scale": [3, 1.8, 5]},
                    "components": [{"type": "MeshRenderer", "mesh": "cube", "color": "#F25C54"}]})
    return {"objects": objects}


def write(path, value):
    path = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if "objects" in value:
            # One object a line.
            lines = [json.dumps(o) for o in value["objects"]]
            f.write('{\n  "objects": [\n    ' + ",\n    ".join(lines) + "\n  ]\n}\n")
        else:
            json.dump(value, f, indent=2)
            f.write("\n")


def settings(name):
    if name in HANGARS:
        return {"levelType": "Hangar", "themeType": "Warehouse", "modeType": "None",
                "itemInfo": {"itemName": "None"}}
    level_type = "Special" if name in GROUPS["LevelsGroup_Special"] else "Default"
    return {"levelType": level_type, "themeType": "Warehouse", "modeType": "FixedTargetsAmount",
            "itemInfo": {"itemName": "None"}}


def main():
    for name, (floor, wall) in HANGARS.items():
        write(f"scenes/{name}.json", playable(name, floor, wall))
    for name, (floor, wall, boxes) in LEVELS.items():
        write(f"scenes/{name}.json", playable(name, floor, wall, boxes))
    for name in RESULT_SCENES:
        write(f"scenes/{name}.json", result_scene(name))
    for group, levels in GROUPS.items():
        write(f"data/{group}.json", {"type": "LevelsGroupSettings", "levels": levels})
    playables = list(LEVELS) + list(HANGARS)
    write("data/LevelsData.json", {
        "type": "LevelsData",
        "groupsList": ["LevelsGroup_1"],
        "resultScenesList": RESULT_SCENES,
        "resultByLevelList": [],
        "scenariosInfo": [{"modeType": m, "startDelay": 0.5, "endDelay": 1.0}
                          for m in ("FixedTargetsAmount", "TimeLimit", "Basketball")],
        "fullLevelsList": list(LEVELS),
        "resultSceneShowDelay": 0.5,
        "resultSceneCompleteDelay": 3.0,
        "cameraMovingSoftness": 0.75,
        "cameraTargetFollowSoftness": 0.75,
        "settingsByLevelName": [{"levelName": n, "settings": settings(n)} for n in playables],
        "allGroups": ["LevelsGroup_1"],
        "spacialLevelGroup": "LevelsGroup_Special",
    })


if __name__ == "__main__":
    main()
