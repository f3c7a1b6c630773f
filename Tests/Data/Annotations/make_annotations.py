"""Writes annotations.pdf: two pages with a note, links of every target kind, a check box field and a field
tree two levels deep (person.agrees) whose widget has two appearance states, /Off shown."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from fixture_pdf import classic_pdf

objects = [
    b"<< /Type /Catalog /Pages 2 0 R /Names << /Dests 11 0 R >> /AcroForm 12 0 R >>",
    b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
    b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [5 0 R 6 0 R 7 0 R 8 0 R] >>",
    b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [9 0 R 14 0 R] >>",
    b"<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] /Contents (Caf\\351) /NM (note-1) /F 4 >>",
    b"<< /Type /Annot /Subtype /Link /Rect [40 10 60 30] /Dest [4 0 R /Fit] >>",
    b"<< /Type /Annot /Subtype /Link /Rect [70 10 90 30] /Dest (chapter) >>",
    b"<< /Type /Annot /Subtype /Link /Rect [100 10 120 30] /A << /S /URI /URI (https://example.org/) >> >>",
    b"<< /Type /Annot /Subtype /Widget /FT /Btn /T (box) /V /On /AS /On /Rect [10 40 30 60]"
    b" /AP << /N << /On 10 0 R /Off 10 0 R >> >> >>",
    b"<< /Type /XObject /Subtype /Form /BBox [0 0 20 20] /Length 0 >>\nstream\n\nendstream",
    b"<< /Names [(chapter) [4 0 R /XYZ 0 200 0]] >>",
    b"<< /Fields [9 0 R 13 0 R] >>",
    b"<< /T (person) /Kids [15 0 R] >>",
    b"<< /Type /Annot /Subtype /Widget /Parent 15 0 R /Rect [40 40 60 60] /AS /Off"
    b" /AP << /N << /Yes 16 0 R /Off 10 0 R >> /D << /Down 10 0 R >> >> >>",
    b"<< /FT /Btn /T (agrees) /V /Off /Parent 13 0 R /Kids [14 0 R] >>",
    b"<< /Type /XObject /Subtype /Form /BBox [0 0 20 20] /Length 15 >>\nstream\n0 0 m 20 20 l S\nendstream",
]
with open(os.path.join(os.path.dirname(__file__), "annotations.pdf"), "wb") as f:
    f.write(classic_pdf(b"%PDF-1.7\n", objects, b"/Root 1 0 R"))
