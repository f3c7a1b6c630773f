#!/usr/bin/env python3
"""Makes files of 30 pages and three appended updates whose /Prev chain loops.

prev-loop-skips-first.pdf: the newest update's /Prev names the second update, whose /Prev names the
newest again, so the first update and the original section, which holds the page tree (object 2), are
never read; the updates' catalog names that tree.
prev-loop-after-first.pdf: the chain reaches the original section, whose /Prev names the second update:
every section is read before the loop closes.
prev-loop-no-pages.pdf: prev-loop-skips-first.pdf on an original whose page tree holds no page, so that a
reading from a scan of the file finds none either.
prev-loop-encrypted.pdf: prev-loop-skips-first.pdf on an original that qpdf encrypted with AES-128
(user password "u", owner password "o"); the updates hold no strings or streams, and the newest
repeats the encryption dictionary, so the sections read can be decrypted."""
import re
import subprocess


class Builder:
    def __init__(self, original, trailer_entries):
        self.out = bytearray(original)
        self.trailer_entries = trailer_entries

    def section(self, objects, prev, size, first=False):
        """Appends the objects and a table of one subsection per object; answers the table's place."""
        offsets = {}
        for number, body in objects:
            offsets[number] = len(self.out)
            self.out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
        xref = len(self.out)
        table = b"xref\n" + (b"0 1\n0000000000 65535 f \n" if first else b"")
        for number in sorted(offsets):
            table += b"%d 1\n%010d 00000 n \n" % (number, offsets[number])
        table += b"trailer\n<< /Size %d %s" % (size, self.trailer_entries)
        # /Prev is written with room for any place in the file, so it can be set once the loop is known.
        if prev is not None:
            table += b" /Prev %-10d" % prev
        table += b" >>\nstartxref\n%d\n%%%%EOF\n" % xref
        self.out += table
        return xref

    def set_prev(self, table, prev):
        at = self.out.index(b"/Prev ", table) + len(b"/Prev ")
        self.out[at:at + 10] = b"%-10d" % prev


def original(with_prev, pages=30):
    """Catalog 1, page tree 2, the pages from 3 on (30 of them by default) and their content stream 33."""
    pdf = Builder(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n", b"/Root 1 0 R")
    kids = b" ".join(b"%d 0 R" % (3 + i) for i in range(pages))
    objects = [(1, b"<< /Type /Catalog /Pages 2 0 R >>"),
               (2, b"<< /Type /Pages /Kids [" + kids + b"] /Count %d >>" % pages)]
    objects += [(3 + i, b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 33 0 R >>")
                for i in range(pages)]
    objects.append((33, b"<< /Length 15 >>\nstream\n0 0 50 50 re f\n\nendstream"))
    return pdf, pdf.section(objects, 0 if with_prev else None, 34, True)


def updates(pdf, original_table, catalog, size, loop_after_first, more=()):
    first = pdf.section([(catalog[0], catalog[1] + b" /PageMode /UseNone >>")], original_table, size)
    second = pdf.section([(size, b"<< /Trapped /False >>")], first, size + 1)
    newest = pdf.section([(catalog[0], catalog[1] + b" /PageMode /UseOutlines >>")] + list(more), second,
                         size + 1)
    if loop_after_first:
        pdf.set_prev(original_table, second)
    else:
        pdf.set_prev(second, newest)
    return bytes(pdf.out)


for name, after in (("prev-loop-skips-first.pdf", False), ("prev-loop-after-first.pdf", True)):
    pdf, table = original(after)
    open(name, "wb").write(updates(pdf, table, (1, b"<< /Type /Catalog /Pages 2 0 R"), 34, after))

pdf, table = original(False, 0)
open("prev-loop-no-pages.pdf", "wb").write(updates(pdf, table, (1, b"<< /Type /Catalog /Pages 2 0 R"), 34, False))

pdf, _ = original(False)
open("prev-loop-plain.tmp", "wb").write(pdf.out)
subprocess.run(["qpdf", "--static-id", "--static-aes-iv", "--object-streams=disable", "--encrypt", "u", "o",
                "128", "--use-aes=y", "--", "prev-loop-plain.tmp", "prev-loop-encrypted.tmp"], check=True)
encrypted = open("prev-loop-encrypted.tmp", "rb").read()
trailer = encrypted[encrypted.rindex(b"trailer"):]
root = int(re.search(rb"/Root (\d+) 0 R", trailer).group(1))
size = int(re.search(rb"/Size (\d+)", trailer).group(1))
entries = b"/Root %d 0 R /Encrypt %s /ID %s" % (root, re.search(rb"/Encrypt (\d+ 0 R)", trailer).group(1),
                                                re.search(rb"/ID (\[[^\]]*\])", trailer).group(1))
catalog = re.search(rb"\n%d 0 obj\n(<<.*?)>>\nendobj" % root, encrypted, re.S).group(1).rstrip()
pdf = Builder(encrypted, entries)
table = int(re.search(rb"startxref\s+(\d+)", trailer).group(1))
encrypt = int(re.search(rb"/Encrypt (\d+) 0 R", trailer).group(1))
dictionary = re.search(rb"\n%d 0 obj\n(<<.*?>>)\nendobj" % encrypt, encrypted, re.S).group(1)
open("prev-loop-encrypted.pdf", "wb").write(updates(pdf, table, (root, catalog), size, False,
                                                    [(encrypt, dictionary)]))
for temporary in ("prev-loop-plain.tmp", "prev-loop-encrypted.tmp"):
    subprocess.run(["rm", temporary], check=True)
