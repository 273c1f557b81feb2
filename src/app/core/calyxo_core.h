#pragma once

// What the main window owns besides its widgets: the conversion worker, the file list and the
// answers to the worker's questions about each page. Without any GUI toolkit, so the start and
// the shutdown can be tested on their own.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/core/job_snapshot.h"
#include "app/core/pdf_file_list.h"
#include "preview/core/page_render_thread.h"
#include "worker/convert_host.h"
#include "worker/convert_status.h"
#include "worker/convert_worker.h"

class CCalyxoCore : public CConvertHost {
public:
    // The worker is built here and started by Start; tests hand in their own writers.
    explicit CCalyxoCore(JobWriterSet writers = MakeJobWriterSet());
    // Shutdown, then the file list and its items.
    ~CCalyxoCore() override;

    CCalyxoCore(const CCalyxoCore&) = delete;
    CCalyxoCore& operator=(const CCalyxoCore&) = delete;

    // Starts the worker thread (once). Its messages go to the status listener.
    void Start(const std::string& programFolder);
    // Cancels a running job, wakes and joins the worker thread. No message is passed on from
    // the moment this is called. Safe to call more than once.
    void Shutdown();
    bool IsShutDown() const;

    // Called on the worker thread with no lock of the worker held; set before Start.
    void SetStatusListener(StatusCallback listener);

    CConvertWorker& Worker() { return *worker_; }
    CPdfFileList& FileList() { return *fileList_; }
    // The preview's render thread and bitmap store, shared by every file's page cache.
    PageRendering& Rendering() { return *rendering_; }

    // Copies the pages of the file with that id for the job about to be submitted, replacing
    // any earlier copy; false when there is no such file.
    bool TakeJobSnapshot(int32_t fileId);
    // Frees the copy when it is that file's.
    void ReleaseJobSnapshot(int32_t fileId);
    bool HasJobSnapshot() const;

    // The worker's questions, by 0-based list index and 1-based page, answered from the
    // submitted job's snapshot only; the areas come back as the job's own copies.
    MarkedAreaCopies GetPageAreas(int page, int fileIndex) override;
    int GetPageRotation(int page, int fileIndex) override;
    int IsPageAutoDetect(int page, int fileIndex) override;

private:
    void PassOn(ConvertStatus status);

    // Before the list: the caches of its items use it.
    std::unique_ptr<PageRendering> rendering_;
    std::unique_ptr<CPdfFileList> fileList_;
    mutable std::mutex snapshotMutex_;
    std::unique_ptr<JobSnapshot> snapshot_;
    mutable std::mutex listenerMutex_;
    StatusCallback listener_;
    bool shutDown_ = false;
    // Last: destroyed first, so its thread never outlives the list it asks about.
    std::unique_ptr<CConvertWorker> worker_;
};
