"""What the fixture scripts share: writing a small file with a classic cross-reference table."""

def classic_pdf(header, objects, trailer_entries):
    """The objects numbered from 1, a cross-reference table and a trailer of /Size and trailer_entries."""
    out = bytearray(header)
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d %s >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, trailer_entries, xref)
    return bytes(out)
