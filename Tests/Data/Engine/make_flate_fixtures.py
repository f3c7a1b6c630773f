#!/usr/bin/env python3
"""Makes the Flate fixtures with python3's zlib.

flate.out: the plain bytes (text with repeats, then noise); flate-zlib.bin: zlib.compress at level 9;
flate-raw.bin: the same as raw deflate data (no zlib header or check value).
"""
import os
import zlib


def plain():
    text = b"".join(b"%d 0 obj << /Type /Page /Parent 2 0 R >> endobj\n" % n for n in range(300))
    seed = 7
    noise = bytearray()
    for _ in range(4000):
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        noise.append((seed >> 16) & 0xFF)
    return text + bytes(noise)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    data = plain()
    raw = zlib.compressobj(9, zlib.DEFLATED, -15)
    open(os.path.join(here, "flate.out"), "wb").write(data)
    open(os.path.join(here, "flate-zlib.bin"), "wb").write(zlib.compress(data, 9))
    open(os.path.join(here, "flate-raw.bin"), "wb").write(raw.compress(data) + raw.flush())


if __name__ == "__main__":
    main()
