"""PresentationML checks of a PPTX package, run by check_package.py for --kind pptx.

check_pptx(pkg) adds a problem for each rule a PPTX written here must keep:
  - the presentation's slide list and the slide parts agree (every listed slide exists and is
    a slide part, every slide part is listed once, slide ids unique and in range);
  - shape ids are unique on each slide;
  - the slide size is in the format's range (914400 to 51206400 EMU a side);
  - every table row holds one a:tc per a:gridCol;
  - every media part is a JPEG file.
check_shapes_on_slides(pkg), for check_package.py --shapes-on-slide, also requires every shape
to lie inside its slide.
`pkg` is check_package.Package.
"""

import collections
import re

P_NS = "http://schemas.openxmlformats.org/presentationml/2006/main"
A_NS = "http://schemas.openxmlformats.org/drawingml/2006/main"
R_NS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
SLIDE_TYPE = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slide"
OFFICE_DOCUMENT = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"

SMALLEST_SIDE = 914400
LARGEST_SIDE = 51206400
SLIDE_NAME = re.compile(r"^ppt/slides/slide[0-9]+\.xml$")


def p(tag):
    return f"{{{P_NS}}}{tag}"


def a(tag):
    return f"{{{A_NS}}}{tag}"


def find_presentation(pkg):
    return next((target for _, rel_type, target, _ in pkg.relationships("")
                 if rel_type == OFFICE_DOCUMENT), None)


def presentation_part(pkg):
    presentation = find_presentation(pkg)
    if presentation is None:
        pkg.problem("no presentation part in _rels/.rels")
    return presentation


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
        if target not in pkg.name_set:
            pkg.problem(f"{presentation}: listed slide {target} is missing")
        slides.append(target)
    if len(set(ids)) != len(ids):
        pkg.problem(f"{presentation}: slide ids repeat")
    if len(set(slides)) != len(slides):
        pkg.problem(f"{presentation}: a slide is listed twice")
    listed = set(slides)
    for name in pkg.names:
        if SLIDE_NAME.match(name) and name not in listed:
            pkg.problem(f"{name}: slide part not in the slide list")
    return root, slides


def slide_sides(root):
    size = root.find(p("sldSz"))
    return None if size is None else (int(size.get("cx", "0")), int(size.get("cy", "0")))


def check_slide_size(pkg, presentation, root):
    sides = slide_sides(root)
    if sides is None:
        pkg.problem(f"{presentation}: no p:sldSz")
        return
    for side in sides:
        if not SMALLEST_SIDE <= side <= LARGEST_SIDE:
            pkg.problem(f"{presentation}: slide side {side} EMU out of range")


def check_shape_ids(pkg, slide, root):
    ids = collections.Counter(element.get("id") for element in root.iter(p("cNvPr")))
    for duplicate in sorted(i for i, count in ids.items() if count > 1):
        pkg.problem(f"{slide}: shape id {duplicate} used {ids[duplicate]} times")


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


def check_pptx(pkg):
    presentation = presentation_part(pkg)
    if presentation is None:
        return
    root, slides = listed_slides(pkg, presentation)
    if root is None:
        return
    check_slide_size(pkg, presentation, root)
    for slide in slides:
        slide_root = pkg.tree(slide) if slide in pkg.name_set else None
        if slide_root is None:
            continue
        check_shape_ids(pkg, slide, slide_root)
        check_tables(pkg, slide, slide_root)
    check_media(pkg)


def check_shapes_on_slides(pkg):
    """Faults of the slide list itself are check_pptx's to report; this pass stays quiet on them."""
    presentation = find_presentation(pkg)
    root = pkg.tree(presentation) if presentation else None
    sides = slide_sides(root) if root is not None else None
    if sides is None:
        return
    slides = {rel_id: target for rel_id, rel_type, target, _ in pkg.relationships(presentation)
              if rel_type == SLIDE_TYPE}
    for entry in root.iter(p("sldId")):
        slide = slides.get(entry.get(f"{{{R_NS}}}id"))
        slide_root = pkg.tree(slide) if slide in pkg.name_set else None
        if slide_root is not None:
            check_shapes_on_slide(pkg, slide, slide_root, sides)
