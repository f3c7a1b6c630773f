#!/usr/bin/env python3
"""Makes the seeds of the filter-chain, security and compressed-structure fuzz targets from small real
files (a folder of PDF files with a manifest.tsv, given as the argument) and from the security fixtures,
with qpdf as the reader. Run from this folder; the seeds are written into Filters/, Security/ and Xref/."""
import os
import re
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
corpus = sys.argv[1]
MAX_FILE = 65536
MAX_SEED = 8192


def qpdf(*args):
    return subprocess.run(["qpdf", *args], capture_output=True).stdout


def small_files(column=None):
    with open(os.path.join(corpus, "manifest.tsv")) as manifest:
        rows = [line.rstrip("\n").split("\t") for line in manifest][1:]
    for row in rows:
        path = os.path.join(corpus, row[0])
        if row[2] == "no" and os.path.getsize(path) < MAX_FILE and (column is None or row[column] == "yes"):
            yield path


def xref(path):
    """Object number -> ("u", offset) or ("c", stream, index)."""
    table = {}
    for line in qpdf("--show-xref", path).decode("latin-1").splitlines():
        m = re.match(r"(\d+)/0: uncompressed; offset = (\d+)", line)
        if m:
            table[int(m[1])] = ("u", int(m[2]))
        m = re.match(r"(\d+)/0: compressed; stream = (\d+), index = (\d+)", line)
        if m:
            table[int(m[1])] = ("c", int(m[2]), int(m[3]))
    return table


def dictionary(path, number):
    text = qpdf("--show-object=%d" % number, path).decode("latin-1")
    return text.split("Dictionary:\n", 1)[1].strip() if "Dictionary:" in text else None


def write(folder, name, data):
    os.makedirs(os.path.join(here, folder), exist_ok=True)
    with open(os.path.join(here, folder, name), "wb") as out:
        out.write(data)


def filter_seeds():
    """One stream per kind of filter chain (the /Filter and /DecodeParms as written)."""
    kinds = {}
    for path in small_files():
        for number, entry in xref(path).items():
            if entry[0] != "u":
                continue
            d = dictionary(path, number)
            if not d or "/Filter" not in d or "\n" in d:
                continue
            kind = re.findall(r"/(?:Filter|Predictor|Colors|BitsPerComponent|EarlyChange) *(\[[^\]]*\]|\S+)", d)
            key = " ".join(kind)
            if key in kinds or any(f in key for f in ("DCT", "JPX", "JBIG2", "CCITT")):
                continue
            data = qpdf("--show-object=%d" % number, "--raw-stream-data", path)
            if 0 < len(data) <= MAX_SEED:
                kinds[key] = d.encode("latin-1") + b"\n" + data
    for i, (key, seed) in enumerate(sorted(kinds.items())):
        write("Filters", "stream-%02d" % i, seed)


def predictor_seeds():
    """The filter fixtures under each predictor and LZW early change."""
    folder = os.path.join(here, "..", "Filters")
    for name in ("png-c3-b8-w5", "png-c1-b16-w13", "tiff-c3-b2-w5", "tiff-c1-b8-w13"):
        colors, bits, columns = (int(part[1:]) for part in name.split("-")[1:])
        predictor = 12 if name.startswith("png") else 2
        d = "<< /Filter /FlateDecode /DecodeParms << /Predictor %d /Colors %d /BitsPerComponent %d /Columns %d >> >>" % (
            predictor, colors, bits, columns)
        write("Filters", name, d.encode() + b"\n" + open(os.path.join(folder, name + ".fl"), "rb").read())
    for early in (0, 1):
        data = open(os.path.join(folder, "lzw-early%d.lzw" % early), "rb").read()
        write("Filters", "lzw-early%d" % early,
              b"<< /Filter /LZWDecode /DecodeParms << /EarlyChange %d >> >>\n" % early + data)
    write("Filters", "a85", b"<< /Filter /A85 >>\n" + open(os.path.join(folder, "blob.a85"), "rb").read())


def security_seeds():
    """The fixtures' encryption dictionaries, identifiers, passwords, titles and content streams."""
    folder = os.path.join(here, "..", "Security")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".txt") or not os.path.exists(os.path.join(folder, name[:-4] + ".pdf")):
            continue
        values = dict(line.split("=", 1) for line in open(os.path.join(folder, name)).read().splitlines()
                      if "=" in line and not line.startswith("#"))
        pdf = open(os.path.join(folder, name[:-4] + ".pdf"), "rb").read()
        objects = dict(re.findall(rb"(\d+) 0 obj\n(.*?)\nendobj", pdf, re.S))
        encrypt = objects[re.search(rb"/Encrypt (\d+) 0 R", pdf)[1]]
        trailer_id = re.search(rb"/ID \[ *(<[0-9a-fA-F]*>) *(<[0-9a-fA-F]*>) *\]", pdf)
        title = objects[values["TitleObject"].encode()]
        stream = re.search(rb"<<([^<>]*)>>\s*stream\r?\n(.*?)endstream", pdf, re.S)
        entries = re.sub(rb"/Length \d+", b"", stream[1]).strip()
        for password in ("UserPassword", "OwnerPassword"):
            seed = b"\n".join([bytes.fromhex(values[password]), encrypt.replace(b"\n", b" "),
                               b"[" + trailer_id[1] + b" " + trailer_id[2] + b"]", title, entries,
                               stream[2]])
            write("Security", "%s-%s" % (name[:-4], password[:-8].lower()), seed)


def xref_seeds():
    """An object stream of each file, with its objects' rows in a cross-reference stream that follows."""
    count = 0
    for path in small_files(column=5):
        table = xref(path)
        streams = sorted({e[1] for e in table.values() if e[0] == "c"})
        if not streams or count >= 8:
            continue
        stream = streams[0]
        d = dictionary(path, stream)
        data = qpdf("--show-object=%d" % stream, "--filtered-stream-data", path)
        if not d or not data or len(data) > MAX_SEED:
            continue
        n = re.search(r"/N (\d+)", d)
        first = re.search(r"/First (\d+)", d)
        root = re.search(r"/Root (\d+) 0 R", qpdf("--show-object=trailer", path).decode("latin-1"))
        size = max(table) + 2
        xref_number = size - 1
        # Layout of the target: the object stream at offset 15, the cross-reference stream after it.
        object_stream = b"%d 0 obj\n<< /Type /ObjStm /N %s /First %s /Length %d >>\nstream\n" % (
            stream, n[1].encode(), first[1].encode(), len(data))
        xref_offset = 15 + len(object_stream) + len(data) + len(b"\nendstream\nendobj\n")
        rows = bytearray()
        for number in range(size):
            entry = table.get(number)
            if number == stream:
                rows += bytes([1]) + (15).to_bytes(4, "big") + bytes(2)
            elif number == xref_number:
                rows += bytes([1]) + xref_offset.to_bytes(4, "big") + bytes(2)
            elif entry and entry[0] == "c" and entry[1] == stream:
                rows += bytes([2]) + stream.to_bytes(4, "big") + entry[2].to_bytes(2, "big")
            else:
                rows += bytes([0, 0, 0, 0, 0, 255, 255])
        seed = b"\n".join([b"%d /N %s /First %s" % (stream, n[1].encode(), first[1].encode()),
                           b"%d /W [1 4 2] /Size %d /Root %s 0 R" % (xref_number, size,
                                                                    root[1].encode() if root else b"1"),
                           str(len(data)).encode(), data + bytes(rows)])
        write("Xref", os.path.basename(path)[:-4], seed)
        count += 1


if "--no-filters" not in sys.argv:
    filter_seeds()
predictor_seeds()
security_seeds()
xref_seeds()
