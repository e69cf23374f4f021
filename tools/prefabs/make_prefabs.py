#!/usr/bin/env python3
"""Writes the world's object templates (assets/prefabs/...) and the scene files
(assets/scenes/...) from the tables in this folder. The build never runs this: run it
after changing a table and commit what it writes.

    tools/prefabs/make_prefabs.py [assets folder]
"""

import os
import sys

import aircraft
import emplacements
import ground
import items
import markers
import questmap
import scenery
import scenes
import vehicles
import weapons

MODULES = [ground, vehicles, emplacements, aircraft, weapons, scenery, items, markers, questmap]


def is_flat(value):
    """Lists of numbers and of number pairs stay on one line."""
    return isinstance(value, list) and all(
        isinstance(v, (int, float)) or (isinstance(v, list) and all(isinstance(x, (int, float)) for x in v))
        for v in value)


def number(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, float):
        v = round(v, 3)
        return str(int(v)) if v == int(v) else repr(v)
    return str(v)


def scalar(v):
    if isinstance(v, str):
        return '"%s"' % v
    if isinstance(v, list):
        return "[" + ", ".join(scalar(x) for x in v) + "]"
    return number(v)


def is_compact(value):
    """A component: one line when it has no nested objects."""
    return isinstance(value, dict) and all(not isinstance(v, dict) and (not isinstance(v, list) or is_flat(v))
                                           for v in value.values())


def emit(value, indent=0):
    pad, inner = "  " * indent, "  " * (indent + 1)
    if isinstance(value, dict):
        if "type" in value and is_compact(value):
            return "{" + ", ".join('"%s": %s' % (k, scalar(v)) for k, v in value.items()) + "}"
        items = ['%s"%s": %s' % (inner, k, emit(v, indent + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if is_flat(value):
            return scalar(value)
        return "[\n" + ",\n".join(inner + emit(v, indent + 1) for v in value) + "\n" + pad + "]"
    return scalar(value)


def everything():
    out = {}
    for module in MODULES:
        for path, template in module.templates().items():
            assert path not in out, path
            out[path] = template
    out.update(scenes.scenes())
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    files = everything()
    for path, content in sorted(files.items()):
        target = os.path.join(assets, path + ".json")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as f:
            f.write(emit(content) + "\n")
    print("wrote %d files under %s" % (len(files), os.path.normpath(assets)))


if __name__ == "__main__":
    main()
