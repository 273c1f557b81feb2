#pragma once

// A batch: every row of the file list converted in turn into one output folder. Runs on the
// GUI thread: the window hands it each status the worker sent, and it marks the file, submits
// the next one and ends the batch. Without any GUI toolkit; what the user sees goes through
// BatchView.

#include <cstdint>
#include <string>
#include <vector>

#include "worker/convert_status.h"

class CCalyxoCore;

class BatchView {
public:
    virtual ~BatchView() = default;
    // Column 4 of the row shows the text.
    virtual void ShowRowStatus(int row, const std::wstring& text) = 0;
    // The row becomes the only selected one, scrolled into view.
    virtual void SelectRow(int row) = 0;
    // The progress bar, 0 to 100.
    virtual void SetProgress(int percent) = 0;
    // After the last row; the input paths of the files that yielded no text.
    virtual void BatchEnded(const std::vector<std::string>& scannedFiles) = 0;
    // After a cancelled job; the remaining rows keep "Waiting...".
    virtual void BatchCancelled() = 0;
};

// Whether the path names an existing folder; a trailing "/" is fine.
bool FolderExists(const std::string& path);

class CConversionBatch {
public:
    CConversionBatch(CCalyxoCore& core, BatchView& view);

    // Marks every file waiting and submits the first; the folder must exist.
    void Start(const std::string& outputFolder);
    // The worker's status of a job.
    void OnStatus(const ConvertStatus& status);
    // Stops the running job; the batch ends when the worker answers.
    void Cancel();

    bool Converting() const { return converting_; }
    int32_t CurrentId() const { return currentId_; }

private:
    // Builds and queues the job of the file with that id (skipping locked files), or ends
    // the batch past the last row.
    void SubmitFile(int32_t id);
    // The next file to convert from id on, marking locked ones skipped; 0 when none is left.
    int32_t SkipLockedFrom(int32_t id);
    void MarkRow(int32_t id, int32_t status);
    // Marks the running file with its result: the output's final name, or why it failed.
    void ShowResult(const ConvertStatus& status);
    void Finish();
    void EndCancelled();

    CCalyxoCore& core_;
    BatchView& view_;
    std::string folder_;
    bool converting_ = false;
    bool cancelRequested_ = false;
    int32_t currentId_ = 1;
};
