#!/usr/bin/env python3
"""Makes the fixture of the structure-tree save tests.

- page.pdf: one page ready for a structure tree: its content marks two pieces of text with the
  marked-content ids 0 and 1 (/StructParents 0), a link annotation carries /StructParent 1, and the
  catalog holds an empty structure tree root (object 5). The trailer has an /ID, so that saves of the
  same document give the same bytes.

Run from this folder: python3 make_fixtures.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from fixture_pdf import classic_pdf  # noqa: E402

CONTENT = (b"/P <</MCID 0>> BDC BT /F1 12 Tf 20 150 Td (Tagged words) Tj ET EMC\n"
           b"/Span <</MCID 1>> BDC BT /F1 12 Tf 20 120 Td (Spanned words) Tj ET EMC\n")


def page_pdf():
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R /StructTreeRoot 5 0 R /MarkInfo << /Marked true >> >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R"
        b" /Resources << /Font << /F1 6 0 R >> >> /StructParents 0 /Annots [7 0 R] >>",
        b"<< /Length %d >>\nstream\n" % len(CONTENT) + CONTENT + b"endstream",
        b"<< /Type /StructTreeRoot >>",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        b"<< /Type /Annot /Subtype /Link /Rect [20 50 120 70] /Border [0 0 0]"
        b" /A << /S /URI /URI (https://example.org/) >> /StructParent 1 >>",
    ]
    identifier = b"<00112233445566778899AABBCCDDEEFF>"
    return classic_pdf(b"%PDF-1.7\n", objects, b"/Root 1 0 R /ID [%s %s]" % (identifier, identifier))


if __name__ == "__main__":
    with open("page.pdf", "wb") as f:
        f.write(page_pdf())
