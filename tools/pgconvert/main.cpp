// pgconvert: runs one conversion job through the worker, as the main window builds it, and
// prints its progress and final state. Exits 0 done, 1 failed, 2 cancelled (its standard output
// closed); a job a signal cancelled ends the process by that signal.

#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/document/opened_pdf.h"
#include "engine/document/pdf_converter.h"
#include "engine/text/text_measure.h"
#include "pgconvert/fresh_file_host.h"
#include "pgconvert/interrupts.h"
#include "pgconvert/line_printer.h"
#include "pgconvert/options.h"
#include "platform/font_fallback.h"
#include "platform/headless_qt.h"
#include "platform/measure_text.h"
#include "util/allocator_tuning.h"
#include "util/control_escape.h"
#include "util/output_file.h"
#include "util/password_file.h"
#include "util/paths.h"
#include "util/thread_stacks.h"
#include "worker/convert_worker.h"
#include "worker/job_builder.h"
#include "worker/open_failure.h"

namespace {

// Once a signal has ended the job, its last lines get this long to reach a reader that does
// not read; then they are dropped and the process ends.
constexpr auto kLastLinesAfterSignal = std::chrono::seconds(2);

// A line of pgconvert's own: names in it may hold any byte, and a newline in one must not make
// a line the job never wrote.
std::string Line(const std::string& text) {
    return EscapeControlCharacters(text) + "\n";
}

int Fail(const std::string& message) {
    std::fputs(("pgconvert: " + Line(message)).c_str(), stderr);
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

// A standard descriptor the process was started without (`>&-`) gets /dev/null, before anything
// else opens a file that would take its number and receive what is meant for the stream.
void OpenMissingStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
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

// Receives the worker's messages, prints them through the printers and hands the result to the
// main thread.
class ResultWaiter {
public:
    ResultWaiter(LinePrinter& out, LinePrinter& err) : out_(out), err_(err) {}

    StatusCallback Callback() {
        return [this](ConvertStatus status) {
            if (status.state == kStateProgress) {
                char line[32];
                std::snprintf(line, sizeof line, "progress %.1f%%\n", 100.0 * status.progress);
                out_.Print(line, true);
                return;
            }
            std::string text;
            for (const std::string& warning : status.warnings)
                text += "pgconvert: " + Line(warning);
            if (!status.reason.empty()) text += "pgconvert: " + Line(status.reason);
            err_.Print(text);
            std::lock_guard<std::mutex> lock(mutex_);
            state_ = status.state;
            outputPath_ = status.outputPath;
            changed_.notify_all();
        };
    }

    // Waits for the result, asking the worker to cancel once on a signal or when the reader of
    // the standard output went away. Two signals end the process meanwhile: the job is left as
    // it is for that end.
    int Wait(CConvertWorker& worker) {
        bool cancelAsked = false;
        std::unique_lock<std::mutex> lock(mutex_);
        while (state_ < 0) {
            changed_.wait_for(lock, std::chrono::milliseconds(100));
            if (state_ >= 0) break;
            if (cancelAsked || InterruptCount() >= 2) continue;
            if (FirstInterrupt() != 0) {
                err_.Print("pgconvert: cancelling; a second signal ends at once\n");
            } else if (out_.Error() == EPIPE) {
                err_.Print("pgconvert: the standard output was closed: cancelling\n");
            } else {
                continue;
            }
            cancelAsked = true;
            worker.Cancel();
        }
        return state_;
    }

    std::string OutputPath() {
        std::lock_guard<std::mutex> lock(mutex_);
        return outputPath_;
    }

private:
    LinePrinter& out_;
    LinePrinter& err_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int state_ = -1;
    std::string outputPath_;
};

// A signal came before the job began: nothing is written. The line saying so gets a moment to
// reach a reader that does not read.
[[noreturn]] void EndCancelledAtStart(LinePrinter& out) {
    MarkStopAnswered();
    out.Print(std::string(StateName(kStateCancelled)) + "\n");
    const auto latest = std::chrono::steady_clock::now() + kLastLinesAfterSignal;
    out.Flush([latest] { return std::chrono::steady_clock::now() > latest; });
    EndBySignal(FirstInterrupt());
}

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

int Run(int argc, char** argv) {
    OpenMissingStandardStreams();
    GiveThreadsFullStacks();
    InstallInterruptHandlers();
    KeepLargeBlocksInHeap();
    PgconvertOptions options;
    std::string error;
    if (!ParsePgconvertOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fputs(("pgconvert: " + Line(error) + kPgconvertUsage).c_str(), stderr);
        return kStateFailed;
    }
    if (options.help) {
        std::fputs(kPgconvertUsage, stdout);
        return std::fflush(stdout) == 0 ? kStateDone : kStateFailed;
    }
    const std::string folderProblem = OutputFolderProblem(options.outputFolder);
    if (!folderProblem.empty()) return Fail(folderProblem);
    LinePrinter err(STDERR_FILENO);
    // Only a reader that went away cancels the job (see Wait); the job goes on without its
    // progress lines after any other failure.
    LinePrinter out(STDOUT_FILENO, [&err](int failure) {
        if (failure == EPIPE) return;
        err.Print(std::string("pgconvert: cannot write to the standard output (") +
                  std::strerror(failure) + "): no more progress is printed\n");
    });
    // A signal ends the wait for a password nobody writes.
    if (!options.passwordFile.empty() &&
        !ReadPasswordFile(options.passwordFile, options.password, error, InterruptStop())) {
        if (FirstInterrupt() != 0) EndCancelledAtStart(out);
        return Fail(error);
    }
    // Opened once: the job takes the document that gave the page count.
    OpenedPdf opened;
    const int pageCount =
        opened.Open(options.input, options.password, options.password, InterruptStop());
    // A signal stops the open (a damaged file can take long to read through).
    if (FirstInterrupt() != 0) EndCancelledAtStart(out);
    if (pageCount < 0)
        return Fail(OpenFailureReason(pageCount, options.input, !options.password.empty()));
    if (!ValidatePageRange(options.pages, pageCount)) {
        return Fail("invalid page range \"" + options.pages + "\" for " +
                    std::to_string(pageCount) + " pages");
    }

    if (!LoadFontConfig()) return Fail(kFontConfigFailure);

    // Text is measured with Qt's fonts; no window is ever shown.
    PrepareHeadlessQt();
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    // Qt takes the user's locale; numbers in outputs are always written the C way.
    std::setlocale(LC_NUMERIC, "C");
    InstallMeasureText(PlatformTextMeasure());

    const ConvertRequest request = MakeRequest(options, pageCount);
    const std::string output = MakeOutputPath(options.outputFolder, options.input, options.format);
    const CConvertJob job = BuildConvertJob(request, output);
    out.Print(Line("input " + options.input + " (" + std::to_string(pageCount) + " pages)") +
              Line("output " + output) +
              Line("format " + FormatName(options.format) + ", " +
                   std::to_string(job.pages.size()) + " pages to convert"));

    ResultWaiter waiter(out, err);
    CConvertWorker worker(waiter.Callback());
    if (!worker.HasWriterFor(job))
        err.Print("pgconvert: " +
                  Line("this build has no writer for " + FormatName(options.format)));
    // A signal during start-up ends the run before anything is written.
    if (FirstInterrupt() != 0) EndCancelledAtStart(out);
    FreshFileHost host;
    worker.Start(&host, ProgramFolder());
    worker.HandOver(std::move(opened));
    worker.Enqueue({job});
    const int state = waiter.Wait(worker);
    KeepProcessOnSecondSignal();
    worker.Stop();
    // The last lines wait for their reader as any command's do, until a signal comes that the
    // job's cancel did not answer, and after a signal that ended the job only for a moment;
    // the job's warnings and reason come before its final state.
    const int answered = state == kStateCancelled && FirstInterrupt() != 0 ? 1 : 0;
    const auto latest = std::chrono::steady_clock::now() + kLastLinesAfterSignal;
    const auto giveUp = [answered, latest] {
        return InterruptCount() > answered ||
               (answered > 0 && std::chrono::steady_clock::now() > latest);
    };
    err.Flush(giveUp);
    const std::string written = waiter.OutputPath();
    if (state == kStateDone && !written.empty() && written != output)
        out.Print(Line("output " + written + " (the first name could not be used)"));
    out.Print(std::string(StateName(state)) + "\n");
    out.Flush(giveUp);
    // A cancel answers without emptying a staging folder of many pages: it goes now, after the
    // answer and before the process ends.
    RemoveLeftStagingOutputs();
    // A job that finished keeps its output and its exit code, whenever the signal came.
    if (FirstInterrupt() != 0 && state != kStateDone) EndBySignal(FirstInterrupt());
    return state == kStateDone || state == kStateCancelled ? state : kStateFailed;
}

}  // namespace

int main(int argc, char** argv) {
    // Out of memory before or after the job (its own failures are its reason): a thread's
    // stack, a printer's queue.
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        return Fail(
            "out of memory while starting or ending (a job needs about 180 MB of address "
            "space: see ulimit -v)");
    } catch (const std::system_error& error) {
        return Fail(std::string("cannot start a thread (") + error.what() +
                    "): out of memory or of processes");
    }
}
