#!/usr/bin/python3
"""Checks Office Open XML packages (DOCX, XLSX, PPTX) the way their consumers will read them.

Usage: check_package.py [--kind auto|docx|xlsx|pptx] [--values] [--shapes-on-slide] PACKAGE...

Generic checks, for every kind:
  - `unzip -t` accepts the archive;
  - every XML part (and every .rels part) parses;
  - every part has a content type, and every Override names a part that exists;
  - every internal relationship target exists;
  - every r:id / r:embed / r:link attribute resolves in the part's own relationships;
  - media parts hold what their names say (JPEG, PNG, GIF).
Per-kind checks are functions in KIND_CHECKS, run after the generic ones; a writer adds its own
there (SpreadsheetML in spreadsheetml_checks.py, PresentationML in pptx_checks.py).
  --values           print each sound workbook's cells as JSON {sheet name: rows of values}
                     (numbers as numbers, empty cells as null), read by openpyxl;
  --shapes-on-slide  also require every shape of a presentation to lie inside its slide.
Prints one line per problem and exits 1 when there is any, 0 otherwise.
"""

import argparse
import collections
import json
import os
import posixpath
import subprocess
import sys
import zipfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pptx_checks  # noqa: E402
import spreadsheetml_checks  # noqa: E402

REL_NS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_REL_NS = "http://schemas.openxmlformats.org/package/2006/relationships"
CT_NS = "http://schemas.openxmlformats.org/package/2006/content-types"
W_NS = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"

MEDIA_SIGNATURES = {
    "jpeg": (b"\xff\xd8\xff", "image/jpeg"),
    "jpg": (b"\xff\xd8\xff", "image/jpeg"),
    "png": (b"\x89PNG\r\n\x1a\n", "image/png"),
    "gif": (b"GIF8", "image/gif"),
}


class Package:
    def __init__(self, path):
        self.path = path
        self.zip = zipfile.ZipFile(path)
        self.names = [n for n in self.zip.namelist() if not n.endswith("/")]
        self.name_set = set(self.names)  # membership tests on packages of thousands of parts
        self.trees = {}
        self.types = None
        self.problems = []

    def problem(self, text):
        self.problems.append(text)

    def read(self, name):
        return self.zip.read(name)

    def tree(self, name):
        """The parsed part, or None when it is missing or does not parse."""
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
        """Relationships of a part ("" for the package): list of (id, type, target, external)."""
        folder, base = posixpath.split(source)
        rels = posixpath.join(folder, "_rels", base + ".rels")
        if rels not in self.name_set:
            return []
        root = self.tree(rels)
        if root is None:
            return []
        found = []
        for rel in root.findall(f"{{{PKG_REL_NS}}}Relationship"):
            external = rel.get("TargetMode") == "External"
            target = rel.get("Target", "")
            if not external:
                target = resolve(folder, target)
            found.append((rel.get("Id"), rel.get("Type"), target, external))
        return found


def resolve(folder, target):
    if target.startswith("/"):
        return target.lstrip("/")
    return posixpath.normpath(posixpath.join(folder, target))


def is_xml_name(name):
    return name.endswith(".xml") or name.endswith(".rels")


def check_archive(pkg):
    result = subprocess.run(["unzip", "-tqq", pkg.path], capture_output=True, text=True)
    if result.returncode != 0:
        pkg.problem(f"unzip -t fails: {result.stdout.strip()} {result.stderr.strip()}")


def check_parts_parse(pkg):
    for name in pkg.names:
        if is_xml_name(name):
            pkg.tree(name)


def extension_of(name):
    base = posixpath.basename(name)
    return base.rsplit(".", 1)[1].lower() if "." in base else ""


def content_types(pkg):
    """The package's default and override content types, read once."""
    if pkg.types is None:
        root = pkg.tree("[Content_Types].xml")
        if root is None:
            pkg.problem("[Content_Types].xml: missing")
            pkg.types = {}, {}
        else:
            defaults = {d.get("Extension", "").lower(): d.get("ContentType")
                        for d in root.findall(f"{{{CT_NS}}}Default")}
            overrides = {o.get("PartName", "").lstrip("/"): o.get("ContentType")
                         for o in root.findall(f"{{{CT_NS}}}Override")}
            pkg.types = defaults, overrides
    return pkg.types


def content_type_of(pkg, name):
    defaults, overrides = content_types(pkg)
    if name in overrides:
        return overrides[name]
    return defaults.get(extension_of(name))


def check_content_types(pkg):
    defaults, overrides = content_types(pkg)
    for name in pkg.names:
        if name == "[Content_Types].xml":
            continue
        if content_type_of(pkg, name) is None:
            pkg.problem(f"{name}: no content type")
    for name in overrides:
        if name not in pkg.name_set:
            pkg.problem(f"[Content_Types].xml: override for missing part {name}")


def rels_sources(pkg):
    """Every part that has a relationships part, "" standing for the package."""
    for name in pkg.names:
        folder, base = posixpath.split(name)
        if posixpath.basename(folder) == "_rels" and base.endswith(".rels"):
            owner = posixpath.join(posixpath.dirname(folder), base[: -len(".rels")])
            yield "" if owner == "" else owner


def check_relationship_targets(pkg):
    for source in rels_sources(pkg):
        for rel_id, _, target, external in pkg.relationships(source):
            if not external and target not in pkg.name_set:
                pkg.problem(f"{source or '/'}: relationship {rel_id} targets missing {target}")


def check_relationship_ids(pkg):
    for name in pkg.names:
        if not name.endswith(".xml"):
            continue
        root = pkg.tree(name)
        if root is None:
            continue
        ids = {rel[0] for rel in pkg.relationships(name)}
        for element in root.iter():
            for attr, value in element.attrib.items():
                if attr.startswith(f"{{{REL_NS}}}") and value not in ids:
                    pkg.problem(f"{name}: {attr.split('}')[1]}={value} does not resolve")


def check_media(pkg):
    for name in pkg.names:
        extension = extension_of(name)
        if extension not in MEDIA_SIGNATURES:
            continue
        signature, media_type = MEDIA_SIGNATURES[extension]
        if not pkg.read(name).startswith(signature):
            pkg.problem(f"{name}: not a {extension} file")
        declared = content_type_of(pkg, name)
        if declared and declared != media_type:
            pkg.problem(f"{name}: content type {declared}, expected {media_type}")


GENERIC_CHECKS = [check_archive, check_parts_parse, check_content_types,
                  check_relationship_targets, check_relationship_ids, check_media]


def main_part(pkg, rel_type_suffix="/officeDocument"):
    for _, rel_type, target, _ in pkg.relationships(""):
        if rel_type and rel_type.endswith(rel_type_suffix):
            return target
    pkg.problem("no main part in _rels/.rels")
    return None


def check_docx(pkg):
    document = main_part(pkg)
    root = pkg.tree(document) if document else None
    if root is None:
        return
    body = root.find(f"{{{W_NS}}}body")
    if body is None:
        pkg.problem(f"{document}: no w:body")
        return
    for child in body:
        if child.tag == f"{{{W_NS}}}pict":
            pkg.problem(f"{document}: w:pict directly in w:body")
    names = collections.Counter(
        b.get(f"{{{W_NS}}}name") for b in root.iter(f"{{{W_NS}}}bookmarkStart"))
    for duplicate in sorted(n for n, count in names.items() if count > 1):
        pkg.problem(f"{document}: bookmark {duplicate} defined twice")
    for link in root.iter(f"{{{W_NS}}}hyperlink"):
        anchor = link.get(f"{{{W_NS}}}anchor")
        if anchor is not None and anchor not in names:
            pkg.problem(f"{document}: w:anchor {anchor} names no bookmark")


KIND_CHECKS = {
    "docx": [check_docx],
    "xlsx": [spreadsheetml_checks.check_spreadsheetml, spreadsheetml_checks.check_openpyxl_loads],
    "pptx": [pptx_checks.check_pptx],
}


def check(path, kind, extra_checks=()):
    try:
        pkg = Package(path)
    except (OSError, zipfile.BadZipFile) as error:
        return [f"cannot open: {error}"]
    if kind == "auto":
        kind = extension_of(path)
    for step in GENERIC_CHECKS + KIND_CHECKS.get(kind, []) + list(extra_checks):
        step(pkg)
    return pkg.problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kind", default="auto", choices=["auto"] + sorted(KIND_CHECKS))
    parser.add_argument("--values", action="store_true")
    parser.add_argument("--shapes-on-slide", action="store_true")
    parser.add_argument("packages", nargs="+")
    args = parser.parse_args(argv)
    extra_checks = [pptx_checks.check_shapes_on_slides] if args.shapes_on_slide else []
    failed = False
    for path in args.packages:
        for text in check(path, args.kind, extra_checks):
            print(f"{path}: {text}")
            failed = True
        if args.values and not failed:
            values = spreadsheetml_checks.sheet_values(path)
            print(json.dumps(values, ensure_ascii=False, default=str))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
