#pragma once

// Converts queued jobs one after another on one background thread, reporting progress and
// results through the owner's status callback. Owns the converter and one writer per slot,
// reused by every job; each job gets its own work folder in the private temporary root. Pages
// are measured with the process's measure (InstallMeasureText), which the owner installs
// before the first job.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/document/opened_pdf.h"
#include "engine/document/pdf_converter.h"
#include "util/job_signals.h"
#include "worker/convert_host.h"
#include "worker/convert_job.h"
#include "worker/convert_status.h"
#include "worker/job_options.h"
#include "worker/job_output.h"
#include "worker/writer_slots.h"

// Page conversion as the job run calls it; ConvertPage unless replaced (tests).
using ConvertPageFn =
    std::function<nsPDFData::CTextPage*(CPdfConverter&, int pageNumber, const PageInputs&)>;

class CConvertWorker {
public:
    explicit CConvertWorker(StatusCallback onStatus = {},
                            JobWriterSet writers = MakeJobWriterSet());
    // Stops and joins the thread first; a running job ends at its next cancel test.
    ~CConvertWorker();

    CConvertWorker(const CConvertWorker&) = delete;
    CConvertWorker& operator=(const CConvertWorker&) = delete;

    // Stores the host and the program folder; Start does this too.
    void Prepare(CConvertHost* mainDialog, const std::string& programFolder);
    // Prepare, then starts the worker thread (once).
    void Start(CConvertHost* mainDialog, const std::string& programFolder);
    // Ends the thread: empties the queue, stops a running job at its next cancel test and
    // joins. No status is sent from then on. Safe to call more than once.
    void Stop();

    // Replaces the queued jobs with copies of these; an empty vector changes nothing. A cancel
    // made before is not theirs.
    void Enqueue(const std::vector<CConvertJob>& jobs);
    // Hands over the input of a job about to be queued, opened by the owner (to count its
    // pages): the next job run takes it when it is that job's file and password, instead of
    // opening the file again; any other job drops it.
    void HandOver(OpenedPdf opened);
    // The owner's Cancel button: stops the running job, and the jobs queued before it are not
    // run; jobs queued after it are.
    void Cancel();

    // Input paths of the jobs that yielded no editable text.
    std::vector<std::string> ScannedFiles() const;
    void ClearScannedFiles();

    size_t PendingJobCount() const;
    // Whether this build has a writer for the job's format.
    bool HasWriterFor(const CConvertJob& job) const;
    void SetPageConverter(ConvertPageFn convertPage) { convertPage_ = std::move(convertPage); }

private:
    friend struct WorkerTestPeer;

    // Runs one job on the worker thread: 0 done, 1 failed, 2 cancelled. `cancelsBefore` is
    // how many cancels were made before the job was queued: a later one stops it. Nothing it
    // runs can end the process by throwing: the job then fails, and its partial output is
    // removed.
    int RunJob(const CConvertJob& job, uint64_t cancelsBefore);
    void ThreadProc();
    void SendStatus(const ConvertStatus& status);
    // The cancel test: true once the job's stop request is raised; the jobs queued before the
    // cancel are dropped then.
    bool CancelRequested();
    void DropJobsQueuedBeforeACancel();
    void AddScannedFile(const std::string& path);
    // The running job's failure reason and page warnings, sent with its result.
    void SetJobReason(const std::string& reason);
    void AddJobWarning(const std::string& warning);

    // Job run steps.
    int RunJobSteps(const CConvertJob& job, JobOutput& output, const std::string& workFolder,
                    CJobWriter*& begun);
    PageInputs CollectPageInputs(const CConvertJob& job, int page, MarkedAreaCopies& areas);
    nsPDFData::CTextPage& ConvertJobPage(int page, const PageInputs& inputs);
    int RunPages(const CConvertJob& job, const JobOutput& output, CJobWriter& writer, bool& noText);
    // Sets the job's reason from the first write that failed, when one did; true then.
    bool WriteFailed(const JobOutput& output);
    // The running job's stop request and fault record, as the layers below are handed them.
    JobSignals Signals();
    // A JPEG page the engine could not render becomes a white page, with a page warning unless
    // the page was `warned` of already.
    void GiveBlankImageIfUnrendered(nsPDFData::CTextPage& page, int pageNumber, bool warned);

    mutable std::mutex scannedMutex_;
    std::vector<std::string> scannedFiles_;
    mutable std::mutex queueMutex_;
    std::condition_variable queueCondition_;
    std::deque<CConvertJob> jobs_;
    OpenedPdf handedOver_;  // under queueMutex_
    // Cancels made before the queued jobs were queued (under queueMutex_).
    uint64_t queuedAfterCancels_ = 0;
    // Worker thread only: reset when a job starts, sent with its result.
    std::string jobReason_;
    std::vector<std::string> jobWarnings_;
    std::string jobOutputPath_;  // the name a finished job's output took
    std::string programFolder_;
    // How many cancels the owner made; a job begun after a cancel made since it was queued (or
    // once stopping_ is set) starts with its stop request raised. The running job tests only
    // its stop request (converter_.capture.stopRequested), which Cancel and Stop raise too.
    std::atomic<uint64_t> cancels_{0};
    std::atomic<bool> stopping_{false};
    CPdfConverter converter_;
    // Worker thread only: the first failed write of the running job, cleared when one starts.
    WriteFaultRecord writeFaults_;
    JobWriterSet writers_;
    CConvertHost* mainDialog_ = nullptr;
    StatusCallback onStatus_;
    ConvertPageFn convertPage_;
    std::thread thread_;
};
