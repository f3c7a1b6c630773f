"""Checks the trees of a PDF file as qpdf reads them (qpdf --json=2) and prints one line each:
  pages N            the page tree: no node or page twice, /Parent and /Count right
  outline T1|T2|...  the outline titles, depth first, when every /First /Last /Prev /Next /Parent and
                     /Count agrees with the lists
  files K1|K2|...    the embedded-files tree keys in tree order, when they are sorted, unique, under
                     right /Limits, and no node has both /Kids and /Names
or "error: ..." lines for what is wrong. Usage: check_structure.py FILE"""

import json
import subprocess
import sys

errors = []


def load(path):
    out = subprocess.run(["qpdf", "--json=2", "--json-key=qpdf", path], capture_output=True, check=True)
    objects = json.loads(out.stdout)["qpdf"][1]
    return {key[4:] if key.startswith("obj:") else key: value for key, value in objects.items()}


def body(objects, value):
    """The dictionary or value a reference leads to (stream dictionaries too)."""
    seen = 0
    while isinstance(value, str) and value.endswith(" R") and seen < 100:
        entry = objects.get(value)
        if entry is None:
            return None
        value = entry["stream"]["dict"] if "stream" in entry else entry["value"]
        seen += 1
    return value


def text(value):
    if isinstance(value, str) and value.startswith("u:"):
        return value[2:].replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r")
    if isinstance(value, str) and value.startswith("b:"):
        return "<" + value[2:] + ">"
    return repr(value)


def check_pages(objects, root_ref):
    seen = set()

    def walk(ref, parent):
        if ref in seen:
            errors.append("page tree holds %s twice" % ref)
            return 0
        seen.add(ref)
        node = body(objects, ref)
        if not isinstance(node, dict):
            errors.append("page tree item %s is no dictionary" % ref)
            return 0
        if parent is not None and node.get("/Parent") != parent:
            errors.append("%s has /Parent %s, not %s" % (ref, node.get("/Parent"), parent))
        if node.get("/Type") == "/Page":
            return 1
        count = sum(walk(kid, ref) for kid in node.get("/Kids", []))
        if node.get("/Count") != count:
            errors.append("%s has /Count %s for %d pages" % (ref, node.get("/Count"), count))
        return count

    return walk(root_ref, None)


def check_outline(objects, root_ref):
    titles = []
    seen = set()

    def walk(ref, depth):
        node = body(objects, ref)
        children = []
        child = node.get("/First")
        prev = None
        while child is not None:
            if child in seen:
                errors.append("outline item %s twice" % child)
                return 0
            seen.add(child)
            item = body(objects, child)
            if item.get("/Parent") != ref:
                errors.append("%s has /Parent %s, not %s" % (child, item.get("/Parent"), ref))
            if item.get("/Prev") != prev:
                errors.append("%s has /Prev %s, not %s" % (child, item.get("/Prev"), prev))
            children.append(child)
            prev = child
            child = item.get("/Next")
        if node.get("/Last") != prev:
            errors.append("%s has /Last %s, not %s" % (ref, node.get("/Last"), prev))
        visible = 0
        for child in children:
            item = body(objects, child)
            titles.append("  " * depth + text(body(objects, item.get("/Title"))))
            below = walk(child, depth + 1)
            visible += 1 + (below if item.get("/Count", 0) > 0 else 0)
            if below and abs(item.get("/Count", 0)) != below:
                errors.append("%s has /Count %s for %d visible" % (child, item.get("/Count"), below))
        if depth == 0 and visible != node.get("/Count", 0):
            errors.append("outline root has /Count %s for %d visible" % (node.get("/Count"), visible))
        return visible

    walk(root_ref, 0)
    return titles


def check_names(objects, root):
    keys = []
    seen = set()

    def walk(value, is_root):
        node = body(objects, value)
        if isinstance(value, str):
            if value in seen:
                errors.append("name tree node %s twice" % value)
                return
            seen.add(value)
        if "/Kids" in node and "/Names" in node:
            errors.append("name tree node has both /Kids and /Names")
        start = len(keys)
        names = body(objects, node.get("/Names", []))
        for i in range(0, len(names) - 1, 2):
            keys.append(text(names[i]))
        for kid in body(objects, node.get("/Kids", [])):
            walk(kid, False)
        if not is_root and keys[start:]:
            limits = [text(item) for item in body(objects, node.get("/Limits", []))]
            if limits != [keys[start], keys[-1]]:
                errors.append("/Limits %s for keys %s..%s" % (limits, keys[start], keys[-1]))

    walk(root, True)
    raw = [k.encode("latin-1", "replace") for k in keys]
    if raw != sorted(raw):
        errors.append("keys not sorted")
    if len(set(keys)) != len(keys):
        errors.append("duplicate keys")
    return keys


def main():
    objects = load(sys.argv[1])
    catalog = body(objects, objects["trailer"]["value"]["/Root"])
    print("pages %d" % check_pages(objects, catalog["/Pages"]))
    if "/Outlines" in catalog:
        print("outline " + "|".join(check_outline(objects, catalog["/Outlines"])))
    names = body(objects, catalog.get("/Names", {}))
    if isinstance(names, dict) and "/EmbeddedFiles" in names:
        print("files " + "|".join(check_names(objects, names["/EmbeddedFiles"])))
    for error in errors:
        print("error: " + error)


main()
