"""Writes the small files of the combining tests: two documents whose page trees are nested and whose
pages inherit their media box, crop box, rotation and resources from nodes, each with an outline and
an embedded-files tree (one with an intermediate node), sharing one attachment key; and a plain
one-page document."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from fixture_pdf import classic_pdf


def stream(dictionary, data):
    return b"<< %s /Length %d >>\nstream\n%s\nendstream" % (dictionary, len(data), data)


def text(words):
    return stream(b"", b"BT /F1 18 Tf 30 200 Td (%s) Tj ET" % words)


HELVETICA = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"

# Two pages under a root that gives them rotation 90, the media box and the font.
alpha = [
    b"<< /Type /Catalog /Pages 2 0 R /Outlines 8 0 R /Names << /EmbeddedFiles 11 0 R >> /PageMode /UseOutlines >>",
    b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 /Rotate 90 /MediaBox [0 0 300 400]"
    b" /Resources << /Font << /F1 5 0 R >> >> >>",
    b"<< /Type /Page /Parent 2 0 R /Contents 6 0 R >>",
    b"<< /Type /Page /Parent 2 0 R /Contents 7 0 R >>",
    HELVETICA,
    text(b"Alpha one"),
    text(b"Alpha two"),
    b"<< /Type /Outlines /First 9 0 R /Last 10 0 R /Count 2 >>",
    b"<< /Title (A1) /Parent 8 0 R /Next 10 0 R /Dest [3 0 R /Fit] >>",
    b"<< /Title (A2) /Parent 8 0 R /Prev 9 0 R /Dest [4 0 R /Fit] >>",
    b"<< /Kids [12 0 R] >>",
    b"<< /Limits [(a.txt) (a.txt)] /Names [(a.txt) 13 0 R] >>",
    b"<< /Type /Filespec /F (a.txt) /UF (a.txt) /EF << /F 14 0 R >> >>",
    stream(b"/Type /EmbeddedFile", b"alpha attachment"),
]

# Three pages: two under a node that gives them rotation 180, a crop box and the font, one with its own;
# the root has no rotation. The outline has a closed item with a child.
beta = [
    b"<< /Type /Catalog /Pages 2 0 R /Outlines 10 0 R /Names << /EmbeddedFiles << /Names [(a.txt) 14 0 R (b.txt) 16 0 R] >> >> >>",
    b"<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 3 /MediaBox [0 0 300 400] >>",
    b"<< /Type /Pages /Parent 2 0 R /Kids [4 0 R 5 0 R] /Count 2 /Rotate 180 /CropBox [10 10 290 390]"
    b" /Resources << /Font << /F1 7 0 R >> >> >>",
    b"<< /Type /Page /Parent 3 0 R /Contents 8 0 R >>",
    b"<< /Type /Page /Parent 3 0 R /Contents 9 0 R >>",
    b"<< /Type /Page /Parent 2 0 R /Contents 18 0 R /Resources << /Font << /F1 7 0 R >> >> >>",
    HELVETICA,
    text(b"Beta one"),
    text(b"Beta two"),
    b"<< /Type /Outlines /First 11 0 R /Last 13 0 R /Count 2 >>",
    b"<< /Title (B1) /Parent 10 0 R /Next 13 0 R /First 12 0 R /Last 12 0 R /Count -1 /Dest [4 0 R /Fit] >>",
    b"<< /Title (B1a) /Parent 11 0 R /Dest [5 0 R /Fit] >>",
    b"<< /Title (B2) /Parent 10 0 R /Prev 11 0 R /Dest [6 0 R /Fit] >>",
    b"<< /Type /Filespec /F (beta-a.txt) /UF (beta-a.txt) /EF << /F 15 0 R >> >>",
    stream(b"/Type /EmbeddedFile", b"beta attachment a"),
    b"<< /Type /Filespec /F (b.txt) /UF (b.txt) /EF << /F 17 0 R >> >>",
    stream(b"/Type /EmbeddedFile", b"beta attachment b"),
    text(b"Beta three"),
]

# One page, with neither outline nor names.
plain = [
    b"<< /Type /Catalog /Pages 2 0 R >>",
    b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
    text(b"Plain page"),
    HELVETICA,
]

# Catalogs whose entries the merge tables treat each their way: arrays joined, entries the target has
# kept, entries only the source has taken.
def catalog_pair(entries, words):
    return [
        b"<< /Type /Catalog /Pages 2 0 R %s >>" % entries,
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        text(words),
        HELVETICA,
        b"<< /Type /OutputIntent /S /GTS_PDFX /OutputConditionIdentifier (%s) >>" % words,
    ]


catalog_target = catalog_pair(b"/OutputIntents [6 0 R] /OpenAction [3 0 R /Fit] /Lang (en) /PageMode /UseNone", b"Target")
catalog_source = catalog_pair(
    b"/OutputIntents [6 0 R] /OpenAction [3 0 R /FitH 0] /Lang (de) /PageLabels << /Nums [0 << /S /r >>] >>"
    b" /PageLayout /TwoColumnLeft /Metadata 7 0 R",
    b"Source",
) + [stream(b"/Type /Metadata /Subtype /XML", b"<x:xmpmeta xmlns:x='adobe:ns:meta/'/>")]

# One page with a text in a layer that is off, and a form field on the page.
def layered(letter):
    return [
        b"<< /Type /Catalog /Pages 2 0 R /OCProperties << /OCGs [6 0 R] /D << /OFF [6 0 R] /Order [6 0 R] >> >>"
        b" /AcroForm << /Fields [7 0 R] /DR << /Font << /F1 5 0 R >> >> >> >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Annots [7 0 R]"
        b" /Resources << /Font << /F1 5 0 R >> /Properties << /L1 6 0 R >> >> >>",
        stream(b"", b"BT /F1 18 Tf 30 150 Td (Shown %s) Tj ET /OC /L1 BDC BT /F1 18 Tf 30 100 Td (Hidden %s) Tj ET EMC"
               % (letter, letter)),
        HELVETICA,
        b"<< /Type /OCG /Name (Layer %s) >>" % letter,
        b"<< /Type /Annot /Subtype /Widget /FT /Tx /T (field%s) /Rect [10 10 100 30] /P 3 0 R /DA (/F1 10 Tf 0 g) /V (%s value) >>"
        % (letter, letter),
    ]


here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "alpha.pdf"), "wb") as out:
    out.write(classic_pdf(b"%PDF-1.4\n", alpha, b"/Root 1 0 R /ID [<0a0b0c> <0d0e0f>]"))
with open(os.path.join(here, "beta.pdf"), "wb") as out:
    out.write(classic_pdf(b"%PDF-1.6\n", beta, b"/Root 1 0 R"))
with open(os.path.join(here, "catalog-target.pdf"), "wb") as out:
    out.write(classic_pdf(b"%PDF-1.4\n", catalog_target, b"/Root 1 0 R"))
with open(os.path.join(here, "catalog-source.pdf"), "wb") as out:
    out.write(classic_pdf(b"%PDF-1.4\n", catalog_source, b"/Root 1 0 R"))
with open(os.path.join(here, "plain.pdf"), "wb") as out:
    out.write(classic_pdf(b"%PDF-1.3\n", plain, b"/Root 1 0 R"))
for letter in (b"A", b"B"):
    with open(os.path.join(here, "layers-%s.pdf" % letter.decode().lower()), "wb") as out:
        out.write(classic_pdf(b"%PDF-1.5\n", layered(letter), b"/Root 1 0 R"))
