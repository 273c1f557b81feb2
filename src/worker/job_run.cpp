#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

#include "engine/images/blank_page_image.h"
#include "engine/ocr/ocr_data_path.h"
#include "engine/ocr/ocr_engine.h"
#include "util/file_helpers.h"
#include "util/paths.h"
#include "worker/convert_worker.h"
#include "worker/editable_text.h"
#include "worker/job_builder.h"
#include "worker/job_output.h"
#include "worker/open_failure.h"
#include "worker/package_part_limit.h"

namespace {

using nsPDFData::CMarkedArea;
using nsPDFData::CTextPage;

// The OCR render turns the page back by the rotation the user gave it.
int OcrRotation(int rotation) {
    return rotation > 0 ? 360 - rotation : rotation;
}

// OCR jobs whose pages are read need their language's data and the engine; without them
// nothing could be read.
bool OcrReadsPages(const ConvertOptions& options) {
    return options.ocr && options.format != kFormatHtml && options.format != kFormatPageImages;
}

// One message for every format: a job without a page to write has nothing to give.
constexpr const char kNoPagesReason[] = "the document has no pages";
// Nor has a job none of whose pages could be read: its output would be empty pages only.
constexpr const char kNoPageReadReason[] = "none of the pages could be read";

std::string UnreadPagesWarning(size_t unread, size_t pageCount) {
    return std::to_string(unread) + " of the " + std::to_string(pageCount) +
           (unread == 1 ? " pages could not be read and was"
                        : " pages could not be read and were") +
           " written empty";
}

std::string OutOfMemoryReason(const JobOutput& output) {
    return "out of memory while converting " + output.VisibleName();
}

float Progress(size_t step, size_t pageCount) {
    return static_cast<float>(static_cast<double>(step) / (2.0 * static_cast<double>(pageCount)));
}

// The job's work folder lives exactly as long as the job.
class WorkFolder {
public:
    explicit WorkFolder(const JobSignals& jobSignals) : path_(MakeTempFolder("job-", jobSignals)) {}
    ~WorkFolder() {
        if (!path_.empty()) DeleteFolderTree(path_);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

PageInputs CConvertWorker::CollectPageInputs(const CConvertJob& job, int page,
                                             MarkedAreaCopies& areas) {
    const int fileIndex = job.fileId - 1;
    PageInputs inputs;
    areas.clear();
    if (mainDialog_) areas = mainDialog_->GetPageAreas(page, fileIndex);
    if (job.ocr) {
        for (const auto& area : areas) {
            if (!area) continue;
            if (area->kind == nsPDFData::kAreaTable) inputs.tableAreas.push_back(area.get());
            if (area->kind == nsPDFData::kAreaImage) inputs.imageAreas.push_back(area.get());
        }
        const int rotation = mainDialog_ ? mainDialog_->GetPageRotation(page, fileIndex) : 0;
        inputs.rotation = OcrRotation(rotation);
        return inputs;
    }
    const bool autoDetect =
        job.honourAutoDetect && mainDialog_ && mainDialog_->IsPageAutoDetect(page, fileIndex) != 0;
    inputs.useUserTableAreas = !autoDetect;
    for (const auto& area : areas) {
        if (!area || area->page != page) continue;
        if (area->kind == nsPDFData::kAreaTable && !autoDetect)
            inputs.tableAreas.push_back(area.get());
        if (area->kind == nsPDFData::kAreaImage) inputs.imageAreas.push_back(area.get());
    }
    return inputs;
}

// Nothing thrown is caught here: a page the engine could not read is already an empty page with
// its warning, and what a pass throws (running out of memory above all) ends the job with its
// reason, never an empty page without a word.
CTextPage& CConvertWorker::ConvertJobPage(int page, const PageInputs& inputs) {
    CPdfConverter& c = converter_;
    CTextPage* converted = convertPage_(c, page, inputs);
    if (!converted) converted = c.StartNewPage(inputs.imageAreas);
    return *converted;
}

JobSignals CConvertWorker::Signals() {
    return {StopToken(&converter_.capture.stopRequested), &writeFaults_};
}

bool CConvertWorker::WriteFailed(const JobOutput& output) {
    const WriteFault& fault = writeFaults_.First();
    if (!fault.Noted()) return false;
    // A write that failed because another process took the output's folder away says so (a
    // writer that failed for another cause may have removed its own file meanwhile).
    const bool taken = fault.error == ENOENT && output.Removed();
    SetJobReason(taken ? output.RemovedReason()
                       : WriteFaultReason(fault, output.VisibleName(), output.Folder()));
    return true;
}

void CConvertWorker::GiveBlankImageIfUnrendered(CTextPage& page, int pageNumber, bool warned) {
    if (!page.imagePath.empty()) return;
    page.imagePath = WriteBlankPageImage(page.w, page.h, converter_.options.imageSize, Signals());
    if (page.imagePath.empty()) return;
    converter_.tempFiles.push_back(page.imagePath);
    // The engine's page warning already says why the page is empty.
    if (warned) return;
    AddJobWarning("page " + std::to_string(pageNumber) +
                  ": the page could not be rendered; an empty page was written");
}

int CConvertWorker::RunPages(const CConvertJob& job, const JobOutput& output, CJobWriter& writer,
                             bool& noText) {
    CPdfConverter& c = converter_;
    const size_t pageCount = job.pages.size();
    // The areas of the page being converted; the page points at them until the next page.
    MarkedAreaCopies areas;
    size_t unread = 0;
    bool unreadForMemory = false;
    for (size_t k = 0; k < pageCount; ++k) {
        const int page = job.pages[k];
        const PageInputs inputs = CollectPageInputs(job, page, areas);
        c.capture.pageUnread = false;
        c.capture.outOfMemory = false;
        CTextPage& converted = ConvertJobPage(page, inputs);
        if (c.capture.pageUnread) ++unread;
        unreadForMemory = unreadForMemory || (c.capture.pageUnread && c.capture.outOfMemory);
        const bool warned = !c.capture.warnings.empty();
        for (const std::string& warning : c.capture.warnings) AddJobWarning(warning);
        c.capture.warnings.clear();
        // A page cut short by a cancel is neither unrendered nor unread.
        if (CancelRequested()) return kStateCancelled;
        // A page image or picture that did not reach its file: the output would lack it.
        if (WriteFailed(output)) return kStateFailed;
        if (c.pageImageUnread) {
            SetJobReason("page " + std::to_string(page) + ": the page image could not be read");
            return kStateFailed;
        }
        if (job.format == kFormatPageImages) GiveBlankImageIfUnrendered(converted, page, warned);
        // A picture the EPUB needs could not be written: the book would lack it.
        if (c.pictureFileFailed || WriteFailed(output)) return kStateFailed;
        if (!job.ocr && !converted.items.empty() && !HasNoEditableText(converted.items)) {
            noText = false;
        }
        SendStatus({job.fileId, kStateProgress, Progress(2 * k + 1, pageCount)});
        if (CancelRequested()) return kStateCancelled;
        const int n = static_cast<int>(k + 1);
        if (writer.KeepsPages()) {
            // The page outlives the areas it was converted with: it must not point at them.
            std::unique_ptr<CTextPage> kept = c.TakeCurrentPage();
            if (!kept) kept = std::make_unique<CTextPage>();
            kept->imageAreas.clear();
            writer.KeepPage(std::move(kept), n);
        } else {
            writer.WritePage(converted, n);
        }
        if (WriteFailed(output)) return kStateFailed;
        SendStatus({job.fileId, kStateProgress, Progress(2 * k + 2, pageCount)});
        if (CancelRequested()) return kStateCancelled;
    }
    if (unread == pageCount) {
        // Memory that ran out is the cause to tell, not the pages it kept from being read.
        SetJobReason(unreadForMemory ? OutOfMemoryReason(output) : kNoPageReadReason);
        return kStateFailed;
    }
    // The pages' own warnings may lie far above: the job's last word says what it lacks.
    if (unread > 0) AddJobWarning(UnreadPagesWarning(unread, pageCount));
    return kStateDone;
}

int CConvertWorker::RunJobSteps(const CConvertJob& job, JobOutput& output,
                                const std::string& workFolder, CJobWriter*& begun) {
    CPdfConverter& c = converter_;
    // What the owner opened for this job is this job's, whether it takes it or not.
    OpenedPdf ready;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        ready = std::move(handedOver_);
    }
    // The writer writes under the staging name; the final name is claimed when it is done.
    CConvertJob staged = job;
    staged.outputPath = output.StagingPath();
    JobOptions options = BuildJobOptions(staged, programFolder_, workFolder);
    options.convert.jobSignals = Signals();
    options.writer.jobSignals = Signals();
    c.options = options.convert;
    if (OcrReadsPages(c.options)) {
        if (!OcrLanguageDataPresent(c.options.ocrDataPath, c.options.ocrLanguage)) {
            SetJobReason(MissingOcrLanguageMessage(c.options.ocrDataPath, c.options.ocrLanguage));
            return kStateFailed;
        }
        // The engine module is loaded here, by the first job that reads pages.
        const std::string engineError = OcrEngineLoadError();
        if (!engineError.empty()) {
            SetJobReason(engineError);
            return kStateFailed;
        }
    }
    bool noText = !(job.ocr || job.format == kFormatPageImages);
    // A document that did not open is a failure, not a file without text; no writer begins.
    const int opened = OpenDocument(c, job.inputPath, job.userPassword, job.ownerPassword, &ready);
    if (opened < 0) {
        // A cancel cuts a long open short.
        if (CancelRequested()) return kStateCancelled;
        SetJobReason(OpenFailureReason(opened, job.inputPath, !job.userPassword.empty()));
        return kStateFailed;
    }
    if (job.pages.empty()) {
        SetJobReason(kNoPagesReason);
        return kStateFailed;
    }
    const std::string tooManyParts = PackagePartLimitReason(job, output.VisibleName());
    if (!tooManyParts.empty()) {
        SetJobReason(tooManyParts);
        return kStateFailed;
    }
    if (output.StagingPath().empty()) {
        SetJobReason(WriteFaultReason({output.Error(), output.Folder()}, output.VisibleName(),
                                      output.Folder()));
        return kStateFailed;
    }

    const WriterSlot slot = SelectWriterSlot(job);
    CJobWriter* writer = slot == kSlotNone ? nullptr : writers_[slot].get();
    // No work folder means no place for the writers' temporary folders.
    if (!writer) return kStateFailed;
    if (workFolder.empty()) {
        if (!WriteFailed(output)) SetJobReason(WorkFolderFailureReason());
        return kStateFailed;
    }
    begun = writer;
    if (!writer->Begin(options.writer)) {
        if (!WriteFailed(output))
            SetJobReason(WriterStartFailureReason(job.format, programFolder_));
        return kStateFailed;
    }

    const int state = RunPages(job, output, *writer, noText);
    if (state != kStateDone) return state;
    const bool written = writer->Finish();
    c.CloseDocument();
    if (CancelRequested()) return kStateCancelled;
    // Any write that failed on the way lost a part, even where the writer went on.
    if (WriteFailed(output) || !written) return kStateFailed;
    begun = nullptr;  // finished: nothing to abort
    // Never publish an output that is not all there.
    if (output.Removed()) {
        SetJobReason(output.RemovedReason());
        return kStateFailed;
    }
    jobOutputPath_ = output.Claim();
    if (jobOutputPath_.empty()) {
        SetJobReason(WriteFaultReason({output.Error(), output.Folder()}, output.VisibleName(),
                                      output.Folder()));
        return kStateFailed;
    }
    if (noText) AddScannedFile(job.inputPath);
    return kStateDone;
}

int CConvertWorker::RunJob(const CConvertJob& job, uint64_t cancelsBefore) {
    // A cancel of an earlier job does not stop this one's pages; a cancel made since this job
    // was queued is seen by its first cancel test.
    ClearPageStop(converter_.capture);
    if (cancels_ != cancelsBefore || stopping_) RequestPageStop(converter_.capture);
    writeFaults_.Clear();
    const WorkFolder workFolder(Signals());
    JobOutput output(job);
    CJobWriter* begun = nullptr;
    int state = kStateFailed;
    bool outOfMemory = false;
    try {
        state = RunJobSteps(job, output, workFolder.path(), begun);
    } catch (const std::bad_alloc&) {
        state = kStateFailed;
        outOfMemory = true;
    } catch (...) {
        state = kStateFailed;
    }
    if (begun) {
        // A writer that began and did not finish cleanly drops what it holds.
        try {
            begun->Abort();
        } catch (...) {
        }
    }
    if (outOfMemory)
        SetJobReason(OutOfMemoryReason(output));
    else if (state == kStateFailed && !WriteFailed(output) && begun)
        SetJobReason("cannot write " + output.VisibleName() + " in " + output.Folder());
    // A cancel answers without waiting for every page file of a long JPEG job to go.
    if (state == kStateCancelled) {
        output.DiscardOrLeave();
    } else {
        output.Discard();
    }
    converter_.CloseDocument();
    writeFaults_.Clear();
    return state;
}
