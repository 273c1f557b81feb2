#!/usr/bin/python3
"""Fetches the documents of documents.tsv into the cache folder, each cut to its pages.

usage: fetch.py [--cache DIR] [--only ID,...]

Each package is downloaded by `apt-get download PACKAGE=VERSION` (nothing is installed), the file
taken out of it with dpkg-deb, unpacked when gzipped, checked against its sha256 and cut to its
pages with qpdf into CACHE/docs/ID.pdf. Then make_generated.py adds the documents made here from
packaged data (LibreOffice, matplotlib, a scanned page). A document already in the cache
is kept. The cache is $PAGINOR_REGRESS_CACHE, else bench/regress/cache (ignored by git).
"""

import argparse
import gzip
import hashlib
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def default_cache():
    return os.environ.get("PAGINOR_REGRESS_CACHE", os.path.join(HERE, "cache"))


def read_list(path=os.path.join(HERE, "documents.tsv")):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            ident, package, version, inner, sha, pages, why = line.rstrip("\n").split("\t")
            rows.append(dict(id=ident, package=package, version=version, path=inner,
                             sha256=sha, pages=pages, why=why))
    return rows


def deb_of(row, debs):
    """The package's .deb in `debs`, downloaded when missing."""
    os.makedirs(debs, exist_ok=True)
    version = row["version"].replace(":", "%3a")
    for name in os.listdir(debs):
        if name.startswith(row["package"] + "_" + version + "_"):
            return os.path.join(debs, name)
    subprocess.run(["apt-get", "download", f"{row['package']}={row['version']}"], cwd=debs,
                   check=True, capture_output=True)
    return deb_of(row, debs)


def unpack(row, cache, target):
    """The row's file, gunzipped when it ends in .gz, written to target; returns its sha256.
    The package's files of every row are taken out in one pass (a TeX Live documentation
    package is hundreds of megabytes) and kept under CACHE/extract."""
    inner = row["path"]
    folder = os.path.join(cache, "extract", row["package"] + "_" + row["version"])
    if not os.path.exists(os.path.join(folder, inner)):
        deb = deb_of(row, os.path.join(cache, "debs"))
        wanted = ["./" + r["path"] for r in read_list()
                  if (r["package"], r["version"]) == (row["package"], row["version"])]
        os.makedirs(folder, exist_ok=True)
        tar = subprocess.Popen(["dpkg-deb", "--fsys-tarfile", deb], stdout=subprocess.PIPE)
        subprocess.run(["tar", "-x", "-C", folder] + wanted, stdin=tar.stdout,
                       capture_output=True)
        tar.wait()
    with open(os.path.join(folder, inner), "rb") as f:
        data = f.read()
    if inner.endswith(".gz"):
        data = gzip.decompress(data)
    with open(target, "wb") as f:
        f.write(data)
    return hashlib.sha256(data).hexdigest()


def _sha_of(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def fetch(row, cache):
    out = os.path.join(cache, "docs", row["id"] + ".pdf")
    if os.path.exists(out):
        return None
    whole = os.path.join(cache, "whole", row["id"] + ".pdf")
    os.makedirs(os.path.dirname(whole), exist_ok=True)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    sha = _sha_of(whole) if os.path.exists(whole) else None
    if sha != row["sha256"]:
        sha = unpack(row, cache, whole)
    if sha != row["sha256"]:
        return f"sha256 differs: {sha}"
    part = out + ".part"
    # The document's own information (producer, creator) stays with it.
    run = subprocess.run(["qpdf", whole, "--pages", ".", row["pages"], "--", part],
                         capture_output=True, text=True)
    # qpdf exits 3 for warnings on a damaged but readable file.
    if run.returncode not in (0, 3):
        return "qpdf: " + run.stderr.strip()[:200]
    os.replace(part, out)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--cache", default=default_cache())
    parser.add_argument("--only", default="")
    args = parser.parse_args()
    only = set(filter(None, args.only.split(",")))
    failed = 0
    for row in read_list():
        if only and row["id"] not in only:
            continue
        try:
            error = fetch(row, args.cache)
        except (subprocess.CalledProcessError, OSError) as e:
            error = str(e)
        if error:
            failed += 1
            print(f"{row['id']}: {error}", file=sys.stderr)
    if not only and shutil.which("soffice"):
        made = subprocess.run([sys.executable, os.path.join(HERE, "make_generated.py"),
                               os.path.join(args.cache, "docs")])
        failed += made.returncode != 0
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
