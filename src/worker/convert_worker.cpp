#include "worker/convert_worker.h"

#include <mutex>
#include <new>
#include <utility>

#include "conversion/page_conversion.h"
#include "util/allocator_tuning.h"
#include "util/block_cache.h"

CConvertWorker::CConvertWorker(StatusCallback onStatus, JobWriterSet writers)
    : writers_(std::move(writers)), onStatus_(std::move(onStatus)), convertPage_(ConvertPage) {}

CConvertWorker::~CConvertWorker() {
    Stop();
}

void CConvertWorker::Prepare(CConvertHost* mainDialog, const std::string& programFolder) {
    mainDialog_ = mainDialog;
    programFolder_ = programFolder;
}

void CConvertWorker::Start(CConvertHost* mainDialog, const std::string& programFolder) {
    if (thread_.joinable() || stopping_) return;
    Prepare(mainDialog, programFolder);
    thread_ = std::thread([this] { ThreadProc(); });
}

void CConvertWorker::Stop() {
    stopping_ = true;
    RequestPageStop(converter_.capture);
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        jobs_.clear();
    }
    queueCondition_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void CConvertWorker::Enqueue(const std::vector<CConvertJob>& jobs) {
    if (jobs.empty() || stopping_) return;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        queuedAfterCancels_ = cancels_;
        jobs_.assign(jobs.begin(), jobs.end());
    }
    queueCondition_.notify_one();
}

void CConvertWorker::HandOver(OpenedPdf opened) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    handedOver_ = std::move(opened);
}

void CConvertWorker::Cancel() {
    ++cancels_;
    // The page under way stops too, not only the pages after it.
    RequestPageStop(converter_.capture);
}

std::vector<std::string> CConvertWorker::ScannedFiles() const {
    std::lock_guard<std::mutex> lock(scannedMutex_);
    return scannedFiles_;
}

void CConvertWorker::ClearScannedFiles() {
    std::lock_guard<std::mutex> lock(scannedMutex_);
    scannedFiles_.clear();
}

size_t CConvertWorker::PendingJobCount() const {
    std::lock_guard<std::mutex> lock(queueMutex_);
    return jobs_.size();
}

bool CConvertWorker::HasWriterFor(const CConvertJob& job) const {
    WriterSlot slot = SelectWriterSlot(job);
    return slot != kSlotNone && writers_[slot] != nullptr;
}

void CConvertWorker::ThreadProc() {
    WidenThreadHeap();
    KeepBlocksOnThisThread();
    for (;;) {
        CConvertJob job;
        uint64_t cancelsBefore = 0;
        {
            std::unique_lock<std::mutex> lock(queueMutex_);
            queueCondition_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            cancelsBefore = queuedAfterCancels_;
        }
        jobReason_.clear();
        jobWarnings_.clear();
        jobOutputPath_.clear();
        int state = kStateFailed;
        // The thread's boundary: the job's steps end running out of memory with its reason
        // (RunJob); what is left (its work folder's and output's names) with this one, which
        // fits the string's own room.
        try {
            state = RunJob(job, cancelsBefore);
        } catch (const std::bad_alloc&) {
            if (jobReason_.empty()) jobReason_ = "out of memory";
        }
        ConvertStatus result{job.fileId, state, 0.0f};
        if (state == kStateFailed) result.reason = jobReason_;
        if (state == kStateDone) result.outputPath = jobOutputPath_;
        result.warnings = std::move(jobWarnings_);
        jobWarnings_.clear();
        SendStatus(result);
    }
}

void CConvertWorker::SendStatus(const ConvertStatus& status) {
    // The owner may be tearing down once a stop was asked for; it hears nothing more.
    if (onStatus_ && !stopping_) onStatus_(status);
}

bool CConvertWorker::CancelRequested() {
    // The job's one stop request, which its pages and the layers below read too.
    if (!converter_.capture.stopRequested) return false;
    DropJobsQueuedBeforeACancel();
    return true;
}

void CConvertWorker::DropJobsQueuedBeforeACancel() {
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (queuedAfterCancels_ != cancels_) jobs_.clear();
}

void CConvertWorker::AddScannedFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(scannedMutex_);
    scannedFiles_.push_back(path);
}

void CConvertWorker::SetJobReason(const std::string& reason) {
    // The first cause is the one the user needs; what failed after it follows from it.
    if (jobReason_.empty()) jobReason_ = reason;
}

void CConvertWorker::AddJobWarning(const std::string& warning) {
    jobWarnings_.push_back(warning);
}
