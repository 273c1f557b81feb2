/*
 * Stands in for what surrounds the worker, so that tests can script it and see what it did. The
 * writers of a set add their calls to one shared WriterLog, FakeHost answers from maps the test
 * fills, and StatusLog stores each message and wakes a waiting test. Worker and test threads may
 * touch the logs at once, so both are guarded by a mutex.
 */
#include "worker/worker_fakes.h"
#include "support/checkout_paths.h"

#include <chrono>

namespace workertest {

std::string DataFile(const std::string& name) {
    return std::string(PAGINOR_TEST_DATA) + "/" + name;
}

RecordingWriter::RecordingWriter(WriterSlot slot, std::shared_ptr<WriterLog> log)
    : slot_(slot), log_(std::move(log)) {}

bool RecordingWriter::Begin(const WriterOptions& options) {
    // Kept for Finish, which is given no options but passes them to its hook.
    options_ = options;
    std::lock_guard<std::mutex> lock(log_->mutex);
    log_->begins.push_back(slot_);
    log_->options.push_back(options);
    return log_->beginResult;
}

void RecordingWriter::WritePage(nsPDFData::CTextPage& page, int n) {
    {
        std::lock_guard<std::mutex> lock(log_->mutex);
        log_->pages.push_back({n, page.w, page.h});
    }
    // The hook runs after the lock is released, since one that calls PageCount would otherwise
    // block on the same mutex. The page is already recorded by then.
    if (log_->onPage) log_->onPage(n);
}

bool RecordingWriter::Finish() {
    {
        std::lock_guard<std::mutex> lock(log_->mutex);
        ++log_->finishes;
    }
    if (log_->onFinish) log_->onFinish(options_);
    // Read after the hook, so the hook can still change the result.
    return log_->finishResult;
}

void RecordingWriter::Abort() {
    std::lock_guard<std::mutex> lock(log_->mutex);
    ++log_->aborts;
}

JobWriterSet RecordingWriters(const std::shared_ptr<WriterLog>& log) {
    JobWriterSet writers;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        writers[slot] = std::make_unique<RecordingWriter>(static_cast<WriterSlot>(slot), log);
    }
    return writers;
}

MarkedAreaCopies FakeHost::GetPageAreas(int page, int fileIndex) {
    // Noted before the lookup, so requests for pages without areas are recorded too.
    fileIndexes.push_back(fileIndex);
    MarkedAreaCopies copies;
    auto found = areas.find(page);
    if (found == areas.end()) return copies;
    // A null entry stays null in the copies, which keeps the others at their places.
    for (const nsPDFData::CMarkedArea* area : found->second)
        copies.emplace_back(area ? nsPDFData::CMarkedArea::CopyFrom(*area) : nullptr);
    return copies;
}

int FakeHost::GetPageRotation(int page, int) {
    auto found = rotations.find(page);
    return found == rotations.end() ? 0 : found->second;
}

int FakeHost::IsPageAutoDetect(int page, int) {
    auto found = autoDetect.find(page);
    return found == autoDetect.end() ? 0 : found->second;
}

StatusCallback StatusLog::Callback() {
    // The callback holds a bare pointer to this log, which must therefore outlive whatever sends
    // to it.
    return [this](ConvertStatus status) {
        if (onStatus) onStatus(status);
        std::lock_guard<std::mutex> lock(mutex_);
        statuses_.push_back(status);
        changed_.notify_all();
    };
}

std::vector<ConvertStatus> StatusLog::All() {
    std::lock_guard<std::mutex> lock(mutex_);
    return statuses_;
}

std::vector<float> StatusLog::Progress() {
    std::vector<float> progress;
    // All returns a copy made under the lock, so the loop needs no lock of its own.
    for (const ConvertStatus& status : All()) {
        if (status.state == kStateProgress) progress.push_back(status.progress);
    }
    return progress;
}

bool StatusLog::WaitForResult(ConvertStatus& result, double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Runs with the mutex held and searches from the start, so a result that came before the wait
    // is found, and a repeated call gives the same first result.
    const auto found = [&] {
        for (const ConvertStatus& status : statuses_) {
            if (status.state != kStateProgress) {
                result = status;
                return true;
            }
        }
        return false;
    };
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds), found);
}

}  // namespace workertest
