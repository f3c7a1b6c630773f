#!/usr/bin/env python3
"""Makes the fixtures of the update tests: a two-page file whose catalog, page tree and pages lie in an
object stream (base.pdf), and incremental updates of it that give page 1 /Rotate 90 while its old
version stays in that stream:

- table.pdf: a classic cross-reference section over the stream (a hybrid chain);
- stream.pdf: a cross-reference stream with the page as an object of its own;
- new-objstm.pdf: the page in a new object stream, the old one still holding it;
- new-objstm-past-end.pdf: the same, the cross-reference stream giving index 1 of the new stream, whose
  /N is 1 and whose header lists the page at index 0;
- freed-objstm.pdf: every object of the old stream written out and the old stream freed;
- freed-page.pdf: page 1 replaced and page 2 freed for good (generation 65535), so one page is left;
- table-rebuilt.pdf, stream-rebuilt.pdf, new-objstm-rebuilt.pdf: the same with startxref pointing past
  the end, so that the reader rebuilds the table by scanning, and the newest definition must win.

Run from this folder: python3 make_fixtures.py
"""
import struct

PAGE1 = b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 6 0 R >>"
ROTATED = b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 6 0 R /Rotate 90 >>"
PACKED = [
    (1, b"<< /Type /Catalog /Pages 2 0 R >>"),
    (2, b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>"),
    (3, PAGE1),
    (4, b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 100] >>"),
]
CONTENT = b"0 0 1 rg 10 10 50 50 re f"


def object_stream(number, objects):
    header, body = b"", b""
    for n, text in objects:
        header += b"%d %d " % (n, len(body))
        body += text + b"\n"
    data = header + body
    return b"%d 0 obj\n<< /Type /ObjStm /N %d /First %d /Length %d >>\nstream\n%s\nendstream\nendobj\n" % (
        number, len(objects), len(header), len(data), data)


def xref_stream(number, rows, entries):
    """rows: (object number, type, field 2, field 3); one subsection per row."""
    rows = sorted(rows)
    data = b"".join(struct.pack(">BIH", t, f2, f3) for _, t, f2, f3 in rows)
    index = b" ".join(b"%d 1" % n for n, _, _, _ in rows)
    return b"%d 0 obj\n<< /Type /XRef /W [1 4 2] /Index [%s] %s /Length %d >>\nstream\n%s\nendstream\nendobj\n" % (
        number, index, entries, len(data), data)


def ending(xref):
    return b"startxref\n%d\n%%%%EOF\n" % xref


def base():
    out = bytearray(b"%PDF-1.5\n%\xe2\xe3\xcf\xd3\n")
    stream_at = len(out)
    out += object_stream(5, PACKED)
    content_at = len(out)
    out += b"6 0 obj\n<< /Length %d >>\nstream\n%s\nendstream\nendobj\n" % (len(CONTENT), CONTENT)
    xref = len(out)
    rows = [(0, 0, 0, 65535)] + [(n, 2, 5, i) for i, (n, _) in enumerate(PACKED)]
    rows += [(5, 1, stream_at, 0), (6, 1, content_at, 0), (7, 1, xref, 0)]
    out += xref_stream(7, rows, b"/Size 8 /Root 1 0 R")
    out += ending(xref)
    return bytes(out), xref


def updates():
    data, prev = base()
    files = {}
    trailer = b"/Root 1 0 R /Prev %d" % prev

    out = bytearray(data)
    at = len(out)
    out += b"3 0 obj\n%s\nendobj\n" % ROTATED
    xref = len(out)
    out += b"xref\n0 1\n0000000000 65535 f \n3 1\n%010d 00000 n \ntrailer\n<< /Size 8 %s >>\n" % (at, trailer)
    files["table"] = bytes(out + ending(xref))

    out = bytearray(data)
    at = len(out)
    out += b"3 0 obj\n%s\nendobj\n" % ROTATED
    xref = len(out)
    out += xref_stream(8, [(3, 1, at, 0), (8, 1, xref, 0)], b"/Size 9 " + trailer)
    files["stream"] = bytes(out + ending(xref))

    # The second gives the page index 1 of a stream whose /N is 1: its header lists it at index 0.
    for name, index in (("new-objstm", 0), ("new-objstm-past-end", 1)):
        out = bytearray(data)
        at = len(out)
        out += object_stream(8, [(3, ROTATED)])
        xref = len(out)
        out += xref_stream(9, [(3, 2, 8, index), (8, 1, at, 0), (9, 1, xref, 0)], b"/Size 10 " + trailer)
        files[name] = bytes(out + ending(xref))

    out = bytearray(data)
    rows = []
    for n, text in PACKED:
        rows.append((n, 1, len(out), 0))
        out += b"%d 0 obj\n%s\nendobj\n" % (n, ROTATED if n == 3 else text)
    rows.append((5, 0, 0, 1))
    xref = len(out)
    rows.append((8, 1, xref, 0))
    out += xref_stream(8, rows, b"/Size 9 " + trailer)
    files["freed-objstm"] = bytes(out + ending(xref))

    out = bytearray(data)
    at = len(out)
    out += b"3 0 obj\n%s\nendobj\n" % ROTATED
    xref = len(out)
    out += b"xref\n0 1\n0000000000 65535 f \n3 2\n%010d 00000 n \n0000000000 65535 f \n" % at
    out += b"trailer\n<< /Size 8 %s >>\n" % trailer
    files["freed-page"] = bytes(out + ending(xref))

    for name in ("table", "stream", "new-objstm"):
        text = files[name]
        files[name + "-rebuilt"] = text[: text.rfind(b"startxref")] + b"startxref\n999999999\n%%EOF\n"
    return files


for name, data in updates().items():
    with open(name + ".pdf", "wb") as f:
        f.write(data)
