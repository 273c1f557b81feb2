"""Assembles a PDF file from object bodies for the fixture scripts: object n is objects[n - 1]
and object 1 is the catalog; the cross-reference table gets each object's exact offset."""


# A version line alone, or one followed by a comment of high bytes (a binary file's mark).
PDF14_HEADER = b"%PDF-1.4\n"
PDF17_BINARY_HEADER = b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n"


def pdf_bytes(objects, header=PDF14_HEADER, trailer=b""):
    """The file's bytes; each body is bytes, written between 'n 0 obj' and 'endobj'.
    `trailer` holds more entries of the trailer (an /Encrypt and an /ID)."""
    out = bytearray(header)
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R %s>>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1, trailer + b" " if trailer else b"", xref)
    return bytes(out)
