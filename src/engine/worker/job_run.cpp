/*
 * Runs one conversion job from converter setup to its final state: done, failed or cancelled.
 * RunJob opens the document and begins the writer, RunPages converts and writes the pages one by
 * one, and the writer then finishes the output. The worker's converter_ carries the settings
 * between these steps and outlives the job, so fields that depend on the job or page are set again
 * before use.
 */
#include <unistd.h>

#include <cstdio>
#include <exception>

#include "engine/ocr/ocr_data_path.h"
#include "engine/text_measure.h"
#include "engine/worker/convert_worker.h"
#include "engine/worker/editable_text.h"
#include "engine/worker/job_builder.h"
#include "util/file_helpers.h"
#include "util/paths.h"

namespace {

using nsPDFData::CMarkedArea;
using nsPDFData::CTextPage;

// The result of unlink is ignored, so an output file that does not exist is no error.
void DeleteOutput(const CConvertJob& job) {
    if (OutputIsFolder(job.format)) {
        DeleteFolderTree(job.outputPath);
    } else {
        ::unlink(job.outputPath.c_str());
    }
}

// The OCR render turns the page back by the rotation the user gave it.
int OcrRotation(int rotation) {
    // 90 becomes 270 and 270 becomes 90; 0 is passed through, since subtracting it would give 360.
    return rotation > 0 ? 360 - rotation : rotation;
}

// OCR jobs whose pages are read need their language's data; without it nothing could be read.
bool OcrLanguageMissing(const CConvertJob& job, const CPdfConverter& converter) {
    if (!job.ocr || job.format == kFormatHtml || job.format == kFormatPageImages) return false;
    if (OcrLanguageDataPresent(converter.ocrDataPath, converter.ocrLanguage)) return false;
    std::fprintf(stderr, "%s\n",
                 MissingOcrLanguageMessage(converter.ocrDataPath, converter.ocrLanguage).c_str());
    return true;
}

// Each page counts as two steps, converted and written: with 4 pages, step 3 gives 3/8 = 0.375.
// RunPages calls this only inside its page loop, so pageCount is not zero here.
float Progress(size_t step, size_t pageCount) {
    return static_cast<float>(static_cast<double>(step) / (2.0 * static_cast<double>(pageCount)));
}

}  // namespace

void CConvertWorker::SetUpConverter(const CConvertJob& job) {
    CPdfConverter& c = converter_;
    c.format = job.format;
    c.layoutMode = job.layoutMode;
    c.ocr = job.ocr;
    if (job.ocr) {
        c.ocrLanguage = job.ocrLanguage;
        // The OCR wrapper is never null, even with no measure installed; it then reports failure
        // on each call. Other jobs get the installed callback itself, which may be null.
        c.measureText = MeasureTextForOcr;
    } else {
        c.measureText = InstalledMeasureText();
    }
    // A size below 1 leaves the converter's current value in place.
    if (job.imageSize >= 1) c.imageSize = job.imageSize;
}

// Appends to the converter's area lists, so the caller must empty them before each page. Without a
// host there are no areas, no rotation and no automatic detection.
void CConvertWorker::CollectPageAreas(const CConvertJob& job, int page) {
    CPdfConverter& c = converter_;
    // Job file ids count from 1, the host's list positions from 0.
    const int fileIndex = job.fileId - 1;
    std::vector<CMarkedArea*> areas;
    if (mainDialog_) areas = mainDialog_->GetPageAreas(page, fileIndex);
    if (job.ocr) {
        for (CMarkedArea* area : areas) {
            if (!area) continue;
            if (area->kind == nsPDFData::kAreaTable) c.userTableAreas.push_back(area);
            if (area->kind == nsPDFData::kAreaImage) c.userImageAreas.push_back(area);
        }
        const int rotation = mainDialog_ ? mainDialog_->GetPageRotation(page, fileIndex) : 0;
        c.rotation = OcrRotation(rotation);
        return;
    }
    c.userFont = job.userFont;
    const bool autoDetect =
        job.honourAutoDetect && mainDialog_ && mainDialog_->IsPageAutoDetect(page, fileIndex) != 0;
    // With automatic detection on, the user's table areas are left out but the image areas still
    // apply. With it off, the flag is true even if the page has no marked table.
    c.useUserTableAreas = !autoDetect;
    for (CMarkedArea* area : areas) {
        if (!area || area->page != page) continue;
        if (area->kind == nsPDFData::kAreaTable && !autoDetect) c.userTableAreas.push_back(area);
        if (area->kind == nsPDFData::kAreaImage) c.userImageAreas.push_back(area);
    }
}

CTextPage& CConvertWorker::ConvertJobPage(const CConvertJob& job, int page, bool tableFlag) {
    CPdfConverter& c = converter_;
    CTextPage* converted = nullptr;
    try {
        converted = convertPage_(c, page, tableFlag, job.detectOption1, job.detectOption2);
    } catch (const std::exception&) {
        // Drops what the failed conversion left behind, so that the fresh page below does not
        // build on it.
        c.currentPage.reset();
        converted = nullptr;
    }
    // A page the engine could not read reaches the writer as an empty page.
    if (!converted) converted = c.StartNewPage();
    return *converted;
}

int CConvertWorker::RunPages(const CConvertJob& job, CJobWriter& writer, bool tableFlag,
                             bool& noText) {
    CPdfConverter& c = converter_;
    const size_t pageCount = job.pages.size();
    for (size_t k = 0; k < pageCount; ++k) {
        const int page = job.pages[k];
        c.userTableAreas.clear();
        c.userImageAreas.clear();
        // Spreadsheet formats are the exception: their earlier pages are not dropped as the job
        // moves on.
        c.dropPreviousPage = job.format != kFormatXlsx && job.format != kFormatCsv;
        CollectPageAreas(job, page);
        CTextPage& converted = ConvertJobPage(job, page, tableFlag);
        if (!job.ocr && !converted.items.empty() && !HasNoEditableText(converted.items)) {
            noText = false;
        }
        SendStatus({job.fileId, kStateProgress, Progress(2 * k + 1, pageCount)});
        // A cancel seen here skips the write of the page just converted.
        if (CancelRequested()) return kStateCancelled;
        // The writer gets the position in the job, not the page number: for pages 5 and 9, page 9
        // is written as 2.
        writer.WritePage(converted, static_cast<int>(k + 1));
        SendStatus({job.fileId, kStateProgress, Progress(2 * k + 2, pageCount)});
        if (CancelRequested()) return kStateCancelled;
    }
    return kStateDone;
}

int CConvertWorker::RunJob(const CConvertJob& job) {
    CPdfConverter& c = converter_;
    SetUpConverter(job);
    // Must follow SetUpConverter, which puts the job's language into the converter, and comes
    // before the document is opened, so there is nothing to close.
    if (OcrLanguageMissing(job, c)) return kStateFailed;
    // OCR and page image jobs start with false and so are never listed as scanned files.
    bool noText = !(job.ocr || job.format == kFormatPageImages);
    const int pageTotal = OpenDocument(c, job.inputPath, job.userPassword, job.ownerPassword);
    const bool tableFlag = JobRunsTableDetection(job);
    if (job.format == kFormatEpub) {
        c.keepImages = job.epubKeepImages;
        c.tableAsImage = job.epubTableAsImage;
    } else {
        // Reset because the converter may still hold true from an earlier EPUB job.
        c.tableAsImage = false;
    }
    const std::string workFolder = TempRoot();

    const WriterSlot slot = SelectWriterSlot(job);
    // kSlotNone is -1 and must not index the array; the null writer makes the job fail below.
    CJobWriter* writer = slot == kSlotNone ? nullptr : writers_[slot].get();
    const WriterJobContext context{
        job, static_cast<int>(job.pages.size()), workFolder, programFolder_, InstalledMeasureText(),
        c};
    // No temporary root means no place for the writers' working folders.
    const bool begun = writer && !workFolder.empty() && writer->Begin(context);
    // A document that did not open is a failure, not a file without text.
    if (pageTotal < 0) return kStateFailed;
    if (!begun) {
        c.CloseDocument();
        return kStateFailed;
    }

    if (RunPages(job, *writer, tableFlag, noText) == kStateCancelled) return kStateCancelled;

    const bool written = writer->Finish();
    c.CloseDocument();
    // By now the output may be complete, so a late cancel has to delete it. This is tested before
    // the write result, so a cancelled job reports cancelled even if Finish failed.
    if (CancelRequested()) {
        DeleteOutput(job);
        return kStateCancelled;
    }
    if (!written) return kStateFailed;
    // The job still counts as done; the input is only recorded as having no editable text.
    if (noText) AddScannedFile(job.inputPath);
    return kStateDone;
}
