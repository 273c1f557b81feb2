#pragma once

// pgconvert as a child process the test can watch and signal: its output is read as it comes,
// and each run gets a temporary folder of its own ($TMPDIR) that must be empty when it ends.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pgrun {

// How a child starts besides its arguments. Every termination signal and SIGPIPE start with
// their default action unless listed in `ignored`.
struct Launch {
    std::vector<int> ignored;  // started ignored, as under nohup
    int umask = -1;            // the child's umask; -1 keeps the test's
    // A bash script run in place of pgconvert, in a process group of its own that Signal
    // reaches whole (as Ctrl-C reaches a terminal's foreground job); $PGCONVERT names pgconvert.
    std::string script;
    // A descriptor the child gets as its standard output in place of the pipe the test reads
    // (which then carries the standard error alone); -1 for none.
    int output = -1;
};

class Child {
public:
    // Starts `pgconvert args...` with TMPDIR set to `temporary` (made when missing).
    Child(const std::vector<std::string>& args, const std::filesystem::path& temporary,
          const Launch& launch = {});
    ~Child();

    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Reads output until a "progress P%" line with P >= percent arrives (true), or the child's
    // output ends (false).
    bool WaitForProgress(double percent);
    // Reads output until a line holding `text` arrives (true), or the output ends (false).
    bool WaitForLine(const std::string& text);
    void Signal(int signal) const;
    pid_t Pid() const { return pid_; }
    // Whether Stop saw the child end instead of stopping.
    bool Ended() const { return reaped_ >= 0; }
    // Stops the child (SIGSTOP) and returns once it has stopped, so that no write of it races
    // with what the test does next.
    void Stop();
    // Reads the rest of the output and waits for the end. The exit code, or 128 + the signal
    // that ended it.
    int Finish();
    const std::string& Output() const { return output_; }

private:
    bool ReadSome();
    bool WaitForLineWhere(const std::function<bool(const std::string&)>& wanted);

    pid_t pid_ = -1;
    bool group_ = false;
    int fd_ = -1;
    int reaped_ = -1;  // the wait status where Stop saw the child end instead
    std::string output_;
    size_t scanned_ = 0;
};

// Runs pgconvert to its end: the exit code and the output (stdout and stderr).
int Run(const std::vector<std::string>& args, const std::filesystem::path& temporary,
        std::string& output, const Launch& launch = {});

// A Launch that runs `script` in place of pgconvert.
Launch Script(const std::string& script);

// Whether `output` holds `text`.
bool Has(const std::string& output, const std::string& text);

// The whole file; empty when it cannot be read.
std::string ReadAll(const std::filesystem::path& path);

// The names in a folder (sorted); empty for a missing folder.
std::vector<std::string> Names(const std::filesystem::path& folder);

// The output formats that have a writer, by pgconvert's names.
std::vector<std::string> WrittenFormats();

// Whether the output of that format is sound as its consumer reads it (check_package.py for
// the Office packages, unzip -t for EPUB, djpeg for every page image, an RTF group for RTF and
// DOC, a file for TXT, a folder of files for CSV); the reason when it is not.
std::string OutputProblem(const std::string& format, const std::filesystem::path& path);

// Stops the child, one DOCX job writing into `out`, while its package is packed: every entry of
// `out` is a staging entry, and there is more than the one the job began with or one holds
// bytes (before the packing the staging file is empty).
// Looked at only while the child is stopped, so that a packing of a few milliseconds is still
// caught. True with the child stopped there; false when the output took its final name first,
// or after two minutes.
bool StopWhilePacking(Child& child, const std::filesystem::path& out);

// A PDF of two hundred pages (the five-page base forty times over), made once per test
// process and removed at its end.
const std::string& LongJob();

// A PDF of a short page and then four pages each of one string of 2,000,000 characters, made
// once per test process and removed at its end: in every format each long page takes seconds,
// so a job past its first page is surely under way for long (its stop is seen at once).
const std::string& SlowJob();

// The two hundred pages of LongJob and then three of SlowJob's long pages, made once per test
// process: a job seen at any step of its first two hundred pages has seconds of work ahead, so
// a signal sent then lands while the job is under way however fast the build.
const std::string& LongThenSlowJob();

// A folder of the test's own under the test temporary folder, empty.
std::filesystem::path FreshFolder(const std::string& name);

// A folder of `length` bytes under `root` (made), of names the file system takes.
std::filesystem::path FolderOfLength(const std::filesystem::path& root, size_t length);

}  // namespace pgrun
