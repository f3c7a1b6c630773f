#!/usr/bin/env python3
"""Makes damaged-content.pdf: page 1's content stream names a PNG predictor of 536870913 colours, which
no reader can undo, and page 2's content, drawn through a form, reads well.

Run from this folder: python3 make_damaged_content.py
"""
import os
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from fixture_pdf import classic_pdf  # noqa: E402

DAMAGED = zlib.compress(b"\x00BT /F1 24 Tf 72 720 Td (Lost) Tj ET\n")
PAGE = b"BT /F1 17.9328 Tf 0.0123456 0 0 0.0123456 0 0 cm 72 720 Td (Page two) Tj ET /Fm1 Do"
FORM = b"BT /F1 12 Tf 1 0 0 1 72 600 Tm (In the form) Tj ET"

objects = [
    b"<< /Type /Catalog /Pages 2 0 R >>",
    b"<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>",
    b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R"
    b" /Resources << /Font << /F1 7 0 R >> >> >>",
    b"<< /Length %d /Filter /FlateDecode /DecodeParms << /Predictor 12 /Colors 536870913 /Columns 1 >> >>\n"
    b"stream\n" % len(DAMAGED) + DAMAGED + b"\nendstream",
    b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 6 0 R"
    b" /Resources << /Font << /F1 7 0 R >> /XObject << /Fm1 8 0 R >> >> >>",
    b"<< /Length %d >>\nstream\n" % len(PAGE) + PAGE + b"\nendstream",
    b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    b"<< /Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /Font << /F1 7 0 R >> >>"
    b" /Length %d >>\nstream\n" % len(FORM) + FORM + b"\nendstream",
]

with open("damaged-content.pdf", "wb") as out:
    out.write(classic_pdf(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", objects, b"/Root 1 0 R"))
