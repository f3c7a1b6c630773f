#!/usr/bin/env python3
"""Makes two-page files of a few kilobytes whose data, deflated twice, inflates to more than a gigabyte
after what their dictionaries name: xref-stream-inflates.pdf (a cross-reference stream, after the five
rows its /Size names) and objstm-inflates.pdf (an object stream, after its four objects)."""
import zlib

def deflate_zeros(head, total):
    c = zlib.compressobj(9)
    out = [c.compress(head)]
    block = bytes(1 << 20)
    for _ in range(total >> 20):
        out.append(c.compress(block))
    out.append(c.flush())
    return b"".join(out)

def bomb(head):
    return zlib.compress(deflate_zeros(head, 1 << 30), 9)

bodies = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
          b"<< /Type /Page /Parent 2 0 R >>", b"<< /Type /Page /Parent 2 0 R >>"]

pdf = bytearray(b"%PDF-1.5\n")
offsets = []
for number, body in enumerate(bodies, 1):
    offsets.append(len(pdf))
    pdf += b"%d 0 obj\n" % number + body + b"\nendobj\n"
rows = bytes([0, 0, 0, 255]) + b"".join(bytes([1, o >> 8, o & 0xFF, 0]) for o in offsets)
data = bomb(rows)
xref = len(pdf)
pdf += (b"5 0 obj\n<< /Type /XRef /Size 5 /W [1 2 1] /Root 1 0 R /Filter [/FlateDecode /FlateDecode]"
        b" /Length %d >>\nstream\n" % len(data)) + data + b"\nendstream\nendobj\n"
pdf += b"startxref\n%d\n%%%%EOF\n" % xref
open("xref-stream-inflates.pdf", "wb").write(pdf)

# Objects 1 to 4 in object stream 5, followed by a gigabyte of zero bytes.
header, objects = b"", b""
for number, body in enumerate(bodies, 1):
    header += b"%d %d " % (number, len(objects))
    objects += body + b"\n"
data = bomb(header + objects)
pdf = bytearray(b"%PDF-1.5\n")
stream = len(pdf)
pdf += (b"5 0 obj\n<< /Type /ObjStm /N 4 /First %d /Filter [/FlateDecode /FlateDecode] /Length %d >>\n"
        b"stream\n" % (len(header), len(data))) + data + b"\nendstream\nendobj\n"
xref = len(pdf)
rows = bytes([0, 0, 0, 255]) + b"".join(bytes([2, 0, 5, i]) for i in range(4))
rows += bytes([1, stream >> 8, stream & 0xFF, 0]) + bytes([1, xref >> 8, xref & 0xFF, 0])
pdf += (b"6 0 obj\n<< /Type /XRef /Size 7 /W [1 2 1] /Root 1 0 R /Length %d >>\nstream\n" % len(rows)) + rows
pdf += b"\nendstream\nendobj\nstartxref\n%d\n%%%%EOF\n" % xref
open("objstm-inflates.pdf", "wb").write(pdf)
