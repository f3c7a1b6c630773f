#!/usr/bin/env python3
# Prints, as JSON, the ToUnicode maps of a PDF file's fonts as pdfminer reads them: for every object whose
# /ToUnicode is a stream, {object number: {code: text}}; with --cmap, the map of a CMap file, {code: text}.
# An outside reader, to check ours against.
import json, sys
from pdfminer.cmapdb import CMapParser, FileUnicodeMap
from pdfminer.pdfdocument import PDFDocument
from pdfminer.pdfparser import PDFParser
from pdfminer.pdftypes import resolve1, PDFStream

def unicode_map(data):
    cmap = FileUnicodeMap()
    CMapParser(cmap, __import__("io").BytesIO(data)).run()
    return {str(code): text for code, text in cmap.cid2unichr.items() if isinstance(text, str)}

if sys.argv[1] == "--cmap":
    with open(sys.argv[2], "rb") as f:
        print(json.dumps(unicode_map(f.read())))
    sys.exit(0)

result = {}
with open(sys.argv[1], "rb") as f:
    doc = PDFDocument(PDFParser(f))
    for xref in doc.xrefs:
        for number in xref.get_objids():
            try:
                obj = doc.getobj(number)
            except Exception:
                continue
            if not isinstance(obj, dict) or "ToUnicode" not in obj:
                continue
            try:
                stream = resolve1(obj["ToUnicode"])
                if not isinstance(stream, PDFStream):
                    continue
                result[str(number)] = unicode_map(stream.get_data())
            except Exception as e:
                result[str(number)] = {"error": str(e)}
print(json.dumps(result))
