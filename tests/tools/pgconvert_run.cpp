/*
 * Runs pgconvert, or a bash script in its place, as a forked child read through a pipe, and
 * supplies the PDFs, folders and output checks that tests need around it. What the pipe delivers
 * gathers in one buffer: the waiting methods scan it a line at a time, and Finish fills it to the
 * end of the output before it waits for the exit. Stop and Finish share one wait status, because a
 * child that ends instead of stopping is reaped in Stop and can't be waited for again. The large
 * PDFs are made by qpdf on first use, and a global test environment removes them when the tests
 * are over.
 */
#include "tools/pgconvert_run.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

#include "support/checkout_paths.h"
#include "support/run_command.h"
#include "util/termination_signals.h"

namespace fs = std::filesystem;

namespace pgrun {

// A failed pipe leaves pid_ and fd_ at -1: Signal then sends nothing, the waits return false and
// Finish returns -1.
Child::Child(const std::vector<std::string>& args, const fs::path& temporary, const Launch& launch)
    : group_(!launch.script.empty()) {
    fs::create_directories(temporary);
    // Qt's runtime folder is kept apart from the folder under test.
    const fs::path runtime = temporary.string() + ".runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return;
    std::vector<std::string> env = {"TMPDIR=" + temporary.string(),
                                    "XDG_RUNTIME_DIR=" + runtime.string(),
                                    std::string("PGCONVERT=") + PGCONVERT_PATH};
    std::vector<std::string> argv = {PGCONVERT_PATH};
    // bash -c takes the word after the script as $0, so the arguments appended below become $1, $2
    // and so on.
    if (group_) argv = {"/bin/bash", "-c", launch.script, "bash"};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = ::fork();
    if (pid_ == 0) {
        if (group_) ::setpgid(0, 0);
        // Ignored signals stay ignored across exec, so whatever this test process ignores would
        // reach pgconvert. The defaults come first and the launch's own ignored signals after
        // them, or they would be undone.
        ForEachTerminationSignal([](int signal) { ::signal(signal, SIG_DFL); });
        ::signal(SIGPIPE, SIG_DFL);
        for (int signal : launch.ignored) ::signal(signal, SIG_IGN);
        // The signal mask survives exec too: a signal blocked in the test process would stay
        // pending in the child and never act.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (launch.umask >= 0) ::umask(static_cast<mode_t>(launch.umask));
        ::dup2(launch.output >= 0 ? launch.output : pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        // putenv keeps the pointer it is given instead of copying the string, so these strings
        // have to live until the exec.
        for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> raw;
        for (const std::string& a : argv) raw.push_back(const_cast<char*>(a.c_str()));
        raw.push_back(nullptr);
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    // Set from both sides, so a signal sent at once already reaches the whole group.
    if (group_) ::setpgid(pid_, pid_);
    ::close(pipeFds[1]);
    // The parent keeps the read end alone. With its own write end closed, a read returns 0 once
    // the child and whatever inherited the pipe have closed theirs.
    fd_ = pipeFds[0];
}

Child::~Child() {
    // A test that failed while the child was held must not wait for it for ever.
    Signal(SIGCONT);
    // Finish sets pid_ to -1, so a child the test has already finished is not waited for twice.
    if (pid_ > 0) Finish();
    if (fd_ >= 0) ::close(fd_);
}

// Blocks until there is something to read. False means the end of the output or a read error; the
// two are not told apart.
bool Child::ReadSome() {
    char buffer[4096];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<size_t>(n));
    return true;
}

// scanned_ stands just past the last line examined, so each whole line is offered once, and a
// later wait goes on after the line that satisfied the one before. With "a\nb\nc" buffered, "a"
// moves it to 2 and "b" to 4, while "c" waits for its newline. Buffered lines are used up before
// the next read, which may block.
bool Child::WaitForLineWhere(const std::function<bool(const std::string&)>& wanted) {
    for (;;) {
        size_t end;
        while ((end = output_.find('\n', scanned_)) != std::string::npos) {
            const std::string line = output_.substr(scanned_, end - scanned_);
            scanned_ = end + 1;
            if (wanted(line)) return true;
        }
        if (fd_ < 0 || !ReadSome()) return false;
    }
}

bool Child::WaitForProgress(double percent) {
    return WaitForLineWhere([percent](const std::string& line) {
        // The prefix is nine characters long, and atof stops at the percent sign: "progress 41.5%"
        // reads as 41.5, enough for 40 but not for 50.
        return line.rfind("progress ", 0) == 0 && std::atof(line.c_str() + 9) >= percent;
    });
}

bool Child::WaitForLine(const std::string& text) {
    return WaitForLineWhere(
        [&text](const std::string& line) { return line.find(text) != std::string::npos; });
}

void Child::Signal(int signal) const {
    // A negative pid makes kill address the whole process group. The check also matters after
    // Finish, when pid_ is -1: kill would take that as every process the user may signal.
    if (pid_ > 0) ::kill(group_ ? -pid_ : pid_, signal);
}

void Child::Stop() {
    if (pid_ <= 0 || reaped_ >= 0) return;
    Signal(SIGSTOP);
    int status = 0;
    // WUNTRACED makes waitpid return for a stop as well as for an end. If the child ended first,
    // this call has reaped it, so its status is kept for Finish.
    if (::waitpid(pid_, &status, WUNTRACED) == pid_ && !WIFSTOPPED(status)) reaped_ = status;
}

int Child::Finish() {
    if (pid_ <= 0) return -1;
    // The output is drained before the wait: a child blocked on a full pipe would never end.
    while (fd_ >= 0 && ReadSome()) {
    }
    // A clean exit has status 0, so -1 is what marks a child not reaped yet.
    int status = reaped_;
    if (status < 0) ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // An exit with code 1 gives 1; an end by SIGTERM, signal 15, gives 143.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int Run(const std::vector<std::string>& args, const fs::path& temporary, std::string& output,
        const Launch& launch) {
    Child child(args, temporary, launch);
    const int code = child.Finish();
    output = child.Output();
    return code;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename());
    // Directory order is unspecified; sorting lets tests compare the whole list.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> WrittenFormats() {
    return {"docx", "doc", "rtf", "pptx", "xlsx", "csv", "txt", "epub", "image"};
}

namespace {

// An empty string means the command exited with 0; otherwise the command and its output are the
// reason given.
std::string Check(const std::string& command) {
    const testkit::CommandResult r = testkit::RunCommand(command + " 2>&1");
    return r.exited && r.code == 0 ? std::string() : command + ": " + r.output;
}

}  // namespace

std::string OutputProblem(const std::string& format, const fs::path& path) {
    using testkit::ShellQuote;
    std::error_code error;
    if (format == "csv" || format == "image") {
        if (!fs::is_directory(path, error)) return path.string() + " is not a folder";
        const std::vector<std::string> names = Names(path);
        if (names.empty()) return path.string() + " is empty";
        if (format == "csv") return {};
        for (const std::string& name : names) {
            const std::string problem =
                Check("djpeg -pnm " + ShellQuote((path / name).string()) + " >/dev/null");
            if (!problem.empty()) return problem;
        }
        return {};
    }
    if (!fs::is_regular_file(path, error)) return path.string() + " is not a file";
    if (format == "docx" || format == "xlsx" || format == "pptx") {
        return Check(
            "/usr/bin/python3 " +
            ShellQuote(std::string(PAGINOR_SOURCE_DIR) + "/tests/support/check_package.py") + " " +
            ShellQuote(path.string()));
    }
    if (format == "epub") return Check("unzip -tq " + ShellQuote(path.string()));
    if (format == "rtf" || format == "doc") {
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        // The text must open with "{\rtf" and, trailing white space aside, close with a brace, so
        // a file cut off in the middle of its text is reported.
        const size_t last = text.find_last_not_of("\r\n\t ");
        if (text.rfind("{\\rtf", 0) != 0 || last == std::string::npos || text[last] != '}')
            return path.string() + " is not a whole RTF group";
        return {};
    }
    return {};
}

// Each round stops the child, looks, and lets it run on only if packing has not begun. Where the
// output already has its final name or the time is up, false comes back with the child still
// stopped, so it needs SIGCONT before Finish, as the destructor sends.
bool StopWhilePacking(Child& child, const fs::path& out) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    for (;;) {
        child.Stop();
        if (child.Ended()) return false;
        const std::vector<std::string> names = Names(out);
        bool packing = names.size() > 1;
        for (const std::string& name : names) {
            if (name.rfind(".paginor-part-", 0) != 0) return false;
            std::error_code error;
            // An empty staging file does not count, nor does an entry whose size can't be read,
            // such as a folder.
            packing = packing || (fs::file_size(out / name, error) > 0 && !error);
        }
        if (packing) return true;
        if (std::chrono::steady_clock::now() > guard) return false;
        child.Signal(SIGCONT);
        std::this_thread::yield();
    }
}

namespace {

// Where this test process keeps the PDF it makes under `name`.
fs::path MadeJob(const std::string& name) {
    // The process id keeps test processes running at the same time off each other's files. The
    // cleanup works out the same path from the name.
    return fs::path(::testing::TempDir()) / (name + "_" + std::to_string(::getpid()) + ".pdf");
}

// Makes that PDF with qpdf of the pages `pages` names ("file range file range ...").
std::string MakeJob(const std::string& name, const std::string& pages) {
    const fs::path made = MadeJob(name);
    // The page list goes into the command as it is, so its callers quote the file names in it.
    const testkit::CommandResult r = testkit::RunCommand(
        "qpdf --empty --pages " + pages + " -- " + testkit::ShellQuote(made.string()) + " 2>&1");
    EXPECT_TRUE(r.exited && r.code == 0) << r.output;
    return made.string();
}

constexpr const char kLongJobName[] = "converter_200_pages";
constexpr const char kSlowJobName[] = "long_runs_5_pages";
constexpr const char kLongThenSlowJobName[] = "converter_200_pages_then_long_runs";

// qpdf's page list of the five-page base forty times over.
std::string TwoHundredPages() {
    std::string pages;
    for (int i = 0; i < 40; ++i)
        pages += " " + testkit::ShellQuote(std::string(PAGINOR_TEST_DATA) + "/converter_base.pdf");
    return pages;
}

// qpdf's page list of `count` long pages (one string of 2,000,000 characters each).
std::string LongRunPages(int count) {
    const std::string runs =
        testkit::ShellQuote(std::string(PAGINOR_TEST_DATA) + "/bounded/long_run_second.pdf");
    std::string pages;
    for (int i = 0; i < count; ++i) pages += " " + runs + " 2";
    return pages;
}

}  // namespace

const std::string& LongJob() {
    static const std::string path = MakeJob(kLongJobName, TwoHundredPages());
    return path;
}

const std::string& SlowJob() {
    static const std::string path = [] {
        const std::string runs =
            testkit::ShellQuote(std::string(PAGINOR_TEST_DATA) + "/bounded/long_run_second.pdf");
        // Page 1 of the file is the short one; page 2 is then taken four times, which makes five
        // pages.
        return MakeJob(kSlowJobName, " " + runs + " 1" + LongRunPages(4));
    }();
    return path;
}

const std::string& LongThenSlowJob() {
    static const std::string path =
        MakeJob(kLongThenSlowJobName, TwoHundredPages() + LongRunPages(3));
    return path;
}

namespace {

// The jobs' PDFs go with the test process.
class RemoveMadeJobs : public ::testing::Environment {
public:
    void TearDown() override {
        std::error_code error;
        // A test process may have made just some of these PDFs; with the error code, a missing one
        // is passed over.
        for (const char* name : {kLongJobName, kSlowJobName, kLongThenSlowJobName})
            fs::remove(MadeJob(name), error);
    }
};
::testing::Environment* const kRemoveMadeJobs =
    ::testing::AddGlobalTestEnvironment(new RemoveMadeJobs);

}  // namespace

Launch Script(const std::string& script) {
    Launch launch;
    launch.script = script;
    return launch;
}

bool Has(const std::string& output, const std::string& text) {
    return output.find(text) != std::string::npos;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

fs::path FreshFolder(const std::string& name) {
    const fs::path folder =
        fs::path(::testing::TempDir()) / (name + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

fs::path FolderOfLength(const fs::path& root, size_t length) {
    fs::path folder = root;
    while (folder.string().size() + 1 < length) {
        // What is left after the next separator. A name takes 200 bytes unless at most 201 are
        // left: stopping at 200 of 201 would leave one byte, room for a separator but no name.
        // From a root of 10 bytes to a length of 300, left is 289, so 200 are added and the path
        // has 211; then left is 88 and the path has 300. A root already within one byte of the
        // length, or longer, is returned unchanged.
        const size_t left = length - folder.string().size() - 1;
        folder /= std::string(left > 201 ? 200 : left, 'd');
    }
    fs::create_directories(folder);
    return folder;
}

}  // namespace pgrun
