"""Every measure of one document's outputs from one build: {measure: Counter of findings}."""

import collections
import os

import measures_tables
import measures_text
import outputs
from pdf_truth import PdfTruth


def measure_job(job, folder, truth):
    """Every measure of one job's output folder (txt, epub, docx, csv1, ...)."""
    found = {}
    if job == "txt":
        text = outputs.txt_text(folder)
        if text is not None:
            found.update(measures_text.word_measures("txt", truth.text, text,
                                                     measures_text.script_texts(truth),
                                                     measures_text.raised_marks(truth)))
            found.update(measures_text.paragraph_measures("txt", outputs.txt_paragraphs(text),
                                                          truth))
            found.update(measures_text.stack_measure("txt", text, truth))
    elif job == "epub":
        parts = outputs.epub_parts(folder)
        if parts is not None:
            paragraphs, runs = parts
            book = "\n".join(p.text for p in paragraphs)
            # A stack's two runs read apart, as the PDF's text reads them.
            read = outputs.epub_parts(folder, measures_text.stack_texts(truth))[0]
            found.update(measures_text.word_measures("epub", truth.text,
                                                     "\n".join(p.text for p in read),
                                                     measures_text.script_texts(truth),
                                                     measures_text.raised_marks(truth)))
            found.update(measures_text.paragraph_measures("epub", paragraphs, truth))
            found.update(measures_text.script_measures("epub", runs, truth))
            found.update(measures_text.stack_measure("epub", book, truth))
    elif job == "docx":
        parts = outputs.docx_parts(folder)
        if parts is not None:
            paragraphs, runs = parts
            found.update(measures_text.script_measures("docx", runs, truth))
            found.update(measures_text.stack_measure(
                "docx", "\n".join(p.text for p in paragraphs), truth))
    elif job in ("csv1", "csv2"):
        found.update(measures_tables.sheet_measures(job, outputs.csv_sheets(folder), truth))
    elif job in ("xlsx1", "xlsx2"):
        found.update(measures_tables.sheet_measures(job, outputs.xlsx_sheets(folder), truth))
    return found


def measure_build(pdf, folders, truth=None, measured=None):
    """`folders` maps a job's name (txt, epub, docx, csv1, ...) to its output folder, or None
    where the job failed. `measured`, a dict shared by the calls for the two builds, keeps each
    job's measures by what its output holds: an output the other build wrote alike is not
    measured twice."""
    truth = truth or PdfTruth(pdf)
    measured = {} if measured is None else measured
    found = {}
    for job, folder in folders.items():
        if folder is None:
            continue
        key = (job, outputs.digest(folder))
        if key not in measured:
            measured[key] = measure_job(job, folder, truth)
        found.update(measured[key])
    failed = collections.Counter(job for job, folder in folders.items() if folder is None)
    found["failed_jobs"] = failed
    return found


def job_folder(root, job):
    path = os.path.join(root, job)
    return path if os.path.isdir(path) else None
