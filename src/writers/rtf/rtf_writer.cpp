/*
 * Runs one job at a time: Begin opens the document, WritePage appends each page's text to its
 * body, and Finish saves it and releases the job. The shared state points at the document without
 * owning it, so both are set and dropped together. A paragraph left open after a table is closed
 * only when the next page or the finish comes.
 */
#include "writers/rtf/rtf_writer.h"

#include "writers/rtf/rtf_page.h"
#include "writers/rtf/rtf_paragraphs.h"
#include "writers/rtf/rtf_sections.h"

CRtfWriter::CRtfWriter(RtfVariant variant) {
    state_.variant = variant;
}

bool CRtfWriter::Begin(const std::string& outputPath, const std::string& workFolder,
                       MeasureTextFn measure, int layoutMode, const JobSignals& jobSignals) {
    Abort();
    const RtfVariant variant = state_.variant;
    // A fresh state restarts the shape ids and header and footer flags; only the variant outlives
    // a job.
    state_ = RtfWriterState();
    state_.variant = variant;
    state_.measure = measure;
    state_.positioned = variant == RtfVariant::kText && layoutMode == 3;
    error_.clear();
    document_ = std::make_unique<CRtfDocument>();
    if (!document_->Open(outputPath, workFolder, jobSignals)) {
        error_ = "cannot make the RTF body file in " + workFolder;
        // Without a document, later WritePage calls do nothing and Finish replaces this error with
        // its own.
        document_.reset();
        return false;
    }
    state_.document = document_.get();
    return true;
}

void CRtfWriter::WritePage(const nsPDFData::CTextPage& page, int n) {
    if (!document_) return;
    state_.pageHeight = page.h;
    state_.pageWidth = page.w;
    state_.pagePosition = n;
    if (n == 1) document_->AppendDocSettings(FormatRtfPaperSize(state_, page.w, page.h));
    state_.run = RtfRunState();
    const std::string text = WriteRtfPageText(state_, page, n);
    // The fraction of a twip left by this page must not shift the next one.
    state_.carried = 0;
    state_.run = RtfRunState();
    // The page's section break must not be what closes the last page's open paragraph.
    if (endsOpen_) document_->AppendBody("\\par");
    document_->AppendBody(text);
    endsOpen_ = RtfEndsOpenAfterTable(text);
    ++pagesWritten_;
}

bool CRtfWriter::Finish() {
    if (!document_) {
        error_ = "no RTF job was begun";
        return false;
    }
    bool ok = false;
    if (pagesWritten_ == 0) {
        error_ = "the job has no pages to write";
    } else {
        // A paragraph left open at the end takes the reader's default line, which can open a
        // page of its own.
        if (endsOpen_) document_->AppendBody("\\par");
        ok = document_->Save(state_.variant == RtfVariant::kText);
        if (!ok) error_ = "the RTF file could not be written whole";
    }
    // Leaves error_ alone, so the reason for a failure can still be read.
    Abort();
    return ok;
}

void CRtfWriter::Abort() {
    document_.reset();
    state_.document = nullptr;
    state_.run = RtfRunState();
    pagesWritten_ = 0;
    endsOpen_ = false;
}
