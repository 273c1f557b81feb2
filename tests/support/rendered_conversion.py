"""What the checks of LibreOffice's rendering of a conversion share: their command line, the
conversion with pgconvert and the rendering of its output to PDF."""

import argparse
import glob
import os
import sys
import tempfile

from office_profile import office_profile
from source_pdf import run


def argument_parser(many=False):
    """PGCONVERT SOURCE.pdf --format docx|rtf|doc|pptx [--report]; with `many`, one or more
    sources (`sources`); a check adds its own options."""
    parser = argparse.ArgumentParser()
    parser.add_argument("pgconvert")
    if many:
        parser.add_argument("sources", nargs="+")
    else:
        parser.add_argument("source")
    parser.add_argument("--format", required=True, choices=["docx", "rtf", "doc", "pptx"])
    parser.add_argument("--report", action="store_true",
                        help="print the measures and never fail")
    return parser


def formats_argument_parser():
    """PGCONVERT SOURCE.pdf FORMAT... [--report], for a check of one source in several formats."""
    parser = argparse.ArgumentParser()
    parser.add_argument("pgconvert")
    parser.add_argument("source")
    parser.add_argument("formats", nargs="+", choices=["docx", "rtf", "doc", "pptx"])
    parser.add_argument("--report", action="store_true",
                        help="print the measures and never fail")
    return parser


def exit_code(problems, report):
    """1 with the problems printed, unless the check only reports; else 0."""
    if problems and not report:
        print("\n".join(problems))
        return 1
    return 0


def convert(pgconvert, source, fmt, folder, pages=None):
    """The one output file of converting source (its pages, a range such as "1-120", or all) to
    fmt in a new folder under folder."""
    out = tempfile.mkdtemp(dir=folder)
    chosen = ["--pages", pages] if pages else []
    result = run([pgconvert, "--format", fmt] + chosen + [source, out])
    found = glob.glob(os.path.join(out, "*." + fmt))
    if result.returncode != 0 or len(found) != 1:
        sys.exit(f"pgconvert failed ({result.returncode}): {result.stdout}{result.stderr}")
    return found[0]


def render(path, folder):
    """LibreOffice's PDF of the file, made with a profile of its own under folder."""
    return render_all([path], folder)[0]


def render_all(paths, folder):
    """LibreOffice's PDFs of the files, in their order, made in one run with a profile of its
    own under folder. The files' names must differ."""
    profile = tempfile.mkdtemp(dir=folder)
    out = tempfile.mkdtemp(dir=folder)
    run(["soffice", office_profile(profile), "--headless", "--convert-to", "pdf",
         "--outdir", out] + list(paths))
    rendered = []
    for path in paths:
        found = os.path.join(out, os.path.splitext(os.path.basename(path))[0] + ".pdf")
        if not os.path.exists(found):
            sys.exit(f"LibreOffice did not render {os.path.basename(path)}")
        rendered.append(found)
    return rendered


def converted_in_formats(pgconvert, source, formats, folder, pages=None):
    """The conversion of source to each format, renamed after its format (one LibreOffice run
    can then render them all): {format: path}."""
    outputs = {}
    for fmt in formats:
        made = convert(pgconvert, source, fmt, tempfile.mkdtemp(dir=folder), pages)
        outputs[fmt] = os.path.join(folder, f"{fmt}_output.{fmt}")
        os.rename(made, outputs[fmt])
    return outputs


def rendered_in_formats(pgconvert, source, formats, folder, pages=None):
    """The conversions of converted_in_formats and LibreOffice's PDF of each, rendered in one
    run: ({format: path}, {path: pdf})."""
    outputs = converted_in_formats(pgconvert, source, formats, folder, pages)
    paths = list(outputs.values())
    return outputs, dict(zip(paths, render_all(paths, folder)))


def rendered_documents(args, source, problems):
    """Yields (format, document) for LibreOffice's rendering of each format the parsed arguments
    name whose page count is the source's; a count that differs goes into `problems`."""
    import fitz
    with tempfile.TemporaryDirectory() as folder:
        outputs, rendered = rendered_in_formats(args.pgconvert, args.source, args.formats, folder)
        for fmt, path in outputs.items():
            shown = fitz.open(rendered[path])
            if shown.page_count != source.page_count:
                problems.append(f"{fmt}: {shown.page_count} pages for {source.page_count}")
                continue
            yield fmt, shown


def converted_and_rendered(args, folder):
    """The PDF LibreOffice renders of the conversion the parsed arguments name."""
    return render(convert(args.pgconvert, args.source, args.format, folder), folder)
