#!/usr/bin/env python3
"""Writes the two hangar scenes, LevelHangar and LevelHarbor.

    python3 tools/scenegen/hangar_scenes.py OUT_ASSETS_DIR     (default: assets next to tools/)

Every object is built here; the output is committed and is what the game loads. Ids are fixed per
piece so that the files stay stable from run to run.
"""
import os
import sys

from scenekit import Output, assets_root, mesh, ref

WHITE_TEXT = {"color": "#FFFFFF", "alignment": "MiddleCenter", "fontStyle": "Bold",
              "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow"}
PAD_GREY = "#5E6B7A"
OUTLINE = "#3A4256"
UNLOCK_PAD = "#F2C230"


# ---------------------------------------------------------------- small builders

def obj(i, name, parent=None, active=None, layer=None, tag=None, pos=None, rot=None, scale=None, comps=None):
    o = {"id": i, "name": name}
    if parent is not None:
        o["parent"] = parent
    if active is not None:
        o["active"] = active
    if layer is not None:
        o["layer"] = layer
    if tag is not None:
        o["tag"] = tag
    t = {}
    if pos is not None:
        t["position"] = pos
    if rot is not None:
        t["rotation"] = rot
    if scale is not None:
        t["scale"] = scale
    if t:
        o["transform"] = t
    if comps:
        o["components"] = comps
    return o


def instance(i, template, parent, pos, name=None, rot=None):
    o = {"id": i, "template": template, "parent": parent}
    t = {"position": pos}
    if rot is not None:
        t["rotation"] = rot
    o["transform"] = t
    if name is not None:
        o["name"] = name
    return o


def trigger(center, size):
    return {"type": "BoxCollider", "isTrigger": True, "center": center, "size": size}


def unit(i):
    return {"distanceHandler": ref(i, "DistanceToCharacterHandler"),
            "visualHandler": ref(i, "UpgradableItemVisualHandler")}


def cost(value, currency="money"):
    return {"value": value, "currency": currency}


def costs(*values):
    return [cost(*v) if isinstance(v, tuple) else cost(v) for v in values]


def text(value, size=40):
    return dict({"type": "Text", "text": value, "fontSize": size}, **WHITE_TEXT)


def sensor_point(i, parent, pos, distance=1.5, indicator=None, pad=None):
    """An item's walk-up point: the proximity sensor, its popup and an optional floor pad."""
    visual = {"type": "UpgradableItemVisualHandler", "popupRoot": ref(i + 1)}
    if indicator:
        visual["customIndicatorPrefab"] = indicator
    out = [obj(i, "UnlockPoint" if indicator else "UpgradePoint", parent, pos=pos,
               comps=[{"type": "DistanceToCharacterHandler", "distanceToChar": distance}, visual]),
           obj(i + 1, "PopupRoot", i, pos=[0, 1.5, 0])]
    if pad:
        out.append(obj(i + 2, "Pad", i, pos=[0, 0.03, 0], scale=[2, 0.03, 2], comps=[mesh("cylinder", pad)]))
    return out


def pile(i, name, parent, pos, give_to):
    return [obj(i, name, parent, layer="PileCollidable", pos=pos,
                comps=[trigger([0, 0.5, 0], [1, 1, 1]),
                       {"type": "PileOfBoxes", "holderType": "Pile", "pileCollider": ref(i, "BoxCollider"),
                        "boxesFlightRoot": ref(i + 1), "areRespawnable": False, "canAddFromTypes": [],
                        "canGiveToTypes": give_to}]),
            obj(i + 1, "Root", i),
            obj(i + 2, "Pad", i, pos=[0, 0.01, 0], scale=[1, 0.02, 1], comps=[mesh("cube", PAD_GREY)])]


def placement(i, parent):
    return obj(i, "PlacementZone", parent,
               comps=[{"type": "BoxCollider", "enabled": False, "isTrigger": True, "size": [1.2, 0.1, 1.2]}])


# ---------------------------------------------------------------- scene frame

def frame(name, floor, wall, left, right, can_exchange, indicate_open, queue):
    """The camera, the light, the level root with its hangar, and the hall."""
    objects = [
        obj(1, "Game Camera", 4, tag="MainCamera", pos=[0, 17, -13.5], rot=[52, 0, 0],
            comps=[{"type": "Camera", "fieldOfView": 35, "nearClipPlane": 0.5, "farClipPlane": 120,
                    "backgroundColor": "#9AD3EE"}]),
        obj(2, "Sun", rot=[50, -35, 0],
            comps=[{"type": "Light", "color": "#FFF6E8", "intensity": 1.0, "shadows": "Soft", "shadowStrength": 0.5,
                    "ambient": "#8F98B4"}]),
        obj(3, name, comps=[
            {"type": "LevelController", "gameCamera": ref(1, "Camera"), "characterItemRoot": ref(21),
             "characterRoot": ref(20)},
            {"type": "Hangar", "queueController": ref(30, "CustomerQueueController"), "firstSpawnPoint": ref(22),
             "firstClientRunPoint": ref(23), "zonesToIndicateOpen": list(indicate_open),
             "canExchangeMoney": can_exchange}]),
        obj(4, "Camera Rig", 3, comps=[{"type": "CameraController"}]),
    ] + hall(floor, wall, left, right) + [
        obj(20, "Character Root", 3),
        obj(21, "Item Root", 3, pos=[0, 0, 4]),
        obj(22, "First Spawn Point", 3, pos=[0, 0, -5]),
        obj(23, "First Client Run Point", 3, pos=[-2, 0, 9]),
        obj(40, "InactivityTracker", 3, comps=[{"type": "InactivityTracker"}]),
    ] + queue
    return objects


def customer_queue(centres, zones):
    """The queue controller with each production zone's spawn points by its back wall (the last is the exit)."""
    spawns, points, k = [], [], 0
    for zone_type in zones:
        x = centres[zone_type]
        ids = []
        for name, dx, z in (("Spawn%s_0", -6, 14), ("Spawn%s_1", 0, 16), ("Exit%s", 6, 14)):
            points.append(obj(100 + k, name % zone_type, 30, pos=[x + dx, 0, z]))
            ids.append(ref(100 + k))
            k += 1
        spawns.append({"zoneType": zone_type, "spawnPoints": ids})
    return [obj(30, "CustomerQueue", 3, comps=[
        {"type": "CustomerQueueController", "customersSendDelay": 3, "customersMoveDelay": 0.15,
         "tutorialSpawnPoint": ref(31), "spawnPointsList": spawns}]),
            obj(31, "TutorialSpawnPoint", 30, pos=[6, 0, 12])] + points


# ---------------------------------------------------------------- zones

def zone(i, zone_type, parent, pos, size, tint, price, items, customers, drop_settings, key_card_at, unlock_at,
         key_card=True, locked_text="Pick up a key card to open", component="HangarZoneController", enter=True,
         max_items=2, worker="Simple", content=None):
    width, depth = size
    point = i + 19 if enter else i + 10
    zone_info = {"customersPool": customers, "dropSettings": drop_settings, "maxItemsCountInOrder": max_items,
                 "workerType": worker}
    c = {"type": component, "itemType": "Zone", "openSound": "Upgrade", "minLevelToUnlcok": 1,
         "autoUpgradeOnStart": True, "buildVfxRoot": ref(i + 2),
         "upgradeInfos": [{"upgradeObjects": [ref(i + 2)] + ([ref(content)] if content else []), "data": None,
                          "upgradeCosts": costs(*price)}],
         "handlingUnits": [unit(point)], "zoneType": zone_type, "zoneInfo": zone_info}
    if enter:
        c["zoneEnterHandler"] = ref(i + 9, "ZoneEnterHandler")
    c.update({"customInsideZoneType": "None", "upgradableItems": [ref(k, comp) for k, comp in items],
              "dropItemRoot": ref(i + 10 if enter else i + 5),
              "dropItemTemplate": "Prefabs/Hangar/Zones/KeyCard" if key_card else None, "lockedText": locked_text})
    out = [obj(i, zone_type, parent, pos=pos, comps=[c]),
           obj(i + 1, "Outline", i, pos=[0, 0.01, 0], scale=[width, 0.02, depth], comps=[mesh("cube", OUTLINE)]),
           obj(i + 2, "Floor", i, active=False, pos=[0, 0.04, 0], scale=[(width - 0.4) / 10, 1, (depth - 0.4) / 10],
               comps=[mesh("plane", tint, False)])]
    if enter:
        out.append(obj(i + 9, "EnterTrigger", i,
                       comps=[trigger([0, 1.5, 0], [width, 3, depth]), {"type": "ZoneEnterHandler"}]))
        out.append(obj(i + 10, "KeyCardRoot", i, pos=key_card_at))
    else:
        out.append(obj(i + 5, "KeyCardRoot", i, pos=key_card_at))
    out += sensor_point(point, i, unlock_at, 1.6, "Prefabs/Hangar/Zones/ZoneIndicator", UNLOCK_PAD)
    return out


# ---------------------------------------------------------------- machines

RECEPTION_WORKER = [(3, 3, 300, 150), (3.6, 4, 600, 400), (4.2, 5, 1000, 900)]


def reception(i, parent, pos, prices, price, limits=(300, 600, 1000), scale=1, name="Reception"):
    """A customer desk, ids i .. i+31."""
    c = {"type": "HangarReception", "itemType": "Reception", "openSound": "Upgrade", "minLevelToUnlcok": 1,
         "hasWorker": True, "autoUpgradeOnStart": True, "buildVfxRoot": ref(i + 1),
         "upgradeInfos": [{"upgradeObjects": [ref(i + 1)], "data": {"kind": "ReceptionData"},
                           "upgradeCosts": costs(*price)}],
         "workerUpgrades": [{"upgradeObjects": [], "data": {"kind": "ReceptionWorkerData", "speed": s,
                                                            "maxBoxesCount": m, "receptionLimit": limit},
                             "upgradeCosts": costs(c * scale)}
                            for (s, m, _, c), limit in zip(RECEPTION_WORKER, limits)],
         "handlingUnits": [unit(i + 19)], "customerTargetPoint": ref(i + 9), "workerTargetPoint": ref(i + 10),
         "moneyStack": ref(i + 29, "ReceptionMoneyStack"),
         "queuePoints": [ref(i + 11), ref(i + 12), ref(i + 13)], "prices": prices, "filledIndicatorRoot": ref(i + 14)}
    out = [obj(i, name, parent, pos=pos, comps=[c]),
           obj(i + 1, "Desk", i, active=False),
           obj(i + 2, "Counter", i + 1, pos=[0, 0.5, 0], scale=[2.4, 1, 0.8],
               comps=[mesh("cube", "#8A5A3C"), {"type": "BoxCollider"}]),
           obj(i + 3, "Top", i + 1, pos=[0, 1.02, 0], scale=[2.5, 0.05, 0.9], comps=[mesh("cube", "#D9D9D9")]),
           # Both serving points stand just outside the counter's footprint on the walkable floor; the
           # served customer turns to the point's rotation and so faces the desk, and its box target
           # reaches across the counter to the receptionist's stack.
           obj(i + 9, "CustomerTargetPoint", i, pos=[0, 0, 1.3], rot=[0, 180, 0]),
           obj(i + 10, "WorkerTargetPoint", i, pos=[0, 0, -1.1])]
    out += [obj(i + 11 + k, "QueuePoint%d" % k, i, pos=[0, 0, 2.5 + k]) for k in range(3)]
    out.append(obj(i + 14, "FilledIndicatorRoot", i, pos=[0, 2.8, 0]))
    out += sensor_point(i + 19, i, [-2, 0, 0])
    out += [obj(i + 29, "MoneyStack", i, pos=[2.2, 0, 0],
                comps=[trigger([0, 1, 0], [2, 2, 2]),
                       {"type": "ReceptionMoneyStack", "holderType": "MoneyStack", "boxesFlightRoot": ref(i + 30),
                        "placementZone": ref(i + 31, "BoxCollider"), "preferredColumnHeight": 10}]),
            obj(i + 30, "FlightRoot", i + 29, pos=[0.6, 0.05, 0.6]),
            placement(i + 31, i + 29)]
    return out


TRANSFORMATOR_STEPS = [(10, 8, 2, 30), (12, 10, 1.6, 300), (15, 12, 1.2, 700)]
TRANSFORMATOR_WORKER = [(3, 4, 200), (3.6, 6, 500)]


def transformator(i, parent, pos, input_type, output_type, first_cost, worker=True, scale=1, name="Transformator"):
    """A machine that unpacks one box type into another, ids i .. i+60."""
    steps = []
    for k, (inp, outp, t, c) in enumerate(TRANSFORMATOR_STEPS):
        step_costs = costs(*first_cost) if k == 0 else costs(c * scale)
        steps.append({"upgradeObjects": [], "data": {"kind": "TransformatorData", "inputZoneCapacity": inp,
                                                     "outputZoneCapacity": outp, "processingTime": t},
                      "upgradeCosts": step_costs})
    c = {"type": "HangarTransformator", "itemType": "Transformator", "minLevelToUnlcok": 1, "hasWorker": worker,
         "upgradeInfos": steps}
    if worker:
        c["workerUpgrades"] = [{"upgradeObjects": [], "data": {"kind": "WorkerData", "speed": s, "maxBoxesCount": m},
                                "upgradeCosts": costs(wc * scale)} for s, m, wc in TRANSFORMATOR_WORKER]
    c.update({"handlingUnits": [unit(i + 59)], "inputBoxType": input_type, "outputBoxType": output_type,
              "input": ref(i + 9, "BoxesTargetWithBoxesSorting"), "workerTargetPoint": ref(i + 23),
              "boxAddRoot": ref(i + 9), "boxOutputAppearRoot": ref(i + 21), "inputAnimationAppearRoot": ref(i + 19),
              "animationMiddlePoint": ref(i + 20), "itemIndicationRoot": ref(i + 22),
              "boxesSpawnPoints": [ref(i + 29, "PileOfBoxes"), ref(i + 32, "PileOfBoxes")],
              "inputBoxesText": ref(i + 40, "Text"), "inputFullRoot": ref(i + 41),
              "outputBoxesText": ref(i + 43, "Text"), "outputFullRoot": ref(i + 44), "customSources": False,
              "possibleBoxSources": []})
    out = [obj(i, name, parent, pos=pos, comps=[c]),
           obj(i + 1, "Machine", i),
           obj(i + 2, "Body", i + 1, pos=[0, 0.6, 0], scale=[2.2, 1.2, 1.4], comps=[mesh("cube", "#C9863A")]),
           obj(i + 3, "Belt", i + 1, pos=[2.2, 0.9, 0], scale=[2.2, 0.1, 0.8],
               comps=[{"type": "MeshRenderer", "mesh": "cube",
                       "materials": [{"name": "Belt", "color": "#2F3540", "floats": {"_Speed": 0}}]}]),
           obj(i + 9, "InputArea", i, layer="PileCollidable", pos=[-2.2, 0, 0],
               comps=[trigger([0, 0.5, 0], [1.6, 1, 1.6]),
                      {"type": "BoxesTargetWithBoxesSorting", "holderType": "Transformator",
                       "boxesFlightRoot": ref(i + 10), "placementZone": ref(i + 11, "BoxCollider"),
                       "preferredColumnHeight": 4, "setManualLocalPosition": True,
                       "canAddFromTypes": ["Character", "Worker"], "canGiveToTypes": []}]),
           obj(i + 10, "InputRoot", i + 9, pos=[-0.5, 0.02, -0.5]),
           placement(i + 11, i + 9),
           obj(i + 12, "InputPad", i + 9, pos=[0, 0.01, 0], scale=[1.6, 0.02, 1.6], comps=[mesh("cube", "#E0B341")]),
           obj(i + 19, "BeltEntry", i, pos=[1.1, 1.0, 0]),
           obj(i + 20, "BeltMiddle", i, pos=[2.2, 1.0, 0]),
           obj(i + 21, "BeltExit", i, pos=[3.3, 1.0, 0]),
           obj(i + 22, "ProductIconRoot", i, pos=[0, 2.0, 0]),
           obj(i + 23, "WorkerTargetPoint", i, pos=[-2.2, 0, -1.6])]
    out += pile(i + 29, "OutputPile0", i, [4.4, 0, -0.7], ["Character", "Worker"])
    out += pile(i + 32, "OutputPile1", i, [4.4, 0, 0.7], ["Character", "Worker"])
    out += [obj(i + 39, "InputCounter", i, pos=[-2.2, 1.8, 0]),
            obj(i + 40, "InputText", i + 39, comps=[text("0/%d" % TRANSFORMATOR_STEPS[0][0])]),
            obj(i + 41, "InputFull", i, pos=[-2.2, 1.8, 0], comps=[text("MAX")]),
            obj(i + 42, "OutputCounter", i, pos=[4.4, 1.8, 0]),
            obj(i + 43, "OutputText", i + 42, comps=[text("0/%d" % TRANSFORMATOR_STEPS[0][1])]),
            obj(i + 44, "OutputFull", i, pos=[4.4, 1.8, 0], comps=[text("MAX")])]
    out += sensor_point(i + 59, i, [0, 0, -2.2])
    return out


BAY_STEPS = [(8, 12, 0), (9, 10, 250), (12, 8, 600)]


def unloading_area(i, sub, parent, pos, box_type, scale=1, name="UnloadingArea"):
    """A bay the supply truck fills: the area at i, its parts at sub .. sub+51."""
    piles = [sub + 3 * k for k in range(8)]
    c = {"type": "UnloadingArea", "itemType": "UnloadingArea", "minLevelToUnlcok": 1,
         "upgradeInfos": [{"upgradeObjects": [], "data": {"kind": "UnloadingAreaData", "inputZoneCapacity": cap,
                                                          "carArriveDelay": delay},
                           "upgradeCosts": costs(price * scale) if price else []} for cap, delay, price in BAY_STEPS],
         "handlingUnits": [unit(sub + 50)], "inputBoxType": box_type,
         "boxesSpawnPoints": [ref(p, "PileOfBoxes") for p in piles], "workerTargetPoint": ref(sub + 25),
         "transportUnit": ref(sub + 26, "HangarSupplyTransport"), "carWaitTime": 5,
         "clocks": ref(sub + 43, "ClockTimer"), "boxesText": ref(sub + 48, "Text"), "fullRoot": ref(sub + 49),
         "customTargets": False, "possibleBoxTargets": []}
    out = [obj(i, name, parent, pos=pos, rot=[0, 180, 0], comps=[c])]
    for k, p in enumerate(piles):
        x = -2.25 + 1.5 * (k % 4)
        z = 0.65 if k < 4 else -0.65
        out += pile(p, "Pile%d" % k, i, [x, 0, z], ["Character", "Worker", "ShelfWorker"])
    truck = sub + 27
    out += [obj(sub + 24, "Floor", i, pos=[0, 0.01, 0], scale=[6.5, 0.02, 3], comps=[mesh("cube", "#8C96A3")]),
            obj(sub + 25, "WorkerTargetPoint", i, pos=[0, 0, -2]),
            obj(sub + 26, "SupplyTruck", i,
                comps=[{"type": "HangarSupplyTransport", "spawnPoints": [ref(sub + 30 + k) for k in range(8)],
                        "movingRoot": ref(truck), "startPoint": ref(sub + 38), "endPoint": ref(sub + 39),
                        "movementTime": 1, "timer": ref(sub + 41, "RadialColorTimer")}]),
            obj(truck, "Truck", sub + 26, pos=[0, 0, 14]),
            obj(sub + 28, "Cab", truck, pos=[0, 0.9, 2.2], scale=[2, 1.8, 1.2], comps=[mesh("cube", "#D8453B")]),
            obj(sub + 29, "Bed", truck, pos=[0, 0.45, 0], scale=[2.2, 0.3, 3.6], comps=[mesh("cube", "#3C4452")])]
    out += [obj(sub + 30 + k, "Load%d" % k, truck, pos=[-0.6 if k % 2 == 0 else 0.6, 0.6, -1.2 + 0.8 * (k // 2)])
            for k in range(8)]
    out += [obj(sub + 38, "UnloadPoint", sub + 26, pos=[0, 0, 2.5]),
            obj(sub + 39, "AwayPoint", sub + 26, pos=[0, 0, 14]),
            obj(sub + 40, "TimerRoot", truck, pos=[0, 2.6, 0]),
            obj(sub + 41, "WaitTimer", sub + 40, comps=[
                {"type": "RectTransform", "sizeDelta": [140, 140]}, {"type": "Canvas", "renderMode": "WorldSpace"},
                {"type": "Image", "color": "#00000066", "raycastTarget": False, "sprite": "circle"},
                {"type": "RadialColorTimer", "radialFill": ref(sub + 42, "Image"), "isInverse": False,
                 "timerColorInfo": [{"percentValue": 0.5, "color": "#F5B82EFF"},
                                    {"percentValue": 0.8, "color": "#E8473DFF"},
                                    {"percentValue": -1, "color": "#3DBE5AFF"}]}]),
            obj(sub + 42, "Fill", sub + 41, comps=[
                {"type": "RectTransform", "sizeDelta": [124, 124]},
                {"type": "Image", "color": "#3DBE5AFF", "raycastTarget": False, "sprite": "circle",
                 "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0}]),
            obj(sub + 43, "Clock", i, pos=[4, 1.5, 0],
                comps=[{"type": "ClockTimer", "textMinutes": ref(sub + 44, "Text"),
                        "textSeconds": ref(sub + 46, "Text")}]),
            obj(sub + 44, "Minutes", sub + 43, pos=[-0.4, 0, 0], comps=[text("00", 48)]),
            obj(sub + 45, "Colon", sub + 43, comps=[text(":", 48)]),
            obj(sub + 46, "Seconds", sub + 43, pos=[0.4, 0, 0], comps=[text("00", 48)]),
            obj(sub + 47, "BoxesCounter", i, pos=[0, 1.8, 0]),
            obj(sub + 48, "BoxesText", sub + 47, comps=[text("0")]),
            obj(sub + 49, "Full", i, pos=[0, 2.2, 0], comps=[text("!")])]
    out += sensor_point(sub + 50, i, [-4, 0, -1.5])
    return out


# ---------------------------------------------------------------- the scenes

ZONE_WIDTH, ZONE_DEPTH = 23, 29
SMALL_WIDTH = 14
# A production zone: type, price, tint, the crate its bay brings, the goods its two machines make,
# its customers and the worker kind its items hire.
HANGAR_ZONES = [
    ("First", [], "#C9CED8", "WoodenCrateYellow", ("UnpackJar", "UnpackKettle"), ["Capsule", "Cube"], "Simple"),
    ("Second", [250], "#CFE3D0", "WoodenCrateBlue", ("UnpackChair", "UnpackClock"), ["Capsule", "Cube"], "Simple"),
    ("Third", [2500], "#F3DDBE", "WoodenCratePink", ("UnpackFootball", "UnpackMonitor"),
     ["Capsule", "Cube", "Sphere"], "Simple"),
    ("Fourth", [9000], "#F0CFCF", "WoodenCrateTeal", ("UnpackRadio", "UnpackShoe"), ["Cube", "Sphere"], "Stacker"),
    ("Fifth", [20000], "#F5EFC0", "MetalBoxRed", ("UnpackToiletPaper", "UnpackTrain"), ["Capsule", "Sphere"],
     "Stacker"),
    ("Sixth", [40000], "#D3D7EE", "MetalBoxGreen", ("UnpackBackpack", "UnpackGuitar"),
     ["Capsule", "Cube", "Sphere"], "Stacker"),
    ("Seventh", [70000], "#E2D6D0", "MetalBoxViolet", ("UnpackLamp", "UnpackBike"), ["Capsule", "Cube", "Sphere"],
     "Stacker"),
]
# Left to right along the hall; the office sits left of the first zone.
HANGAR_ROW = ["Cabinet", "First", "Second", "Third", "Laboratory", "Fourth", "Fifth", "Sixth", "Seventh"]
HARBOR_ZONES = [
    ("First", [], "#C9DDE8", "WoodenCrateYellow", ("UnpackLifebuoy", "UnpackDiverMask"), ["Capsule", "Cube"], "Simple"),
    ("Second", [(600, "oil")], "#CDE8E4", "WoodenCrateBlue", ("UnpackYellowDuck", "UnpackStarfish"),
     ["Capsule", "Sphere"], "Boat"),
    ("Third", [(2500, "oil")], "#D9D4EE", "WoodenCratePink", ("UnpackFish", "UnpackShell"), ["Cube", "Sphere"], "Boat"),
]
HARBOR_ROW = ["First", "Second", "Third", "Laboratory"]
# Later zones cost more to staff and upgrade, and their desks hold more money.
ZONE_SCALE = {"Hangar": [1, 5, 12, 30, 60, 100, 150], "Harbor": [20, 60, 150]}
# The money a reception holds per receptionist level; the remote default of the same table repeats it.
RECEPTION_LIMITS = {
    "Hangar": {"First": (300, 600, 1000), "Second": (1500, 3000, 5000), "Third": (4000, 8000, 13000),
               "Fourth": (10000, 20000, 32000), "Fifth": (20000, 40000, 64000), "Sixth": (30000, 60000, 96000),
               "Seventh": (40000, 80000, 128000)},
    "Harbor": {"First": (5000, 10000, 16000), "Second": (20000, 40000, 64000), "Third": (50000, 100000, 160000)},
}


def index_in(hangar, zone_type):
    zones = HANGAR_ZONES if hangar == "Hangar" else HARBOR_ZONES
    return [z[0] for z in zones].index(zone_type)


def zone_width(zone_type):
    return SMALL_WIDTH if zone_type in ("Cabinet", "Laboratory") else ZONE_WIDTH


def row_positions(row, first_x):
    """Zone centres along x, the first zone centred on first_x."""
    centres, x = {}, 0.0
    for name in row:
        w = zone_width(name)
        centres[name] = x + w / 2
        x += w
    shift = first_x - centres[row[row.index("First")]]
    return {name: centres[name] + shift for name in row}, shift, x + shift


def base_of(index):
    return 10000 * (index + 1)


def content_root(i, parent):
    """What wakes with a zone: its facilities sit under this object, which the zone's first step shows."""
    return obj(i, "Content", parent, active=False)


def production_zone(index, spec, x, next_key, extra_items=(), hangar="Hangar"):
    zone_type, price, tint, crate, goods, customers, worker = spec
    b = base_of(index)
    reception_id, machine_ids, bay_id, shelf_id, bin_id = b + 100, (b + 200, b + 300), b + 400, b + 500, b + 600
    items = [(bay_id, "UnloadingArea"), (machine_ids[0], "HangarTransformator"), (reception_id, "HangarReception"),
             (shelf_id, "HangarShelf"), (machine_ids[1], "HangarTransformator")] + list(extra_items)
    drop = "Zone%s_DropSettings" % zone_type if hangar == "Hangar" else "Zone%s%s_DropSettings" % (hangar, zone_type)
    prices = "Reception%s_PriceSettings" % zone_type if hangar == "Hangar" else "Reception%s%s_PriceSettings" % (
        hangar, zone_type)
    objects = zone(b, zone_type, 3, [x, 0, 3], (ZONE_WIDTH, ZONE_DEPTH), tint, price, items, customers, drop,
                   [3, 0.05, -6], [0, 0, -10] if zone_type == "First" else [-8, 0, -10], key_card=next_key,
                   worker=worker, content=b + 50)
    objects.append(content_root(b + 50, b))
    first_costs = [20] if hangar == "Hangar" else [20, (20, "oil")]
    machine_costs = [30] if hangar == "Hangar" else [30, (20, "oil")]
    second_machine = [150 * (index + 1)] if hangar == "Hangar" else [150 * (index + 1), (40, "oil")]
    scale = ZONE_SCALE[hangar][index_in(hangar, zone_type)]
    limits = RECEPTION_LIMITS[hangar][zone_type]
    objects += reception(reception_id, b, [-2, 0, 3], prices,
                         first_costs if zone_type == "First" else [max(20, price_value(price) // 10)], limits, scale)
    objects += transformator(machine_ids[0], b, [-5, 0, -4], crate, goods[0],
                             machine_costs if zone_type == "First" else [max(30, price_value(price) // 8)],
                             scale=scale)
    objects += transformator(machine_ids[1], b, [-6, 0, 11], crate, goods[1], second_machine, scale=scale,
                             name="Transformator2")
    objects += unloading_area(bay_id, b + 700, b, [4, 0, -10], crate, scale)
    objects.append(instance(shelf_id, "Prefabs/Hangar/Machines/Shelf", b, [7, 0, -2], "Shelf"))
    objects += trash_bin(bin_id, b + 50, [9, 0, 6])
    return objects


def price_value(price):
    return sum(p if isinstance(p, int) else p[0] for p in price)


def trash_bin(i, parent, pos):
    """A bin the player and workers throw unwanted boxes into."""
    return [obj(i, "TrashBin", parent, layer="PileCollidable", pos=pos,
                comps=[trigger([0, 0.6, 0], [1.6, 1.2, 1.6]),
                       {"type": "Utilizer", "holderType": "Utilizer", "boxesFlightRoot": ref(i + 1),
                        "canAddFromTypes": ["Character", "Worker"], "canGiveToTypes": [], "objectRoot": ref(i + 2),
                        "bounceDuration": 0.25}]),
            obj(i + 1, "FlightRoot", i, pos=[0, 0.9, 0]),
            obj(i + 2, "Bin", i),
            obj(i + 3, "Body", i + 2, pos=[0, 0.5, 0], scale=[1.1, 1.0, 1.1],
                comps=[mesh("cylinder", "#3F7D4E"), {"type": "BoxCollider"}]),
            obj(i + 4, "Rim", i + 2, pos=[0, 1.02, 0], scale=[1.25, 0.08, 1.25], comps=[mesh("cylinder", "#2E5C39")]),
            obj(i + 5, "Lid", i + 2, pos=[0, 1.1, 0], scale=[0.5, 0.12, 0.5], comps=[mesh("cube", "#E8E8E8")])]


def office_zone(index, x, next_key):
    b = base_of(index)
    tables = [b + 100 + k for k in range(4)]
    decor = [b + 200 + k for k in range(4)]
    boss_desk = b + 300
    items = [(t, "OfficeWorkplace") for t in tables] + [(d, "UpgradableItem") for d in decor] + [
        (boss_desk, "UpgradableItem")]
    objects = zone(b, "Cabinet", 3, [x, 0, 3], (SMALL_WIDTH, ZONE_DEPTH), "#D8CFE8", [1000], items, [],
                   "ZoneFirst_DropSettings", [0, 0.05, -6], [0, 0, -10], key_card=next_key,
                   locked_text="Open the earlier zones first", component="CabinetZone", enter=False)
    objects += [instance(t, "Prefabs/Facilities/Income/OfficeDesk", b, [-3.5, 0, -6 + 5 * k], "CabWorkingTable%d" % (k + 1))
                for k, t in enumerate(tables)]
    objects += [instance(d, "Prefabs/Facilities/Income/OfficeDecor", b, [4, 0, -6 + 5 * k], "CabPlant%d" % (k + 1))
                for k, d in enumerate(decor[:3])]
    objects += vacuum_cleaner(decor[3], b, [4, 0, 9])
    objects += office_boss_desk(boss_desk, b, [0, 0, 12.5])
    return objects


def vacuum_cleaner(i, parent, pos):
    """The office's robot vacuum, bought like any decor item."""
    return [obj(i, "CabVacuumCleaner", parent, pos=pos, comps=[
        {"type": "UpgradableItem", "itemType": "CabinetItem", "openSound": "Upgrade", "minLevelToUnlcok": 1,
         "autoUpgradeOnStart": False, "buildVfxRoot": ref(i + 1),
         "upgradeInfos": [{"upgradeObjects": [ref(i + 1)], "data": None, "upgradeCosts": costs(1200)}],
         "handlingUnits": [unit(i + 20)]}]),
            obj(i + 1, "Vacuum", i, active=False),
            obj(i + 2, "Body", i + 1, pos=[0, 0.15, 0], scale=[0.9, 0.15, 0.9], comps=[mesh("cylinder", "#3A3F4B")]),
            obj(i + 3, "Bumper", i + 1, pos=[0, 0.2, 0], scale=[0.95, 0.06, 0.95], comps=[mesh("cylinder", "#E8E8E8")]),
            obj(i + 4, "Light", i + 1, pos=[0, 0.32, 0.2], scale=[0.15, 0.05, 0.15], comps=[mesh("sphere", "#3DBE5A")])
            ] + sensor_point(i + 20, i, [-1.5, 0, 0])


def office_boss_desk(i, parent, pos):
    """The office's own desk; its mission desk stands on it once it is bought."""
    out = [obj(i, "CabinetDesk", parent, pos=pos, comps=[
        {"type": "UpgradableItem", "itemType": "CabinetItem", "openSound": "Upgrade", "minLevelToUnlcok": 1,
         "autoUpgradeOnStart": False, "buildVfxRoot": ref(i + 1),
         "upgradeInfos": [{"upgradeObjects": [ref(i + 1)], "data": None, "upgradeCosts": costs(300)}],
         "handlingUnits": [unit(i + 19)]}]),
           obj(i + 1, "Desk", i, active=False),
           obj(i + 2, "Table", i + 1, pos=[0, 0.45, 0], scale=[3.2, 0.9, 1.2],
               comps=[mesh("cube", "#6B4A8C"), {"type": "BoxCollider"}]),
           obj(i + 3, "Top", i + 1, pos=[0, 0.92, 0], scale=[3.3, 0.06, 1.3], comps=[mesh("cube", "#C9A227")]),
           obj(i + 4, "Chair", i + 1, pos=[0, 0.35, 1.1], scale=[0.9, 0.7, 0.9], comps=[mesh("cube", "#2F3542")]),
           instance(i + 30, "Prefabs/Facilities/Emergencies/OfficeTaskDesk", i + 1, [3, 0, -3], "CabinetTaskItem")]
    out += sensor_point(i + 19, i, [0, 0, -2])
    return out


def laboratory_zone(index, x, next_key, template, tint="#CDEBE6"):
    b = base_of(index)
    objects = zone(b, "Laboratory", 3, [x, 0, 3], (SMALL_WIDTH, ZONE_DEPTH), tint, [5000], [], [],
                   "ZoneFirst_DropSettings", [0, 0.05, -6], [0, 0, -10], key_card=next_key,
                   locked_text="Finish the office first", content=b + 50)
    objects.append(content_root(b + 50, b))
    objects.append(instance(b + 100, template, b + 50, [0, 0, 4], "CraftDesk"))
    return objects


def harbor_dock(i, parent, pos):
    """The boat back to the first hangar: it needs no load, so walking up to it opens the map."""
    return [obj(i, "BetweenZonesTransport", parent, pos=pos, comps=[
        {"type": "BetweenZonesTransport", "itemType": "ZoneTransport", "openSound": "Upgrade", "minLevelToUnlcok": 1,
         "autoUpgradeOnStart": True, "buildVfxRoot": ref(i + 1),
         "upgradeInfos": [{"upgradeObjects": [ref(i + 1)], "data": None, "upgradeCosts": []}],
         "handlingUnits": [unit(i + 20)], "nextHangar": "Hangar", "orderPopupRoot": ref(i + 15),
         "analyticsKey": "boat", "uiName": "Boat"}]),
            obj(i + 1, "Boat", i, active=False),
            obj(i + 2, "Keel", i + 1, pos=[0, 0.4, 0], scale=[2.4, 0.8, 5], comps=[mesh("cube", "#1E88E5")]),
            obj(i + 3, "Cabin", i + 1, pos=[0, 1.3, -1], scale=[1.8, 1, 1.6], comps=[mesh("cube", "#ECEFF1")]),
            obj(i + 4, "Flag", i + 1, pos=[0, 2.3, -1], scale=[0.1, 1, 0.1], comps=[mesh("cube", "#F25C54")]),
            obj(i + 10, "OrderTarget", i, layer="PileCollidable", pos=[0, 0, 3.2],
                comps=[trigger([0, 0.9, 0], [2, 1.8, 1.6]),
                       {"type": "CustomerBoxesTarget", "holderType": "ZonesTransport", "boxesFlightRoot": ref(i + 11),
                        "canAddFromTypes": ["Character", "Worker"], "placementZone": ref(i + 12, "BoxCollider"),
                        "preferredColumnHeight": 4}]),
            obj(i + 11, "FlightRoot", i + 10, pos=[0, 1.0, 0]),
            placement(i + 12, i + 10),
            obj(i + 15, "OrderPopupRoot", i, pos=[0, 3, 2])] + sensor_point(i + 20, i, [0, 0, 3.2], pad="#1E88E5")


def hall(floor, wall, left, right):
    """The one floor everybody walks on and the walls around it."""
    width = right - left
    cx = (left + right) / 2
    return [
        obj(10, "Floor", 3, layer="Ground", pos=[cx, 0, 3], scale=[width / 10, 1, 3.0],
            comps=[mesh("plane", floor, False), {"type": "BoxCollider", "center": [0, -0.5, 0], "size": [10, 1, 10]},
                   {"type": "NavMeshSurface"}]),
        obj(11, "Back Wall", 3, pos=[cx, 1, 18.25], scale=[width + 0.5, 2, 0.5],
            comps=[mesh("cube", wall), {"type": "BoxCollider"}]),
        obj(12, "Left Wall", 3, pos=[left - 0.25, 1, 3], scale=[0.5, 2, 31],
            comps=[mesh("cube", wall), {"type": "BoxCollider"}]),
        obj(13, "Right Wall", 3, pos=[right + 0.25, 1, 3], scale=[0.5, 2, 31],
            comps=[mesh("cube", wall), {"type": "BoxCollider"}]),
        obj(14, "Front Edge", 3, pos=[cx, 1, -12.25], scale=[width + 0.5, 2, 0.5], comps=[{"type": "BoxCollider"}]),
    ]


def emergencies(row):
    """The emergencies controller, and the cash machine and telephone booth that wake with their zones."""
    second, third = base_of(row.index("Second")), base_of(row.index("Third"))
    return [
        instance(4000, "Prefabs/Facilities/Emergencies/EmergencyEventsController", 3, [-8, 0, 8],
                 "EmergencyEventsController"),
        instance(4020, "Prefabs/Facilities/Emergencies/ATMStand", second + 50, [9, 0, 12], "ATMStand"),
        instance(4030, "Prefabs/Facilities/Emergencies/TelephoneBooth", third + 50, [9, 0, 12], "TelephoneBooth"),
    ]


def scene_start(name, row, zones, floor, wall, harbor):
    """A hangar's frame over its row of zones; returns its objects, the zones' centres and their specs."""
    centres, left, right = row_positions(row, 0)
    queue = customer_queue(centres, [z[0] for z in zones])
    objects = frame(name, floor, wall, left, right, harbor, [z for z in row if z != "First"], queue)
    return objects, centres, {z[0]: z for z in zones}


def hangar_scene():
    objects, centres, specs = scene_start("LevelHangar", HANGAR_ROW, HANGAR_ZONES, "#F1E9DC", "#7D8BA6", False)
    for index, zone_type in enumerate(HANGAR_ROW):
        last = zone_type == HANGAR_ROW[-1]
        x = centres[zone_type]
        if zone_type == "Cabinet":
            objects += office_zone(index, x, True)
        elif zone_type == "Laboratory":
            objects += laboratory_zone(index, x, True, "Prefabs/Facilities/Vehicles/LaboratoryHangar")
        else:
            extra = [(base_of(index) + 800, "BetweenZonesTransport")] if last else []
            objects += production_zone(index, specs[zone_type], x, not last, extra)
            if last:
                objects.append(instance(base_of(index) + 800, "Prefabs/Facilities/Income/BetweenZonesTransport",
                                        base_of(index), [6, 0, 10], "BetweenZonesTransport"))
    return objects + emergencies(HANGAR_ROW)


def harbor_scene():
    objects, centres, specs = scene_start("LevelHarbor", HARBOR_ROW, HARBOR_ZONES, "#DCEBF1", "#5F7F9E", True)
    for index, zone_type in enumerate(HARBOR_ROW):
        x = centres[zone_type]
        b = base_of(index)
        if zone_type == "Laboratory":
            objects += laboratory_zone(index, x, False, "Prefabs/Facilities/Vehicles/LaboratoryHarbor", "#CFE0F0")
            continue
        extra = [(b + 900, "OilDerrick")]
        if zone_type == "First":
            extra += [(b + 950, "ExchangeCurrency"), (b + 960, "BetweenZonesTransport")]
        # The key cards of the first hangar have allowed every zone of the order by now.
        objects += production_zone(index, specs[zone_type], x, False, extra, hangar="Harbor")
        objects.append(instance(b + 900, "Prefabs/Facilities/Income/OilDerrick", b, [-8, 0, 5], "OilDerrick"))
        if zone_type == "First":
            objects.append(instance(b + 950, "Prefabs/Facilities/Income/ExchangeCurrency", b, [8, 0, 11],
                                    "ExchangeCurrency"))
            objects += harbor_dock(b + 960, b, [-9, 0, -9])
    return objects + emergencies(HARBOR_ROW)


def drop_and_prices(hangar, zones, base_reward):
    """Each production zone's order weights and its reception's prices by receptionist level."""
    files = {}
    for k, (zone_type, _, _, _, goods, _, _) in enumerate(zones):
        prefix = zone_type if hangar == "Hangar" else hangar + zone_type
        rows = []
        for g, (one, two) in zip(goods, [(5, 3), (4, 2)]):
            rows += [{"type": g, "count": 1, "weight": one}, {"type": g, "count": 2, "weight": two}]
        files["data/Zone%s_DropSettings.json" % prefix] = {"type": "ZoneItemsDropSettings", "itemsDropWeight": rows}
        unit_reward = [base_reward * (k + 1) ** 2, base_reward * (k + 1) ** 2 * 3 // 2]
        prices = []
        for level in range(4):
            factor = 10 + 2 * level
            prices.append({"workerLevel": level, "itemsPrices": [
                {"boxType": g, "count": n, "reward": unit_reward[j] * n * factor // 10, "currency": "money"}
                for j, g in enumerate(goods) for n in (1, 2, 3)]})
        files["data/Reception%s_PriceSettings.json" % prefix] = {"type": "ReceptionPriceSettings", "prices": prices}
    return files


def write_scene(out, name, objects):
    ids = [o["id"] for o in objects]
    if len(ids) != len(set(ids)):
        raise SystemExit("%s: duplicate ids %s" % (name, sorted({i for i in ids if ids.count(i) > 1})))
    out.write(os.path.join("scenes", name + ".json"), {"objects": objects})


def main():
    out = Output(assets_root(sys.argv))
    write_scene(out, "LevelHangar", hangar_scene())
    write_scene(out, "LevelHarbor", harbor_scene())
    files = drop_and_prices("Hangar", HANGAR_ZONES, 10)
    files.update(drop_and_prices("Harbor", HARBOR_ZONES, 40))
    for path in sorted(files):
        out.write(path, files[path])


if __name__ == "__main__":
    main()
