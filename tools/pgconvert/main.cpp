// pgconvert: runs one conversion job through the worker, as the main window builds it, and
// prints its progress and final state. Exits 0 done, 1 failed, 2 cancelled (its standard output
// closed); a job a signal cancelled ends the process by that signal.

#include <unistd.h>

#include <QGuiApplication>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "engine/document/pdf_converter.h"
#include "engine/text/text_measure.h"
#include "pgconvert/fresh_file_host.h"
#include "pgconvert/interrupts.h"
#include "pgconvert/options.h"
#include "platform/font_fallback.h"
#include "platform/measure_text.h"
#include "util/allocator_tuning.h"
#include "util/paths.h"
#include "worker/convert_worker.h"
#include "worker/job_builder.h"
#include "worker/open_failure.h"

namespace {

// What ResultWaiter::Wait gives when a second signal came while the job was under way.
constexpr int kEndAtOnce = -2;

int Fail(const std::string& message) {
    std::fprintf(stderr, "pgconvert: %s\n", message.c_str());
    return kStateFailed;
}

// Why the output folder cannot take the output; empty when it can.
std::string OutputFolderProblem(const std::string& folder) {
    std::error_code error;
    if (!std::filesystem::exists(folder, error))
        return "output folder " + folder + " does not exist";
    if (!std::filesystem::is_directory(folder, error))
        return "output folder " + folder + " is a file, not a folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "cannot write to output folder " + folder + ": " + std::strerror(errno);
    return {};
}

const char* StateName(int state) {
    switch (state) {
        case kStateDone:
            return "done";
        case kStateCancelled:
            return "cancelled";
        default:
            return "failed";
    }
}

// Receives the worker's messages and hands the result to the main thread.
class ResultWaiter {
public:
    StatusCallback Callback() {
        return [this](ConvertStatus status) {
            if (status.state == kStateProgress) {
                std::printf("progress %.1f%%\n", 100.0 * status.progress);
                // Nobody reads the progress any more (`pgconvert ... | head -1`): cancel.
                if (std::fflush(stdout) != 0 || std::ferror(stdout)) outputClosed_ = true;
                return;
            }
            std::lock_guard<std::mutex> lock(mutex_);
            for (const std::string& warning : status.warnings)
                std::fprintf(stderr, "pgconvert: %s\n", warning.c_str());
            if (!status.reason.empty())
                std::fprintf(stderr, "pgconvert: %s\n", status.reason.c_str());
            state_ = status.state;
            outputPath_ = status.outputPath;
            changed_.notify_all();
        };
    }

    // Waits for the result, asking the worker to cancel once on a signal or a closed standard
    // output; kEndAtOnce when a second signal comes first.
    int Wait(CConvertWorker& worker) {
        bool cancelAsked = false;
        std::unique_lock<std::mutex> lock(mutex_);
        while (state_ < 0) {
            changed_.wait_for(lock, std::chrono::milliseconds(100));
            if (state_ >= 0) break;
            if (InterruptCount() >= 2) return kEndAtOnce;
            if ((FirstInterrupt() != 0 || outputClosed_) && !cancelAsked) {
                cancelAsked = true;
                if (FirstInterrupt() != 0)
                    std::fprintf(stderr, "pgconvert: cancelling; a second signal ends at once\n");
                worker.Cancel();
            }
        }
        return state_;
    }

    std::string OutputPath() {
        std::lock_guard<std::mutex> lock(mutex_);
        return outputPath_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int state_ = -1;
    std::string outputPath_;
    std::atomic<bool> outputClosed_{false};
};

ConvertRequest MakeRequest(const PgconvertOptions& options, int pageCount) {
    ConvertRequest request;
    request.inputPath = options.input;
    request.format = options.format;
    request.pageCount = pageCount;
    request.pageRange = options.pages;
    request.encrypted = !options.password.empty();
    request.userPassword = options.password;
    request.ownerPassword = options.password;
    request.layoutMode = options.layoutMode;
    request.tableMethod = options.tableMethod;
    request.ocr = options.ocr;
    request.showPageNumber = options.showPageNumber;
    request.ocrLanguage = options.language;
    request.sheetFlags = options.sheetFlags;
    request.epubBlankLines = options.epubBlankLines;
    request.epubKeepImages = options.epubKeepImages;
    request.epubTableAsImage = options.epubTableAsImage;
    return request;
}

}  // namespace

int main(int argc, char** argv) {
    InstallInterruptHandlers();
    KeepLargeBlocksInHeap();
    PgconvertOptions options;
    std::string error;
    if (!ParsePgconvertOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "pgconvert: %s\n%s", error.c_str(), kPgconvertUsage);
        return kStateFailed;
    }
    const std::string folderProblem = OutputFolderProblem(options.outputFolder);
    if (!folderProblem.empty()) return Fail(folderProblem);
    const int pageCount = GetPdfPageCount(options.input, options.password, options.password);
    if (pageCount < 0)
        return Fail(OpenFailureReason(pageCount, options.input, !options.password.empty()));
    if (!ValidatePageRange(options.pages, pageCount)) {
        return Fail("invalid page range \"" + options.pages + "\" for " +
                    std::to_string(pageCount) + " pages");
    }

    if (!LoadFontConfig())
        return Fail(
            "cannot load the font configuration (fontconfig): out of memory, or the "
            "configuration is broken");

    // Text is measured with Qt's fonts; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing here runs Qt's event loop: its plain dispatcher starts in a fraction of GLib's time.
    if (qEnvironmentVariableIsEmpty("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    // Qt takes the user's locale; numbers in outputs are always written the C way.
    std::setlocale(LC_NUMERIC, "C");
    InstallMeasureText(MeasureText);

    const ConvertRequest request = MakeRequest(options, pageCount);
    const std::string output = MakeOutputPath(options.outputFolder, options.input, options.format);
    const CConvertJob job = BuildConvertJob(request, output);
    std::printf("input %s (%d pages)\noutput %s\nformat %s, %zu pages to convert\n",
                options.input.c_str(), pageCount, output.c_str(),
                FormatName(options.format).c_str(), job.pages.size());
    // Seen at once through a pipe, as the progress lines are: the job starts after them.
    std::fflush(stdout);

    ResultWaiter waiter;
    CConvertWorker worker(waiter.Callback());
    if (!worker.HasWriterFor(job)) {
        std::fprintf(stderr, "pgconvert: this build has no writer for %s\n",
                     FormatName(options.format).c_str());
    }
    // A signal during start-up ends the run before anything is written.
    if (FirstInterrupt() != 0) {
        std::printf("%s\n", StateName(kStateCancelled));
        EndBySignal(FirstInterrupt());
    }
    FreshFileHost host;
    worker.Start(&host, ProgramFolder());
    worker.Enqueue({job});
    const int state = waiter.Wait(worker);
    if (state == kEndAtOnce) EndBySignal(FirstInterrupt());
    worker.Stop();
    const std::string written = waiter.OutputPath();
    if (state == kStateDone && !written.empty() && written != output)
        std::printf("output %s (the first name could not be used)\n", written.c_str());
    std::printf("%s\n", StateName(state));
    // A job that finished keeps its output and its exit code, whenever the signal came.
    if (FirstInterrupt() != 0 && state != kStateDone) EndBySignal(FirstInterrupt());
    return state == kStateDone || state == kStateCancelled ? state : kStateFailed;
}
