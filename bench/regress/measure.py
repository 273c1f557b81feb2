"""Every measure of one document's outputs from one build: {measure: Counter of findings}."""

import collections
import os

import measures_tables
import measures_text
import outputs
from pdf_truth import PdfTruth


def measure_build(pdf, folders, truth=None):
    """`folders` maps a job's name (txt, epub, docx, csv1, ...) to its output folder, or None
    where the job failed."""
    truth = truth or PdfTruth(pdf)
    found = {}
    pdf_text = "\n".join(truth.page_texts)
    text = outputs.txt_text(folders["txt"]) if folders.get("txt") else None
    if text is not None:
        found.update(measures_text.word_measures("txt", pdf_text, text))
        found.update(measures_text.paragraph_measures("txt", outputs.txt_paragraphs(text), truth))
        found.update(measures_text.stack_measure("txt", text, truth))
    parts = outputs.epub_parts(folders["epub"]) if folders.get("epub") else None
    if parts is not None:
        paragraphs, runs = parts
        book = "\n".join(p.text for p in paragraphs)
        found.update(measures_text.word_measures("epub", pdf_text, book))
        found.update(measures_text.paragraph_measures("epub", paragraphs, truth))
        found.update(measures_text.script_measures("epub", runs, truth))
        found.update(measures_text.stack_measure("epub", book, truth))
    parts = outputs.docx_parts(folders["docx"]) if folders.get("docx") else None
    if parts is not None:
        paragraphs, runs = parts
        found.update(measures_text.script_measures("docx", runs, truth))
        found.update(measures_text.stack_measure(
            "docx", "\n".join(p.text for p in paragraphs), truth))
    for job in ("csv1", "csv2"):
        if folders.get(job):
            found.update(measures_tables.sheet_measures(job, outputs.csv_sheets(folders[job]),
                                                        truth))
    for job in ("xlsx1", "xlsx2"):
        if folders.get(job):
            found.update(measures_tables.sheet_measures(job, outputs.xlsx_sheets(folders[job]),
                                                        truth))
    failed = collections.Counter(job for job, folder in folders.items() if folder is None)
    found["failed_jobs"] = failed
    return found


def job_folder(root, job):
    path = os.path.join(root, job)
    return path if os.path.isdir(path) else None
