"""Writes direct-form.pdf: a form the catalog holds as a direct dictionary, with a text field merged with
its widget and a button field whose widget is its kid."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from fixture_pdf import classic_pdf

objects = [
    b"<< /Type /Catalog /Pages 2 0 R"
    b" /AcroForm << /Fields [4 0 R 5 0 R] /NeedAppearances true /DA (/Helv 0 Tf 0 g) >> >>",
    b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R 6 0 R] >>",
    b"<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /V (Ann) /DV (none) /Rect [10 10 110 30] /P 3 0 R >>",
    b"<< /FT /Btn /T (box) /Ff 0 /V /On /Kids [6 0 R] >>",
    b"<< /Type /Annot /Subtype /Widget /Parent 5 0 R /AS /On /Rect [10 40 30 60] /P 3 0 R"
    b" /MK << /CA (8) /IF << /SW /A /S /P >> >> /AP << /N << /On 7 0 R /Off 7 0 R >> >> >>",
    b"<< /Type /XObject /Subtype /Form /BBox [0 0 20 20] /Length 0 >>\nstream\n\nendstream",
]
with open(os.path.join(os.path.dirname(__file__), "direct-form.pdf"), "wb") as f:
    f.write(classic_pdf(b"%PDF-1.7\n", objects, b"/Root 1 0 R"))
