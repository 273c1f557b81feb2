"""Writes the comparison: the table of every measure per document (base → new, the worse
marked), the totals per measure, and a file per document listing each finding that came or went."""

import collections
import os
import re

# A change of time or memory within these bounds is the noise of a busy machine, not a change.
CPU_SHARE, CPU_SECONDS = 0.25, 1.0
MEMORY_SHARE, MEMORY_MB = 0.2, 30.0
# Counts where more is not worse: they are listed, never marked.
NEUTRAL = ()


def resource_mark(measure, base, new):
    if base is None or new is None:
        return ""
    share, floor = (CPU_SHARE, CPU_SECONDS) if measure == "cpu_s" else (MEMORY_SHARE, MEMORY_MB)
    if new > base * (1 + share) + floor:
        return "WORSE"
    if base > new * (1 + share) + floor:
        return "better"
    return ""


def mark(measure, base, new):
    if measure in ("cpu_s", "peak_mb"):
        return resource_mark(measure, base, new)
    if base == new or measure in NEUTRAL:
        return ""
    return "WORSE" if new > base else "better"


def _safe(name):
    return re.sub(r"[^A-Za-z0-9._-]+", "_", name)


def write(outdir, results, names):
    """`results`: [(document, {measure: (base Counter or number, new Counter or number)},
    [lines of words that differ between the builds])]."""
    os.makedirs(os.path.join(outdir, "changes"), exist_ok=True)
    totals = collections.defaultdict(lambda: [0, 0, 0, 0])
    rows, changed_rows = [], []
    for document, measures, differing in results:
        lines = []
        for measure in sorted(measures):
            base, new = measures[measure]
            b = sum(base.values()) if isinstance(base, collections.Counter) else base
            n = sum(new.values()) if isinstance(new, collections.Counter) else new
            m = mark(measure, b, n)
            rows.append((document, measure, b, n, m))
            t = totals[measure]
            if isinstance(b, (int, float)) and isinstance(n, (int, float)):
                t[0] += b
                t[1] += n
            t[2] += m == "WORSE"
            t[3] += m == "better"
            if m:
                changed_rows.append((document, measure, b, n, m))
            if isinstance(base, collections.Counter) and base != new:
                lines.append(f"## {measure}: {b} → {n}{'  ' + m if m else ''}")
                lines += [f"+ {k}" + (f" (×{v})" if v > 1 else "")
                          for k, v in sorted((new - base).items())]
                lines += [f"- {k}" + (f" (×{v})" if v > 1 else "")
                          for k, v in sorted((base - new).items())]
        if differing:
            lines.append(f"## words and numbers that differ between the builds (TXT): "
                         f"{len(differing)}")
            lines += differing
        path = os.path.join(outdir, "changes", _safe(document) + ".txt")
        if lines:
            with open(path, "w", encoding="utf-8") as f:
                f.write(f"# {document}: {names[0]} → {names[1]}\n" + "\n".join(lines) + "\n")
        elif os.path.exists(path):
            os.remove(path)
    with open(os.path.join(outdir, "table.tsv"), "w", encoding="utf-8") as f:
        f.write("document\tmeasure\tbase\tnew\tmark\n")
        for row in rows:
            f.write("\t".join(_cell(v) for v in row) + "\n")
    with open(os.path.join(outdir, "summary.md"), "w", encoding="utf-8") as f:
        f.write(summary(totals, changed_rows, results, names))
    return changed_rows


def _cell(value):
    if value is None:
        return "-"
    return f"{value:.2f}" if isinstance(value, float) else str(value)


def summary(totals, changed_rows, results, names):
    out = [f"# {names[0]} → {names[1]}: {len(results)} documents", "",
           "| measure | base | new | documents worse | documents better |",
           "|---|---:|---:|---:|---:|"]
    for measure in sorted(totals):
        b, n, worse, better = totals[measure]
        flag = " **WORSE**" if worse else ""
        out.append(f"| {measure}{flag} | {_cell(b)} | {_cell(n)} | {worse} | {better} |")
    differing = sum(len(d) for _, _, d in results)
    out += ["", f"Words and numbers of the TXT that differ between the builds: {differing}", ""]
    out += ["## Changed measures by document", "",
            "| document | measure | base | new | |", "|---|---|---:|---:|---|"]
    out += [f"| {d} | {m} | {_cell(b)} | {_cell(n)} | {k} |" for d, m, b, n, k in changed_rows]
    if not changed_rows:
        out.append("| (none) | | | | |")
    return "\n".join(out) + "\n"
