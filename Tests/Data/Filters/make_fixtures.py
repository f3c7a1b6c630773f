#!/usr/bin/env python3
"""Makes the filter fixtures with tools independent of the library: Python's base64 and zlib, and
predictors applied by hand as the PNG and TIFF formats define them. Run from this folder."""
import base64
import os
import random
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from fixture_pdf import classic_pdf  # noqa: E402

rng = random.Random(20261227)


def image(colors, bpc, columns, rows):
    """Smooth-ish samples (so prediction matters), packed most significant bit first."""
    row_bytes = (colors * bpc * columns + 7) // 8
    top = (1 << bpc) - 1
    data = bytearray()
    for y in range(rows):
        bits = 0
        nbits = 0
        row = bytearray()
        for x in range(columns):
            for c in range(colors):
                v = (x * (c + 1) * 7 + y * 13 + rng.randrange(0, 3)) & top
                bits = (bits << bpc) | v
                nbits += bpc
                while nbits >= 8:
                    nbits -= 8
                    row.append((bits >> nbits) & 0xFF)
        if nbits:
            row.append((bits << (8 - nbits)) & 0xFF)
        assert len(row) == row_bytes
        data += row
    return bytes(data), row_bytes


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def png_predict(data, row_bytes, bpp):
    out = bytearray()
    prev = bytes(row_bytes)
    for r in range(len(data) // row_bytes):
        row = data[r * row_bytes:(r + 1) * row_bytes]
        tag = r % 5  # every row tag in turn
        enc = bytearray()
        for i in range(row_bytes):
            a = row[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            pred = [0, a, b, (a + b) // 2, paeth(a, b, c)][tag]
            enc.append((row[i] - pred) & 0xFF)
        out.append(tag)
        out += enc
        prev = row
    return bytes(out)


def tiff_predict(data, row_bytes, colors, bpc, columns):
    out = bytearray()
    for r in range(len(data) // row_bytes):
        row = data[r * row_bytes:(r + 1) * row_bytes]
        n = colors * columns
        if bpc == 16:
            samples = [(row[2 * i] << 8) | row[2 * i + 1] for i in range(n)]
        else:
            bits = int.from_bytes(row, 'big')
            total = row_bytes * 8
            samples = [(bits >> (total - (i + 1) * bpc)) & ((1 << bpc) - 1) for i in range(n)]
        mask = (1 << bpc) - 1
        diff = [samples[i] if i < colors else (samples[i] - samples[i - colors]) & mask for i in range(n)]
        if bpc == 16:
            enc = b''.join(v.to_bytes(2, 'big') for v in diff)
        else:
            bits = 0
            for v in diff:
                bits = (bits << bpc) | v
            pad = row_bytes * 8 - n * bpc
            # padding bits are kept from the source row
            bits = (bits << pad) | (int.from_bytes(row, 'big') & ((1 << pad) - 1))
            enc = bits.to_bytes(row_bytes, 'big')
        out += enc
    return bytes(out)


def write(name, data):
    with open(name, 'wb') as f:
        f.write(data)


# Predictor cases: (predictor kind, colors, bits per component, columns, rows).
cases = []
for bpc in (1, 2, 4, 8, 16):
    cases.append(('png', 1, bpc, 13, 10))
    cases.append(('png', 3, bpc, 5, 10))
    cases.append(('tiff', 1, bpc, 13, 4))
    cases.append(('tiff', 3, bpc, 5, 4))
for kind, colors, bpc, columns, rows in cases:
    plain, row_bytes = image(colors, bpc, columns, rows)
    if kind == 'png':
        predicted = png_predict(plain, row_bytes, max(1, (colors * bpc + 7) // 8))
    else:
        predicted = tiff_predict(plain, row_bytes, colors, bpc, columns)
    stem = f'{kind}-c{colors}-b{bpc}-w{columns}'
    write(stem + '.plain', plain)
    write(stem + '.pred', predicted)
    write(stem + '.fl', zlib.compress(predicted, 9))

# ASCII85: random byte strings of every length 0..40 (zero groups included) and their encoding.
with open('ascii85.txt', 'w') as f:
    for n in range(41):
        data = bytes(rng.choice([0, 0, 0, 0, rng.randrange(256)]) if n % 3 == 0 else rng.randrange(256)
                     for _ in range(n))
        f.write(data.hex() + ' ' + base64.a85encode(data).decode('ascii') + '~>\n')

# A larger stream encoded with line breaks every 64 characters.
blob = bytes(rng.randrange(256) for _ in range(5000)) + bytes(8)
write('blob.bin', blob)
write('blob.a85', base64.a85encode(blob, wrapcol=64) + b'\n~>')
write('blob.fl', zlib.compress(blob, 6))


def lzw_encode(data, early):
    """LZW as PDF writes it: codes most significant bit first, 256 clear, 257 end of data, 9 to 12 bits.
    The code width grows when the decoder's next code plus early reaches the width's limit."""
    out = 0
    nbits = 0
    chunks = bytearray()

    def emit(code, width):
        nonlocal out, nbits
        out = (out << width) | code
        nbits += width
        while nbits >= 8:
            nbits -= 8
            chunks.append((out >> nbits) & 0xFF)
        out &= (1 << nbits) - 1

    def width_for(decoder_next):
        w = 9
        while w < 12 and decoder_next + early >= (1 << w):
            w += 1
        return w

    table = {bytes([i]): i for i in range(256)}
    nxt = 258
    emit(256, 9)
    w = b''
    for byte in data:
        wc = w + bytes([byte])
        if wc in table:
            w = wc
            continue
        emit(table[w], width_for(nxt - 1))
        table[wc] = nxt
        nxt += 1
        w = bytes([byte])
        if nxt == 4000:
            emit(256, width_for(nxt - 1))
            table = {bytes([i]): i for i in range(256)}
            nxt = 258
    if w:
        emit(table[w], width_for(nxt - 1))
    emit(257, width_for(nxt))
    if nbits:
        chunks.append((out << (8 - nbits)) & 0xFF)
    return bytes(chunks)


words = [b'stream', b'endstream', b'obj', b'0 0 1 rg', b'BT /F1 12 Tf', b'ET', b'q', b'Q', b'1 0 0 1 72 720 cm']
text = b' '.join(rng.choice(words) + str(rng.randrange(1000)).encode() for _ in range(2500))
write('lzw.plain', text)
write('lzw-early1.lzw', lzw_encode(text, 1))
write('lzw-early0.lzw', lzw_encode(text, 0))


# A cross-reference stream written by qpdf (Flate with a PNG predictor) from a small hand-written file,
# and qpdf's own listing of its rows.
import subprocess

objs = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>"]
for i in range(2):
    page = 3 + 2 * i
    content = f"BT /F1 24 Tf 72 {700 - i * 50} Td (Page {i + 1}) Tj ET".encode()
    objs.append(f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents {page + 1} 0 R "
                f"/Resources << /Font << /F1 7 0 R >> >> >>".encode())
    objs.append(b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream")
objs.append(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>")
pdf = classic_pdf(b"%PDF-1.5\n", objs, b"/Root 1 0 R")
write('xref-stream-input.pdf.tmp', pdf)
subprocess.run(['qpdf', '--deterministic-id', '--object-streams=generate', '--compress-streams=y',
                'xref-stream-input.pdf.tmp', 'xref-stream.pdf'], check=True)
with open('xref-stream.xref.txt', 'w') as f:
    subprocess.run(['qpdf', '--show-xref', 'xref-stream.pdf'], check=True, stdout=f)
os.remove('xref-stream-input.pdf.tmp')
