#!/usr/bin/env python3
"""Makes the LZW fixtures from the output of real encoders (needs libtiff-tools and netpbm).

lzw-early1.bin: the LZW strip of a TIFF written by tiffcp (TIFF LZW is PDF LZW with /EarlyChange 1).
lzw-early0.bin: the LZW data of a GIF written by pamtogif, whose codes grow late (PDF /EarlyChange 0),
  re-packed most significant bit first as PDF writes codes; the code values are the GIF encoder's.
lzw-early1.out, lzw-early0.out: the bytes each decodes to (the image, and its GIF palette indices).
"""
import os
import struct
import subprocess
import tempfile

W, H = 96, 96


def image():
    # Runs, ramps and noise, so that codes reach 12 bits and the encoders clear their tables.
    data = bytearray()
    seed = 12345
    for y in range(H):
        for x in range(W):
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            if y % 3 == 0:
                data.append((x * 7 + y) & 0xFF)
            elif y % 3 == 1:
                data.append((seed >> 16) & 0xFF)
            else:
                data.append(0x40 if x < 50 else 0xC0)
    return bytes(data)


def write_tiff(path, pixels):
    entries = [(256, 3, 1, W), (257, 3, 1, H), (258, 3, 1, 8), (259, 3, 1, 1), (262, 3, 1, 1),
               (273, 4, 1, 8), (277, 3, 1, 1), (278, 3, 1, H), (279, 4, 1, len(pixels))]
    ifd_offset = 8 + len(pixels)
    out = bytearray(b"II*\0" + struct.pack("<I", ifd_offset)) + pixels
    out += struct.pack("<H", len(entries))
    for tag, typ, count, value in entries:
        packed = struct.pack("<H", value) + b"\0\0" if typ == 3 else struct.pack("<I", value)
        out += struct.pack("<HHI", tag, typ, count) + packed
    out += struct.pack("<I", 0)
    open(path, "wb").write(out)


def tiff_strip(path):
    data = open(path, "rb").read()
    assert data[:4] == b"II*\0"
    (ifd,) = struct.unpack_from("<I", data, 4)
    (n,) = struct.unpack_from("<H", data, ifd)
    tags = {}
    for i in range(n):
        tag, typ, count, value = struct.unpack_from("<HHII", data, ifd + 2 + 12 * i)
        tags[tag] = value if typ == 4 else value & 0xFFFF
    assert tags[259] == 5 and tags.get(317, 1) == 1, "expected one LZW strip without predictor"
    return data[tags[273]:tags[273] + tags[279]]


def gif_codes(path):
    data = open(path, "rb").read()
    assert data[:3] == b"GIF"
    flags = data[10]
    pos = 13
    palette = []
    if flags & 0x80:
        size = 3 << ((flags & 7) + 1)
        palette = [data[pos + i:pos + i + 3] for i in range(0, size, 3)]
        pos += size
    while data[pos] == 0x21:  # extensions
        pos += 2
        while data[pos]:
            pos += data[pos] + 1
        pos += 1
    assert data[pos] == 0x2C
    local = data[pos + 9]
    pos += 10
    assert not local & 0x80
    min_size = data[pos]
    assert min_size == 8, "the image needs more than 128 grey levels"
    pos += 1
    stream = bytearray()
    while data[pos]:
        stream += data[pos + 1:pos + 1 + data[pos]]
        pos += data[pos] + 1
    # Unpack the codes least significant bit first, tracking the width as a GIF decoder does.
    clear, end = 256, 257
    codes = []
    bits = bitcount = 0
    width, next_code, first = 9, 258, True
    it = iter(stream)
    while True:
        while bitcount < width:
            bits |= next(it) << bitcount
            bitcount += 8
        code = bits & ((1 << width) - 1)
        bits >>= width
        bitcount -= width
        codes.append((code, width))
        if code == end:
            break
        if code == clear:
            width, next_code, first = 9, 258, True
            continue
        if not first and next_code < 4096:
            next_code += 1
            if next_code == (1 << width) and width < 12:
                width += 1
        first = False
    return codes, palette


def pack_msb(codes):
    out = bytearray()
    bits = bitcount = 0
    for code, width in codes:
        bits = (bits << width) | code
        bitcount += width
        while bitcount >= 8:
            bitcount -= 8
            out.append((bits >> bitcount) & 0xFF)
    if bitcount:
        out.append((bits << (8 - bitcount)) & 0xFF)
    return bytes(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    pixels = image()
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "in.tif")
        lzw = os.path.join(tmp, "lzw.tif")
        write_tiff(raw, pixels)
        subprocess.run(["tiffcp", "-c", "lzw", "-r", str(H), raw, lzw], check=True)
        open(os.path.join(here, "lzw-early1.bin"), "wb").write(tiff_strip(lzw))
        open(os.path.join(here, "lzw-early1.out"), "wb").write(pixels)

        pgm = os.path.join(tmp, "in.pgm")
        open(pgm, "wb").write(b"P5 %d %d 255\n" % (W, H) + pixels)
        gif = subprocess.run(["pamtogif", pgm], check=True, capture_output=True).stdout
        gif_path = os.path.join(tmp, "out.gif")
        open(gif_path, "wb").write(gif)
        codes, palette = gif_codes(gif_path)
        index = {bytes(rgb): i for i, rgb in reversed(list(enumerate(palette)))}
        indices = bytes(index[bytes([p, p, p])] for p in pixels)
        open(os.path.join(here, "lzw-early0.bin"), "wb").write(pack_msb(codes))
        open(os.path.join(here, "lzw-early0.out"), "wb").write(indices)


if __name__ == "__main__":
    main()
