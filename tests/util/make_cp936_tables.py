#!/usr/bin/python3
"""Writes the code page 936 and GB18030 reference tables used by the conversion tests.

Run with Debian's /usr/bin/python3 from this folder: ./make_cp936_tables.py
The bytes come from Python's own codecs, not from iconv, so the tests compare two independent
encoders. Python's cp936 codec lacks the euro sign (0x80 on Windows); the tests add that case.
"""

PER_LINE = 16

# GB18030 mappings that changed between editions (private-use code points and a few ideographs);
# encoders of different editions disagree on them, so no sample uses them.
UNSTABLE = [(0xE000, 0xF8FF), (0x1E3F, 0x1E3F), (0x9FB4, 0x9FBB), (0xFE10, 0xFE19)]


def encodes(ch, codec):
    try:
        return ch.encode(codec)
    except UnicodeEncodeError:
        return None


def write_cp936_table(path):
    """Every BMP character from U+0001 that cp936 encodes, in runs of consecutive code points.

    Line: first code point in hex, then the hex bytes of it and of each following code point."""
    lines, run_start, run = [], None, []

    def flush():
        if run:
            lines.append("%04X %s" % (run_start, " ".join(run)))

    for cp in range(1, 0x10000):
        if 0xD800 <= cp <= 0xDFFF:
            data = None
        else:
            data = encodes(chr(cp), "cp936")
        if data is None or len(run) == PER_LINE:
            flush()
            run_start, run = None, []
        if data is not None:
            if run_start is None:
                run_start = cp
            run.append(data.hex().upper())
    flush()
    with open(path, "w", encoding="ascii") as out:
        out.write("# cp936 bytes from Python's codec, made by make_cp936_tables.py\n")
        out.write("\n".join(lines) + "\n")


def stable(cp):
    return not any(lo <= cp <= hi for lo, hi in UNSTABLE)


def write_gb18030_samples(path):
    """Texts that do not fit cp936, with their whole-text GB18030 bytes.

    Line: the text's code points in hex, "|", the GB18030 bytes in hex."""
    texts = [
        "\u00c4",                      # Latin letter outside cp936
        "Gr\u00fc\u00dfe \u4e2d\u6587",  # mixed: the cp936 part is GB18030 as well
        "\ud55c\uad6d\uc5b4",          # Hangul
        "\u20ac\ud55c",                # euro in a text that falls back: A2E3, not 80
        "\U0001F600 ok",               # outside the BMP
        "a\U000E0001b",                # a tag character
        "\ufeff\u4e00",                # byte-order mark character
        "\ufffd",                      # replacement character
    ]
    # Plus a spread of single BMP characters that cp936 lacks.
    step = 97
    for cp in range(0x80, 0x10000, step):
        ch = chr(cp)
        if 0xD800 <= cp <= 0xDFFF or not stable(cp) or encodes(ch, "cp936") is not None:
            continue
        texts.append(ch)
    with open(path, "w", encoding="ascii") as out:
        out.write("# GB18030 bytes from Python's codec, made by make_cp936_tables.py\n")
        for text in texts:
            assert encodes(text, "cp936") is None, text
            codes = " ".join("%04X" % ord(c) for c in text)
            out.write("%s|%s\n" % (codes, text.encode("gb18030").hex().upper()))


if __name__ == "__main__":
    write_cp936_table("cp936_table.txt")
    write_gb18030_samples("gb18030_samples.txt")
