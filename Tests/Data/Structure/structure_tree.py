#!/usr/bin/env python3
"""Prints the logical structure tree of a PDF file in a form that does not depend on object numbers.

qpdf --json gives the objects. The walk starts at the catalog's /StructTreeRoot and follows every
reference, except those that leave the tree (/Pg, /Obj, /Stm, /StmOwn): an object reached by the walk
is named by the order in which the walk first met it (@0, @1, ...), an object outside the tree by the
page it is (page#N) or by its /Type and /Subtype. Dictionary keys are visited in sorted order, numbers
are reals rounded to three places (11 and 11.0 are one value), and a stream shows its dictionary
without the entries of its encoding. The output is "none" for a file without a structure tree.

Usage: structure_tree.py FILE
       structure_tree.py FILE OTHER   prints "equal", or the first place where the trees differ;
                                      numbers are equal within the precision a writer keeps (0.01).
"""
import json
import re
import subprocess
import sys

REFERENCE = re.compile(r"^(\d+) (\d+) R$")
LEAVING = {"/Pg", "/Obj", "/Stm", "/StmOwn"}
ENCODING = {"/Length", "/Filter", "/DecodeParms"}


def tree_of(path, digits):
    out = subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", "--json-key=pages", path],
                         capture_output=True, check=False).stdout
    data = json.loads(out)
    objects = data["qpdf"][1]
    pages = {page["object"]: index for index, page in enumerate(data["pages"])}

    def body(ref):
        entry = objects.get("obj:" + ref)
        if entry is None:
            return None
        if "stream" not in entry:
            return entry.get("value")
        return {k: v for k, v in entry["stream"]["dict"].items() if k not in ENCODING}

    names = {}
    order = []

    def outside(ref):
        if ref in pages:
            return "page#%d" % pages[ref]
        value = body(ref)
        if not isinstance(value, dict):
            return "object"
        return "object %s %s" % (value.get("/Type"), value.get("/Subtype"))

    def canonical(value, key=None):
        if isinstance(value, str) and REFERENCE.match(value):
            if body(value) is None:
                return None
            if key in LEAVING:
                return outside(value)
            if value not in names:
                names[value] = "@%d" % len(names)
                order.append(value)
            return names[value]
        if isinstance(value, dict):
            return {k: canonical(value[k], k) for k in sorted(value)}
        if isinstance(value, list):
            return [canonical(item, key) for item in value]
        if isinstance(value, (int, float)) and not isinstance(value, bool):
            number = round(float(value), digits)
            return int(number) if number.is_integer() else number
        return value

    catalog = body(data["qpdf"][1]["trailer"]["value"]["/Root"])
    root = catalog.get("/StructTreeRoot") if isinstance(catalog, dict) else None
    if root is None:
        return None
    canonical(root, "/StructTreeRoot")
    done = 0
    tree = {}
    # Breadth first over the objects met, each described once.
    while done < len(order):
        ref = order[done]
        tree[names[ref]] = canonical(body(ref))
        done += 1
    return {"root": canonical(root, "/StructTreeRoot"), "objects": tree}


def number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def difference(a, b, where):
    """The first place where a and b differ, or None."""
    if number(a) and number(b):
        return None if abs(a - b) <= 0.01 + 1e-5 * abs(a) else where
    if isinstance(a, dict) and isinstance(b, dict):
        for key in sorted(set(a) | set(b)):
            found = difference(a.get(key), b.get(key), where + "/" + key.lstrip("/"))
            if found:
                return found
        return None
    if isinstance(a, list) and isinstance(b, list):
        if len(a) != len(b):
            return where + " (lengths %d and %d)" % (len(a), len(b))
        for index, (x, y) in enumerate(zip(a, b)):
            found = difference(x, y, "%s[%d]" % (where, index))
            if found:
                return found
        return None
    return None if a == b else "%s: %r and %r" % (where, a, b)


if __name__ == "__main__":
    if len(sys.argv) == 2:
        tree = tree_of(sys.argv[1], 3)
        print(json.dumps(tree, sort_keys=True, indent=1) if tree else "none")
    else:
        print(difference(tree_of(sys.argv[1], 9), tree_of(sys.argv[2], 9), "") or "equal")
