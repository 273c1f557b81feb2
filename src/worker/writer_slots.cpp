/*
 * Maps a job to a slot number by its format, OCR flag and table method, and builds the array of
 * writers that those numbers index.
 */
#include "worker/writer_slots.h"

#include "writers/epub/epub_job_writer.h"
#include "writers/pptx/pptx_job_writer.h"
#include "writers/rtf/rtf_job_writer.h"
#include "writers/xlsx/structure_sheet_job_writer.h"

WriterSlot SelectWriterSlot(const CConvertJob& job) {
    switch (job.format) {
        case kFormatDocx:
            return job.ocr ? kSlotWordOcr : kSlotWordText;
        case kFormatText:
        case kFormatPageImages:
            return kSlotWordOcr;
        case kFormatPptx:
            return kSlotPptx;
        case kFormatXlsx:
        case kFormatCsv:
            // Only the value 1 picks the border slot; any other table method falls to the
            // structure slot.
            return job.tableMethod == 1 ? kSlotBorderSheet : kSlotStructureSheet;
        case kFormatEpub:
            return kSlotEpub;
        case kFormatRtf:
        case kFormatDoc:
            return job.ocr ? kSlotRtfOcr : kSlotRtfText;
        default:
            // kSlotNone is -1, so it must be ruled out before a slot indexes a JobWriterSet.
            return kSlotNone;
    }
}

JobWriterSet MakeJobWriterSet() {
    // Each writer adds its adapter here as it lands.
    JobWriterSet writers;
    AddDocxJobWriters(writers);
    writers[kSlotPptx] = MakePptxJobWriter();
    writers[kSlotStructureSheet] = MakeStructureSheetJobWriter();
    // The flag follows the job.ocr choice made in SelectWriterSlot.
    writers[kSlotRtfText] = MakeRtfJobWriter(false);
    writers[kSlotRtfOcr] = MakeRtfJobWriter(true);
    writers[kSlotEpub] = MakeEpubJobWriter();
    return writers;
}
