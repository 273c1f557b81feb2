#!/usr/bin/python3
"""Makes the fixtures of fills under text, translucent paint and closed outlines, with
python3-fitz:

- header_table.pdf: a ruled table whose header row is white bold text on one dark blue
  rectangle across the row, one header cell holding a small white sort mark beside its word,
  a body whose second column is shaded lavender by one rectangle over two rows, and a second
  table of the same kind below it;
- translucent_legend.pdf: a chart whose grid is grey #b0b0b0 at 30 % opacity, whose legend is a
  white box at 80 % opacity (a grey edge) over the curves with its labels on it, a note on a
  blue box at 25 % opacity, and a line of text under a yellow marker at 40 % opacity painted
  after it;
- closed_markers.pdf: open plot markers (circles of four curves, triangles, diamonds, squares),
  white rings on a dark panel and rotated rectangles, each outline stroked and closed.

Run from anywhere with /usr/bin/python3; writes the files next to itself.
"""

import math
import os

import fitz

HERE = os.path.dirname(os.path.abspath(__file__))
BLUE = (0.12, 0.23, 0.42)
LAVENDER = (0.9, 0.9, 0.98)
GRID = (0.69, 0.69, 0.69)


def save(doc, name):
    doc.save(os.path.join(HERE, name), garbage=3, deflate=True)


def table(page, top, title, rows, sorted_by):
    """A ruled table at `top`: its header row white on one dark blue box, a sort mark in column
    `sorted_by`, then `rows`; the second column of the first two body rows on one lavender box."""
    left, widths, height = 60, [90, 150, 120, 110], 20
    xs = [left]
    for w in widths:
        xs.append(xs[-1] + w)
    page.insert_text((left, top - 8), title, fontname="hebo", fontsize=12)
    page.draw_rect(fitz.Rect(xs[0], top, xs[-1], top + height), color=None, fill=BLUE)
    mark = fitz.Rect(xs[sorted_by + 1] - 14, top + 7, xs[sorted_by + 1] - 8, top + 13)
    page.draw_rect(mark, color=None, fill=(1, 1, 1))
    page.draw_rect(fitz.Rect(xs[1], top + height, xs[2], top + 3 * height), color=None,
                   fill=LAVENDER)
    bottom = top + height * len(rows)
    for y in range(top, bottom + 1, height):
        page.draw_line((xs[0], y), (xs[-1], y), color=(0.4, 0.4, 0.4), width=0.75)
    for x in xs:
        page.draw_line((x, top), (x, bottom), color=(0.4, 0.4, 0.4), width=0.75)
    for r, row in enumerate(rows):
        y = top + height * r + 14
        header = r == 0
        for c, word in enumerate(row):
            page.insert_text((xs[c] + 6, y), word, fontname="hebo" if header else "helv",
                             fontsize=10, color=(1, 1, 1) if header else (0, 0, 0))
    return bottom


def header_table():
    doc = fitz.open()
    page = doc.new_page(width=595, height=842)
    page.insert_text((60, 70), "Monthly figures of the three depots", fontname="helv",
                     fontsize=11)
    rows = [["Depot", "Item", "Received", "Shipped"],
            ["North", "Copper wire", "1,204", "1,180"],
            ["South", "Steel bolts", "8,450", "8,012"],
            ["East", "Glass panes", "312", "298"],
            ["West", "Timber beams", "77", "64"]]
    bottom = table(page, 110, "Table 1: stock moved in March", rows, 2)
    rows = [["Region", "Contact", "Orders", "Returns"],
            ["Coast", "Mara Lind", "41", "3"],
            ["Valley", "Ode Brant", "27", "1"],
            ["Hills", "Per Vask", "19", "0"]]
    bottom = table(page, bottom + 50, "Table 2: orders by region", rows, 0)
    page.insert_text((60, bottom + 30), "Figures are counted at the end of each month.",
                     fontname="helv", fontsize=11)
    save(doc, "header_table.pdf")


def translucent_legend():
    doc = fitz.open()
    page = doc.new_page(width=460, height=345)
    frame = fitz.Rect(58, 40, 430, 300)
    shape = page.new_shape()
    for i in range(1, 8):
        x = frame.x0 + frame.width * i / 8
        shape.draw_line((x, frame.y0), (x, frame.y1))
    for i in range(1, 6):
        y = frame.y0 + frame.height * i / 6
        shape.draw_line((frame.x0, y), (frame.x1, y))
    shape.finish(color=GRID, width=0.8, stroke_opacity=0.3)
    shape.commit()
    curves = [((0.12, 0.47, 0.71), lambda t: 0.5 + 0.4 * math.sin(6 * t)),
              ((1.0, 0.5, 0.05), lambda t: 0.5 + 0.35 * math.cos(5 * t))]
    for colour, f in curves:
        points = [fitz.Point(frame.x0 + frame.width * k / 60,
                             frame.y1 - frame.height * f(k / 60)) for k in range(61)]
        page.draw_polyline(points, color=colour, width=1.5)
    page.draw_rect(frame, color=(0, 0, 0), width=0.8)
    for i in range(0, 9, 2):
        x = frame.x0 + frame.width * i / 8
        page.insert_text((x - 3, frame.y1 + 14), str(i), fontname="helv", fontsize=9)
    legend = fitz.Rect(300, 48, 422, 92)
    page.draw_rect(legend, color=(0.8, 0.8, 0.8), fill=(1, 1, 1), width=0.8,
                   fill_opacity=0.8, stroke_opacity=0.8)
    for k, (colour, _) in enumerate(curves):
        y = legend.y0 + 14 + 18 * k
        page.draw_line((legend.x0 + 8, y), (legend.x0 + 30, y), color=colour, width=1.5)
        page.insert_text((legend.x0 + 38, y + 4), ["rainfall", "temperature"][k],
                         fontname="helv", fontsize=10)
    note = fitz.Rect(120, 250, 250, 268)
    page.draw_rect(note, color=None, fill=(0.2, 0.4, 0.8), fill_opacity=0.25)
    page.insert_text((note.x0 + 5, note.y1 - 5), "dry spell in week five", fontname="helv",
                     fontsize=10)
    page.insert_text((58, 30), "Weekly readings at the hill station", fontname="helv",
                     fontsize=12)
    page.insert_text((58, 330), "The marked sentence stays readable under its marker.",
                     fontname="helv", fontsize=10)
    page.draw_rect(fitz.Rect(56, 320, 220, 334), color=None, fill=(1, 0.9, 0.1),
                   fill_opacity=0.4)
    save(doc, "translucent_legend.pdf")


def polygon(centre, radius, corners, turn):
    return [fitz.Point(centre.x + radius * math.cos(turn + 2 * math.pi * k / corners),
                       centre.y + radius * math.sin(turn + 2 * math.pi * k / corners))
            for k in range(corners)]


def closed_outline(page, points, colour, width):
    shape = page.new_shape()
    shape.draw_polyline(points + points[:1])
    shape.finish(color=colour, width=width, closePath=True)
    shape.commit()


def closed_markers():
    doc = fitz.open()
    page = doc.new_page(width=500, height=400)
    page.insert_text((40, 36), "Open markers, rings and turned frames", fontname="helv",
                     fontsize=12)
    colours = [(0.8, 0.1, 0.1), (0.1, 0.5, 0.1), (0.1, 0.2, 0.8), (0.5, 0.2, 0.6)]
    for k in range(8):
        x = 60 + 55 * k
        y = 90 + 20 * math.sin(k)
        colour = colours[k % 4]
        page.draw_circle((x, y), 9, color=colour, width=1.2)
        closed_outline(page, polygon(fitz.Point(x, y + 50), 11, 3, -math.pi / 2), colour, 1.2)
        closed_outline(page, polygon(fitz.Point(x, y + 100), 10, 4, 0), colour, 1.2)
        closed_outline(page, polygon(fitz.Point(x, y + 150), 10, 4, math.pi / 4), colour, 1.2)
    panel = fitz.Rect(40, 270, 250, 380)
    page.draw_rect(panel, color=None, fill=(0.15, 0.2, 0.3))
    for k in range(3):
        page.draw_circle((85 + 60 * k, 325), 22, color=(1, 1, 1), width=3)
    for k in range(3):
        centre = fitz.Point(310 + 60 * k, 325)
        closed_outline(page, polygon(centre, 30, 4, math.pi / 4 + 0.35 * (k + 1)),
                       (0.2, 0.2, 0.2), 1.5)
    save(doc, "closed_markers.pdf")


if __name__ == "__main__":
    header_table()
    translucent_legend()
    closed_markers()
