#include "app/core/slow_job.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/checkout_paths.h"
#include "util/paths.h"

namespace apptest {

namespace {

class QuietWriter : public CJobWriter {
public:
    bool Begin(const WriterOptions&) override { return true; }
    void WritePage(nsPDFData::CTextPage&, int) override {}
    bool Finish() override { return true; }
};

}  // namespace

void MakeSlow(CConvertWorker& worker, SlowPages& pages) {
    // `pages` is captured by reference, so it must outlive every conversion the worker runs with
    // this callback.
    worker.SetPageConverter([&pages](CPdfConverter&, int, const PageInputs&) {
        // The kernel's thread id is stored because ThreadGone looks it up under /proc/self/task,
        // where a std::thread::id would not help.
        pages.workerThread = static_cast<pid_t>(::syscall(SYS_gettid));
        std::this_thread::sleep_for(std::chrono::milliseconds(pages.millisecondsPerPage));
        ++pages.converted;
        return static_cast<nsPDFData::CTextPage*>(nullptr);
    });
}

JobWriterSet QuietWriters() {
    JobWriterSet writers;
    for (auto& writer : writers) writer = std::make_unique<QuietWriter>();
    return writers;
}

CConvertJob LongJob(int fileId, int pageCount) {
    CConvertJob job;
    job.inputPath = SamplePdf();
    // The job's output is staged in the folder; the quiet writers leave it empty.
    job.outputPath = TempPath("long_job.docx");
    job.format = kFormatDocx;
    job.fileId = fileId;
    job.pages.assign(static_cast<size_t>(pageCount), 1);
    return job;
}

bool ThreadGone(pid_t thread) {
    const std::string task = "/proc/self/task/" + std::to_string(thread);
    // 200 tries, 10 ms apart, give the thread about two seconds to go.
    for (int i = 0; i < 200; ++i) {
        std::error_code error;
        if (!std::filesystem::exists(task, error)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool WaitForFirstPage(const SlowPages& pages, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (pages.converted == 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Reading the count again lets a page that finished right at the deadline still count.
    return pages.converted > 0;
}

std::string SamplePdf() {
    return std::string(PAGINOR_TEST_DATA) + "/converter_base.pdf";
}

}  // namespace apptest
