"""The levels mode's items as scene objects: piles, cars, switchable items, checkpoints and props.

Each function adds one item under `parent` to an `Objects` list and returns its root id. The same
functions write the item templates under Prefabs/Levels/Items, so a scene's items and the templates
never drift apart. Items that switch others take their links as (id, "On"/"Off") pairs.
"""
from scenekit import Objects, box_collider, mesh, ref, vec

CHARACTER_MASK = 512  # the "Character" layer

EASE_IN_OUT = {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2},
                        {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]}
JUMP_CURVE = {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 4},
                       {"time": 0.5, "value": 1, "inTangent": 0, "outTangent": 0},
                       {"time": 1, "value": 0, "inTangent": -4, "outTangent": 0}]}

CAR_COLORS = {"Blue": "#3D7BE0", "RedApple": "#D64545", "Pink": "#E86FB0", "Default": "#C8923A",
              "YellowChar": "#F2C14E", "BlueChar": "#4F8FD9", "PinkChar": "#D96BA0", "YellowCar": "#F3A712",
              "Wheel": "#4A4E57", "BaggageBlue": "#2F6DB5", "BaggageYellow": "#E0B03A", "BaggagePink": "#C9559A"}


def links(pairs):
    return [{"OnActivateAction": action, "item": ref(i, comp)} for i, comp, action in pairs]


def interactive(kind, default, linked=(), **fields):
    c = {"type": kind, "defaultState": default, "LinkedItems": links(linked), "layerMask": CHARACTER_MASK}
    c.update(fields)
    return c


def pile(s, parent, pos, boxes, name="Pile", run=None):
    """A pile of boxes the character takes from; `boxes` is [(type, count), ...]. `run` makes it a
    body that runs away from the player."""
    comps = [box_collider([1, 1, 1], [0, 0.5, 0], trigger=True)]
    pid = s.add(name, parent, pos=pos, layer="PileCollidable", comps=comps)
    root = s.add("BoxesRoot", pid)
    s.add_component(pid, {"type": "RespawnableBoxesPile", "holderType": "Pile",
                          "pileCollider": ref(pid, "BoxCollider"), "boxesFlightRoot": ref(root),
                          "areRespawnable": False,
                          "predefinedBoxesTypes": [{"boxType": t, "count": n} for t, n in boxes],
                          # Solid boxes would keep the player out of the pile's own volume.
                          "shouldUseTriggerBoxes": not run,
                          "canAddFromTypes": [], "canGiveToTypes": ["Character"]})
    if run:
        s.add_component(pid, {"type": "Rigidbody", "mass": 2, "drag": 1, "constraints": "FreezeRotation"})
        s.add_component(pid, {"type": "PileRunBehaviour", "maxDistanceFromCharacter": run,
                              "movementSpeed": 2.2, "directionInterpolationCoeff": 0.1,
                              "speedInterpolationCoeff": 0.1, "boxesPushForceInterpolationCoeff": 0.2})
    return pid


def car(s, parent, pos, box_type, count, rot=None, name="Car"):
    """A car to load: the root, the target with its loading floor, body and drop zone."""
    cid = s.add(name, parent, pos=pos, rot=rot)
    tid = s.next_id
    body, boxes, drop, floor, anchor = tid + 1, tid + 2, tid + 3, tid + 4, tid + 5
    s.add("Target", cid, layer="PileCollidable", obj_id=tid, comps=[
        # The loading volume reaches over the drop mark, so the player standing on it loads the car.
        box_collider([2.4, 1.5, 4.4], [0, 0.75, -0.5], trigger=True),
        {"type": "BoxesTarget", "holderType": "Car", "typeLimiter": box_type, "requiredBoxesCount": count,
         "canAddFromTypes": ["Character"], "canGiveToTypes": [], "boxesFlightRoot": ref(boxes),
         "placementZone": ref(floor, "BoxCollider"), "preferredColumnHeight": 3, "setManualLocalPosition": True,
         "car": ref(body), "dropZoneRoot": ref(drop), "boxesCounterRoot": ref(anchor), "movementTime": 2.5,
         "movementDistance": 15, "bounceDuration": 0.2}])
    s.next_id = tid + 1
    s.add("Body", tid, pos=[0, 0.5, 0], scale=[2, 1, 3], comps=[mesh("cube", CAR_COLORS.get(box_type, "#888888"))])
    s.add("BoxesRoot", tid, pos=[-0.75, 1, 1.25])
    s.add("DropZone", tid, pos=[0, 0.02, -2.3], scale=[0.2, 1, 0.1],
          comps=[mesh("plane", "#FFFFFF", shadows=False)])
    s.add("LoadingFloor", tid, pos=[0, 1, 0], comps=[box_collider([1.5, 0.1, 2.5], trigger=True)])
    # The combo counter floats over the car.
    s.add("Combo Anchor", tid, pos=[0, 2.6, 0])
    canvas = s.add("Combo Canvas", anchor, comps=[{"type": "RectTransform", "sizeDelta": [300, 120]},
                                                   {"type": "Canvas", "renderMode": "WorldSpace"}])
    s.add("BoxTargetMoneyCounter", canvas, template="Ui/Counters/BoxTargetMoneyCounter")
    return cid


def travolator(s, parent, pos, rot=0, length=4, speed=1, linked_state="On", walkable=False):
    """A moving walkway; its volume is on the root, where the walkway hears its trigger. A walkable
    belt lies on "Ground", so paths along the floor run over it instead of round it."""
    tid = s.next_id
    s.add("Travolator", parent, pos=pos, rot=[0, rot, 0], obj_id=tid,
          comps=[box_collider([1, 1, 1], [0, 0.6, 0], trigger=True)])
    s.next_id = tid + 1
    start = s.add("Start", tid, comps=[mesh("cube", "#2B2F38")])
    middle = s.add("Middle", tid, comps=[mesh("cube", "#444B57", texture="")])
    end = s.add("End", tid, comps=[mesh("cube", "#2B2F38")])
    belt = s.add("Belt", tid, pos=[0, -0.45, 0], layer="Ground" if walkable else None, comps=[box_collider([1, 1, 1])])
    s.add_component(tid, interactive("TravolatorItem", linked_state, speed=speed, length=length,
                                     start=ref(start), middle=ref(middle), end=ref(end),
                                     boxCollider=ref(belt, "BoxCollider"), triggerCollider=ref(tid, "BoxCollider"),
                                     startMaterialIndex=0, middleMaterialIndex=0, endMaterialIndex=0, force=400))
    return tid


def fan(s, parent, pos, rot=0, force=500, reach=6, state="On"):
    fid = s.next_id
    s.add("Fan", parent, pos=pos, rot=[0, rot, 0], obj_id=fid,
          comps=[box_collider([2, 2, reach], [0, 1, reach / 2], trigger=True)])
    s.next_id = fid + 1
    housing = s.add("Housing", fid, pos=[0, 1, 0], rot=[90, 0, 0], scale=[1.6, 0.2, 1.6],
                    comps=[mesh("cylinder", "#3A3F4A", materials=[{"name": "Body", "color": "#3A3F4A"},
                                                                  {"name": "DoorLight", "color": "#FF0000"}])])
    prop = s.add("Propeller", fid, pos=[0, 1, 0.25], scale=[1.4, 0.2, 0.05], comps=[mesh("cube", "#C8CCD4")])
    vfx = s.add("VfxRoot", fid, pos=[0, 1, 0.3])
    s.add_component(fid, interactive("FanItem", state, fanRotationSpeed=720, rotationStartTime=0.8,
                                     propeller=ref(prop), triggerCollider=ref(fid, "BoxCollider"),
                                     windForce=force, lampRenderer=ref(housing, "MeshRenderer"),
                                     vfxTemplate="Prefabs/Levels/Items/FanWind", vfxRoot=ref(vfx)))
    return fid


def button(s, parent, pos, linked=(), kind="OnOff"):
    bid = s.next_id
    s.add("Button", parent, pos=pos, obj_id=bid, comps=[box_collider([1.2, 0.6, 1.2], [0, 0.3, 0], trigger=True)])
    s.next_id = bid + 1
    s.add("Base", bid, scale=[1.2, 0.1, 1.2], comps=[mesh("cylinder", "#3A3F4A")])
    cap_root = s.add("CapRoot", bid)
    cap = s.add("Cap", cap_root, pos=[0, 0.15, 0], scale=[0.9, 0.1, 0.9], comps=[mesh("cylinder", "#FF0000")])
    s.add_component(bid, interactive("ButtonItem", "Off", linked, button=ref(cap_root), yOffset=0.2,
                                     indicationRenderer=ref(cap, "MeshRenderer"), buttonType=kind))
    return bid


def switcher(s, parent, pos, linked=(), rot=0):
    wid = s.next_id
    s.add("Switcher", parent, pos=pos, rot=[0, rot, 0], obj_id=wid,
          comps=[box_collider([1, 1.2, 1], [0, 0.6, 0], trigger=True)])
    s.next_id = wid + 1
    body = s.add("Box", wid, pos=[0, 0.3, 0], scale=[0.8, 0.6, 0.5],
                 comps=[mesh("cube", "#3A3F4A", materials=[{"name": "Body", "color": "#3A3F4A"},
                                                           {"name": "DoorLight", "color": "#FF0000"}])])
    lever = s.add("Lever", wid, pos=[0, 0.6, 0])
    s.add("Handle", lever, pos=[0, 0.35, 0], scale=[0.1, 0.35, 0.1], comps=[mesh("cylinder", "#C8CCD4")])
    s.add_component(wid, interactive("SwitcherItem", "Off", linked, button=ref(lever),
                                     indicationRenderer=ref(body, "MeshRenderer"), buttonType="OnOff",
                                     switchAngle=45))
    return wid


def door(s, parent, pos, rot=0, width=3):
    """A sliding double door, closed until a link opens it. Its own volume does not open it."""
    did = s.next_id
    s.add("Door", parent, pos=pos, rot=[0, rot, 0], obj_id=did)
    s.next_id = did + 1
    half = width / 2
    left = s.add("LeftDoor", did, pos=[-half, 0, 0])
    s.add("Leaf", left, pos=[half / 2, 1.1, 0], scale=[half, 2.2, 0.2], comps=[mesh("cube", "#8A93A6"), box_collider([1, 1, 1])])
    right = s.add("RightDoor", did, pos=[half, 0, 0])
    s.add("Leaf", right, pos=[-half / 2, 1.1, 0], scale=[half, 2.2, 0.2], comps=[mesh("cube", "#8A93A6"), box_collider([1, 1, 1])])
    lamp = s.add("Lamp", did, pos=[0, 2.5, 0.15], scale=0.25, comps=[mesh("sphere", "#FF0000")])
    s.add_component(did, {"type": "DoorItem", "defaultState": "Off", "LinkedItems": [], "layerMask": 0,
                          "leftDoor": ref(left), "rightDoor": ref(right), "openingTime": 0.7,
                          "indicationRenderer": ref(lamp, "MeshRenderer"), "materialIndex": 0})
    return did


def elevator(s, parent, pos, rise=2, size=3, kind="WaitPlayer", state="Off"):
    """A lift whose plate lies flush with the floor, so the player walks onto it."""
    eid = s.add("Elevator", parent, pos=[pos[0], pos[1] - 0.25, pos[2]])
    s.add("Plate", eid, scale=[size, 0.3, size], comps=[mesh("cube", "#E07B2E"), box_collider([1, 1, 1])])
    sensor = s.add("Sensor", eid, comps=[box_collider([size * 0.7, 2, size * 0.7], [0, 1.15, 0], trigger=True),
                                         {"type": "TriggerReceiver"}])
    borders = s.add("Borders", eid, active=False)
    s.add("WallA", borders, pos=[size / 2, 2, 0], comps=[box_collider([0.05, 4, size])])
    s.add("WallB", borders, pos=[-size / 2, 2, 0], comps=[box_collider([0.05, 4, size])])
    s.add_component(eid, interactive("ElevatorItem", state, offset=[0, rise, 0], duration=1,
                                     movementCurve=EASE_IN_OUT, platformType=kind, colliderBorders=ref(borders),
                                     triggerReceiver=ref(sensor, "TriggerReceiver"),
                                     boxCollider=ref(sensor, "BoxCollider")))
    return eid


def teleport(s, parent, pos, exit_id=None, rot=0, color="#9B5DE5"):
    """A teleport pad; with `exit_id` it sends the player to that pad, whose jump point is ahead."""
    tid = s.next_id
    s.add("Teleport", parent, pos=pos, rot=[0, rot, 0], obj_id=tid,
          comps=[box_collider([1.4, 2, 1.4], [0, 1, 0], trigger=True)])
    s.next_id = tid + 1
    spawn = s.add("SpawnPoint", tid, pos=[0, 0, 0])
    jump = s.add("JumpPoint", tid, pos=[0, 0, 2])
    s.add("Ring", tid, scale=[1.6, 0.05, 1.6], comps=[mesh("cylinder", color)])
    flash = s.add("Flash", tid, active=False, pos=[0, 0.5, 0],
                  comps=[{"type": "ParticleSystem", "playOnAwake": True, "looping": False, "duration": 0.5,
                          "rateOverTime": 40}])
    fields = dict(MaxBoxesCount=25, targetPoint=ref(jump), spawnPoint=ref(spawn), jumpYCurve=JUMP_CURVE,
                  jumpDuration=0.45, spawnOnActivated=ref(flash))
    if exit_id is not None:
        fields["linkedItem"] = ref(exit_id, "TeleportItem")
    s.add_component(tid, interactive("TeleportItem", "Off", **fields))
    return tid


def puddle(s, parent, pos, size=2.5, force=600, color="#5BC0EB"):
    """A slippery puddle; its volume is a full step tall so a walking character is caught."""
    pid = s.add("Puddle", parent, pos=pos, comps=[box_collider([size, 1, size], [0, 0.5, 0], trigger=True)])
    s.add("Water", pid, scale=[size, 0.02, size], comps=[mesh("cylinder", color, shadows=False)])
    s.add_component(pid, interactive("PuddleItem", "On", forcePower=force))
    return pid


def breaking_crate(s, parent, pos, color="#C8923A"):
    """A loose crate that shatters when hit hard. It is a "DynamicObstacle", so the walking character
    kicks it aside: paths along the floor do not see bodies, and a crate that held fast would close them."""
    cid = s.next_id
    s.add("BreakingCrate", parent, pos=pos, obj_id=cid, layer="DynamicObstacle",
          comps=[box_collider([1, 1, 1], [0, 0.5, 0]), {"type": "Rigidbody", "mass": 2}])
    s.next_id = cid + 1
    whole = s.add("Whole", cid, pos=[0, 0.5, 0], comps=[mesh("cube", color)])
    pieces = s.add("Pieces", cid, active=False)
    for k in range(8):
        x, y, z = (k % 2) * 0.5 - 0.25, (k // 4) * 0.5 + 0.25, ((k // 2) % 2) * 0.5 - 0.25
        s.add(f"Piece{k}", pieces, pos=[x, y, z], scale=[0.48, 0.48, 0.48],
              comps=[mesh("cube", color), box_collider([1, 1, 1]), {"type": "Rigidbody", "mass": 0.25}])
    s.find(cid)["components"].append({"type": "BreakingObjectController", "minForceToBreak": 10,
                                      "activeRoot": ref(whole), "shatteredRoot": ref(pieces), "impulseMultiplier": 1})
    return cid


def checkpoint(s, parent, pos, size=(4, 2, 1.5)):
    cid = s.add("CheckPoint", parent, pos=pos, comps=[box_collider(size, [0, size[1] / 2, 0], trigger=True)])
    pose = s.add("Pose", cid)
    s.add("Flag", cid, pos=[size[0] / 2, 0.6, 0], scale=[0.15, 1.2, 0.15], comps=[mesh("cylinder", "#4CAF50")])
    s.add_component(cid, {"type": "CheckPointEnterHandler", "perfectCharacterTransform": ref(pose)})
    return cid


THEME_PROP_COLORS = {"Warehouse": "#C8923A", "Airport": "#7FA7C9", "FanBlue": "#4F8FD9", "DoorsGreen": "#5DAE6B",
                     "PlatformsOrange": "#E89B3C", "WhiteTeleport": "#E8ECF2", "PinkRecolor": "#E58FC0",
                     "Grass": "#7DBB5A"}


def themed_prop(s, parent, pos, scale, shape="cube", name="Prop"):
    """A prop that takes the level theme's colour."""
    settings = [{"themeType": t, "materials": [{"name": "Prop", "color": c}]} for t, c in THEME_PROP_COLORS.items()]
    return s.add(name, parent, pos=pos, scale=scale,
                 comps=[mesh(shape, "#9A9A9A"), box_collider([1, 1, 1]),
                        {"type": "PropsThemeHandler", "settings": settings}])


def utilizer(s, parent, pos, name="Utilizer"):
    """A trash bin that takes any box and destroys it on landing."""
    uid = s.add(name, parent, pos=pos, layer="PileCollidable",
                comps=[box_collider([1.6, 1.2, 1.6], [0, 0.6, 0], trigger=True)])
    body = s.add("Bin", uid, pos=[0, 0.5, 0], scale=[1.2, 1, 1.2], comps=[mesh("cylinder", "#4A4E57")])
    s.add("Lid", uid, pos=[0, 1.05, 0], scale=[1.3, 0.1, 1.3], comps=[mesh("cylinder", "#2B2F38")])
    root = s.add("BoxesRoot", uid, pos=[0, 1, 0])
    s.add_component(uid, {"type": "Utilizer", "holderType": "Utilizer", "boxesFlightRoot": ref(root),
                          "canAddFromTypes": ["Character"], "canGiveToTypes": [], "objectRoot": ref(body),
                          "bounceEase": EASE_IN_OUT, "bounceDuration": 0.2})
    return uid


def repainter(s, parent, pos, output_type, outputs):
    """A paint booth: boxes handed in come out as `output_type` on the output piles."""
    rid = s.add("Repainter", parent, pos=pos, layer="PileCollidable",
                comps=[box_collider([1.8, 1.5, 1.8], [0, 0.75, 0], trigger=True)])
    s.add("Booth", rid, pos=[0, 0.9, 0], scale=[1.8, 1.8, 1.4], comps=[mesh("cube", "#E58FC0")])
    s.add("Nozzle", rid, pos=[0, 2, 0], scale=[0.5, 0.4, 0.5], comps=[mesh("cylinder", CAR_COLORS.get(output_type, "#FFFFFF"))])
    root = s.add("BoxesRoot", rid, pos=[0, 1, 0])
    vfx = s.add("VfxRoot", rid, pos=[0, 2, 0])
    s.add_component(rid, {"type": "Repainter", "holderType": "Repainter", "boxesFlightRoot": ref(root),
                          "canAddFromTypes": ["Character"], "canGiveToTypes": [], "outputType": output_type,
                          "boxesSpawnPoints": [ref(p, "RespawnableBoxesPile") for p in outputs],
                          "minDistanceToCharacter": 1.5, "boxSpawnDelay": 0.05, "vfxRoot": ref(vfx),
                          "vfx": "Prefabs/Levels/Scenario/FillVfx"})
    return rid


def output_pile(s, parent, pos, name="Painted Pile"):
    """An empty pile a repainter fills."""
    pid = s.add(name, parent, pos=pos, layer="PileCollidable", comps=[box_collider([1, 1, 1], [0, 0.5, 0], trigger=True)])
    root = s.add("BoxesRoot", pid)
    s.add_component(pid, {"type": "RespawnableBoxesPile", "holderType": "Pile", "pileCollider": ref(pid, "BoxCollider"),
                          "boxesFlightRoot": ref(root), "areRespawnable": False, "predefinedBoxesTypes": [],
                          "canAddFromTypes": ["Repainter"], "canGiveToTypes": ["Character"]})
    return pid


def block(s, parent, name, pos, size, color, rot=None, layer=None):
    """A solid box of scenery: a wall, a step, a ramp."""
    return s.add(name, parent, pos=pos, rot=rot, scale=size, layer=layer,
                 comps=[mesh("cube", color), box_collider()])


TEMPLATES = {
    "Travolator": lambda s: travolator(s, None, [0, 0, 0]),
    "Fan": lambda s: fan(s, None, [0, 0, 0]),
    "Button": lambda s: button(s, None, [0, 0, 0], kind="OnWhileHold"),
    "Switcher": lambda s: switcher(s, None, [0, 0, 0]),
    "Door": lambda s: door(s, None, [0, 0, 0]),
    "Elevator": lambda s: elevator(s, None, [0, 0, 0]),
    "Teleport": lambda s: teleport(s, None, [0, 0, 0]),
    "Puddle": lambda s: puddle(s, None, [0, 0, 0]),
    "BreakingCrate": lambda s: breaking_crate(s, None, [0, 0, 0]),
}


def write_templates(out):
    for name, build in TEMPLATES.items():
        s = Objects()
        build(s)
        for o in s.objects:  # template roots stand at their own origin
            if o["id"] == 1 and "transform" in o:
                o["transform"].pop("position", None)
                if o["transform"].get("rotation") == [0, 0, 0]:
                    o["transform"].pop("rotation")
                if not o["transform"]:
                    del o["transform"]
        out.write(f"resources/Prefabs/Levels/Items/{name}.json", {"objects": s.objects})
    s = Objects()
    wind = s.add("FanWind", comps=[{"type": "ParticleSystem", "playOnAwake": False, "looping": True, "startSpeed": 6,
                                    "startLifetime": 1, "rateOverTime": 20}])
    s.add("ParticleCollider", wind, comps=[{"type": "SphereCollider", "isTrigger": True, "radius": 0.1}])
    out.write("resources/Prefabs/Levels/Items/FanWind.json", {"objects": s.objects})
    for box_type in ("Blue", "RedApple", "Pink", "YellowChar", "BaggageBlue", "BaggageYellow", "Default", "Wheel"):
        s = Objects()
        root = s.add("Car")
        car_parts = Objects(first_id=2)
        car(car_parts, root, [0, 0, 0], box_type, 4)
        parts = car_parts.objects[1:]  # the car's own root is the template's root
        for o in parts:
            if o.get("parent") == 2:
                o["parent"] = 1
        s.objects += parts
        out.write(f"resources/Prefabs/Levels/Scenario/Car{box_type}.json", {"objects": s.objects})
