#!/usr/bin/python3
"""PresentationML checks of a PPTX package, for the shared package checker.

check_pptx(pkg) adds a problem for each rule a PPTX written here must keep:
  - the presentation's slide list and the slide parts agree (every listed slide exists and is
    a slide part, every slide part is listed once, slide ids unique and in range);
  - shape ids are unique on each slide;
  - the slide size is in the format's range (914400 to 51206400 EMU a side);
  - every table row holds one a:tc per a:gridCol;
  - every media part is a JPEG file.
`pkg` is the shared checker's Package (names, tree(name), relationships(part), read(name),
problem(text)); the standalone use below gives the same with a minimal reader.

Usage: pptx_checks.py [--shapes-on-slide] PPTX...
  --shapes-on-slide  also require every shape to lie inside its slide.
Prints one line per problem; exits 1 when there is any.
"""

import argparse
import posixpath
import re
import subprocess
import sys
import zipfile
import xml.etree.ElementTree as ET

P_NS = "http://schemas.openxmlformats.org/presentationml/2006/main"
A_NS = "http://schemas.openxmlformats.org/drawingml/2006/main"
R_NS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_REL_NS = "http://schemas.openxmlformats.org/package/2006/relationships"
SLIDE_TYPE = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide"
OFFICE_DOCUMENT = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"

SMALLEST_SIDE = 914400
LARGEST_SIDE = 51206400
SLIDE_NAME = re.compile(r"^ppt/slides/slide[0-9]+\.xml$")


def p(tag):
    return f"{{{P_NS}}}{tag}"


def a(tag):
    return f"{{{A_NS}}}{tag}"


def presentation_part(pkg):
    for _, rel_type, target, _ in pkg.relationships(""):
        if rel_type == OFFICE_DOCUMENT:
            return target
    pkg.problem("no presentation part in _rels/.rels")
    return None


def listed_slides(pkg, presentation):
    root = pkg.tree(presentation)
    if root is None:
        pkg.problem(f"{presentation}: missing or unreadable")
        return root, []
    rels = {rel_id: (rel_type, target) for rel_id, rel_type, target, _ in
            pkg.relationships(presentation)}
    slides, ids = [], []
    for entry in root.iter(p("sldId")):
        slide_id = int(entry.get("id", "0"))
        ids.append(slide_id)
        if not 256 <= slide_id <= 2147483647:
            pkg.problem(f"{presentation}: slide id {slide_id} out of range")
        rel_type, target = rels.get(entry.get(f"{{{R_NS}}}id"), (None, None))
        if rel_type != SLIDE_TYPE:
            pkg.problem(f"{presentation}: sldId {slide_id} is not a slide relationship")
            continue
        if target not in pkg.names:
            pkg.problem(f"{presentation}: listed slide {target} is missing")
        slides.append(target)
    if len(set(ids)) != len(ids):
        pkg.problem(f"{presentation}: slide ids repeat")
    if len(set(slides)) != len(slides):
        pkg.problem(f"{presentation}: a slide is listed twice")
    for name in pkg.names:
        if SLIDE_NAME.match(name) and name not in slides:
            pkg.problem(f"{name}: slide part not in the slide list")
    return root, slides


def check_slide_size(pkg, presentation, root):
    size = root.find(p("sldSz"))
    if size is None:
        pkg.problem(f"{presentation}: no p:sldSz")
        return None
    sides = (int(size.get("cx", "0")), int(size.get("cy", "0")))
    for side in sides:
        if not SMALLEST_SIDE <= side <= LARGEST_SIDE:
            pkg.problem(f"{presentation}: slide side {side} EMU out of range")
    return sides


def check_shape_ids(pkg, slide, root):
    ids = [element.get("id") for element in root.iter(p("cNvPr"))]
    for duplicate in sorted({i for i in ids if ids.count(i) > 1}):
        pkg.problem(f"{slide}: shape id {duplicate} used {ids.count(duplicate)} times")


def check_tables(pkg, slide, root):
    for number, table in enumerate(root.iter(a("tbl")), 1):
        grid = table.find(a("tblGrid"))
        columns = 0 if grid is None else len(grid.findall(a("gridCol")))
        for row_number, row in enumerate(table.findall(a("tr")), 1):
            cells = len(row.findall(a("tc")))
            if cells != columns:
                pkg.problem(f"{slide}: table {number} row {row_number} has {cells} a:tc for "
                            f"{columns} a:gridCol")


def check_shapes_on_slide(pkg, slide, root, sides):
    for xfrm in list(root.iter(a("xfrm"))) + list(root.iter(p("xfrm"))):
        off, ext = xfrm.find(a("off")), xfrm.find(a("ext"))
        if off is None or ext is None:
            continue
        x, y = int(off.get("x")), int(off.get("y"))
        cx, cy = int(ext.get("cx")), int(ext.get("cy"))
        if cx == 0 and cy == 0 and x == 0 and y == 0:
            continue  # the group of the shape tree
        if x < 0 or y < 0 or x + cx > sides[0] or y + cy > sides[1]:
            pkg.problem(f"{slide}: shape at {x},{y} size {cx}x{cy} outside the slide {sides}")


def check_media(pkg):
    for name in pkg.names:
        if name.startswith("ppt/media/"):
            if not name.endswith(".jpeg") or not pkg.read(name).startswith(b"\xff\xd8\xff"):
                pkg.problem(f"{name}: not a JPEG file")


def check_pptx(pkg, shapes_on_slide=False):
    presentation = presentation_part(pkg)
    if presentation is None:
        return
    root, slides = listed_slides(pkg, presentation)
    if root is None:
        return
    sides = check_slide_size(pkg, presentation, root)
    for slide in slides:
        slide_root = pkg.tree(slide) if slide in pkg.names else None
        if slide_root is None:
            continue
        check_shape_ids(pkg, slide, slide_root)
        check_tables(pkg, slide, slide_root)
        if shapes_on_slide and sides:
            check_shapes_on_slide(pkg, slide, slide_root, sides)
    check_media(pkg)


class MinimalPackage:
    """The parts of the shared checker's Package these checks use."""

    def __init__(self, path):
        self.path = path
        self.zip = zipfile.ZipFile(path)
        self.names = [n for n in self.zip.namelist() if not n.endswith("/")]
        self.problems = []
        self.trees = {}

    def problem(self, text):
        self.problems.append(text)

    def read(self, name):
        return self.zip.read(name)

    def tree(self, name):
        if name not in self.trees:
            try:
                self.trees[name] = ET.fromstring(self.read(name))
            except KeyError:
                self.trees[name] = None
            except ET.ParseError as error:
                self.problem(f"{name}: does not parse: {error}")
                self.trees[name] = None
        return self.trees[name]

    def relationships(self, source):
        folder, base = posixpath.split(source)
        root = self.tree(posixpath.join(folder, "_rels", base + ".rels"))
        found = []
        for rel in [] if root is None else root.findall(f"{{{PKG_REL_NS}}}Relationship"):
            external = rel.get("TargetMode") == "External"
            target = rel.get("Target", "")
            if not external:
                target = posixpath.normpath(posixpath.join(folder, target)).lstrip("/")
            found.append((rel.get("Id"), rel.get("Type"), target, external))
        return found


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--shapes-on-slide", action="store_true")
    parser.add_argument("packages", nargs="+")
    args = parser.parse_args(argv)
    failed = False
    for path in args.packages:
        result = subprocess.run(["unzip", "-tqq", path], capture_output=True, text=True)
        problems = [] if result.returncode == 0 else [f"unzip -t fails: {result.stdout.strip()}"]
        try:
            pkg = MinimalPackage(path)
            check_pptx(pkg, args.shapes_on_slide)
            problems += pkg.problems
        except (OSError, zipfile.BadZipFile) as error:
            problems.append(f"cannot open: {error}")
        for text in problems:
            print(f"{path}: {text}")
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
