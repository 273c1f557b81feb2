#pragma once

// The Word writer: one object per variant, driven once per job with Begin, a WritePage call
// per converted page and Finish (or Abort when the job stops early).
// - The text-page variant writes DOCX.
// - The OCR-page variant writes plain text, JPEG page images and DOCX of OCR pages, whose
//   recognised lines are placed where they stood.

#include <cstdint>
#include <string>
#include <vector>

#include "model/measure_text.h"
#include "model/text_items.h"
#include "writers/common/part_output.h"
#include "writers/docx/docx_links.h"
#include "writers/docx/plain_text_output.h"
#include "writers/docx/writer_measure_context.h"

enum class DocxVariant { kTextPages, kOcrPages };

// What one job asks of the writer.
struct DocxJobSettings {
    int32_t format = 1;  // kFormatDocx, kFormatText or kFormatPageImages
    int32_t layoutMode = 1;
    std::string outputPath;      // the file; the folder for page images
    std::string workFolder;      // the package folder is made in here
    std::string programFolder;   // holds Resource/DocxRes
    std::vector<int32_t> pages;  // document page numbers in job order
    bool showPageNumber = false;
    MeasureTextFn measureText = nullptr;
    JobSignals jobSignals;  // the job's stop request and fault record
};

class CDocxWriter {
public:
    explicit CDocxWriter(DocxVariant variant) : variant_(variant) {}
    CDocxWriter(const CDocxWriter&) = delete;
    CDocxWriter& operator=(const CDocxWriter&) = delete;

    // Prepares the job; false when its output cannot be made (no package folder or templates,
    // or a format this variant does not write).
    bool Begin(const DocxJobSettings& settings);
    // n: the page's 1-based position in the job. The page is borrowed for the call.
    void WritePage(nsPDFData::CTextPage& page, int n);
    // Writes the output; false, with no file under the output name, when it could not be.
    bool Finish();
    // Drops the job's working files.
    void Abort();

    const std::string& tempFolder() const { return tempFolder_; }

private:
    bool FinishPackage();

    DocxVariant variant_;
    DocxJobSettings settings_;
    CPlainTextFile text_;   // the plain text, written page by page
    CPartOutput document_;  // the main document part, written page by page
    std::wstring body_;     // a page's body, its room kept from page to page
    std::string tempFolder_;
    DocxLinks links_;
    WriterMeasureContext measure_;
    bool pageFailed_ = false;
};
