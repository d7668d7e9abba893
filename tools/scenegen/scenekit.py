"""Shared pieces of the scene generators: an object list with ids and references, and the writer.

A scene or template is a list of objects, one a line in the written file. Every generator writes
through `Output`, which keeps its files under the assets folder it was given.
"""
import json
import os
import zlib


def ref(obj_id, component=None):
    r = {"ref": obj_id}
    if component:
        r["component"] = component
    return r


def seed_of(name):
    """A stable number for a name, so layouts vary per level and stay reproducible."""
    return zlib.crc32(name.encode())


def rnd(name, k, lo, hi):
    """The k-th stable pseudo-random value in [lo, hi] for a name, rounded to quarters."""
    v = zlib.crc32(f"{name}:{k}".encode()) / 0xFFFFFFFF
    return round((lo + (hi - lo) * v) * 4) / 4


def num(v):
    """Keeps whole numbers whole in the written files."""
    if isinstance(v, float) and v.is_integer():
        return int(v)
    if isinstance(v, float):
        return round(v, 3)
    return v


def vec(v):
    return [num(float(x)) for x in v]


class Objects:
    """An object list with automatic ids."""

    def __init__(self, first_id=1):
        self.objects = []
        self.next_id = first_id

    def add(self, name, parent=None, pos=None, rot=None, scale=None, comps=None, layer=None, tag=None,
            template=None, active=None, obj_id=None):
        if obj_id is None:
            obj_id = self.next_id
            self.next_id += 1
        o = {"id": obj_id, "name": name}
        if template:
            o["template"] = template
        if parent is not None:
            o["parent"] = parent
        if active is not None:
            o["active"] = active
        if layer:
            o["layer"] = layer
        if tag:
            o["tag"] = tag
        t = {}
        if pos is not None:
            t["position"] = vec(pos)
        if rot is not None:
            t["rotation"] = vec(rot)
        if scale is not None:
            t["scale"] = vec(scale) if isinstance(scale, (list, tuple)) else num(float(scale))
        if t:
            o["transform"] = t
        if comps:
            o["components"] = comps
        self.objects.append(o)
        return obj_id

    def find(self, obj_id):
        return next(o for o in self.objects if o["id"] == obj_id)

    def add_component(self, obj_id, comp):
        self.find(obj_id).setdefault("components", []).append(comp)


def mesh(kind, color, shadows=True, **extra):
    m = {"type": "MeshRenderer", "mesh": kind, "color": color}
    if not shadows:
        m["castShadows"] = False
    m.update(extra)
    return m


def box_collider(size=None, center=None, trigger=False):
    c = {"type": "BoxCollider"}
    if trigger:
        c["isTrigger"] = True
    if center is not None:
        c["center"] = vec(center)
    if size is not None:
        c["size"] = vec(size)
    return c


class Output:
    """Writes files under one assets folder and remembers what it wrote."""

    def __init__(self, root):
        self.root = root
        self.written = []

    def write(self, path, value):
        full = os.path.join(self.root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            if isinstance(value, dict) and set(value) == {"objects"}:
                lines = [json.dumps(o) for o in value["objects"]]
                f.write('{\n  "objects": [\n    ' + ",\n    ".join(lines) + "\n  ]\n}\n")
            else:
                json.dump(value, f, indent=2)
                f.write("\n")
        self.written.append(path)


def assets_root(argv):
    if len(argv) > 1:
        return argv[1]
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
