#!/usr/bin/env python3
# Prints, as JSON, the ToUnicode maps of a PDF file's fonts as pdfminer reads them: for every object whose
# /ToUnicode is a stream, {object number: {code: text}}. An outside reader, to check ours against.
import json, sys
from pdfminer.cmapdb import CMapParser, FileUnicodeMap
from pdfminer.pdfdocument import PDFDocument
from pdfminer.pdfparser import PDFParser
from pdfminer.pdftypes import resolve1, PDFStream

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
                cmap = FileUnicodeMap()
                CMapParser(cmap, __import__("io").BytesIO(stream.get_data())).run()
                result[str(number)] = {str(code): text for code, text in cmap.cid2unichr.items()
                                       if isinstance(text, str)}
            except Exception as e:
                result[str(number)] = {"error": str(e)}
print(json.dumps(result))
