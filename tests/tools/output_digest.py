#!/usr/bin/python3
"""Prints one line per output file of a folder that two runs of a conversion must share: the
hash of a plain file's bytes, and for a ZIP package each entry's name, method, CRC, sizes and the
hash of its stored (compressed) bytes, leaving out the entry times. An entry that holds EPUB's
random book id is hashed unpacked, with the id masked."""

import hashlib
import os
import re
import struct
import sys
import zipfile

BOOK_ID = re.compile(rb"urn:uuid:[0-9a-fA-F-]+")


def digest(data):
    return hashlib.sha256(data).hexdigest()


def package_lines(path, rel):
    lines = []
    with open(path, "rb") as raw, zipfile.ZipFile(path) as package:
        for info in package.infolist():
            raw.seek(info.header_offset)
            header = raw.read(30)
            name_length, extra_length = struct.unpack("<HH", header[26:30])
            raw.seek(info.header_offset + 30 + name_length + extra_length)
            stored = raw.read(info.compress_size)
            content = package.read(info)
            crc, size = info.CRC, info.compress_size
            if BOOK_ID.search(content):
                stored, crc, size = BOOK_ID.sub(b"urn:uuid:X", content), 0, 0
            lines.append(f"{rel}!{info.filename} {info.compress_type} {crc} {size} "
                         f"{info.file_size} {digest(stored)}")
    return lines


def main(folder):
    out = []
    for root, _, files in os.walk(folder):
        for name in sorted(files):
            path = os.path.join(root, name)
            rel = os.path.relpath(path, folder)
            if zipfile.is_zipfile(path):
                try:
                    out.extend(package_lines(path, rel))
                    continue
                except (zipfile.BadZipFile, OSError):
                    pass
            with open(path, "rb") as f:
                out.append(f"{rel} {digest(f.read())}")
    print("\n".join(sorted(out)))


if __name__ == "__main__":
    main(sys.argv[1])
