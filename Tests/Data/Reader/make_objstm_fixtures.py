#!/usr/bin/env python3
"""Makes files whose object stream headers disagree with their cross-reference streams' indexes:

- objstm-self-listed.pdf: object stream 1 lists itself first (1 0 2 0 3 42 ...), so every index the
  cross-reference stream gives (object 2 at index 0, 3 at 1, ...) is one off;
- objstm-reordered.pdf: one page with LINKS link annotations in a stream of 2 * LINKS + 6 objects whose
  header lists them in another order than the indexes: the page, object 2, is at index 4 by the
  cross-reference stream and at index N - 2 by the header, where index 4 holds the first link.

Run from this folder: python3 make_objstm_fixtures.py [LINKS]  (1024 by default; 32768 makes a stream of
65,542 objects)
"""
import struct
import sys
import zlib

CONTENT = b"BT /F1 24 Tf 20 40 Td (Hello from the page) Tj ET"


def object_stream(number, objects, first_pairs=()):
    """objects: (number, text) in the order of the data; first_pairs: pairs listed before the others."""
    pairs, body = list(first_pairs), b""
    for n, text in objects:
        pairs.append((n, len(body)))
        body += text + b"\n"
    return pairs, body


def packed(number, pairs, order, body):
    header = b"".join(b"%d %d " % pairs[i] for i in order)
    data = zlib.compress(header + body, 9)
    return b"%d 0 obj\n<< /Type /ObjStm /N %d /First %d /Filter /FlateDecode /Length %d >>\nstream\n" % (
        number, len(order), len(header), len(data)) + data + b"\nendstream\nendobj\n"


def finish(out, size, rows, number, root):
    """rows: {object number: (type, field 2, field 3)}; the cross-reference stream is object number."""
    xref = len(out)
    rows[number] = (1, xref, 0)
    data = struct.pack(">BII", 0, 0, 65535)
    data += b"".join(struct.pack(">BII", *rows[n]) for n in range(1, size))
    data = zlib.compress(data, 9)
    out += b"%d 0 obj\n<< /Type /XRef /Size %d /W [1 4 4] /Root %d 0 R /Filter /FlateDecode /Length %d >>\n" % (
        number, size, root, len(data))
    out += b"stream\n" + data + b"\nendstream\nendobj\nstartxref\n%d\n%%%%EOF\n" % xref
    return bytes(out)


def content(out, number):
    at = len(out)
    out += b"%d 0 obj\n<< /Length %d >>\nstream\n%s\nendstream\nendobj\n" % (number, len(CONTENT), CONTENT)
    return at


def self_listed():
    catalog = b"<< /Type /Catalog /Pages 3 0 R >>"
    objects = [
        (2, catalog.ljust(41)),  # the header's next pair reads "3 42"
        (3, b"<< /Type /Pages /Kids [4 0 R] /Count 1 >>"),
        (4, b"<< /Type /Page /Parent 3 0 R /MediaBox [0 0 300 100] /Contents 5 0 R"
            b" /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>"),
    ]
    pairs, body = object_stream(1, objects, [(1, 0)])
    out = bytearray(b"%PDF-1.5\n%\xe2\xe3\xcf\xd3\n")
    rows = {1: (1, len(out), 0)}
    out += packed(1, pairs, range(len(pairs)), body)
    for index, (n, _) in enumerate(objects):
        rows[n] = (2, 1, index)
    rows[5] = (1, content(out, 5), 0)
    return finish(out, 7, rows, 6, 2)


def reordered(links):
    first_link, first_action = 7, 7 + links
    stream, size = 7 + 2 * links, 9 + 2 * links
    kids = b" ".join(b"%d 0 R" % (first_link + k) for k in range(links))
    objects = [
        (1, b"<< /Type /Catalog /Pages 3 0 R >>"),
        (2, b"<< /Type /Page /Parent 3 0 R /MediaBox [0 0 612 792] /Contents %d 0 R /Resources 6 0 R"
            b" /Annots 4 0 R >>" % (stream + 1)),
        (3, b"<< /Type /Pages /Kids [2 0 R] /Count 1 >>"),
        (4, b"[" + kids + b"]"),
        (5, b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"),
        (6, b"<< /Font << /F1 5 0 R >> >>"),
    ]
    for k in range(links):
        x, y = 10 + k % 59 * 10, 100 + k // 59 % 68 * 10
        objects.append((first_link + k, b"<< /Type /Annot /Subtype /Link /Rect [%d %d %d %d] /Border [0 0 0]"
                        b" /P 2 0 R /A %d 0 R >>" % (x, y, x + 8, y + 8, first_action + k)))
        objects.append((first_action + k, b"<< /S /URI /URI (https://example.org/%d) >>" % k))
    pairs, body = object_stream(stream, objects)
    slot = {n: i for i, (n, _) in enumerate(pairs)}
    links_in_order = [n for n, _ in objects[6:]]
    header_order = [slot[n] for n in [1, 3, 5, 6] + links_in_order + [2, 4]]
    xref_order = [1, 3, 5, 6, 2, 4] + links_in_order
    out = bytearray(b"%PDF-1.5\n%\xe2\xe3\xcf\xd3\n")
    rows = {stream: (1, len(out), 0)}
    out += packed(stream, pairs, header_order, body)
    for index, n in enumerate(xref_order):
        rows[n] = (2, stream, index)
    rows[stream + 1] = (1, content(out, stream + 1), 0)
    return finish(out, size, rows, stream + 2, 1)


links = int(sys.argv[1]) if len(sys.argv) > 1 else 1024
open("objstm-self-listed.pdf", "wb").write(self_listed())
open("objstm-reordered.pdf", "wb").write(reordered(links))
