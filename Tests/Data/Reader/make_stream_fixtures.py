#!/usr/bin/env python3
"""Makes small files of the stream shapes that writers get wrong, each laid out as the outside files
that showed them:
- stream-keyword-blanks.pdf: every stream keyword followed by blanks, then CR LF, then Flate data (a
  content stream and an image);
- stream-keyword-cr.pdf: lines ended by CR alone, the stream keyword too, before an image's data and a
  content stream whose /Length 47 counts its CR; objects image, content, page, pages, catalog, information;
- stream-no-length.pdf: a content stream whose dictionary is empty (no /Length), its data followed by an
  empty line before "endstream ", and "endobj xref" on one line."""
import zlib

def xref_table(offsets, eol):
    """A table for objects 1 to len(offsets), each entry 20 bytes: eol is the entry's last two bytes."""
    out = b"xref" + eol[-1:] + b"0 %d" % (len(offsets) + 1) + eol[-1:] + b"0000000000 65535 f" + eol
    for offset in offsets:
        out += b"%010d 00000 n" % offset + eol
    return out

def write(name, header, objects, trailer, eol=b"\n", entry_eol=b" \n", object_end=b"\nendobj\n"):
    """objects: the bodies of objects 1, 2, ..., each written "N 0 obj" eol body object_end."""
    out = bytearray(header)
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj" % number + eol + body + object_end
    xref = len(out)
    out += xref_table(offsets, entry_eol)
    out += b"trailer" + eol + trailer + eol + b"startxref" + eol + b"%d" % xref + eol + b"%%EOF" + eol
    open(name, "wb").write(out)

def rgb_image(width, height):
    return b"".join(bytes([(x * 60) % 256, (y * 60) % 256, 160]) for y in range(height) for x in range(width))

# Blanks, then CR LF, after every stream keyword; /Length counts the Flate data only.
content = zlib.compress(b"q 200 0 0 100 50 500 cm /Im1 Do Q\nBT /F1 24 Tf 50 400 Td (Blanks before CR LF) Tj ET\n")
image = zlib.compress(rgb_image(8, 4))
write("stream-keyword-blanks.pdf", b"%PDF-1.7\n", [
    b"<< /Type /Catalog /Pages 2 0 R >>",
    b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R"
    b" /Resources << /Font << /F1 5 0 R >> /XObject << /Im1 6 0 R >> >> >>",
    b"<< /Length %d /Filter /FlateDecode >>\nstream  \r\n" % len(content) + content + b"\nendstream",
    b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    b"<< /Type /XObject /Subtype /Image /Width 8 /Height 4 /ColorSpace /DeviceRGB /BitsPerComponent 8"
    b" /Length %d /Filter /FlateDecode >>\nstream  \r\n" % len(image) + image + b"\nendstream",
], b"<< /Size 7 /Root 1 0 R >>")

# CR alone ends every line; the image's data run up to "endstream", the content's 47 bytes end with the CR
# before it.
image = zlib.compress(rgb_image(6, 8))
cr_content = b"q 595.44 0 0 841.68 0.00 0.00 cm 1 g /Im1 Do Q"
assert len(cr_content) + 1 == 47  # /Length counts the CR before "endstream"
write("stream-keyword-cr.pdf", b"%PDF-1.3\r", [
    b"<</Type /XObject /Subtype /Image /Name /Im1 /Width 6 /Height 8 /Length %d/ColorSpace /DeviceRGB"
    b" /BitsPerComponent 8 /Filter [ /FlateDecode ] >> stream\r" % len(image) + image + b"endstream",
    b"<< /Length 47 \r>>\rstream\r" + cr_content + b"\rendstream",
    b"<<\r/Type /Page\r/MediaBox [0 0 596 842]\r/Parent 4 0 R \r/Rotate 0 /Resources <<\r"
    b"/ProcSet [/PDF /ImageC /ImageB /ImageI]\r/XObject <<\r/Im1 1 0 R\r >>\r >>\r/Contents [ 2 0 R\r]\r>>",
    b"<<\r/Type /Pages\r/Kids [ 3 0 R]\r/Count 1\r>>",
    b"<<\r/Type /Catalog\r/Pages 4 0 R  \r>>",
    b"<< /Creator ()\r/CreationDate ()\r/Author ()\r/Producer ()\r/Title ()\r/Subject ()\r>>",
], b"<<\r/Size 7\r/Root 5 0 R\r/Info 6 0 R\r>>", eol=b"\r", entry_eol=b" \r", object_end=b"\rendobj\r")

# No /Length: the data end with an empty line before "endstream ".
header = b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n"
objects = [
    b"<<\n/Pages 2 0 R\n/Type /Catalog\n>>",
    b"<<\n/Kids [3 0 R]\n/Count 1\n/Type /Pages\n>>",
    b"<<\n/Parent 2 0 R\n/MediaBox [0 0 200 50]\n/Resources \n<<\n/Font \n<<\n/F1 4 0 R\n>>\n>>\n"
    b"/Contents 5 0 R\n/Type /Page\n>>",
    b"<<\n/BaseFont /Times-Roman\n/Subtype /Type1\n/Encoding /WinAnsiEncoding\n/Type /Font\n>>",
    b"<<\n>>\nstream\nBT\n10 20 TD\n/F1 20 Tf\n(No Length) Tj\nET\n\nendstream ",
]
out = bytearray(header)
offsets = []
for number, body in enumerate(objects, 1):
    offsets.append(len(out))
    out += b"%d 0 obj \n" % number + body + (b"\nendobj " if number == len(objects) else b"\nendobj \n")
xref = len(out)
out += xref_table(offsets, b" \n")
out += b"trailer\n\n<<\n/Root 1 0 R\n/Size 6\n>>\nstartxref\n%d\n%%%%EOF\n" % xref
open("stream-no-length.pdf", "wb").write(out)
