#!/usr/bin/env python3
"""Writes the cosmetic items: CharacterItemsData, each item's model (a pick-up made of a few
primitives) under Prefabs/Items and its picture for the shop and item-unlock screens under Ui/Items.

    tools/scenegen/character_items.py OUT_ASSETS_DIR
"""
import sys

from scenekit import Objects, Output, assets_root, box_collider, mesh, ref

# Parts: (mesh, position, scale, colour[, rotation]); the hat's brim sits at y = 0.
HATS = {
    "Cap": [("cylinder", [0, 0.12, 0], [0.45, 0.12, 0.45], "#E4572E"), ("cube", [0, 0.03, 0.25], [0.4, 0.03, 0.25], "#E4572E")],
    "Cowboy": [("cylinder", [0, 0.02, 0], [0.75, 0.02, 0.75], "#8A5A2B"), ("cylinder", [0, 0.16, 0], [0.4, 0.14, 0.4], "#8A5A2B")],
    "Crown": [("cylinder", [0, 0.15, 0], [0.4, 0.15, 0.4], "#F2C14E"), ("sphere", [0, 0.33, 0.18], [0.08, 0.08, 0.08], "#E4572E"),
              ("sphere", [0, 0.33, -0.18], [0.08, 0.08, 0.08], "#3D7BE0")],
    "Beach": [("cylinder", [0, 0.02, 0], [0.85, 0.02, 0.85], "#F3E0A8"), ("cylinder", [0, 0.12, 0], [0.4, 0.1, 0.4], "#F3E0A8"),
              ("cylinder", [0, 0.08, 0], [0.42, 0.03, 0.42], "#E86FB0")],
    "BigHornedHelmet": [("sphere", [0, 0.12, 0], [0.45, 0.3, 0.45], "#8E9BB5"),
                        ("cylinder", [0.3, 0.25, 0], [0.08, 0.2, 0.08], "#F1E6D2", [0, 0, -50]),
                        ("cylinder", [-0.3, 0.25, 0], [0.08, 0.2, 0.08], "#F1E6D2", [0, 0, 50])],
    "TrafficCone": [("cube", [0, 0.02, 0], [0.5, 0.04, 0.5], "#F28F3B"), ("cylinder", [0, 0.22, 0], [0.28, 0.2, 0.28], "#F28F3B"),
                    ("cylinder", [0, 0.26, 0], [0.29, 0.04, 0.29], "#FFFFFF")],
    "Paperbag": [("cube", [0, 0.2, 0], [0.45, 0.4, 0.45], "#C8A172"), ("cube", [0, 0.25, 0.23], [0.2, 0.06, 0.02], "#2B2F38")],
    "Party": [("cylinder", [0, 0.2, 0], [0.25, 0.2, 0.25], "#9B5DE5"), ("sphere", [0, 0.43, 0], [0.1, 0.1, 0.1], "#F2C14E")],
    "Leprechaun": [("cylinder", [0, 0.02, 0], [0.6, 0.02, 0.6], "#3E8E41"), ("cylinder", [0, 0.2, 0], [0.36, 0.18, 0.36], "#3E8E41"),
                   ("cylinder", [0, 0.08, 0], [0.37, 0.04, 0.37], "#2B2F38")],
    "Chef": [("cylinder", [0, 0.1, 0], [0.38, 0.1, 0.38], "#FFFFFF"), ("sphere", [0, 0.3, 0], [0.5, 0.25, 0.5], "#FFFFFF")],
    "FBI": [("cylinder", [0, 0.1, 0], [0.44, 0.1, 0.44], "#1E2A44"), ("cube", [0, 0.03, 0.25], [0.4, 0.03, 0.22], "#1E2A44"),
            ("cube", [0, 0.13, 0.22], [0.2, 0.05, 0.02], "#F2C14E")],
    "HardHat": [("sphere", [0, 0.1, 0], [0.45, 0.3, 0.45], "#F3C623"), ("cylinder", [0, 0.02, 0], [0.55, 0.02, 0.55], "#F3C623")],
    "Antler": [("cylinder", [0, 0.03, 0], [0.4, 0.03, 0.1], "#6B4A2B"),
               ("cylinder", [0.18, 0.2, 0], [0.05, 0.18, 0.05], "#8A5A2B", [0, 0, -20]),
               ("cylinder", [-0.18, 0.2, 0], [0.05, 0.18, 0.05], "#8A5A2B", [0, 0, 20]),
               ("cylinder", [0.28, 0.3, 0], [0.04, 0.1, 0.04], "#8A5A2B", [0, 0, -60]),
               ("cylinder", [-0.28, 0.3, 0], [0.04, 0.1, 0.04], "#8A5A2B", [0, 0, 60])],
    "Spider": [("sphere", [0, 0.12, 0], [0.3, 0.2, 0.35], "#2B2F38")] +
              [("cube", [sx * 0.22, 0.08, z], [0.25, 0.03, 0.03], "#2B2F38", [0, 0, -sx * 25])
               for sx in (-1, 1) for z in (-0.1, 0, 0.1)],
    "Cylinder": [("cylinder", [0, 0.02, 0], [0.65, 0.02, 0.65], "#1E1E24"), ("cylinder", [0, 0.25, 0], [0.36, 0.24, 0.36], "#1E1E24")],
    "Shark": [("sphere", [0, 0.12, 0], [0.4, 0.22, 0.6], "#7A8CA8"), ("cube", [0, 0.32, 0], [0.05, 0.22, 0.2], "#7A8CA8", [20, 0, 0])],
    "Nurse": [("cube", [0, 0.1, 0], [0.45, 0.18, 0.3], "#FFFFFF"), ("cube", [0, 0.12, 0.16], [0.12, 0.04, 0.01], "#E4572E"),
              ("cube", [0, 0.12, 0.161], [0.04, 0.12, 0.01], "#E4572E")],
    "AstronautHelmet": [("sphere", [0, 0.2, 0], [0.6, 0.6, 0.6], "#F4F5F8"), ("sphere", [0, 0.22, 0.16], [0.4, 0.3, 0.3], "#2B3A55")],
    "Flamingo": [("cylinder", [0, 0.2, 0], [0.06, 0.2, 0.06], "#E86FB0"), ("sphere", [0, 0.42, 0.05], [0.14, 0.14, 0.14], "#E86FB0"),
                 ("cube", [0, 0.42, 0.15], [0.04, 0.04, 0.1], "#2B2F38")],
    "Mafia": [("cylinder", [0, 0.02, 0], [0.6, 0.02, 0.6], "#3A3F4A"), ("cylinder", [0, 0.15, 0], [0.38, 0.13, 0.38], "#3A3F4A"),
              ("cylinder", [0, 0.07, 0], [0.39, 0.03, 0.39], "#D64545")],
    "GreatHelm": [("cylinder", [0, 0.2, 0], [0.42, 0.22, 0.42], "#B8BEC8"), ("cube", [0, 0.26, 0.2], [0.3, 0.03, 0.03], "#2B2F38")],
    "ChristmasElf": [("cylinder", [0, 0.18, 0], [0.3, 0.16, 0.3], "#3E8E41"), ("cylinder", [0, 0.04, 0], [0.42, 0.04, 0.42], "#D64545"),
                     ("sphere", [0.1, 0.38, 0], [0.08, 0.08, 0.08], "#FFFFFF")],
    "Dinosaur": [("sphere", [0, 0.12, 0], [0.42, 0.25, 0.5], "#5DAE6B")] +
                [("cube", [0, 0.28 - 0.02 * k, 0.15 - 0.12 * k], [0.04, 0.1, 0.08], "#F3A712") for k in range(4)],
    "JesterHat": [("cylinder", [0, 0.08, 0], [0.42, 0.08, 0.42], "#9B5DE5"),
                  ("cylinder", [0.18, 0.25, 0], [0.1, 0.16, 0.1], "#E4572E", [0, 0, -35]),
                  ("cylinder", [-0.18, 0.25, 0], [0.1, 0.16, 0.1], "#F2C14E", [0, 0, 35]),
                  ("sphere", [0.3, 0.38, 0], [0.08, 0.08, 0.08], "#F2C14E"), ("sphere", [-0.3, 0.38, 0], [0.08, 0.08, 0.08], "#E4572E")],
    "UncleSam": [("cylinder", [0, 0.02, 0], [0.55, 0.02, 0.55], "#3D5A99"), ("cylinder", [0, 0.25, 0], [0.34, 0.24, 0.34], "#FFFFFF"),
                 ("cylinder", [0, 0.12, 0], [0.35, 0.05, 0.35], "#D64545")],
    "AlienAntenna": [("cylinder", [0, 0.03, 0], [0.4, 0.03, 0.08], "#5DD39E"),
                     ("cylinder", [0.12, 0.17, 0], [0.03, 0.14, 0.03], "#5DD39E"), ("cylinder", [-0.12, 0.17, 0], [0.03, 0.14, 0.03], "#5DD39E"),
                     ("sphere", [0.12, 0.33, 0], [0.09, 0.09, 0.09], "#C6F26E"), ("sphere", [-0.12, 0.33, 0], [0.09, 0.09, 0.09], "#C6F26E")],
    "DivingHelmet": [("sphere", [0, 0.22, 0], [0.6, 0.6, 0.6], "#C8923A"), ("cylinder", [0, 0.22, 0.27], [0.22, 0.03, 0.22], "#5BC0EB", [90, 0, 0])],
    "Bachelor": [("cylinder", [0, 0.02, 0], [0.55, 0.02, 0.55], "#1E1E24"), ("cylinder", [0, 0.12, 0], [0.34, 0.1, 0.34], "#1E1E24"),
                 ("sphere", [0.18, 0.15, 0], [0.1, 0.1, 0.1], "#E86FB0")],
    "KnightHelmet": [("sphere", [0, 0.18, 0], [0.45, 0.4, 0.45], "#B8BEC8"), ("cube", [0, 0.4, 0], [0.04, 0.15, 0.3], "#D64545")],
    "Witch": [("cylinder", [0, 0.02, 0], [0.75, 0.02, 0.75], "#3A2A4A"), ("cylinder", [0, 0.22, 0], [0.22, 0.2, 0.22], "#3A2A4A"),
              ("cylinder", [0.05, 0.45, 0], [0.1, 0.08, 0.1], "#3A2A4A", [0, 0, -20])],
    "Pirate": [("cube", [0, 0.1, 0], [0.6, 0.2, 0.3], "#1E1E24"), ("sphere", [0, 0.12, 0.16], [0.08, 0.08, 0.02], "#FFFFFF")],
    "Bunnyears": [("cylinder", [0, 0.03, 0], [0.4, 0.03, 0.08], "#E86FB0"),
                  ("sphere", [0.1, 0.25, 0], [0.1, 0.4, 0.06], "#FFFFFF"), ("sphere", [-0.1, 0.25, 0], [0.1, 0.4, 0.06], "#FFFFFF")],
    "Police": [("cylinder", [0, 0.12, 0], [0.44, 0.12, 0.44], "#1E2A44"), ("cube", [0, 0.03, 0.25], [0.4, 0.03, 0.2], "#1E1E24"),
               ("sphere", [0, 0.16, 0.22], [0.08, 0.08, 0.02], "#F2C14E")],
    "Executioner": [("sphere", [0, 0.2, 0], [0.45, 0.55, 0.45], "#2B2F38"), ("cube", [0, 0.22, 0.2], [0.25, 0.05, 0.03], "#D64545")],
    "ArmyHelmet": [("sphere", [0, 0.1, 0], [0.5, 0.3, 0.5], "#5B6B3A"), ("cylinder", [0, 0.02, 0], [0.56, 0.02, 0.56], "#4A5A2E")],
    "RobinHood": [("sphere", [0, 0.1, 0], [0.5, 0.2, 0.35], "#3E8E41"), ("cube", [0.12, 0.25, -0.05], [0.02, 0.3, 0.05], "#E4572E", [0, 0, -30])],
    "Feather": [("cylinder", [0, 0.03, 0], [0.42, 0.03, 0.42], "#8A5A2B"), ("sphere", [0, 0.28, 0], [0.06, 0.3, 0.1], "#F4F5F8", [0, 0, 15])],
}
GLASSES = {
    "Sun": [("cube", [0, 0.05, 0], [0.5, 0.1, 0.06], "#1E1E24")],
    "Round": [("cylinder", [0.12, 0.05, 0], [0.18, 0.02, 0.18], "#3A3F4A", [90, 0, 0]),
              ("cylinder", [-0.12, 0.05, 0], [0.18, 0.02, 0.18], "#3A3F4A", [90, 0, 0])],
}


def item_model(name, parts, pickup):
    """The item's model; the pick-up version also carries its body, trigger and effects."""
    s = Objects()
    comps = [box_collider([0.5, 0.3, 0.5], [0, 0.15, 0])]
    if pickup:
        comps = [{"type": "Rigidbody", "mass": 0.2}] + comps
    comps.append({"type": "SkinItem", "triggerCollider": ref(2, "BoxCollider"), "physicCollider": ref(1, "BoxCollider"),
                  "effectRoot": ref(3), **({"staticVfx": "Prefabs/Vfx/VFX_ItemGlow",
                                           "flightFinishVfx": "Prefabs/Vfx/VFX_ItemLanded"} if pickup else {})})
    root = s.add(name, comps=comps)
    s.add("Trigger", root, comps=[box_collider([1, 1.2, 1], [0, 0.6, 0], trigger=True)])
    s.add("EffectRoot", root, pos=[0, 0.15, 0])
    for k, part in enumerate(parts):
        kind, pos, scale, color = part[:4]
        rot = part[4] if len(part) > 4 else None
        s.add("Model" if k == 0 else f"Model{k}", root, pos=pos, rot=rot, scale=scale, comps=[mesh(kind, color)])
    return s


def main():
    out = Output(assets_root(sys.argv))
    by_type = {"Hat": HATS, "Glasses": GLASSES}
    items = []
    for slot, table in by_type.items():
        infos = []
        for name, parts in table.items():
            full = f"{slot}_{name}"
            out.write(f"resources/Prefabs/Items/{full}.json", {"objects": item_model(full, parts, True).objects})
            out.write(f"resources/Ui/Items/{full}.json", {"objects": item_model(full, parts, False).objects})
            infos.append({"modelPath": f"Prefabs/Items/{full}", "uiItemPath": f"Ui/Items/{full}"})
        items.append({"itemType": slot, "itemsInfos": infos})
    out.write("data/CharacterItemsData.json", {
        "type": "CharacterItemsData",
        "items": items,
        "itemFlightDuration": 0.5,
        "dropForce": 4,
        "itemOpenCost": 500,
        "itemOpenCurrency": "money",
        "rwMoney": 150,
        "rwCurrency": "money",
        "storeItems": [{"itemType": slot, "itemsNames": list(table)} for slot, table in by_type.items()],
    })


if __name__ == "__main__":
    main()
