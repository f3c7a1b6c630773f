#!/usr/bin/env python3
"""Makes the files of damaged file structure that other readers repair, each of the byte layout it was seen
in, with a page that draws text and an image so that a repair that loses an object shows:

- xref-shifted-subsection.pdf: one table whose only subsection is "1 10" and begins with the free entry of
  object 0, so every row gives the offset of the object before its number.
- xref-entries-one-off.pdf: the shape of a scanner's file with an update: the first table, "1 7" with CR
  line ends, begins with the free entry of object 0 (objects 2 and 3 get the offsets of "1 0 obj" and
  "2 0 obj"); the update's table ("0 1", "4 7", CR LF) gives objects 4 to 10 rightly, so only the image
  (object 1) and the content (object 2) of page 1 depend on the first table. "stream" ends with a lone CR.
- header-version-letter.pdf and header-version-cut.pdf: the headers "%PDF-a.4" and "%PDF-1.".
- startxref-8-early.pdf: startxref names the place 8 bytes before "xref", inside " >>\\nendobj\\n".
- xref-whitespace-before.pdf: startxref names the line end before "xref".
- xref-row-offset-zero.pdf: a row "0000000000 00000 n " for an annotation that the page lists.
- xref-comment-among-rows.pdf: a comment line of digits between the rows of objects 4 and 5.
"""
import random
import zlib

random.seed(7229)
WIDTH, HEIGHT = 24, 16
# Pixels that do not compress, so that the image lies far from its neighbours' rows.
PIXELS = zlib.compress(bytes(random.randrange(256) for _ in range(WIDTH * HEIGHT * 3)))
CONTENT = zlib.compress(b"q 200 0 0 150 100 500 cm /Im1 Do Q BT /F1 24 Tf 100 400 Td (Repaired page) Tj ET")


def image(eol=b"\n"):
    return (b"<</Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceRGB /BitsPerComponent 8"
            b" /Filter /FlateDecode /Length %d>> stream" % (WIDTH, HEIGHT, len(PIXELS)) + eol + PIXELS +
            eol + b"endstream")


def content(eol=b"\n"):
    return b"<</Length %d /Filter /FlateDecode>>" % len(CONTENT) + eol + b"stream" + eol + CONTENT + eol + \
        b"endstream"


def page(parent, contents, picture, extra=b""):
    return (b"<</Type /Page /Parent %d 0 R /MediaBox [0 0 612 792] /Contents %d 0 R /Resources <</Font"
            b" <</F1 <</Type /Font /Subtype /Type1 /BaseFont /Helvetica>>>> /XObject <</Im1 %d 0 R>>>>%s>>"
            % (parent, contents, picture, extra))


def objects(pdf, numbered, eol=b"\n"):
    """Appends the objects (number, body) and gives their offsets by number."""
    offsets = {}
    for number, body in numbered:
        offsets[number] = len(pdf)
        pdf += b"%d 0 obj" % number + eol + body + eol + b"endobj" + eol
    return offsets


def rows(offsets, numbers, eol=b" \n"):
    return b"".join(b"%010d 00000 n" % offsets[n] + eol for n in numbers)


def simple(header, tail=None, catalog_extra=b""):
    """A one-page file; tail(pdf, offsets) writes the table, trailer and startxref."""
    pdf = bytearray(header + b"\n%\xe2\xe3\xcf\xd3\n")
    # The page tree last: its " >>" and "endobj" stand just before the table.
    offsets = objects(pdf, [
        (4, content()),
        (5, image()),
        (1, b"<</Type /Catalog /Pages 2 0 R" + catalog_extra + b">>"),
        (3, page(2, 4, 5)),
        (2, b"<</Type /Pages /Kids [3 0 R] /Count 1 >>"),
    ])
    if tail is None:
        xref = len(pdf)
        pdf += b"xref\n0 6\n0000000000 65535 f \n" + rows(offsets, range(1, 6))
        pdf += b"trailer\n<</Size 6 /Root 1 0 R>>\nstartxref\n%d\n%%%%EOF\n" % xref
    else:
        tail(pdf, offsets)
    return pdf


def shifted_subsection():
    pdf = bytearray(b"%PDF-1.4\n")
    # Object 1, whose row is the free one, is page 1's content: without the repair page 1 is blank.
    offsets = objects(pdf, [
        (1, content()),
        (2, image()),
        (3, page(7, 1, 2)),
        (4, page(7, 5, 2)),
        (5, content()),
        (6, b"<</Type /Metadata /Subtype /XML /Length 0>>\nstream\n\nendstream"),
        (7, b"<</Type /Pages /Kids [3 0 R 4 0 R] /Count 2>>"),
        (8, b"<</Title (Shifted subsection) /Producer (make_xref_fixtures.py)>>"),
        (9, b"<</Type /Catalog /Pages 7 0 R /Metadata 6 0 R>>"),
    ])
    xref = len(pdf)
    pdf += b"xref\n1 10\n0000000000 65535 f \n" + rows(offsets, range(1, 10))
    pdf += b"trailer\n<</Size 10 /Root 9 0 R /Info 8 0 R>>\nstartxref\n%d\n%%%%EOF\n" % xref
    return pdf


def entries_one_off():
    cr = b"\r"
    pdf = bytearray(b"%PDF-1.3\r")
    offsets = objects(pdf, [
        (1, image(cr)),
        (2, content(cr)),
        (3, b"<<\r/Type /Page\r/MediaBox [0 0 596 842]\r/Parent 4 0 R \r/Rotate 0 /Resources <<\r/Font <<\r"
            b"/F1 <</Type /Font /Subtype /Type1 /BaseFont /Helvetica>>\r >>\r/XObject <<\r/Im1 1 0 R\r >>\r"
            b" >>\r/Contents [ 2 0 R\r]\r>>"),
        (4, b"<<\r/Type /Pages\r/Kids [ 3 0 R]\r/Count 1\r>>"),
        (5, b"<<\r/Type /Catalog\r/Pages 4 0 R  \r>>"),
        (6, b"<< /Creator ()\r/CreationDate ()\r/Author ()\r/Producer ()\r/Title ()\r/Subject ()\r>>"),
    ], cr)
    first = len(pdf)
    pdf += b"xref\r1 7\r0000000000 65535 f \r" + rows(offsets, range(1, 7), b" \r")
    pdf += b"trailer\r<<\r/Size 7\r/Root 5 0 R\r/Info 6 0 R\r>>\rstartxref\r%d\r%%%%EOF\r" % first
    metadata = b'<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?><x:xmpmeta xmlns:x="adobe:ns:meta/"/>'
    update = objects(pdf, [
        (4, b"<</Count 2/Kids[3 0 R 8 0 R]/Type/Pages>>"),
        (5, b"<</Metadata 7 0 R/Pages 4 0 R/Type/Catalog>>"),
        (6, b"<</Author()/Producer()/Title(Entries one off)>>"),
        (7, b"<</Length %d/Subtype/XML/Type/Metadata>>stream\r\n" % len(metadata) + metadata +
            b"\r\nendstream"),
        (8, page(4, 10, 9)),
        (9, image(b"\r\n")),
        (10, content(b"\r\n")),
    ], b"\r")
    second = len(pdf)
    pdf += b"xref\r\n0 1\r\n0000000000 65535 f\r\n4 7\r\n" + rows(update, range(4, 11), b"\r\n")
    pdf += (b"trailer\r\n<</Size 11/Root 5 0 R/Info 6 0 R/ID[<39D0A978F8393C4D93D13C21EE6B7BB3>"
            b"<39D0A978F8393C4D93D13C21EE6B7BB3>]/Prev %d>>\r\nstartxref\r\n%d\r\n%%%%EOF\r\n" % (first, second))
    return pdf


def startxref_off(shift):
    def tail(pdf, offsets):
        xref = len(pdf)
        pdf += b"xref\n0 6\n0000000000 65535 f \n" + rows(offsets, range(1, 6))
        pdf += b"trailer\n<</Size 6 /Root 1 0 R>>\nstartxref\n%d\n%%%%EOF\n" % (xref - shift)
    return tail


def row_offset_zero():
    pdf = bytearray(b"%PDF-1.7\n")
    offsets = objects(pdf, [
        (1, b"<</Type /Catalog /Pages 2 0 R>>"),
        (2, b"<</Type /Pages /Kids [3 0 R] /Count 1>>"),
        (3, page(2, 4, 5, b" /Annots [6 0 R 7 0 R]")),
        (4, content()),
        (5, image()),
        (7, b"<</Type /Annot /Subtype /Text /Rect [100 100 120 120] /Contents (kept)>>"),
    ])
    offsets[6] = 0
    xref = len(pdf)
    pdf += b"xref\n0 8\n0000000000 65535 f \n" + rows(offsets, range(1, 8))
    pdf += b"trailer\n<</Size 8 /Root 1 0 R>>\nstartxref\n%d\n%%%%EOF\n" % xref
    return pdf


def comment_among_rows():
    def tail(pdf, offsets):
        xref = len(pdf)
        pdf += b"xref\n0 6\n0000000000 65535 f \n" + rows(offsets, range(1, 5))
        pdf += b"% 14159265358979323846264338327950288419716939937510582097494459230781640628620899\n"
        pdf += rows(offsets, [5]) + b"trailer\n\n<<\n/Root 1 0 R\n/Size 6\n>>\nstartxref\n%d\n%%%%EOF\n" % xref
    return simple(b"%PDF-1.4", tail)


def main():
    files = {
        "xref-shifted-subsection.pdf": shifted_subsection(),
        "xref-entries-one-off.pdf": entries_one_off(),
        "header-version-letter.pdf": simple(b"%PDF-a.4"),
        "header-version-cut.pdf": simple(b"%PDF-1.", catalog_extra=b" /Version /1.6"),
        # "endobj\n" and " >>\n" before the keyword: 8 bytes.
        "startxref-8-early.pdf": simple(b"%PDF-1.7", startxref_off(8)),
        "xref-whitespace-before.pdf": simple(b"%PDF-1.0", startxref_off(1)),
        "xref-row-offset-zero.pdf": row_offset_zero(),
        "xref-comment-among-rows.pdf": comment_among_rows(),
    }
    for name, pdf in files.items():
        open(name, "wb").write(pdf)


main()
