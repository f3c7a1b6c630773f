#!/usr/bin/env python3
"""Makes the encrypted fixtures of the security tests with qpdf.

For every case it writes <name>.pdf (encrypted by qpdf) and <name>.txt, the
values a reader takes from it: the /Encrypt entries, the first /ID string, the
file key that qpdf reports, the passwords (UTF-8, hex) and the /Title string of
the information dictionary as stored (enciphered) and as plain text.

Run from this folder: python3 make_fixtures.py
"""
import hashlib
import json
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from fixture_pdf import classic_pdf  # noqa: E402

TITLE = "Pagewright secret title"
CONTENT = b"BT /F1 12 Tf 72 720 Td (Hello, encrypted world) Tj ET\n"

CASES = [
    # name, user password, owner password, qpdf encryption arguments
    ("r2-rc4-40", "user", "owner", ["40"]),
    ("r3-rc4-128", "user3", "owner3", ["128", "--use-aes=n", "--print=low"]),
    ("r4-rc4-128", "user4", "owner4", ["128", "--use-aes=n", "--force-V4"]),
    ("r4-aes-128", "café€", "propriétaire", ["128", "--use-aes=y", "--cleartext-metadata"]),
    ("r5-aes-256", "user5", "owner5", ["256", "--force-R5"]),
    ("r6-aes-256", "pässwört", "Ωmega秘密", ["256", "--modify=none"]),
    ("r6-empty-user", "", "owner6", ["256"]),
]


def base_pdf():
    return pdf_file(PLAIN_OBJECTS, b"")


PLAIN_OBJECTS = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>",
        b"<< /Length %d >>\nstream\n" % len(CONTENT) + CONTENT + b"endstream",
        b"<< /Title (" + TITLE.encode() + b") >>",
]


def pdf_file(objects, trailer_entries):
    return classic_pdf(b"%PDF-1.7\n", objects, b"/Root 1 0 R /Info 5 0 R " + trailer_entries)


PADDING = bytes.fromhex("28bf4e5e4e758a4164004e56fffa01082e2e00b6d0683e802f0ca9fe6453697a")


def rc4(key, data):
    s, j = list(range(256)), 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) % 256
        s[i], s[j] = s[j], s[i]
    out, i, j = bytearray(), 0, 0
    for byte in data:
        i = (i + 1) % 256
        j = (j + s[i]) % 256
        s[i], s[j] = s[j], s[i]
        out.append(byte ^ s[(s[i] + s[j]) % 256])
    return bytes(out)


def rc4_20_passes(key, data):
    for i in range(20):
        data = rc4(bytes(b ^ i for b in key), data)
    return data


def r3_rc4_40_pdf(user, owner, permissions, file_id, whole_owner_rehash):
    """A revision 3 file with a 40-bit key, which qpdf does not write. The owner key re-hashes either the
    first 5 bytes of the digest 50 times, the form qpdf 11.3 and poppler take, or the whole 16-byte digest,
    as the wording of ISO 32000-1 algorithm 3 reads, which both of them refuse."""
    length = 5
    pad = lambda password: (password.encode("latin-1") + PADDING)[:32]
    digest = hashlib.md5(pad(owner)).digest()
    for _ in range(50):
        digest = hashlib.md5(digest if whole_owner_rehash else digest[:length]).digest()
    o = rc4_20_passes(digest[:length], pad(user))
    digest = hashlib.md5(pad(user) + o + permissions.to_bytes(4, "little", signed=True) + file_id).digest()
    for _ in range(50):
        digest = hashlib.md5(digest[:length]).digest()
    key = digest[:length]
    u = rc4_20_passes(key, hashlib.md5(PADDING + file_id).digest()) + bytes(16)

    def object_key(number):
        return hashlib.md5(key + number.to_bytes(3, "little") + bytes(2)).digest()[: length + 5]

    content = rc4(object_key(4), CONTENT)
    title = rc4(object_key(5), TITLE.encode())
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>",
        b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream",
        b"<< /Title <" + title.hex().encode() + b"> >>",
        b"<< /Filter /Standard /V 1 /R 3 /Length 40 /P %d /O <%s> /U <%s> >>"
        % (permissions, o.hex().encode(), u.hex().encode()),
    ]
    trailer = b"/Encrypt 6 0 R /ID [<%s> <%s>]" % (file_id.hex().encode(), file_id.hex().encode())
    return pdf_file(objects, trailer)


def pdf_string_bytes(token):
    if token.startswith(b"<"):
        return bytes.fromhex(token[1:-1].decode())
    body, out, i = token[1:-1], bytearray(), 0
    escapes = {ord("n"): 10, ord("r"): 13, ord("t"): 9, ord("b"): 8, ord("f"): 12}
    while i < len(body):
        c = body[i]
        if c != 0x5C:
            out.append(c)
            i += 1
            continue
        i += 1
        c = body[i]
        if c in escapes:
            out.append(escapes[c])
            i += 1
        elif 0x30 <= c <= 0x37:
            digits = re.match(rb"[0-7]{1,3}", body[i:]).group()
            out.append(int(digits, 8) & 0xFF)
            i += len(digits)
        elif c in (10, 13):
            i += 1
        else:
            out.append(c)
            i += 1
    return bytes(out)


def json_bytes(value):
    if value.startswith("b:"):
        return bytes.fromhex(value[2:])
    return value[2:].encode("utf-8")


def qpdf_json(path, password):
    out = subprocess.run(
        ["qpdf", "--json", "--json-key=qpdf", "--password=" + password, path],
        check=True,
        capture_output=True,
    ).stdout
    return json.loads(out)["qpdf"][1]


def file_key(path, password, kind):
    out = subprocess.run(
        ["qpdf", "--show-encryption-key", "--show-encryption", "--password=" + password, path],
        check=True,
        capture_output=True,
    ).stdout
    if b"Supplied password is %s password" % kind.encode() not in out:
        sys.exit("%s: qpdf does not take %r as the %s password" % (path, password, kind))
    return re.search(rb"Encryption key = ([0-9a-f]+)", out).group(1).decode()


def make(name, user, owner, args):
    subprocess.run(
        ["qpdf", "--allow-weak-crypto", "--object-streams=disable", "plain.pdf", name + ".pdf",
         "--encrypt", user, owner] + args + ["--"],
        check=True,
    )
    describe(name, user, owner)


def poppler_takes_owner_password(path, owner):
    return subprocess.run(["pdfinfo", "-opw", owner, path], capture_output=True).returncode == 0


def describe(name, user, owner, owner_judge="qpdf"):
    pdf = name + ".pdf"
    objects = qpdf_json(pdf, user)
    trailer = objects["trailer"]["value"]
    encrypt = objects["obj:" + trailer["/Encrypt"]]["value"]
    info = trailer["/Info"].split()
    values = {
        "V": str(encrypt["/V"]),
        "R": str(encrypt["/R"]),
        "Length": str(encrypt.get("/Length", "")),
        "P": str(encrypt["/P"]),
        "EncryptMetadata": str(encrypt.get("/EncryptMetadata", True)).lower(),
        "CFM": encrypt.get("/CF", {}).get("/StdCF", {}).get("/CFM", ""),
        "CFLength": str(encrypt.get("/CF", {}).get("/StdCF", {}).get("/Length", "")),
    }
    for key in ("O", "U", "OE", "UE", "Perms"):
        values[key] = json_bytes(encrypt["/" + key]).hex() if "/" + key in encrypt else ""
    values["ID0"] = json_bytes(trailer["/ID"][0]).hex()
    values["FileKey"] = file_key(pdf, user, "user")
    if owner_judge and file_key(pdf, owner, "owner") != values["FileKey"]:
        sys.exit(name + ": user and owner passwords give different keys")
    if owner_judge and "poppler" in owner_judge and not poppler_takes_owner_password(pdf, owner):
        sys.exit(name + ": poppler does not take the owner password")
    values["OwnerPasswordJudge"] = owner_judge or "none"
    values["UserPassword"] = user.encode().hex()
    values["OwnerPassword"] = owner.encode().hex()

    raw = open(pdf, "rb").read()
    match = re.search(rb"\n%s %s obj\s*<<\s*/Title\s*(<[0-9a-fA-F]*>|\((?:\\.|[^\\)])*\))" % (
        info[0].encode(), info[1].encode()), raw, re.S)
    values["TitleObject"] = info[0]
    values["TitleGeneration"] = info[1]
    values["TitleEncrypted"] = pdf_string_bytes(match.group(1)).hex()
    values["TitlePlain"] = TITLE.encode().hex()
    with open(name + ".txt", "w") as out:
        out.write("# Made by make_fixtures.py from %s with qpdf %s\n" % (pdf, qpdf_version()))
        for key, value in values.items():
            out.write("%s=%s\n" % (key, value))


def qpdf_version():
    return subprocess.run(["qpdf", "--version"], capture_output=True, text=True).stdout.split()[2]


def main():
    with open("plain.pdf", "wb") as out:
        out.write(base_pdf())
    for case in CASES:
        make(*case)
    for name, whole in (("r3-rc4-40", False), ("r3-rc4-40-whole-rehash", True)):
        with open(name + ".pdf", "wb") as out:
            out.write(r3_rc4_40_pdf("user40", "owner40", -4 & ~0x800, bytes(range(16)), whole))
        describe(name, "user40", "owner40", owner_judge=None if whole else "qpdf and poppler")


if __name__ == "__main__":
    main()
