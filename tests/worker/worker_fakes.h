#pragma once

// Test doubles around the worker: writers that record their calls, a host with fixed page
// settings, and a status recorder.

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "worker/convert_host.h"
#include "worker/convert_status.h"
#include "worker/convert_worker.h"
#include "worker/writer_slots.h"

// The worker's job run, which only its own thread calls, reached directly by the tests.
struct WorkerTestPeer {
    // The job runs as the one queued last would.
    static int RunJob(CConvertWorker& worker, const CConvertJob& job) {
        uint64_t cancelsBefore = 0;
        {
            std::lock_guard<std::mutex> lock(worker.queueMutex_);
            cancelsBefore = worker.queuedAfterCancels_;
        }
        return worker.RunJob(job, cancelsBefore);
    }
    // The reason the last job run gave for failing; cleared by the call.
    static std::string TakeReason(CConvertWorker& worker) {
        std::string reason;
        reason.swap(worker.jobReason_);
        return reason;
    }
};

namespace workertest {

std::string DataFile(const std::string& name);

struct WrittenPage {
    int n = 0;
    float width = 0;
    float height = 0;
};

// What the writers saw, shared by every slot of one writer set.
struct WriterLog {
    std::mutex mutex;
    std::vector<WriterSlot> begins;
    std::vector<WriterOptions> options;  // of every begin call
    std::vector<WrittenPage> pages;
    int finishes = 0;
    int aborts = 0;
    bool beginResult = true;
    bool finishResult = true;
    // Runs inside the finish call (for example: write the output, then cancel).
    std::function<void(const WriterOptions&)> onFinish;
    // Runs inside each page call.
    std::function<void(int n)> onPage;

    int PageCount() {
        std::lock_guard<std::mutex> lock(mutex);
        return static_cast<int>(pages.size());
    }
};

class RecordingWriter : public CJobWriter {
public:
    RecordingWriter(WriterSlot slot, std::shared_ptr<WriterLog> log);
    bool Begin(const WriterOptions& options) override;
    void WritePage(nsPDFData::CTextPage& page, int n) override;
    bool Finish() override;
    void Abort() override;

private:
    WriterSlot slot_;
    std::shared_ptr<WriterLog> log_;
    WriterOptions options_;
};

// A writer set with a recording writer in every slot.
JobWriterSet RecordingWriters(const std::shared_ptr<WriterLog>& log);

class FakeHost : public CConvertHost {
public:
    std::map<int, std::vector<nsPDFData::CMarkedArea*>> areas;  // by page; copied when asked
    std::map<int, int> rotations;
    std::map<int, int> autoDetect;
    std::vector<int> fileIndexes;  // every file index asked for

    MarkedAreaCopies GetPageAreas(int page, int fileIndex) override;
    int GetPageRotation(int page, int fileIndex) override;
    int IsPageAutoDetect(int page, int fileIndex) override;
};

// Collects status messages from any thread; can wait for a result.
class StatusLog {
public:
    StatusCallback Callback();
    std::vector<ConvertStatus> All();
    std::vector<float> Progress();
    // Waits up to `seconds` for a result (state 0, 1 or 2); false on time-out.
    bool WaitForResult(ConvertStatus& result, double seconds = 30);
    // Runs on the sending thread for every message, before it is recorded.
    std::function<void(const ConvertStatus&)> onStatus;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<ConvertStatus> statuses_;
};

}  // namespace workertest
