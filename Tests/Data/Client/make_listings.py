"""Writes the fixtures of the listing commands (fonts, images, annotations, fields):

not-utf8.pdf        names and strings that are not UTF-8: a #8A byte in /Subtype and /AS, unpaired UTF-16
                    surrogates in /T, /Contents, /NM and /DV, a /URI with high bytes
self-drawing.pdf    a form that draws an image and itself three times
form-chain.pdf      ten forms, each drawing the next ten times
deep-field.pdf      a text field 1000 levels below its root field
parent-cycle.pdf    a widget a whose /Parent b has the /Parent c, whose /Parent is b again
beside-tree.pdf     widgets /Fields does not reach, one widget on two pages, a signature field whose
                    widget has no /FT, a signed field
fields-not-array.pdf  a form whose /Fields is not an array
appearances.pdf     fonts and images of annotation appearances: a FreeText's Helvetica, a check box's
                    ZapfDingbats in its on state, an image in a stamp's appearance and in a hidden one's
patterns.pdf        a page filled with a tiling pattern that draws an image and shows text in its own font,
                    beside a shading pattern and a font of the page
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from fixture_pdf import classic_pdf

HERE = os.path.dirname(__file__)


def stream(dictionary, data):
    return b"<< %s /Length %d >>\nstream\n%s\nendstream" % (dictionary, len(data), data)


def write(name, objects):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(classic_pdf(b"%PDF-1.7\n", objects, b"/Root 1 0 R"))


def page(extra):
    return b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] " + extra + b" >>"


IMAGE = stream(b"/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8",
               b"\x00\xff\xff\x00")

write("not-utf8.pdf", [
    b"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R] >> >>",
    b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    page(b"/Annots [4 0 R 5 0 R 6 0 R]"),
    b"<< /Type /Annot /Subtype /Sq#8Aare /Rect [10 10 30 30] /Contents <FEFF0041DC00> /NM <FEFFD834> >>",
    b"<< /Type /Annot /Subtype /Widget /FT /Btn /T <FEFF0062D800> /V /On#8A /DV <FEFFD8010041> /AS /On#8A"
    b" /Rect [40 10 60 30] /P 3 0 R /AP << /N << /On#8A 7 0 R /Off 7 0 R >> >> >>",
    b"<< /Type /Annot /Subtype /Link /Rect [70 10 90 30] /A << /S /URI /URI (http://ex\\351mple.org/\\377) >> >>",
    stream(b"/Type /XObject /Subtype /Form /BBox [0 0 20 20]", b""),
])

write("self-drawing.pdf", [
    b"<< /Type /Catalog /Pages 2 0 R >>",
    b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    page(b"/Resources << /XObject << /F 5 0 R >> >> /Contents 4 0 R"),
    stream(b"", b"/F Do"),
    stream(b"/Type /XObject /Subtype /Form /BBox [0 0 200 200]"
           b" /Resources << /XObject << /F 5 0 R /I 6 0 R >> >>", b"/I Do /F Do /F Do /F Do"),
    IMAGE,
])

# Forms 5 to 14: form k draws form k+1 ten times; the last draws nothing.
chain = []
for k in range(10):
    number = 5 + k
    if k < 9:
        chain.append(stream(b"/Type /XObject /Subtype /Form /BBox [0 0 200 200]"
                            b" /Resources << /XObject << /N %d 0 R >> >>" % (number + 1), b"/N Do " * 10))
    else:
        chain.append(stream(b"/Type /XObject /Subtype /Form /BBox [0 0 200 200]", b"0 0 m 1 1 l S"))
write("form-chain.pdf", [
    b"<< /Type /Catalog /Pages 2 0 R >>",
    b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    page(b"/Resources << /XObject << /N 5 0 R >> >> /Contents 4 0 R"),
    stream(b"", b"/N Do"),
] + chain)

# Fields 4 (the root, f1) to 1003 (f1000); field 1003 is the text field's widget.
DEPTH = 1000
deep = []
for k in range(DEPTH):
    number = 4 + k
    parent = b" /Parent %d 0 R" % (number - 1) if k > 0 else b""
    if k < DEPTH - 1:
        deep.append(b"<< /T (f%d) /Kids [%d 0 R]%s >>" % (k + 1, number + 1, parent))
    else:
        deep.append(b"<< /Type /Annot /Subtype /Widget /FT /Tx /T (f%d) /V (deep) /Rect [10 10 110 30]"
                    b" /P 3 0 R%s >>" % (k + 1, parent))
write("deep-field.pdf", [
    b"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R] >> >>",
    b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    page(b"/Annots [%d 0 R]" % (3 + DEPTH)),
] + deep)

write("parent-cycle.pdf", [
    b"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [6 0 R] >> >>",
    b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    page(b"/Annots [4 0 R]"),
    b"<< /Type /Annot /Subtype /Widget /FT /Tx /T (a) /V (x) /Rect [10 10 110 30] /P 3 0 R /Parent 5 0 R >>",
    b"<< /T (b) /Kids [4 0 R] /Parent 6 0 R >>",
    b"<< /T (c) /Kids [5 0 R] /Parent 5 0 R >>",
])

# 5: a text field in /Fields whose widget 6 is on pages 1 and 2; 7: a widget /Fields leaves out; 8: a
# signature field whose widget 9 has no /FT; 10: a signed widget merged with its field, its signature 11.
write("beside-tree.pdf", [
    b"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R 8 0 R 10 0 R] /SigFlags 3 >> >>",
    b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
    page(b"/Annots [6 0 R 7 0 R 9 0 R 10 0 R]"),
    page(b"/Annots [6 0 R]"),
    b"<< /FT /Tx /T (shared) /V (both) /Kids [6 0 R] >>",
    b"<< /Type /Annot /Subtype /Widget /Rect [10 10 110 30] /Parent 5 0 R >>",
    b"<< /Type /Annot /Subtype /Widget /FT /Tx /T (left out) /V (alone) /Rect [10 40 110 60] /P 3 0 R >>",
    b"<< /FT /Sig /T (unsigned) /Kids [9 0 R] >>",
    b"<< /Type /Annot /Subtype /Widget /Rect [0 0 0 0] /F 132 /Parent 8 0 R /P 3 0 R >>",
    b"<< /Type /Annot /Subtype /Widget /FT /Sig /T (signed) /V 11 0 R /Rect [0 0 0 0] /F 132 /P 3 0 R >>",
    b"<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached /ByteRange [0 0 0 0]"
    b" /Contents <00> /Name (Ann) >>",
])

write("fields-not-array.pdf", [
    b"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields 5 0 R >> >>",
    b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    page(b"/Annots [4 0 R]"),
    b"<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /V (Ann) /Rect [10 10 110 30] /P 3 0 R >>",
    b"<< /Fields [4 0 R] >>",
])

# 4: a FreeText drawn in Helvetica (font 7); 5: a check box on, its on state 8 in ZapfDingbats (font 9),
# its off state 10 in Courier (font 11), which pdffonts does not list; 12: a stamp drawing image 14; 13: a
# hidden stamp drawing image 15, which is not drawn.
write("appearances.pdf", [
    b"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R] >> >>",
    b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    page(b"/Annots [4 0 R 5 0 R 12 0 R 13 0 R]"),
    b"<< /Type /Annot /Subtype /FreeText /Rect [10 10 110 30] /Contents (Note) /DA (/Helv 12 Tf 0 g)"
    b" /AP << /N 6 0 R >> >>",
    b"<< /Type /Annot /Subtype /Widget /FT /Btn /T (box) /V /On /AS /On /Rect [10 40 30 60] /P 3 0 R"
    b" /AP << /N << /On 8 0 R /Off 10 0 R >> >> >>",
    stream(b"/Type /XObject /Subtype /Form /BBox [0 0 100 20] /Resources << /Font << /Helv 7 0 R >> >>",
           b"BT /Helv 12 Tf 2 5 Td (Note) Tj ET"),
    b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    stream(b"/Type /XObject /Subtype /Form /BBox [0 0 20 20] /Resources << /Font << /ZaDb 9 0 R >> >>",
           b"BT /ZaDb 12 Tf 4 5 Td (4) Tj ET"),
    b"<< /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >>",
    stream(b"/Type /XObject /Subtype /Form /BBox [0 0 20 20] /Resources << /Font << /Cour 11 0 R >> >>",
           b"BT /Cour 12 Tf 4 5 Td (x) Tj ET"),
    b"<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>",
    b"<< /Type /Annot /Subtype /Stamp /Rect [40 40 80 80] /AP << /N 16 0 R >> >>",
    b"<< /Type /Annot /Subtype /Stamp /Rect [90 40 130 80] /F 2 /AP << /N 17 0 R >> >>",
    IMAGE,
    IMAGE,
    stream(b"/Type /XObject /Subtype /Form /BBox [0 0 40 40] /Resources << /XObject << /I 14 0 R >> >>",
           b"q 40 0 0 40 0 0 cm /I Do Q"),
    stream(b"/Type /XObject /Subtype /Form /BBox [0 0 40 40] /Resources << /XObject << /I 15 0 R >> >>",
           b"q 40 0 0 40 0 0 cm /I Do Q"),
])

write("patterns.pdf", [
    b"<< /Type /Catalog /Pages 2 0 R >>",
    b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    page(b"/Contents 4 0 R /Resources << /Font << /F0 8 0 R >> /Pattern << /P1 5 0 R /S1 9 0 R >> >>"),
    stream(b"", b"/Pattern cs /P1 scn 0 0 100 100 re f /S1 scn 100 100 50 50 re f BT /F0 12 Tf (a) Tj ET"),
    stream(b"/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] /XStep 20 /YStep 20"
           b" /Resources << /XObject << /Im1 6 0 R >> /Font << /F1 7 0 R >> >>",
           b"q 10 0 0 10 0 0 cm /Im1 Do Q BT /F1 12 Tf (x) Tj ET"),
    IMAGE,
    b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    b"<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>",
    b"<< /Type /Pattern /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceGray"
    b" /Coords [0 0 1 0] /Function << /FunctionType 2 /Domain [0 1] /N 1 >> >> >>",
])
