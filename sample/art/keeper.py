"""Writes the home base's keeper, a skinned glTF figure with its clips: python3 sample/art/keeper.py

The figure is built of boxes, each bound to one or two bones, in the engine's space (x right, y up, z forward, left-
handed); the file gets the mirrored right-handed form that glTF uses. Bone names follow the character contract: the
head bone, the forearm twist bones and a floor target under each foot. The face is a second skinned mesh whose four
blend shapes turn the eyes.
"""

import base64
import json
import math
import struct
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent / "Resources" / "Characters" / "Keeper_skin.gltf"

# name, parent, position relative to the parent, rest rotation as Euler angles (degrees, engine order z, x, y).
BONES = [
    ("Bip001", None, (0, 0.92, 0), (0, 0, 0)),
    ("Bip001 Spine", "Bip001", (0, 0.12, 0), (0, 0, 0)),
    ("Bip001 Neck", "Bip001 Spine", (0, 0.42, 0), (0, 0, 0)),
    ("Role_dorvheadBip001 Head", "Bip001 Neck", (0, 0.08, 0), (90, 0, 0)),
]
for side, sign in (("R", 1), ("L", -1)):
    BONES += [
        (f"{side} UpperArm", "Bip001 Spine", (sign * 0.21, 0.38, 0), (0, 0, 0)),
        (f"{side} Forearm", f"{side} UpperArm", (0, -0.28, 0), (0, 0, 0)),
        (f"{side} ForeTwist", f"{side} Forearm", (0, 0, 0), (0, 0, 0)),
        (f"{side} ForeTwist1", f"{side} ForeTwist", (0, -0.13, 0), (0, 0, 0)),
        (f"{side} Hand", f"{side} Forearm", (0, -0.25, 0), (0, 0, 0)),
        (f"{side} Thigh", "Bip001", (sign * 0.1, -0.04, 0), (0, 0, 0)),
        (f"{side} Calf", f"{side} Thigh", (0, -0.42, 0), (0, 0, 0)),
        (f"{side} Foot", f"{side} Calf", (0, -0.4, 0), (0, 0, 0)),
        (f"{side} Leg_Floor_Target", f"{side} Foot", (0, 0, 0), (0, 0, 0)),
    ]
NAMES = [bone[0] for bone in BONES]
JOINTS = [name for name in NAMES if not name.endswith("_Target")]

SHIRT, SKIN, TROUSERS, SHOES, EYE, PUPIL = range(6)
COLOURS = [(0.8, 0.28, 0.25, 1), (0.95, 0.76, 0.62, 1), (0.2, 0.27, 0.45, 1), (0.18, 0.12, 0.1, 1),
           (0.97, 0.97, 0.97, 1), (0.05, 0.05, 0.08, 1)]


# --- Rotations: quaternions (x, y, z, w), composed as the engine does (z, then x, then y).

def q_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


def q_axis(axis, degrees):
    s = math.sin(math.radians(degrees) / 2)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(math.radians(degrees) / 2))


def q_euler(x, y, z):
    return q_mul(q_axis((0, 1, 0), y), q_mul(q_axis((1, 0, 0), x), q_axis((0, 0, 1), z)))


def q_rotate(q, v):
    p = q_mul(q_mul(q, (v[0], v[1], v[2], 0)), (-q[0], -q[1], -q[2], q[3]))
    return p[:3]


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


# --- The skeleton's bind pose in the world of the model.

GLOBAL = {}
for name, parent, position, euler in BONES:
    rotation = q_euler(*euler)
    if parent is None:
        GLOBAL[name] = (position, rotation)
    else:
        p_position, p_rotation = GLOBAL[parent]
        GLOBAL[name] = (add(p_position, q_rotate(p_rotation, position)), q_mul(p_rotation, rotation))


def inverse_bind(name):
    """The inverse of the bone's world matrix, as 16 numbers by columns, in engine space."""
    position, rotation = GLOBAL[name]
    inverse = (-rotation[0], -rotation[1], -rotation[2], rotation[3])
    columns = [q_rotate(inverse, axis) for axis in ((1, 0, 0), (0, 1, 0), (0, 0, 1))]
    offset = q_rotate(inverse, tuple(-c for c in position))
    return [*columns[0], 0, *columns[1], 0, *columns[2], 0, *offset, 1]


# --- Geometry: boxes in engine space.

FACES = [((1, 0, 0), (0, 1, 0), (0, 0, 1)), ((-1, 0, 0), (0, 0, 1), (0, 1, 0)), ((0, 1, 0), (0, 0, 1), (1, 0, 0)),
         ((0, -1, 0), (1, 0, 0), (0, 0, 1)), ((0, 0, 1), (1, 0, 0), (0, 1, 0)), ((0, 0, -1), (0, 1, 0), (1, 0, 0))]


class Mesh:
    def __init__(self):
        self.positions, self.normals, self.joints, self.weights = [], [], [], []
        self.parts = {}

    def box(self, centre, size, material, bones):
        """`bones` gives the weights at the box's bottom and top: a name, or (bottom name, top name)."""
        low, high = (bones, bones) if isinstance(bones, str) else bones
        half = [s / 2 for s in size]
        for n, u, v in FACES:
            first = len(self.positions)
            for su, sv in ((-1, -1), (-1, 1), (1, 1), (1, -1)):
                corner = tuple(centre[i] + n[i] * half[i] + u[i] * su * half[i] + v[i] * sv * half[i] for i in range(3))
                self.positions.append(corner)
                self.normals.append(n)
                top = corner[1] > centre[1]
                self.joints.append((JOINTS.index(high if top else low), 0, 0, 0))
                self.weights.append((1, 0, 0, 0))
            # Clockwise from outside, as the engine wants: (q--, q++, q-+) and (q--, q+-, q++).
            self.parts.setdefault(material, []).extend(
                [first, first + 2, first + 1, first, first + 3, first + 2])
        return range(len(self.positions) - 24, len(self.positions))


def bone_at(name, offset=(0, 0, 0)):
    return add(GLOBAL[name][0], offset)


body = Mesh()
body.box(bone_at("Bip001", (0, 0.02, 0)), (0.34, 0.2, 0.2), TROUSERS, "Bip001")
body.box(bone_at("Bip001 Spine", (0, 0.2, 0)), (0.38, 0.42, 0.22), SHIRT, "Bip001 Spine")
body.box(bone_at("Bip001 Neck", (0, 0.03, 0)), (0.1, 0.08, 0.1), SKIN, "Bip001 Neck")
body.box(bone_at("Role_dorvheadBip001 Head", (0, 0.12, 0)), (0.24, 0.26, 0.24), SKIN, "Role_dorvheadBip001 Head")
body.box(bone_at("Role_dorvheadBip001 Head", (0, 0.25, -0.02)), (0.26, 0.06, 0.27), SHOES, "Role_dorvheadBip001 Head")
for side in ("R", "L"):
    body.box(bone_at(f"{side} UpperArm", (0, -0.13, 0)), (0.1, 0.28, 0.1), SHIRT, f"{side} UpperArm")
    body.box(bone_at(f"{side} Forearm", (0, -0.125, 0)), (0.085, 0.25, 0.085), SKIN,
             (f"{side} ForeTwist1", f"{side} ForeTwist"))
    body.box(bone_at(f"{side} Hand", (0, -0.06, 0)), (0.07, 0.12, 0.1), SKIN, f"{side} Hand")
    body.box(bone_at(f"{side} Thigh", (0, -0.21, 0)), (0.14, 0.44, 0.15), TROUSERS, f"{side} Thigh")
    body.box(bone_at(f"{side} Calf", (0, -0.2, 0)), (0.12, 0.42, 0.13), TROUSERS, f"{side} Calf")
    body.box(bone_at(f"{side} Foot", (0, -0.035, 0.05)), (0.12, 0.07, 0.24), SHOES, f"{side} Foot")

face = Mesh()
HEAD = "Role_dorvheadBip001 Head"
pupils = []
for x in (-0.055, 0.055):
    face.box(bone_at(HEAD, (x, 0.14, 0.121)), (0.06, 0.05, 0.01), EYE, HEAD)
    pupils += list(face.box(bone_at(HEAD, (x, 0.14, 0.128)), (0.025, 0.03, 0.01), PUPIL, HEAD))
# The shapes turn the eyes: to the figure's left (-x) and right (+x), up and down.
SHAPES = [("眼球左转", (-0.017, 0, 0)), ("眼球右转", (0.017, 0, 0)), ("眼球上提", (0, 0.01, 0)), ("眼球下拉", (0, -0.01, 0))]


# --- Clips: local rotations of bones over time, relative to their rest.

def rest(name):
    return q_euler(*BONES[NAMES.index(name)][3])


def clip(name, length, keys, channels, loop, hips=lambda p: 0.0):
    """`channels` maps a bone to a function of the phase (0 to 1) giving Euler angles; `hips` lowers the hips."""
    times = [length * k / keys for k in range(keys + 1)]
    tracks = {bone: [q_mul(rest(bone), q_euler(*angles(t / length))) for t in times] for bone, angles in channels.items()}
    rest_hips = BONES[0][2]
    heights = [(rest_hips[0], rest_hips[1] - hips(t / length), rest_hips[2]) for t in times]
    return {"name": name, "times": times, "tracks": tracks, "hips": heights, "loop": loop}


def wave(phase, amplitude, shift=0.0):
    return amplitude * math.sin(2 * math.pi * (phase + shift))


CLIPS = [
    # The knees stay a little bent, so that a foot can reach down a slope.
    clip("idle", 2.0, 8, {
        "R Thigh": lambda p: (-15, 0, 0),
        "L Thigh": lambda p: (-15, 0, 0),
        "R Calf": lambda p: (30, 0, 0),
        "L Calf": lambda p: (30, 0, 0),
        "Bip001 Spine": lambda p: (wave(p, 2), 0, 0),
        "R UpperArm": lambda p: (0, 0, 4 + wave(p, 2)),
        "L UpperArm": lambda p: (0, 0, -4 - wave(p, 2)),
        "R Forearm": lambda p: (-8, 0, 0),
        "L Forearm": lambda p: (-8, 0, 0),
    }, True, hips=lambda p: 0.028),
    clip("walk", 0.8, 8, {
        "Bip001": lambda p: (0, wave(p, 4), 0),
        "R Thigh": lambda p: (wave(p, 26), 0, 0),
        "L Thigh": lambda p: (wave(p, 26, 0.5), 0, 0),
        "R Calf": lambda p: (max(0.0, wave(p, 40, 0.25)), 0, 0),
        "L Calf": lambda p: (max(0.0, wave(p, 40, 0.75)), 0, 0),
        "R UpperArm": lambda p: (wave(p, 22, 0.5), 0, 5),
        "L UpperArm": lambda p: (wave(p, 22), 0, -5),
        # The forearms twist about their length as they swing.
        "R Forearm": lambda p: (-20, wave(p, 35), 0),
        "L Forearm": lambda p: (-20, wave(p, 35, 0.5), 0),
    }, True, hips=lambda p: 0.03 + wave(p * 2, 0.015)),
    clip("wave", 1.6, 16, {
        "R UpperArm": lambda p: (0, 0, 150 * math.sin(math.pi * p)),
        "R Forearm": lambda p: (0, 0, wave(p * 3, 25) * math.sin(math.pi * p)),
    }, False),
]


# --- Writing the file, mirrored into glTF's right-handed space.

class Buffer:
    def __init__(self):
        self.data = bytearray()
        self.views, self.accessors = [], []

    def add(self, fmt, rows, kind, component=5126, bounds=False, target=None):
        while len(self.data) % 4:
            self.data.append(0)
        start = len(self.data)
        for row in rows:
            self.data += struct.pack("<" + fmt, *row)
        view = {"buffer": 0, "byteOffset": start, "byteLength": len(self.data) - start}
        if target:
            view["target"] = target
        self.views.append(view)
        accessor = {"bufferView": len(self.views) - 1, "componentType": component, "count": len(rows), "type": kind}
        if bounds:
            accessor["min"] = [min(r[i] for r in rows) for i in range(len(rows[0]))]
            accessor["max"] = [max(r[i] for r in rows) for i in range(len(rows[0]))]
        self.accessors.append(accessor)
        return len(self.accessors) - 1


def mirror(v):
    return (-v[0], v[1], v[2])


def mirror_rotation(q):
    return (q[0], -q[1], -q[2], q[3])


def mirror_matrix(m):
    """S M S with S the mirror along x, on a matrix given by columns."""
    out = list(m)
    for column in range(4):
        for row in range(4):
            if (row == 0) != (column == 0):
                out[column * 4 + row] = -out[column * 4 + row]
    return out


def write_mesh(buffer, mesh, shapes=()):
    attributes = {
        "POSITION": buffer.add("3f", [mirror(p) for p in mesh.positions], "VEC3", bounds=True, target=34962),
        "NORMAL": buffer.add("3f", [mirror(n) for n in mesh.normals], "VEC3", target=34962),
        "JOINTS_0": buffer.add("4B", mesh.joints, "VEC4", component=5121, target=34962),
        "WEIGHTS_0": buffer.add("4f", mesh.weights, "VEC4", target=34962),
    }
    targets = []
    for name, offset in shapes:
        moved = [mirror(offset) if i in pupils else (0, 0, 0) for i in range(len(mesh.positions))]
        targets.append({"POSITION": buffer.add("3f", moved, "VEC3", bounds=True)})
    primitives = []
    for material, indices in sorted(mesh.parts.items()):
        # The importer mirrors the winding back.
        swapped = [indices[i + j] for i in range(0, len(indices), 3) for j in (0, 2, 1)]
        primitive = {"attributes": attributes, "material": material,
                     "indices": buffer.add("H", [(i,) for i in swapped], "SCALAR", component=5123, target=34963)}
        if targets:
            primitive["targets"] = targets
        primitives.append(primitive)
    return primitives


def main():
    buffer = Buffer()
    meshes = [{"name": "Keeper_body", "primitives": write_mesh(buffer, body)},
              {"name": "Keeper_face", "primitives": write_mesh(buffer, face, SHAPES),
               "weights": [0] * len(SHAPES), "extras": {"targetNames": [name for name, _ in SHAPES]}}]

    nodes = []
    for name, parent, position, euler in BONES:
        node = {"name": name, "translation": list(mirror(position)),
                "rotation": list(mirror_rotation(q_euler(*euler)))}
        children = [NAMES.index(other[0]) for other in BONES if other[1] == name]
        if children:
            node["children"] = children
        nodes.append(node)
    joints = [NAMES.index(name) for name in JOINTS]
    skin = {"joints": joints, "skeleton": NAMES.index("Bip001"),
            "inverseBindMatrices": buffer.add("16f", [mirror_matrix(inverse_bind(name)) for name in JOINTS], "MAT4")}
    body_node = len(nodes)
    nodes.append({"name": "Keeper_body", "mesh": 0, "skin": 0})
    nodes.append({"name": "Keeper_face", "mesh": 1, "skin": 0})

    animations = []
    for entry in CLIPS:
        times = buffer.add("f", [(t,) for t in entry["times"]], "SCALAR", bounds=True)
        samplers, channels = [], []
        for bone, rotations in entry["tracks"].items():
            samplers.append({"input": times, "output": buffer.add("4f", [mirror_rotation(q) for q in rotations], "VEC4"),
                             "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": NAMES.index(bone), "path": "rotation"}})
        samplers.append({"input": times, "output": buffer.add("3f", [mirror(p) for p in entry["hips"]], "VEC3"),
                         "interpolation": "LINEAR"})
        channels.append({"sampler": len(samplers) - 1, "target": {"node": 0, "path": "translation"}})
        animation = {"name": entry["name"], "samplers": samplers, "channels": channels}
        if entry["loop"]:
            animation["extras"] = {"loop": True}
        animations.append(animation)

    document = {
        "asset": {"version": "2.0", "generator": "sample/art/keeper.py"},
        "scene": 0,
        "scenes": [{"nodes": [0, body_node, body_node + 1]}],
        "nodes": nodes,
        "meshes": meshes,
        "skins": [skin],
        "materials": [{"name": f"keeper{index}", "pbrMetallicRoughness": {"baseColorFactor": list(colour)}}
                      for index, colour in enumerate(COLOURS)],
        "animations": animations,
        "buffers": [{"byteLength": len(buffer.data),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(buffer.data)).decode()}],
        "bufferViews": buffer.views,
        "accessors": buffer.accessors,
    }
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_text(json.dumps(document, ensure_ascii=False, separators=(",", ":")) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
