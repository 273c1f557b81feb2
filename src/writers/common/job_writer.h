#pragma once

// What the job run asks of a writer: a begin call once the document is open, one call per page,
// a finish call, and an abort call after a cancel or a failure. A writer sees pages and its
// options, never the converter.

#include <memory>

#include "model/text_items.h"
#include "writers/common/writer_options.h"

class CJobWriter {
public:
    virtual ~CJobWriter() = default;

    // False when the output cannot be prepared; the job then fails (and Abort is called).
    virtual bool Begin(const WriterOptions& options) = 0;
    // Page n (1-based position in the job). The page is borrowed for the call only.
    virtual void WritePage(nsPDFData::CTextPage& page, int n) = 0;
    // A writer that needs every page at its finish call (the workbooks) says so; it then gets
    // each page handed over by KeepPage instead of WritePage.
    virtual bool KeepsPages() const { return false; }
    virtual void KeepPage(std::unique_ptr<nsPDFData::CTextPage> page, int n) {
        WritePage(*page, n);
    }
    // False when the output could not be written; the job then fails (and Abort is called).
    virtual bool Finish() = 0;
    // After a cancel or a failure, at any point after Begin: drops what the writer holds for the
    // job (kept pages, open files) and removes its partial output. The job run itself removes
    // the output path and the work folder with every temporary folder in it afterwards.
    virtual void Abort() {}
};
