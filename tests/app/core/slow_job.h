#pragma once

// A job that takes its time: a page converter that waits between pages and notes the thread
// it runs on, and writers that accept everything, so a conversion is still running when a
// test shuts the worker down.

#include <sys/types.h>

#include <atomic>
#include <string>

#include "worker/convert_job.h"
#include "worker/convert_worker.h"
#include "worker/writer_slots.h"

namespace apptest {

struct SlowPages {
    std::atomic<int> converted{0};
    std::atomic<pid_t> workerThread{0};
    int millisecondsPerPage = 100;
};

// Installs the slow page converter into the worker.
void MakeSlow(CConvertWorker& worker, SlowPages& pages);
// Writers that take every page and finish without writing.
JobWriterSet QuietWriters();
// A DOCX job over the sample PDF with `pageCount` pages (page 1 again and again).
CConvertJob LongJob(int fileId, int pageCount);
// Whether the thread has left this process, waiting a moment for the kernel to reap it.
bool ThreadGone(pid_t thread);
// Waits up to `seconds` for at least one converted page.
bool WaitForFirstPage(const SlowPages& pages, double seconds = 30);
std::string SamplePdf();

}  // namespace apptest
