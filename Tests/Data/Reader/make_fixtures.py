#!/usr/bin/env python3
"""Makes xref-stream-inflates.pdf: a two-page file of a few kilobytes whose cross-reference stream,
deflated twice, inflates to more than a gigabyte after the five rows its /Size names."""
import zlib

def deflate_zeros(head, total):
    c = zlib.compressobj(9)
    out = [c.compress(head)]
    block = bytes(1 << 20)
    for _ in range(total >> 20):
        out.append(c.compress(block))
    out.append(c.flush())
    return b"".join(out)

bodies = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
          b"<< /Type /Page /Parent 2 0 R >>", b"<< /Type /Page /Parent 2 0 R >>"]
pdf = bytearray(b"%PDF-1.5\n")
offsets = []
for number, body in enumerate(bodies, 1):
    offsets.append(len(pdf))
    pdf += b"%d 0 obj\n" % number + body + b"\nendobj\n"
rows = bytes([0, 0, 0, 255]) + b"".join(bytes([1, o >> 8, o & 0xFF, 0]) for o in offsets)
data = zlib.compress(deflate_zeros(rows, 1 << 30), 9)
xref = len(pdf)
pdf += (b"5 0 obj\n<< /Type /XRef /Size 5 /W [1 2 1] /Root 1 0 R /Filter [/FlateDecode /FlateDecode]"
        b" /Length %d >>\nstream\n" % len(data)) + data + b"\nendstream\nendobj\n"
pdf += b"startxref\n%d\n%%%%EOF\n" % xref
open("xref-stream-inflates.pdf", "wb").write(pdf)
