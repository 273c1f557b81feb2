#pragma once

// The seam between the job run and the writers: one writer object per row of the format table,
// each wrapping its writer's begin, page and finish calls. A writer's own code plugs its
// adapter into MakeJobWriterSet; a slot left empty makes jobs of its formats fail cleanly.

#include <array>
#include <memory>
#include <string>

#include "engine/pdf_converter.h"
#include "engine/worker/convert_job.h"
#include "model/measure_text.h"
#include "model/text_items.h"

enum WriterSlot : int {
    kSlotWordText,        // DOCX without OCR
    kSlotWordOcr,         // DOCX with OCR, plain text, JPEG page images
    kSlotPptx,            // PPTX
    kSlotBorderSheet,     // XLSX and CSV, tables found by their borders
    kSlotStructureSheet,  // XLSX and CSV, tables found from the text structure
    kSlotEpub,            // EPUB
    kSlotRtfText,         // RTF and DOC without OCR
    kSlotRtfOcr,          // RTF and DOC with OCR
    kSlotCount,
    kSlotNone = -1,  // no writer serves the job (HTML, unknown formats)
};

// Which writer serves the job.
WriterSlot SelectWriterSlot(const CConvertJob& job);

// What a begin call receives besides the job.
struct WriterJobContext {
    const CConvertJob& job;
    int pageCount;
    std::string workFolder;     // the writers build their temporary folders here
    std::string programFolder;  // holds Resource/ and tessdata/
    MeasureTextFn measureText;  // the process's measure
    CPdfConverter& converter;   // for the EPUB image folder
};

class CJobWriter {
public:
    virtual ~CJobWriter() = default;

    // The begin call. False when the output cannot be prepared; the job then fails.
    virtual bool Begin(const WriterJobContext& context) = 0;
    // The page call, n = the page's 1-based position in the job. The page is borrowed.
    virtual void WritePage(nsPDFData::CTextPage& page, int n) = 0;
    // The finish call. False when the output could not be written; the job then fails.
    virtual bool Finish() = 0;
};

// One writer per slot, living as long as the worker; null where this build has none.
using JobWriterSet = std::array<std::unique_ptr<CJobWriter>, kSlotCount>;

// The writers of this build.
JobWriterSet MakeJobWriterSet();

// Each writer's adapter fills its slots.
void AddDocxJobWriters(JobWriterSet& writers);
