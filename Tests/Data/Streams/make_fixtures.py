#!/usr/bin/env python3
"""Makes the fixtures of the stream tests with qpdf and python3's zlib.

- source.pdf: a small file written here, in the style of files from careless writers: the
  unfiltered content stream declares one byte too many in /Length, the Flate-compressed stream
  declares too few, and an empty Flate stream declares /Length 0.
- plain.pdf and objstm.pdf: qpdf's rewrites of source.pdf without and with object streams.
- encrypted.pdf and encrypted-objstm.pdf: qpdf's AES-128 encryption of source.pdf, metadata left in
  the clear, without and with object streams (the cross-reference stream stays in the clear).
For every PDF, <name>.xref lists what qpdf reports of it: "root N", "key HEX" for an encrypted file,
then one line per object, "N offset O" or "N compressed S I", and one line per stream,
"data N HEX", with the data qpdf recovers: the raw bytes for source.pdf, the decoded ones otherwise.

Run from this folder: python3 make_fixtures.py
"""
import os
import re
import subprocess
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from fixture_pdf import classic_pdf  # noqa: E402

CONTENT = b"BT /F1 24 Tf 72 720 Td (Hello World) Tj ET"
PACKED = zlib.compress(b"q 1 0 0 1 0 0 cm 0.5 g 0 0 100 100 re f Q\n" * 20)
METADATA = b'<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?><x:xmpmeta xmlns:x="adobe:ns:meta/"/><?xpacket end="w"?>'


def source_pdf():
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R /Metadata 8 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents [4 0 R 6 0 R 7 0 R]"
        b" /Resources << /Font << /F1 5 0 R >> >> /Rotate 0 /UserUnit 1.5 >>",
        b"<< /Length %d >>\nstream\n" % (len(CONTENT) + 5) + CONTENT + b"\nendstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Widths [250 333.5 -1] /Name (F\\(1\\)) >>",
        b"<< /Length %d /Filter /FlateDecode >>\nstream\n" % (len(PACKED) - 7) + PACKED + b"\r\nendstream",
        b"<< /Length 0 /Filter /FlateDecode >>\nstream\n\nendstream",
        b"<< /Type /Metadata /Subtype /XML /Length %d >>\nstream\n" % len(METADATA) + METADATA + b"\nendstream",
    ]
    return classic_pdf(b"%PDF-1.5\n%\xe2\xe3\xcf\xd3\n", objects, b"/Root 1 0 R")


def qpdf(*args, check=True):
    result = subprocess.run(["qpdf", *args], capture_output=True)
    if check and result.returncode not in (0, 3):
        raise SystemExit(result.stderr.decode())
    return result.stdout


def describe(name, password=None, raw=False):
    pw = ["--password=" + password] if password else []
    lines = []
    streams = []
    trailer = qpdf(*pw, "--show-object=trailer", name + ".pdf").decode()
    lines.append("root %s" % re.search(r"/Root (\d+) 0 R", trailer).group(1))
    if password:
        shown = qpdf(*pw, "--show-encryption-key", "--show-encryption", name + ".pdf").decode()
        lines.append("key %s" % re.search(r"Encryption key = ([0-9a-f]+)", shown).group(1))
    for line in qpdf(*pw, "--show-xref", name + ".pdf").decode().splitlines():
        m = re.match(r"(\d+)/0: uncompressed; offset = (\d+)", line)
        if m:
            lines.append("%s offset %s" % m.groups())
            streams.append(m.group(1))
            continue
        m = re.match(r"(\d+)/0: compressed; stream = (\d+), index = (\d+)", line)
        if m:
            lines.append("%s compressed %s %s" % m.groups())
    for number in streams:
        if not qpdf(*pw, "--show-object=" + number, name + ".pdf").startswith(b"Object is stream."):
            continue
        data = subprocess.run(
            ["qpdf", *pw, "--show-object=" + number, "--raw-stream-data" if raw else "--filtered-stream-data",
             name + ".pdf"], capture_output=True)
        if data.returncode in (0, 3):
            lines.append("data %s %s" % (number, data.stdout.hex()))
    with open(name + ".xref", "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    with open("source.pdf", "wb") as f:
        f.write(source_pdf())
    describe("source", raw=True)
    qpdf("--object-streams=disable", "source.pdf", "plain.pdf")
    describe("plain")
    qpdf("--object-streams=generate", "source.pdf", "objstm.pdf")
    describe("objstm")
    qpdf("--object-streams=disable", "--encrypt", "user", "owner", "128", "--use-aes=y",
         "--cleartext-metadata", "--", "source.pdf", "encrypted.pdf")
    describe("encrypted", password="user")
    qpdf("--object-streams=generate", "--encrypt", "user", "owner", "128", "--use-aes=y",
         "--cleartext-metadata", "--", "source.pdf", "encrypted-objstm.pdf")
    describe("encrypted-objstm", password="user")


main()
