#!/usr/bin/env python3
"""Reads and writes the game's saved records for the prepared data folders of the end-to-end
scripts: a record is CBOR (".version" 1, what the game writes) or JSON text (".version" 0, what
this writes back); both hold the same tree.

  saves.py show FOLDER RECORD            the record's tree as JSON (RECORD@N: of save slot N)
  saves.py set FOLDER RECORD EXPR...     PATH=JSON edits ("Grids.Inventory.RewardQueue+={...}"
                                         appends to a list), written back as JSON text
  saves.py same FILE FILE [FIELD...]     exit 0 when both files hold the same tree, the top-level
                                         FIELDs left out (each file CBOR, else JSON text)
  saves.py tile KEY TYPE LEVEL           the `set` edit that puts a plain item (unboxed, no
                                         producer) of that type and level at KEY ("0,0,0") on
                                         the main board
"""
import json
import struct
import sys
from pathlib import Path


def decode(data, i=0):
    head = data[i]
    major, info = head >> 5, head & 31
    i += 1

    def argument(i):
        if info < 24:
            return info, i
        size = {24: 1, 25: 2, 26: 4, 27: 8}[info]
        return int.from_bytes(data[i:i + size], "big"), i + size

    if major == 7:
        if info == 20:
            return False, i
        if info == 21:
            return True, i
        if info == 22:
            return None, i
        if info == 25:
            h = int.from_bytes(data[i:i + 2], "big")
            return struct.unpack(">e", h.to_bytes(2, "big"))[0], i + 2
        if info == 26:
            return struct.unpack(">f", data[i:i + 4])[0], i + 4
        if info == 27:
            return struct.unpack(">d", data[i:i + 8])[0], i + 8
        raise ValueError("simple value %d" % info)
    n, i = argument(i)
    if major == 0:
        return n, i
    if major == 1:
        return -1 - n, i
    if major == 2:
        return list(data[i:i + n]), i + n
    if major == 3:
        return data[i:i + n].decode("utf-8"), i + n
    if major == 4:
        out = []
        for _ in range(n):
            v, i = decode(data, i)
            out.append(v)
        return out, i
    if major == 5:
        out = {}
        for _ in range(n):
            k, i = decode(data, i)
            v, i = decode(data, i)
            out[k] = v
        return out, i
    raise ValueError("major type %d" % major)


def path_of(folder, record):
    # "Pebblefen.Data.TilemapState@1": the record of save slot 1 (slot 0 without one).
    name, _, slot = record.partition("@")
    return Path(folder) / (name + (slot or "0") + ".json")


def read(folder, record):
    path = path_of(folder, record)
    version = (path.parent / (path.name + ".version")).read_text().strip()
    data = path.read_bytes()
    if version == "0":
        return json.loads(data)
    tree, end = decode(data)
    assert end == len(data), "trailing bytes in " + str(path)
    return tree


def read_file(path):
    data = Path(path).read_bytes()
    try:
        tree, end = decode(data)
        if end == len(data):
            return tree
    except (ValueError, IndexError, KeyError, UnicodeDecodeError):
        pass
    return json.loads(data)


def same(first, second, ignored):
    trees = [read_file(first), read_file(second)]
    for tree in trees:
        if isinstance(tree, dict):
            for field in ignored:
                tree.pop(field, None)
    return trees[0] == trees[1]


def write(folder, record, tree):
    path = path_of(folder, record)
    path.write_text(json.dumps(tree, separators=(",", ":")))
    (path.parent / (path.name + ".version")).write_text("0")
    for stale in (path.parent / (path.name + ".backup"),):
        if stale.exists():
            stale.unlink()


def edit(tree, expression):
    append = "+=" in expression
    target, value = expression.split("+=" if append else "=", 1)
    keys = target.split(".")
    node = tree
    for key in keys[:-1]:
        node = node.setdefault(key, {})
    value = json.loads(value)
    if append:
        node.setdefault(keys[-1], []).append(value)
    else:
        node[keys[-1]] = value


def tile(key, tile_type, level):
    entry = {"ActivatedBuffId": "", "BubbleSpawnTime": -9223372036854775808, "Hitpoints": 0,
             "IsBoxed": False, "IsPermanent": False, "IsTrapped": False, "Level": int(level),
             "MaxHitpoints": 0, "ProducerState": None, "Seed": 0, "SocialAvatarBackgroundId": -1,
             "SocialAvatarId": -1, "Tag": "Untagged", "Type": int(tile_type)}
    return "Grids.Inventory.MergeGrid+=" + json.dumps([key, entry], separators=(",", ":"))


def main(argv):
    if len(argv) >= 4 and argv[1] == "show":
        print(json.dumps(read(argv[2], argv[3]), indent=1))
        return 0
    if len(argv) >= 5 and argv[1] == "set":
        tree = read(argv[2], argv[3])
        for expression in argv[4:]:
            edit(tree, expression)
        write(argv[2], argv[3], tree)
        return 0
    if len(argv) >= 4 and argv[1] == "same":
        try:
            return 0 if same(argv[2], argv[3], argv[4:]) else 1
        except (OSError, ValueError):
            return 1
    if len(argv) == 5 and argv[1] == "tile":
        print(tile(argv[2], argv[3], argv[4]))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
