"""Writes the fixtures of the listing commands (fonts, images, annotations, fields), and the seeds of the
fuzz target of JPEG 2000 headers (Tests/Data/Fuzz/JpxHeader):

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
form-fan-6.pdf      six forms, each drawing the next ten times and the last an image ten times: a million
form-fan-10.pdf     rows, and ten forms: ten thousand million
forms-100-deep.pdf  an image at the bottom of a chain of 100 forms on page 1, of 101 on page 2
drawn-images.pdf    images drawn under assorted matrices (cm, form matrices, an annotation's appearance
                    scaled to its rectangle, a soft mask's group), inline, of sizes in bytes, K and M, and of
                    fewer bits than one byte
jpx-headers.pdf     JPX images without /ColorSpace: JP2 files of one component, of three, of a palette of
                    three, codestreams of four and two, a JP2 file cut short, data of neither kind; and one
                    with /ColorSpace and /BitsPerComponent 4
opentype-fonts.pdf  OpenType (CFF) and TrueType programs under dictionaries of other kinds, and a direct
                    font dictionary
"""
import struct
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


# Form 5 + k draws form 6 + k ten times; the last draws image 5 + N ten times.
def fan(name, depth):
    forms = []
    for k in range(depth):
        inner = b"/N %d 0 R" % (6 + k) if k < depth - 1 else b"/I %d 0 R" % (5 + depth)
        forms.append(stream(b"/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /XObject << %s >> >>"
                            % inner, (b"/N Do " if k < depth - 1 else b"/I Do ") * 10))
    write(name, [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        page(b"/Resources << /XObject << /N 5 0 R >> >> /Contents 4 0 R"),
        stream(b"", b"/N Do"),
    ] + forms + [IMAGE])


fan("form-fan-6.pdf", 6)
fan("form-fan-10.pdf", 10)


# Page 1 (object 3) draws form 7, the first of a chain of 100 ending in image 6; page 2 (object 4) draws
# form 107, the first of a chain of 101.
def chain(first, length):
    forms = []
    for k in range(length):
        inner = b"/N %d 0 R" % (first + k + 1) if k < length - 1 else b"/N 6 0 R"
        forms.append(stream(b"/Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources << /XObject << %s >> >>"
                            % inner, b"/N Do"))
    return forms


write("forms-100-deep.pdf", [
    b"<< /Type /Catalog /Pages 2 0 R >>",
    b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
    page(b"/Resources << /XObject << /N 7 0 R >> >> /Contents 5 0 R"),
    page(b"/Resources << /XObject << /N 107 0 R >> >> /Contents 5 0 R"),
    stream(b"", b"/N Do"),
    IMAGE,
] + chain(7, 100) + chain(107, 101))


def image(width, height, data, extra=b"/ColorSpace /DeviceGray /BitsPerComponent 8"):
    return stream(b"/Type /XObject /Subtype /Image /Width %d /Height %d %s" % (width, height, extra), data)


# 5-7: images of 991 bytes (9.91 %, shown as "10%"), 990 bytes (9.9 %) and 12 345 bytes; 8: 2 x 2 of one bit
# (no whole byte); 9: an image with a soft mask 10 of another size; 11: a form of its own matrix; 12: a soft
# mask's group form; 13: a stamp whose appearance 14 is turned and scaled to its rectangle; 15: one whose
# appearance 16 has a box of no width.
write("drawn-images.pdf", [
    b"<< /Type /Catalog /Pages 2 0 R >>",
    b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    page(b"/Resources << /XObject << /A 5 0 R /B 6 0 R /C 7 0 R /D 8 0 R /S 9 0 R /F 11 0 R >>"
         b" /ExtGState << /G << /SMask << /S /Luminosity /G 12 0 R >> >> >> >> /Contents 4 0 R"
         b" /Annots [13 0 R 15 0 R]"),
    stream(b"", b"/A Do q 7 0 0 3 0 0 cm /B Do q 0 100 -50 0 0 0 cm /C Do Q /D Do Q"
                b" q 60 80 -80 60 10 10 cm /S Do Q q 10000 0 0 0.5 0 0 cm /A Do Q q 0 0 0 0 0 0 cm /B Do Q"
                b" q 2 0 0 2 0 0 cm /F Do Q q 4 0 0 4 0 0 cm /G gs Q"
                b" q 20 0 0 20 0 0 cm BI /W 4 /H 4 /CS /G /BPC 8 ID " + b"\x00" * 16 + b" EI Q"),
    image(100, 100, b"\x00" * 991),
    image(100, 100, b"\x00" * 990),
    image(120, 100, b"\x00" * 12345),
    image(2, 2, b"\x00", b"/ColorSpace /DeviceGray /BitsPerComponent 1"),
    image(30, 20, b"\x00" * 600, b"/ColorSpace /DeviceRGB /BitsPerComponent 8 /SMask 10 0 R"),
    image(15, 10, b"\x00" * 150),
    stream(b"/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Matrix [3 0 0 5 0 0]"
           b" /Resources << /XObject << /I 5 0 R >> >>", b"q 10 0 0 10 0 0 cm /I Do Q"),
    stream(b"/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Matrix [1 0 0 7 0 0]"
           b" /Group << /S /Transparency /CS /DeviceGray >> /Resources << /XObject << /I 6 0 R >> >>", b"/I Do"),
    b"<< /Type /Annot /Subtype /Stamp /Rect [100 100 150 140] /AP << /N 14 0 R >> >>",
    stream(b"/Type /XObject /Subtype /Form /BBox [0 0 10 20] /Matrix [0 1 -1 0 7 9]"
           b" /Resources << /XObject << /I 5 0 R >> >>", b"q 10 0 0 20 0 0 cm /I Do Q"),
    b"<< /Type /Annot /Subtype /Stamp /Rect [0 0 50 40] /AP << /N 16 0 R >> >>",
    stream(b"/Type /XObject /Subtype /Form /BBox [0 0 0 20] /Resources << /XObject << /I 7 0 R >> >>",
           b"q 10 0 0 20 0 0 cm /I Do Q"),
])


def box(kind, data):
    return struct.pack(">I", 8 + len(data)) + kind + data


# The headers that a JPEG 2000 reader opens: SOC, SIZ, COD, QCD, then one tile part with no data.
def codestream(components):
    size = struct.pack(">HIIIIIIIIH", 0, 8, 8, 0, 0, 8, 8, 0, 0, components) + b"\x07\x01\x01" * components

    def marker(code, data):
        return struct.pack(">HH", code, 2 + len(data)) + data
    return (b"\xff\x4f" + marker(0xff51, size) + marker(0xff52, b"\x00\x00\x00\x01\x00\x00\x04\x04\x00\x01")
            + marker(0xff5c, b"\x40\x40") + marker(0xff90, struct.pack(">HIBB", 0, 0, 0, 1)) + b"\xff\x93"
            + b"\x00" * 8 + b"\xff\xd9")


def jp2(components, palette=0, colours=16):
    header = (box(b"ihdr", struct.pack(">IIHBBBB", 8, 8, components, 7, 7, 0, 0))
              + box(b"colr", b"\x01\x00\x00" + struct.pack(">I", colours)))
    if palette:
        header += box(b"pclr", struct.pack(">HB", 2, palette) + b"\x07" * palette + b"\x00" * (2 * palette))
        header += box(b"cmap", b"".join(struct.pack(">HBB", 0, 1, k) for k in range(palette)))
    return (box(b"jP  ", b"\r\n\x87\n") + box(b"ftyp", b"jp2 \x00\x00\x00\x00jp2 ") + box(b"jp2h", header)
            + box(b"jp2c", codestream(components)))


jpx = [jp2(1, colours=17), jp2(3), jp2(1, palette=3), codestream(4), codestream(2), jp2(3)[:60], b"not JPEG 2000"]
SEEDS = os.path.join(HERE, "..", "Fuzz", "JpxHeader")
os.makedirs(SEEDS, exist_ok=True)
for name, data in (("jp2-gray", jpx[0]), ("jp2-palette", jpx[2]), ("codestream", jpx[3])):
    with open(os.path.join(SEEDS, name), "wb") as f:
        f.write(data)
write("jpx-headers.pdf", [
    b"<< /Type /Catalog /Pages 2 0 R >>",
    b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    page(b"/Resources << /XObject << %s >> >> /Contents 4 0 R"
         % b" ".join(b"/J%d %d 0 R" % (k, 5 + k) for k in range(len(jpx) + 1))),
    stream(b"", b" ".join(b"/J%d Do" % k for k in range(len(jpx) + 1))),
] + [stream(b"/Type /XObject /Subtype /Image /Width 8 /Height 8 /Filter /JPXDecode", data) for data in jpx]
  + [stream(b"/Type /XObject /Subtype /Image /Width 8 /Height 8 /Filter /JPXDecode /ColorSpace /DeviceRGB"
            b" /BitsPerComponent 4", jp2(1))])

# Fonts 5 on, three objects each (four for a composite font): the OpenType and TrueType programs of the
# fuzz seeds under the dictionaries of each kind, then a direct Courier.
PROGRAMS = os.path.join(HERE, "..", "Fuzz", "Fonts")
opentype = open(os.path.join(PROGRAMS, "nimbus-sans-subset.otf"), "rb").read()
truetype = open(os.path.join(PROGRAMS, "dejavu-sans-subset.ttf"), "rb").read()
fonts, objects = [], []
for data, label in ((opentype, b"OpenType"), (truetype, b"TrueType")):
    for subtype, key in ((b"Type1", b"/FontFile"), (b"TrueType", b"/FontFile2"), (b"Type1", b"/FontFile3"),
                         (b"TrueType", b"/FontFile3"), (b"CIDFontType0", b"/FontFile2"),
                         (b"CIDFontType2", b"/FontFile3")):
        number = 5 + len(objects)
        name = b"/%s-in-%s-%s" % (label, subtype, key[1:])
        program = b"/Subtype /%s" % (b"OpenType" if subtype == b"TrueType" else
                                     b"Type1C" if subtype == b"Type1" else b"CIDFontType0C")
        descriptor = (b"<< /Type /FontDescriptor /FontName %s /Flags 32 /FontBBox [0 0 1000 1000] /ItalicAngle 0"
                      b" /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 %s %%d 0 R >>" % (name, key))
        fonts.append(b"/F%d %d 0 R" % (len(fonts), number))
        if subtype.startswith(b"CID"):
            objects += [b"<< /Type /Font /Subtype /Type0 /BaseFont %s /Encoding /Identity-H /DescendantFonts [%d 0 R] >>"
                        % (name, number + 1),
                        b"<< /Type /Font /Subtype /%s /BaseFont %s /CIDSystemInfo << /Registry (Adobe)"
                        b" /Ordering (Identity) /Supplement 0 >> /FontDescriptor %d 0 R >>" % (subtype, name, number + 2),
                        descriptor % (number + 3)]
        else:
            objects += [b"<< /Type /Font /Subtype /%s /BaseFont %s /FirstChar 65 /LastChar 65 /Widths [500]"
                        b" /FontDescriptor %d 0 R >>" % (subtype, name, number + 1), descriptor % (number + 2)]
        objects.append(stream(program if key == b"/FontFile3" else b"", data))
write("opentype-fonts.pdf", [
    b"<< /Type /Catalog /Pages 2 0 R >>",
    b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    page(b"/Resources << /Font << %s /D << /Type /Font /Subtype /Type1 /BaseFont /Courier >> >> >>"
         b" /Contents 4 0 R" % b" ".join(fonts)),
    stream(b"", b""),
] + objects)
