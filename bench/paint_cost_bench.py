#!/usr/bin/python3
"""Processor time per unit of what a page asks the rasteriser for: a triangle of a mesh shading,
a segment of a filled path, a glyph of a Type 3 font, a byte of an inline picture, a byte of an
inline picture past the page's decoding budget, read past in its packed form, a separate stroked
line. Each is made at two sizes in one-page PDFs (a line of text and the object); the difference
of the two jobs' CPU time over the difference of their units is the cost of one unit, the job's
fixed cost taken out. Sizes past the painting budgets show what a unit costs once the budget has
left the object out.

Usage: paint_cost_bench.py PGCONVERT [FORMAT]   (a release build's pgconvert; FORMAT image)
"""
import os
import resource
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "data", "lib"))
from pdf_file import PDF17_BINARY_HEADER, pdf_bytes  # noqa: E402

LABEL = b"BT /F1 14 Tf 72 740 Td (Cost of one unit) Tj ET\n"
HELVETICA = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"


def stream(data, extra=b""):
    packed = zlib.compress(data, 9)
    return (b"<< /Length %d /Filter /FlateDecode " % len(packed) + extra + b">>\nstream\n" +
            packed + b"\nendstream")


def page(content, fonts=b"", other=b"", more=()):
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>",
               b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font "
               b"<< /F1 5 0 R " + fonts + b">> " + other + b">> /Contents 4 0 R >>",
               stream(LABEL + content), HELVETICA]
    return pdf_bytes(objects + list(more), PDF17_BINARY_HEADER)


def triangles(n):
    # Small triangles of 20 points in a grid over the page.
    data = bytearray()
    for i in range(n):
        x = (i * 37) % 560 * 65535 // 612
        y = (i * 53) % 700 * 65535 // 792
        step = 20 * 65535 // 612
        for vx, vy in ((x, y), (x + step, y), (x, y + step)):
            data += struct.pack(">BHHBBB", 0, vx, vy, i % 255, 80, 160)
    shading = stream(bytes(data), b"/ShadingType 4 /ColorSpace /DeviceRGB /BitsPerCoordinate 16 "
                     b"/BitsPerComponent 8 /BitsPerFlag 8 /Decode [0 612 0 792 0 1 0 1 0 1] ")
    return page(b"/Sh1 sh\n", other=b"/Shading << /Sh1 6 0 R >>", more=[shading])


def segments(n):
    # A zig-zag whose segments each cross 100 points of the page.
    return page(b"0.2 0.4 0.8 rg 100 300 m\n" + b"500 400 l 300 300 l\n" * (n // 2) + b"f\n")


def stroked_lines(n):
    # Separate short stroked lines over the page, each a path of its own.
    lines = b"".join(b"%d %d m %d %d l S\n" % (50 + i * 7 % 500, 100 + i * 13 % 600,
                                                 60 + i * 7 % 500, 100 + i * 13 % 600)
                     for i in range(n))
    return page(b"0.5 w 0 0 0 RG\n" + lines)


def glyphs(n):
    # A Type 3 glyph of 200 segments at 300 points, shown n times on one spot.
    proc = (b"1000 0 0 0 1000 1000 d1\n0 0 m\n" + b"1000 1000 l 0 10 l\n" * 100 + b"f\n")
    font = (b"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] "
            b"/FontMatrix [0.001 0 0 0.001 0 0] /CharProcs << /g 7 0 R >> /Encoding << /Type "
            b"/Encoding /Differences [97 /g] >> /FirstChar 97 /LastChar 97 /Widths [1000] "
            b"/Resources << >> >>")
    text = b"BT /T3 300 Tf -300 Tc 150 200 Td (" + b"a" * n + b") Tj 0 Tc ET\n"
    return page(text, fonts=b"/T3 6 0 R ", more=[font, stream(proc)])


def inline_bytes(n):
    # A grey inline picture of n samples in hexadecimal.
    side = max(1, int(n ** 0.5))
    data = (bytes(range(256)) * (side * side // 256 + 1))[:side * side].hex().encode() + b">"
    return page(b"q 400 0 0 400 100 200 cm\nBI /W %d /H %d /BPC 8 /CS /G /F /AHx ID\n"
                % (side, side) + data + b"\nEI Q\n")


def zeros_packed(mebibytes):
    # Flate data of that many MiB of zeros: after a full flush each MiB packs the same.
    packer = zlib.compressobj(9)
    pieces = [packer.compress(bytes(1 << 20)) + packer.flush(zlib.Z_FULL_FLUSH)
              for _ in range(2)]
    return pieces[0] + pieces[1] * (mebibytes - 1) + packer.flush()


def packed_inline_bytes(n):
    # An RGB inline picture of n bytes of zeros, packed twice with Flate.
    height = n // (3 * 65536)
    data = zlib.compress(zeros_packed(n >> 20), 9).hex().encode() + b">"
    return page(b"q 400 0 0 400 100 200 cm\nBI /W 65536 /H %d /BPC 8 /CS /RGB "
                b"/F [/AHx /Fl /Fl] ID\n" % height + data + b"\nEI Q\n")


# Both sizes within the painting budgets at the JPEG pages' resolution, but for the packed
# inline bytes (both past the page's decoding budget of 1 GiB); then the sizes that cost the
# writers most: a fill of 100,000 segments (one shape in a deck) and 200,000 separate lines.
CASES = [("triangle", triangles, 2000, 40000), ("segment", segments, 2000, 15000),
         ("glyph", glyphs, 5, 25), ("inline byte", inline_bytes, 250000, 4000000),
         ("packed byte", packed_inline_bytes, 2 << 30, 8 << 30),
         ("fill segment", segments, 10000, 100000), ("line", stroked_lines, 20000, 200000)]
RUNS = 3


def cpu_of_job(pgconvert, fmt, pdf, folder):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    result = subprocess.run([pgconvert, "--format", fmt, pdf, folder], capture_output=True,
                            text=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    warned = [l for l in result.stderr.splitlines() if l.startswith("pgconvert: page ")]
    return after.ru_utime + after.ru_stime - before.ru_utime - before.ru_stime, warned


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__)
        return 2
    pgconvert = sys.argv[1]
    fmt = sys.argv[2] if len(sys.argv) == 3 else "image"
    print("%-12s %10s %10s %9s %9s %14s  %s" %
          ("unit", "small", "large", "cpu s", "cpu s", "us per unit", "warning of the large"))
    with tempfile.TemporaryDirectory(prefix="paint-cost-bench-") as root:
        for name, make, small, large in CASES:
            times = []
            warned = []
            for count in (small, large):
                pdf = os.path.join(root, "%s_%d.pdf" % (name.replace(" ", "_"), count))
                with open(pdf, "wb") as out:
                    out.write(make(count))
                # The least of a few runs: the others waited for a busy machine.
                best = None
                for _ in range(RUNS):
                    cpu, warned = cpu_of_job(pgconvert, fmt, pdf, tempfile.mkdtemp(dir=root))
                    best = cpu if best is None else min(best, cpu)
                times.append(best)
            per = (times[1] - times[0]) / (large - small) * 1e6
            print("%-12s %10d %10d %9.2f %9.2f %14.3f  %s" %
                  (name, small, large, times[0], times[1], per,
                   warned[0][len("pgconvert: page 1: "):60] if warned else "-"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
