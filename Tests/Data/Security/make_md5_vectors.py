#!/usr/bin/env python3
"""Writes md5-vectors.txt: the MD5 digest (python3 hashlib) of the first n bytes of the message
byte[i] = (31 * i + 7) % 251, for n from 0 to 200. Run from this folder."""
import hashlib

message = bytes((31 * i + 7) % 251 for i in range(200))
with open("md5-vectors.txt", "w") as out:
    out.write("# length digest, made by make_md5_vectors.py with python3 hashlib\n")
    for n in range(201):
        out.write("%d %s\n" % (n, hashlib.md5(message[:n]).hexdigest()))
