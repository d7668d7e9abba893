#!/usr/bin/env python3
"""Writes the two hangar scenes, LevelHangar and LevelHarbor.

    python3 tools/scenegen/hangar_scenes.py OUT_ASSETS_DIR     (default: assets next to tools/)

Every object is built here; the output is committed and is what the game loads. Ids are fixed per
piece so that the files stay stable from run to run.
"""
import json
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")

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


def mesh(shape, color, shadows=True):
    m = {"type": "MeshRenderer", "mesh": shape, "color": color}
    if not shadows:
        m["castShadows"] = False
    return m


def trigger(center, size):
    return {"type": "BoxCollider", "isTrigger": True, "center": center, "size": size}


def ref(i, component=None):
    r = {"ref": i}
    if component:
        r["component"] = component
    return r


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

def frame(name, floor, wall, left, can_exchange):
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
             "firstClientRunPoint": ref(23), "zonesToIndicateOpen": [], "canExchangeMoney": can_exchange}]),
        obj(4, "Camera Rig", 3, comps=[{"type": "CameraController"}]),
        obj(10, "Floor", 3, layer="Ground", pos=[8, 0, 3], scale=[4.0, 1, 3.0],
            comps=[mesh("plane", floor, False), {"type": "BoxCollider", "center": [0, -0.5, 0], "size": [10, 1, 10]},
                   {"type": "NavMeshSurface"}]),
        obj(11, "Back Wall", 3, pos=[8, 1, 18.25], scale=[40.5, 2, 0.5],
            comps=[mesh("cube", wall), {"type": "BoxCollider"}]),
        obj(12, "Left Wall", 3, pos=[left, 1, 3], scale=[0.5, 2, 31], comps=[mesh("cube", wall), {"type": "BoxCollider"}]),
        obj(13, "Right Wall", 3, pos=[28.25, 1, 3], scale=[0.5, 2, 31],
            comps=[mesh("cube", wall), {"type": "BoxCollider"}]),
        obj(14, "Front Edge", 3, pos=[8, 1, -12.25], scale=[40.5, 2, 0.5], comps=[{"type": "BoxCollider"}]),
        obj(20, "Character Root", 3),
        obj(21, "Item Root", 3, pos=[0, 0, 4]),
        obj(22, "First Spawn Point", 3, pos=[0, 0, -5]),
        obj(23, "First Client Run Point", 3, pos=[-2, 0, 9]),
        {"id": 30, "template": "Prefabs/Hangar/Customers/CustomerQueue", "parent": 3,
         "transform": {"position": [0, 0, 0]}},
    ]
    return objects


# ---------------------------------------------------------------- zones

def zone(i, zone_type, parent, pos, size, tint, price, items, customers, drop_settings, key_card_at, unlock_at,
         key_card=True, locked_text="Pick up a key card to open", component="HangarZoneController", enter=True,
         max_items=2):
    width, depth = size
    point = i + 19 if enter else i + 10
    zone_info = {"customersPool": customers, "dropSettings": drop_settings, "maxItemsCountInOrder": max_items,
                 "workerType": "Simple"}
    c = {"type": component, "itemType": "Zone", "openSound": "Upgrade", "minLevelToUnlcok": 1,
         "autoUpgradeOnStart": True, "buildVfxRoot": ref(i + 2),
         "upgradeInfos": [{"upgradeObjects": [ref(i + 2)], "data": None, "upgradeCosts": costs(*price)}],
         "handlingUnits": [unit(point)], "zoneType": zone_type, "zoneInfo": zone_info}
    if enter:
        c["zoneEnterHandler"] = ref(i + 9, "ZoneEnterHandler")
    c.update({"customInsideZoneType": "None", "upgradableItems": [ref(k, comp) for k, comp in items],
              "dropItemRoot": ref(i + 10 if enter else i + 5),
              "dropItemTemplate": "Prefabs/Hangar/Zones/KeyCard" if key_card else None, "lockedText": locked_text})
    out = [obj(i, zone_type, parent, pos=pos, comps=[c]),
           obj(i + 1, "Outline", i, pos=[0, 0.01, 0], scale=[width, 0.02, depth], comps=[mesh("cube", OUTLINE)]),
           obj(i + 2, "Floor", i, active=False, pos=[0, 0.02, 0], scale=[width - 0.4, 0.02, depth - 0.4],
               comps=[mesh("cube", tint)])]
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


def reception(i, parent, pos, prices, price, name="Reception"):
    """A customer desk, ids i .. i+31."""
    c = {"type": "HangarReception", "itemType": "Reception", "openSound": "Upgrade", "minLevelToUnlcok": 1,
         "hasWorker": True, "autoUpgradeOnStart": True, "buildVfxRoot": ref(i + 1),
         "upgradeInfos": [{"upgradeObjects": [ref(i + 1)], "data": {"kind": "ReceptionData"},
                           "upgradeCosts": costs(*price)}],
         "workerUpgrades": [{"upgradeObjects": [], "data": {"kind": "ReceptionWorkerData", "speed": s,
                                                            "maxBoxesCount": m, "receptionLimit": limit},
                             "upgradeCosts": costs(c)} for s, m, limit, c in RECEPTION_WORKER],
         "handlingUnits": [unit(i + 19)], "customerTargetPoint": ref(i + 9), "workerTargetPoint": ref(i + 10),
         "moneyStack": ref(i + 29, "ReceptionMoneyStack"),
         "queuePoints": [ref(i + 11), ref(i + 12), ref(i + 13)], "prices": prices, "filledIndicatorRoot": ref(i + 14)}
    out = [obj(i, name, parent, pos=pos, comps=[c]),
           obj(i + 1, "Desk", i, active=False),
           obj(i + 2, "Counter", i + 1, pos=[0, 0.5, 0], scale=[2.4, 1, 0.8],
               comps=[mesh("cube", "#8A5A3C"), {"type": "BoxCollider"}]),
           obj(i + 3, "Top", i + 1, pos=[0, 1.02, 0], scale=[2.5, 0.05, 0.9], comps=[mesh("cube", "#D9D9D9")]),
           obj(i + 9, "CustomerTargetPoint", i, pos=[0, 0, 1.3]),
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


def transformator(i, parent, pos, input_type, output_type, first_cost, worker=True, name="Transformator"):
    """A machine that unpacks one box type into another, ids i .. i+60."""
    steps = []
    for k, (inp, outp, t, c) in enumerate(TRANSFORMATOR_STEPS):
        step_costs = costs(*first_cost) if k == 0 else costs(c)
        steps.append({"upgradeObjects": [], "data": {"kind": "TransformatorData", "inputZoneCapacity": inp,
                                                     "outputZoneCapacity": outp, "processingTime": t},
                      "upgradeCosts": step_costs})
    c = {"type": "HangarTransformator", "itemType": "Transformator", "minLevelToUnlcok": 1, "hasWorker": worker,
         "upgradeInfos": steps}
    if worker:
        c["workerUpgrades"] = [{"upgradeObjects": [], "data": {"kind": "WorkerData", "speed": s, "maxBoxesCount": m},
                                "upgradeCosts": costs(wc)} for s, m, wc in TRANSFORMATOR_WORKER]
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


def unloading_area(i, sub, parent, pos, box_type, name="UnloadingArea"):
    """A bay the supply truck fills: the area at i, its parts at sub .. sub+51."""
    piles = [sub + 3 * k for k in range(8)]
    c = {"type": "UnloadingArea", "itemType": "UnloadingArea", "minLevelToUnlcok": 1,
         "upgradeInfos": [{"upgradeObjects": [], "data": {"kind": "UnloadingAreaData", "inputZoneCapacity": cap,
                                                          "carArriveDelay": delay},
                           "upgradeCosts": costs(price) if price else []} for cap, delay, price in BAY_STEPS],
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

def hangar_scene():
    objects = frame("LevelHangar", "#F1E9DC", "#7D8BA6", -27.25, False)
    objects += [
        obj(3900, "Office Floor", 3, layer="Ground", pos=[-19.75, 0, 3], scale=[1.5, 1, 3.0],
            comps=[mesh("plane", "#E6E0F0", False), {"type": "BoxCollider", "center": [0, -0.5, 0], "size": [10, 1, 10]}]),
        obj(3901, "Office Back Wall", 3, pos=[-19.75, 1, 18.25], scale=[15, 2, 0.5],
            comps=[mesh("cube", "#7D8BA6"), {"type": "BoxCollider"}]),
        obj(3902, "Office Front Edge", 3, pos=[-19.75, 1, -12.25], scale=[15, 2, 0.5], comps=[{"type": "BoxCollider"}]),
    ]
    desks = [("CabWorkingDesk1", -5), ("CabWorkingTable2", 0), ("CabWorkingTable3", 5), ("CabWorkingTable4", 10)]
    office_items = [(3100 + k, "OfficeWorkplace") for k in range(4)] + [(3200 + k, "UpgradableItem") for k in range(4)]
    objects += zone(3000, "Cabinet", 3, [-19.75, 0, 3], (14, 29), "#D8CFE8", [1000], office_items, [],
                    "ZoneFirst_DropSettings", [0, 0.05, 0], [0, 0, -10], key_card=False,
                    locked_text="Open the earlier zones first", component="CabinetZone", enter=False)
    objects += [instance(3100 + k, "Prefabs/Facilities/Income/OfficeDesk", 3000, [-3.5, 0, z], n)
                for k, (n, z) in enumerate(desks)]
    objects += [instance(3200 + k, "Prefabs/Facilities/Income/OfficeDecor", 3000, [4, 0, -5 + 5 * k], "CabPlant%d" % (k + 1))
                for k in range(4)]
    objects.append(instance(3300, "Prefabs/Facilities/Income/BetweenZonesTransport", 601, [5, 0, -8],
                            "BetweenZonesTransport"))
    objects += first_zone([(400, "UnloadingArea"), (301, "HangarTransformator"), (201, "HangarReception"),
                           (500, "HangarShelf")], [20], [30])
    objects += zone(601, "Second", 3, [20, 0, 3], (15, 29), "#C9CED8", [250], [(3300, "BetweenZonesTransport")],
                    ["Capsule", "Cube"], "ZoneFirst_DropSettings", [2, 0.05, 2], [-6, 0, -10])
    objects += [
        instance(4000, "Prefabs/Facilities/Emergencies/EmergencyEventsController", 3, [-8, 0, 8],
                 "EmergencyEventsController"),
        instance(4010, "Prefabs/Facilities/Emergencies/OfficeTaskDesk", 3100, [2.5, 0, 2.5], "CabinetTaskItem"),
        instance(4020, "Prefabs/Facilities/Emergencies/ATMStand", 3, [11, 0, 15], "ATMStand"),
        instance(4030, "Prefabs/Facilities/Emergencies/TelephoneBooth", 3, [14, 0, 15], "TelephoneBooth"),
        instance(700, "Prefabs/Hangar/Zones/ComingSoon", 601, [0, 0, 0], "ComingSoon"),
        instance(2000, "Prefabs/Facilities/Vehicles/LaboratoryHangar", 601, [0, 0, 8], "Laboratory"),
    ]
    return objects


def first_zone(items, reception_price, transformator_price, worker=True):
    objects = zone(101, "First", 3, [0, 0, 3], (23, 29), "#C9CED8", [], items, ["Capsule", "Cube"],
                   "ZoneFirst_DropSettings", [3, 0.05, -6], [0, 0, -10])
    objects += reception(201, 101, [-2, 0, 3], "ReceptionFirst_PriceSettings", reception_price)
    objects += transformator(301, 101, [-5, 0, -4], "WoodenCrateYellow", "UnpackJar", transformator_price, worker)
    objects += unloading_area(400, 5000, 101, [4, 0, -10], "WoodenCrateYellow")
    objects.append(instance(500, "Prefabs/Hangar/Machines/Shelf", 101, [7, 0, -2], "Shelf"))
    return objects


def harbor_scene():
    objects = frame("LevelHarbor", "#DCEBF1", "#5F7F9E", -12.25, True)
    objects += [instance(3400, "Prefabs/Facilities/Income/OilDerrick", 101, [-8, 0, 10], "OilDerrick"),
                instance(3500, "Prefabs/Facilities/Income/ExchangeCurrency", 101, [8, 0, 10], "ExchangeCurrency")]
    objects += first_zone([(400, "UnloadingArea"), (301, "HangarTransformator"), (201, "HangarReception"),
                           (500, "HangarShelf"), (3400, "OilDerrick"), (3500, "ExchangeCurrency")],
                          [20, (20, "oil")], [30, (20, "oil")], worker=False)
    objects += zone(601, "Second", 3, [20, 0, 3], (15, 29), "#C9CED8", [250], [], ["Capsule", "Cube"],
                    "ZoneFirst_DropSettings", [2, 0.05, 2], [-6, 0, -10], key_card=False)
    objects += [instance(700, "Prefabs/Hangar/Zones/ComingSoon", 601, [0, 0, 0], "ComingSoon"),
                instance(2000, "Prefabs/Facilities/Vehicles/LaboratoryHarbor", 601, [0, 0, 8], "Laboratory")]
    return objects


def write_scene(name, objects):
    ids = [o["id"] for o in objects]
    if len(ids) != len(set(ids)):
        raise SystemExit("%s: duplicate ids %s" % (name, sorted({i for i in ids if ids.count(i) > 1})))
    path = os.path.join(ROOT, "scenes", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        # One object a line.
        f.write('{\n  "objects": [\n    ' + ",\n    ".join(json.dumps(o) for o in objects) + "\n  ]\n}\n")


def main():
    write_scene("LevelHangar", hangar_scene())
    write_scene("LevelHarbor", harbor_scene())


if __name__ == "__main__":
    main()
