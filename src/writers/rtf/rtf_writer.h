#pragma once

// The RTF writer of one variant: one RTF document per job (format RTF, or the same text under a
// DOC name), built page by page and written at the finish.

#include <memory>
#include <string>

#include "model/measure_text.h"
#include "model/text_items.h"
#include "writers/rtf/rtf_document.h"
#include "writers/rtf/rtf_writer_state.h"

class CRtfWriter {
public:
    explicit CRtfWriter(RtfVariant variant);

    // Starts a job; a document left by a cancelled job is released first. False when the body
    // cannot be spooled in `workFolder`. In layout mode 3 text pages are written by position.
    // The job's `jobSignals` stop the finish and note failed writes.
    bool Begin(const std::string& outputPath, const std::string& workFolder, MeasureTextFn measure,
               int layoutMode, const JobSignals& jobSignals);
    // Page n (1-based position in the job). The page is borrowed for the call.
    void WritePage(const nsPDFData::CTextPage& page, int n);
    // Writes the document. False, with no file left, when it could not be written whole or the
    // job had no pages.
    bool Finish();
    // Drops the document of a job that ends without its finish call.
    void Abort();

    // Why the last Begin or Finish failed.
    const std::string& error() const { return error_; }

private:
    RtfWriterState state_;
    std::unique_ptr<CRtfDocument> document_;
    int pagesWritten_ = 0;
    bool endsOpen_ = false;  // the last page ends with a paragraph a table left open
    std::string error_;
};
