// Converts a 100-page text PDF to DOCX with pgconvert (one worker thread) and with LibreOffice's
// own PDF import (soffice --infilter=writer_pdf_import --convert-to docx), in one run, and prints
// pages per second, the peak memory of each process and the ratio. Build with
// -DPAGINOR_BUILD_BENCH=ON, best in a release build.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/checkout_paths.h"
#include "text_pdf_corpus.h"

namespace {

constexpr int kPages = kTextPdfPages;

struct RunResult {
    int status = -1;
    double seconds = 0;
    long peakKiB = 0;  // the largest resident set of the process and its descendants
};

// In a child of its own: runs the command, waits for it and reports the largest resident set
// among its descendants (soffice's real work happens in a grandchild) through the pipe.
void RunAndReport(const std::vector<std::string>& args, int reportFd) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    struct rusage children {};
    getrusage(RUSAGE_CHILDREN, &children);
    const long report[2] = {WIFEXITED(status) ? WEXITSTATUS(status) : -1, children.ru_maxrss};
    if (write(reportFd, report, sizeof report) != sizeof report) _exit(1);
    _exit(0);
}

// Runs the command without a shell and waits for it, with its output silenced.
RunResult RunProcess(const std::vector<std::string>& args) {
    RunResult result;
    int fds[2];
    if (pipe(fds) != 0) return result;
    const auto start = std::chrono::steady_clock::now();
    const pid_t runner = fork();
    if (runner == 0) {
        close(fds[0]);
        RunAndReport(args, fds[1]);
    }
    close(fds[1]);
    long report[2] = {-1, 0};
    if (runner > 0) {
        if (read(fds[0], report, sizeof report) != sizeof report) report[0] = -1;
        waitpid(runner, nullptr, 0);
    }
    close(fds[0]);
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.status = static_cast<int>(report[0]);
    result.peakKiB = report[1];
    return result;
}

void Print(const char* name, const RunResult& r) {
    std::printf("%-34s %7.3f s  %8.1f pages/s  peak %7.1f MB  (exit %d)\n", name, r.seconds,
                kPages / r.seconds, r.peakKiB / 1024.0, r.status);
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("paginor-docx-bench-" + std::to_string(getpid()));
    fs::create_directories(dir / "ours");
    fs::create_directories(dir / "theirs");
    const std::string pdf = (dir / "text100.pdf").string();
    WriteTextPdf(pdf);

    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const RunResult ours =
        RunProcess({PGCONVERT_PATH, "--format", "docx", pdf, (dir / "ours").string()});
    const RunResult theirs =
        RunProcess({"soffice", "-env:UserInstallation=file://" + (dir / "profile").string(),
                    "--headless", "--infilter=writer_pdf_import", "--convert-to", "docx",
                    "--outdir", (dir / "theirs").string(), pdf});
    const bool ourFile = fs::exists(dir / "ours" / "text100.docx");
    const bool theirFile = fs::exists(dir / "theirs" / "text100.docx");
    fs::remove_all(dir);

    std::printf("pages: %d\n", kPages);
    Print("pgconvert --format docx", ours);
    Print("soffice writer_pdf_import -> docx", theirs);
    if (ours.status != 0 || !ourFile) {
        std::printf("pgconvert failed: no ratio\n");
        return 1;
    }
    if (theirs.status != 0 || !theirFile) {
        std::printf("soffice failed: no ratio\n");
        return 1;
    }
    std::printf("speed ratio (soffice time / ours):  %.2f\n", theirs.seconds / ours.seconds);
    std::printf("memory ratio (ours / soffice peak): %.2f\n",
                static_cast<double>(ours.peakKiB) / static_cast<double>(theirs.peakKiB));
    return 0;
}
