#!/usr/bin/env python3
"""Makes the seeds of the Type 1 fuzz target: a URW font (fonts-urw-base35) cut down to a few glyphs, as a
PFB file, in the plain form with a binary and with a hexadecimal private part, and as a program with an
explicit encoding. Run from this folder; the seeds are written into Type1/."""
import os
import re

here = os.path.dirname(os.path.abspath(__file__))
FONT = "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1"
KEEP = {b"/.notdef", b"/space", b"/A", b"/a", b"/Aacute", b"/period"}


def crypt(data, decrypt, r=55665):
    out = bytearray()
    for c in data:
        p = c ^ (r >> 8) if decrypt else c
        k = c if decrypt else (c ^ (r >> 8))
        out.append(p if decrypt else k)
        r = ((k + r) * 52845 + 22719) & 0xFFFF
    return bytes(out)


def cut(private):
    start = private.find(b"dict dup begin", private.find(b"/CharStrings")) + 14
    entry = re.compile(rb"\s*(/\S+) (\d+) RD ")
    kept, k = [], start
    while True:
        m = entry.match(private, k)
        if not m:
            break
        end = private.find(b"ND", m.end() + int(m[2])) + 2
        if m[1] in KEEP:
            kept.append(private[k:end])
        k = end
    return private[:start] + b"".join(kept) + private[k:]


def segment(kind, data):
    return bytes([0x80, kind]) + len(data).to_bytes(4, "little") + data


data = open(FONT, "rb").read()
eexec = data.find(b"eexec") + 6
clear, rest = data[:eexec], data[eexec:]
private = cut(crypt(rest, True))
close = private.rfind(b"closefile") + 10
private = private[:close]
trailer = b"\n" + (b"0" * 64 + b"\n") * 8 + b"cleartomark\n"
binary = crypt(private, False)
hexed = b"\n".join(binary[i:i + 32].hex().encode() for i in range(0, len(binary), 32))
explicit = clear.replace(b"/Encoding StandardEncoding def",
                         b"/Encoding 256 array\n0 1 255 {1 index exch /.notdef put} for\n"
                         b"dup 32 /space put\ndup 65 /A put\ndup 97 /a put\ndup 193 /Aacute put\nreadonly def")
seeds = {
    "nimbus-sans.pfb": segment(1, clear) + segment(2, binary) + segment(1, trailer) + b"\x80\x03",
    "nimbus-sans.t1": clear + binary + trailer,
    "nimbus-sans-hex.pfa": clear + hexed + trailer,
    "nimbus-sans-explicit.t1": explicit + binary + trailer,
}
for name, seed in seeds.items():
    with open(os.path.join(here, "Type1", name), "wb") as f:
        f.write(seed)
