/*
 * Converts the file list one job at a time: Start submits the first unlocked file, and a done or
 * failed status for the current file makes OnStatus mark it and submit the next id. converting_
 * and currentId_ decide which statuses count, so a result of another file does not move the batch
 * on. It ends in Finish once SkipLockedFrom runs past the last row, or in EndCancelled. File ids
 * are 1-based and view rows 0-based, hence the id - 1 in view calls.
 */
#include "app/core/conversion_batch.h"

#include <filesystem>

#include "app/core/calyxo_core.h"
#include "app/core/file_words.h"
#include "util/text_convert.h"
#include "worker/job_builder.h"

bool FolderExists(const std::string& path) {
    // With the error_code overload a missing or unreadable path yields false instead of an
    // exception.
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

CConversionBatch::CConversionBatch(CCalyxoCore& core, BatchView& view) : core_(core), view_(view) {}

void CConversionBatch::Start(const std::string& outputFolder) {
    folder_ = outputFolder;
    converting_ = true;
    cancelRequested_ = false;
    const int32_t count = core_.FileList().Count();
    for (int32_t id = 1; id <= count; ++id) MarkRow(id, kFileWaiting);
    // Finish reports the worker's scanned files, so those of an earlier batch must be gone before
    // the first job.
    core_.Worker().ClearScannedFiles();
    SubmitFile(1);
}

void CConversionBatch::MarkRow(int32_t id, int32_t status) {
    std::wstring text;
    const bool found = core_.FileList().WithItem(id, [&](CPdfFileItem& item) {
        item.Status = status;
        // Status codes start at 1 and text indices at 0: kFileFailed is 7, so index 6 gives
        // "Failed".
        item.SetStatusText(status - 1);
        text = item.StatusText;
    });
    if (found) view_.ShowRowStatus(id - 1, text);
}

void CConversionBatch::ShowResult(const ConvertStatus& status) {
    // The output may have taken a later "(n)" than the one the job was given.
    if (status.state == kStateDone && !status.outputPath.empty()) {
        // Must come before MarkRow, because the text of a converted file is built from the output
        // name set here.
        core_.FileList().WithItem(
            currentId_, [&](CPdfFileItem& item) { item.SetOutputPath(status.outputPath); });
    }
    MarkRow(currentId_, status.state == kStateDone ? kFileConverted : kFileFailed);
    if (status.state != kStateFailed || status.reason.empty()) return;
    std::wstring text;
    const bool found = core_.FileList().WithItem(currentId_, [&](CPdfFileItem& item) {
        item.StatusText = kStatusFailed + L": " + Utf8ToWide(status.reason);
        text = item.StatusText;
    });
    if (found) view_.ShowRowStatus(currentId_ - 1, text);
}

// The loop ends at the first id the list does not have. With files 1 and 2 locked and 3 open, rows
// 0, 1 and 2 are selected in turn and 3 is returned; 0 can mean "none" because ids start at 1.
int32_t CConversionBatch::SkipLockedFrom(int32_t id) {
    CPdfFileList& list = core_.FileList();
    for (;; ++id) {
        bool locked = false;
        if (!list.WithItem(id, [&](CPdfFileItem& item) { locked = item.IsLocked(); })) return 0;
        view_.SelectRow(id - 1);
        if (!locked) return id;
        MarkRow(id, kFileSkipped);
    }
}

void CConversionBatch::SubmitFile(int32_t id) {
    view_.SetProgress(0);
    id = SkipLockedFrom(id);
    if (id == 0) {
        Finish();
        return;
    }
    currentId_ = id;
    CConvertJob job;
    core_.FileList().WithItem(id, [&](CPdfFileItem& item) {
        const std::string output =
            MakeOutputPath(folder_, item.InputPath, static_cast<OutputFormat>(item.Format));
        item.SetOutputPath(output);
        job = BuildConvertJob(item.Request(), output);
    });
    // The job asks about its pages from this copy, never from what the user edits meanwhile.
    core_.TakeJobSnapshot(id);
    // Queued after the snapshot is taken, since the worker thread may ask about pages as soon as
    // it has the job.
    core_.Worker().Enqueue({job});
}

void CConversionBatch::OnStatus(const ConvertStatus& status) {
    switch (status.state) {
        case kStateProgress: {
            if (!converting_ || status.fileId != currentId_) return;
            // Progress is a fraction, so 0.5 shows as 50; a result outside 0 to 100 leaves the bar
            // as it is.
            const int percent = static_cast<int>(status.progress * 100);
            if (percent >= 0 && percent <= 100) view_.SetProgress(percent);
            return;
        }
        case kStateDone:
        case kStateFailed:
            view_.SetProgress(100);
            // A late result of another file changes nothing.
            if (!converting_ || status.fileId != currentId_) return;
            // Released before SubmitFile takes the next file's copy.
            core_.ReleaseJobSnapshot(status.fileId);
            ShowResult(status);
            // A Cancel pressed while no job ran has no job to stop: the batch ends here.
            if (cancelRequested_) {
                EndCancelled();
                return;
            }
            SubmitFile(currentId_ + 1);
            return;
        case kStateCancelled:
            core_.ReleaseJobSnapshot(status.fileId);
            if (converting_) EndCancelled();
            return;
        default:
            return;
    }
}

void CConversionBatch::Cancel() {
    if (!converting_) return;
    // converting_ stays set until the worker answers. If the job had already finished, its result
    // is still marked in the list before the batch ends.
    cancelRequested_ = true;
    core_.Worker().Cancel();
}

void CConversionBatch::Finish() {
    converting_ = false;
    view_.BatchEnded(core_.Worker().ScannedFiles());
}

void CConversionBatch::EndCancelled() {
    converting_ = false;
    cancelRequested_ = false;
    view_.BatchCancelled();
}
