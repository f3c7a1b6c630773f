#!/usr/bin/env python3
# For each simple font of a PDF file with an encoding dictionary and an embedded program, the characters
# of the codes that /Differences names, kept where the program holds a glyph of that name: pdfminer
# reads the file, fontTools the program and the Adobe Glyph List. Prints {object: {code: character}}.
import io, json, sys
from fontTools import agl
from pdfminer.pdfdocument import PDFDocument
from pdfminer.pdfparser import PDFParser
from pdfminer.pdftypes import resolve1, PDFStream
from pdfminer.psparser import PSLiteral


def glyph_names(descriptor):
    for key in ("FontFile", "FontFile2", "FontFile3"):
        stream = resolve1(descriptor.get(key))
        if not isinstance(stream, PDFStream):
            continue
        data = stream.get_data()
        if key == "FontFile":
            from fontTools.t1Lib import T1Font
            font = T1Font.__new__(T1Font)
            font.data = data
            font.encoding = None
            font.parse()
            return set(font.font["CharStrings"].keys())
        if key == "FontFile2" or data[:4] == b"OTTO":
            from fontTools.ttLib import TTFont
            return set(TTFont(io.BytesIO(data)).getGlyphOrder())
        from fontTools.cffLib import CFFFontSet
        cff = CFFFontSet()
        cff.decompile(io.BytesIO(data), None)
        return set(cff[cff.fontNames[0]].getGlyphOrder())
    return None


result = {}
with open(sys.argv[1], "rb") as f:
    doc = PDFDocument(PDFParser(f))
    for xref in doc.xrefs:
        for number in xref.get_objids():
            try:
                font = doc.getobj(number)
                if not isinstance(font, dict) or getattr(font.get("Subtype"), "name", None) not in (
                        "Type1", "TrueType", "MMType1"):
                    continue
                encoding = resolve1(font.get("Encoding"))
                descriptor = resolve1(font.get("FontDescriptor"))
                if not isinstance(encoding, dict) or not isinstance(descriptor, dict):
                    continue
                differences = resolve1(encoding.get("Differences"))
                names = glyph_names(descriptor)
                if not isinstance(differences, list) or not names:
                    continue
                codes, code = {}, None
                for item in differences:
                    item = resolve1(item)
                    if isinstance(item, int):
                        code = item
                    elif isinstance(item, PSLiteral) and code is not None:
                        text = agl.toUnicode(item.name)
                        if code < 256 and item.name in names and len(text) == 1:
                            codes.setdefault(str(code), text)
                        code += 1
                if codes:
                    result[str(number)] = codes
            except Exception:
                continue
print(json.dumps(result))
