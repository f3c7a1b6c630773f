#!/usr/bin/env python3
"""Makes direct-outlines.pdf: two pages under one node, and an outline shown as the file opens
(/PageMode /UseOutlines) whose root the catalog holds directly, with direct items. The first item names
its page by a copy of the page's dictionary, /Parent and all, given directly in its destination; the
second by a reference.

Run from this folder: python3 make_direct_outlines.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from fixture_pdf import classic_pdf  # noqa: E402


def text(words):
    data = b"BT /F1 24 Tf 40 100 Td (" + words + b") Tj ET\n"
    return b"<< /Length %d >>\nstream\n" % len(data) + data + b"endstream"


def page(contents):
    return (b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents %d 0 R"
            b" /Resources << /Font << /F1 7 0 R >> >> >>" % contents)


second = b"<< /Title (Page two) /Dest [4 0 R /Fit] >>"
outlines = (b"<< /Type /Outlines /Count 2 /First << /Title (Page one) /Dest [" + page(5) + b" /Fit] /Next "
            + second + b" >> /Last " + second + b" >>")
objects = [
    b"<< /Type /Catalog /Pages 2 0 R /PageMode /UseOutlines /Outlines " + outlines + b" >>",
    b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
    page(5),
    page(6),
    text(b"Page one"),
    text(b"Page two"),
    b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
]
with open("direct-outlines.pdf", "wb") as out:
    out.write(classic_pdf(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", objects, b"/Root 1 0 R"))
