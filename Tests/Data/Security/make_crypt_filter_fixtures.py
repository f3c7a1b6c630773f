#!/usr/bin/env python3
"""Makes the fixtures of encryption dictionaries that other writers leave incomplete or partial.

- r3-no-length.pdf: revision 3, /V 2, a 128-bit RC4 key and an empty user password, written by qpdf;
  the key /Length of its encryption dictionary is misspelled /Lenght, so the dictionary names no length.
- r3-no-length-user.pdf: the same with the user password "user3" (owner "owner3").
- eff-only.pdf: revision 6 (AES-256) with /StmF /Identity, /StrF /Identity and /EFF /StdCF: only its
  embedded file is encrypted, with the user password "user" (owner "owner"). Its page, strings and
  streams are in the clear; the embedded file's bytes are those qpdf enciphered with the same key.
- eff-crypt-filter.pdf: the same whose embedded file names the crypt filter in its own /Filter
  ([/Crypt] with /Name /StdCF), as the corpus's auth-event-ef-open.pdf does.
- eff-only-on-open.pdf: the same whose crypt filter asks for the password only when the embedded file is
  opened (/AuthEvent /EFOpen), as the corpus's auth-event-ef-open.pdf does.

Run from this folder: python3 make_crypt_filter_fixtures.py
"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from fixture_pdf import classic_pdf  # noqa: E402

CONTENT = b"BT /F1 12 Tf 72 720 Td (Only the attachment is secret) Tj ET\n"
ATTACHMENT = b"The attachment's own secret text, decrypted with the user password.\n" * 4


def plain_objects(attachment_body):
    return [
        b"<< /Type /Catalog /Pages 2 0 R /Names << /EmbeddedFiles << /Names [(secret.txt) 6 0 R] >> >> >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R"
        b" /Resources << /Font << /F1 5 0 R >> >> >>",
        b"<< /Length %d >>\nstream\n" % len(CONTENT) + CONTENT + b"endstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        b"<< /Type /Filespec /F (secret.txt) /UF (secret.txt) /EF << /F 7 0 R >> >>",
        attachment_body,
        b"<< /Title (Attachments only) >>",
    ]


def stream_object(data, entries=b""):
    return b"<< /Type /EmbeddedFile %s/Length %d >>\nstream\n" % (entries, len(data)) + data + b"\nendstream"


def qpdf(*args):
    subprocess.run(["qpdf", "--allow-weak-crypto", "--object-streams=disable"] + list(args), check=True)


def object_text(raw, number):
    return re.search(rb"\n%d 0 obj\s*(.*?)endobj" % number, raw, re.S).group(1)


def raw_stream(raw, number):
    body = object_text(raw, number)
    length = int(re.search(rb"/Length (\d+)", body).group(1))
    start = body.index(b"stream") + len(b"stream")
    start += 2 if body[start:start + 2] == b"\r\n" else 1
    return body[start:start + length]


def encryption_entries(raw):
    trailer = raw[raw.rindex(b"trailer"):]
    number = int(re.search(rb"/Encrypt (\d+) 0 R", trailer).group(1))
    file_id = re.search(rb"/ID\s*\[\s*(<[0-9a-fA-F]+>)", trailer).group(1)
    return object_text(raw, number), file_id


def r3_no_length(folder, name, user):
    plain = os.path.join(folder, "plain.pdf")
    with open(plain, "wb") as out:
        out.write(classic_pdf(b"%PDF-1.7\n", plain_objects(stream_object(ATTACHMENT)), b"/Root 1 0 R /Info 8 0 R"))
    qpdf(plain, name, "--encrypt", user, "owner3", "128", "--use-aes=n", "--")
    raw = open(name, "rb").read()
    entries, _ = encryption_entries(raw)
    if b"/V 2" not in entries or b"/R 3" not in entries or b"/Length 128" not in entries:
        sys.exit("qpdf did not write /V 2 /R 3 /Length 128")
    # Same size, so every offset of the file stays right.
    fixed = entries.replace(b"/Length 128", b"/Lenght 128")
    with open(name, "wb") as out:
        out.write(raw.replace(entries, fixed))


def eff_only(folder, name, event, own_filter=False):
    plain = os.path.join(folder, "plain.pdf")
    encrypted = os.path.join(folder, "encrypted.pdf")
    with open(plain, "wb") as out:
        out.write(classic_pdf(b"%PDF-1.7\n", plain_objects(stream_object(ATTACHMENT)), b"/Root 1 0 R /Info 8 0 R"))
    qpdf("--stream-data=preserve", plain, encrypted, "--encrypt", "user", "owner", "256", "--")
    raw = open(encrypted, "rb").read()
    entries, file_id = encryption_entries(raw)
    # AES-256 keys do not depend on the object number: qpdf's enciphered bytes stand in any object.
    number = int(re.search(rb"\n(\d+) 0 obj\s*<<\s*/Type /EmbeddedFile", raw).group(1))
    ciphered = raw_stream(raw, number)
    values = {}
    for key in (b"O", b"U", b"OE", b"UE", b"Perms"):
        values[key] = re.search(rb"/%s\s*(<[0-9a-fA-F]+>)" % key, entries).group(1)
    permissions = re.search(rb"/P (-?\d+)", entries).group(1)
    encrypt = (b"<< /Filter /Standard /V 5 /R 6 /Length 256 /P " + permissions +
               b" /O " + values[b"O"] + b" /U " + values[b"U"] + b" /OE " + values[b"OE"] +
               b" /UE " + values[b"UE"] + b" /Perms " + values[b"Perms"] +
               b" /CF << /StdCF << /CFM /AESV3 /Length 32 /AuthEvent /" + event + b" >> >>"
               b" /StmF /Identity /StrF /Identity /EFF /StdCF >>")
    entries = b"/Filter [/Crypt] /DecodeParms [<< /Name /StdCF >>] " if own_filter else b""
    objects = plain_objects(stream_object(ciphered, entries)) + [encrypt]
    trailer = b"/Root 1 0 R /Info 8 0 R /Encrypt 9 0 R /ID [%s %s]" % (file_id, file_id)
    with open(name, "wb") as out:
        out.write(classic_pdf(b"%PDF-1.7\n", objects, trailer))
    with open("eff-only-attachment.txt", "wb") as out:
        out.write(ATTACHMENT)


def main():
    with tempfile.TemporaryDirectory() as folder:
        r3_no_length(folder, "r3-no-length.pdf", "")
        r3_no_length(folder, "r3-no-length-user.pdf", "user3")
        eff_only(folder, "eff-only.pdf", b"DocOpen")
        eff_only(folder, "eff-crypt-filter.pdf", b"DocOpen", own_filter=True)
        eff_only(folder, "eff-only-on-open.pdf", b"EFOpen")


if __name__ == "__main__":
    main()
