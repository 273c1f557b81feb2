#pragma once

// The writer slots of the worker: one writer object per row of the format table. A writer's
// own code plugs its CJobWriter into MakeJobWriterSet; a slot left empty makes jobs of its
// formats fail cleanly.

#include <array>
#include <memory>

#include "worker/convert_job.h"
#include "writers/common/job_writer.h"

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

// One writer per slot, living as long as the worker; null where this build has none.
using JobWriterSet = std::array<std::unique_ptr<CJobWriter>, kSlotCount>;

// The writers of this build.
JobWriterSet MakeJobWriterSet();

// Each writer's adapter fills its slots.
void AddDocxJobWriters(JobWriterSet& writers);
