// Disks that fill while a job runs, through pgconvert: the output folder's disk and the
// temporary folder ($TMPDIR), in every format that writes there. The job fails (exit 1) with a
// reason that names the disk or folder and the output name the user asked for, never a hidden
// staging name; nothing stays under a final name or in the temporary folder. A page image that
// did not fit is a failure, never a white page or an empty "done".

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/checkout_paths.h"
#include "support/run_command.h"
#include "tools/pgconvert_run.h"

namespace fs = std::filesystem;
using pgrun::Has;
using pgrun::Names;

namespace {

const std::string kData = PAGINOR_TEST_DATA;

// `pages` pages (the five-page base over and over), made once per test process and count.
std::string ManyPages(int pages) {
    const fs::path made =
        fs::path(::testing::TempDir()) /
        ("disk_full_" + std::to_string(pages) + "_" + std::to_string(::getpid()) + ".pdf");
    if (fs::exists(made)) return made.string();
    std::string command = "qpdf --empty --pages";
    for (int i = 0; i < pages / 5; ++i)
        command += " " + testkit::ShellQuote(kData + "/converter_base.pdf");
    command += " -- " + testkit::ShellQuote(made.string()) + " 2>&1";
    const testkit::CommandResult r = testkit::RunCommand(command);
    EXPECT_TRUE(r.exited && r.code == 0) << r.output;
    return made.string();
}

class RemoveMadePdfs : public ::testing::Environment {
public:
    void TearDown() override {
        std::error_code error;
        for (int pages : {40, 200})
            fs::remove(fs::path(::testing::TempDir()) / ("disk_full_" + std::to_string(pages) +
                                                         "_" + std::to_string(::getpid()) + ".pdf"),
                       error);
    }
};
::testing::Environment* const kRemoveMadePdfs =
    ::testing::AddGlobalTestEnvironment(new RemoveMadePdfs);

std::string OutputName(const std::string& base, const std::string& format) {
    if (format == "csv" || format == "image") return base;
    return base + "." + format;
}

// The bytes an output takes on a disk of 4 KB blocks (a folder: all its files).
uint64_t DiskBytes(const fs::path& path) {
    auto blocks = [](uint64_t size) { return (size + 4095) / 4096 * 4096; };
    if (!fs::is_directory(path)) return blocks(fs::file_size(path));
    uint64_t total = 0;
    for (const auto& entry : fs::directory_iterator(path)) total += blocks(entry.file_size());
    return total;
}

// A tmpfs of the test's own, filled until `freeBytes` are left.
class SmallDisk {
public:
    SmallDisk(const fs::path& at, uint64_t size, uint64_t freeBytes) : at_(at) {
        fs::create_directories(at);
        const std::string options = "size=" + std::to_string(size);
        mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, options.c_str()) == 0;
        if (!mounted_) return;
        struct statvfs disk {};
        ::statvfs(at.c_str(), &disk);
        const uint64_t available = static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize;
        uint64_t fill = available > freeBytes ? available - freeBytes : 0;
        std::ofstream filler(at / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        for (; fill >= block.size(); fill -= block.size()) filler.write(block.data(), block.size());
    }
    ~SmallDisk() {
        if (mounted_) ::umount(at_.c_str());
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return mounted_; }

private:
    fs::path at_;
    bool mounted_ = false;
};

// Removes a test's folder at its end, after the disks mounted in it (declared later) are gone.
class RemovedAtEnd {
public:
    explicit RemovedAtEnd(fs::path folder) : folder_(std::move(folder)) {}
    ~RemovedAtEnd() {
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    RemovedAtEnd(const RemovedAtEnd&) = delete;
    RemovedAtEnd& operator=(const RemovedAtEnd&) = delete;

private:
    fs::path folder_;
};

// The output of `args` for `pdf` as written whole into a folder of its own (exit 0 asserted by
// the caller through `code`).
fs::path WholeOutput(const fs::path& root, const std::vector<std::string>& args,
                     const std::string& pdf, int& code, std::string& output) {
    const fs::path folder = root / "whole";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::vector<std::string> all = args;
    all.push_back(pdf);
    all.push_back(folder.string());
    code = pgrun::Run(all, root / "whole_tmp", output);
    const std::vector<std::string> names = Names(folder);
    return names.size() == 1 ? folder / names.front() : fs::path();
}

// The smallest file of a folder, in bytes.
uint64_t SmallestFile(const fs::path& folder) {
    uint64_t smallest = UINT64_MAX;
    for (const auto& entry : fs::directory_iterator(folder))
        smallest = std::min<uint64_t>(smallest, entry.file_size());
    return smallest;
}

// ---- The output folder's disk fills ----------------------------------------------------------

class OutputDiskFills : public ::testing::TestWithParam<std::string> {};

// The disk has room for half of the output: the job runs until a write fails on the way.
TEST_P(OutputDiskFills, TheJobFailsNamingTheDiskAndTheOutput) {
    const std::string format = GetParam();
    const fs::path root = pgrun::FreshFolder("output_disk_" + format);
    const RemovedAtEnd removed(root);
    const std::string pdf = ManyPages(200);
    const std::string base = fs::path(pdf).stem();
    std::string output;
    int code = -1;
    const fs::path whole = WholeOutput(root, {"--format", format}, pdf, code, output);
    ASSERT_EQ(code, 0) << output;
    ASSERT_FALSE(whole.empty()) << output;
    const uint64_t needed = DiskBytes(whole);
    const fs::path mount = root / "disk";
    const SmallDisk disk(mount, needed + (4 << 20), needed / 2);
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";

    code = pgrun::Run({"--format", format, pdf, mount.string()}, root / "tmp", output);
    EXPECT_EQ(code, 1) << output;
    EXPECT_TRUE(Has(output, "progress ")) << "the job was under way\n" << output;
    EXPECT_TRUE(Has(output, "pgconvert: cannot write " + OutputName(base, format) +
                                ": no space left on the disk of " + mount.string()))
        << output;
    EXPECT_FALSE(Has(output, ".paginor-part")) << output;
    EXPECT_EQ(Names(mount), std::vector<std::string>{"filler"});
    EXPECT_TRUE(Names(root / "tmp").empty());
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, OutputDiskFills, ::testing::ValuesIn(pgrun::WrittenFormats()),
                         [](const auto& info) { return info.param; });

// ---- The temporary folder fills ----------------------------------------------------------------

struct TemporaryCase {
    const char* name;
    std::vector<std::string> args;  // before the input and the output folder
    bool ocr;                       // the scan, read with OCR; else forty pages of text
};

void PrintTo(const TemporaryCase& c, std::ostream* out) {
    *out << c.name;
}

class TemporaryFolderFills : public ::testing::TestWithParam<TemporaryCase> {};

// Every job that keeps parts or page images in the temporary folder fails when they do not fit,
// naming that folder: no white pages, no empty text, no "done". The folder has room for half of
// what the job's output takes (the parts it packs take more), for less than one page image, or
// for less than the page image an OCR page is read from.
TEST_P(TemporaryFolderFills, TheJobFailsNamingTheTemporaryFolder) {
    const TemporaryCase& c = GetParam();
    const fs::path root = pgrun::FreshFolder(std::string("temporary_fills_") + c.name);
    const RemovedAtEnd removed(root);
    const std::string pdf = c.ocr ? kData + "/ocr/eng_scan.pdf" : ManyPages(40);
    const std::string format = c.args[1];
    uint64_t room = 64 << 10;
    std::string output;
    if (!c.ocr) {
        int code = -1;
        const fs::path whole = WholeOutput(root, c.args, pdf, code, output);
        ASSERT_EQ(code, 0) << output;
        ASSERT_FALSE(whole.empty()) << output;
        room = (format == "image" ? SmallestFile(whole) : DiskBytes(whole)) / 2;
    }
    const fs::path out = root / "out";
    fs::create_directories(out);
    const fs::path mount = root / "tmp";
    const SmallDisk disk(mount, 8 << 20, room);
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    std::vector<std::string> args = c.args;
    args.push_back(pdf);
    args.push_back(out.string());
    const int code = pgrun::Run(args, mount, output);
    EXPECT_EQ(code, 1) << output;
    EXPECT_TRUE(Has(output, "pgconvert: cannot write " + OutputName(fs::path(pdf).stem(), format) +
                                ": the temporary folder " + mount.string() + " is full"))
        << output;
    EXPECT_FALSE(Has(output, "could not be rendered")) << output;
    EXPECT_FALSE(Has(output, ".paginor-part")) << output;
    EXPECT_TRUE(Names(out).empty());
    EXPECT_EQ(Names(mount), std::vector<std::string>{"filler"});
}

INSTANTIATE_TEST_SUITE_P(
    Formats, TemporaryFolderFills,
    ::testing::Values(
        TemporaryCase{"docx", {"--format", "docx"}, false},
        TemporaryCase{"pptx", {"--format", "pptx"}, false},
        TemporaryCase{"epub", {"--format", "epub"}, false},
        TemporaryCase{"xlsx", {"--format", "xlsx"}, false},
        TemporaryCase{"rtf", {"--format", "rtf"}, false},
        TemporaryCase{"doc", {"--format", "doc"}, false},
        TemporaryCase{"image", {"--format", "image"}, false},
        TemporaryCase{"ocr_txt", {"--format", "txt", "--ocr", "--lang", "eng"}, true},
        TemporaryCase{"ocr_docx", {"--format", "docx", "--ocr", "--lang", "eng"}, true},
        TemporaryCase{"ocr_csv", {"--format", "csv", "--ocr", "--lang", "eng"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A cancelled image job -----------------------------------------------------------------

// A page stopped by the cancel is not a page the engine could not render: no white page, no
// warning.
TEST(CancelledImageJob, WarnsOfNoUnrenderedPage) {
    const fs::path root = pgrun::FreshFolder("cancelled_image");
    const std::string pdf = ManyPages(200);
    for (double moment : {5.0, 30.0, 60.0}) {
        const fs::path out = root / "out";
        fs::remove_all(out);
        fs::create_directories(out);
        pgrun::Child child({"--format", "image", pdf, out.string()}, root / "tmp");
        ASSERT_TRUE(child.WaitForProgress(moment));
        child.Signal(SIGINT);
        const int code = child.Finish();
        EXPECT_NE(code, 0) << moment << "\n" << child.Output();
        EXPECT_FALSE(Has(child.Output(), "could not be rendered")) << moment << "\n"
                                                                   << child.Output();
        EXPECT_TRUE(Names(out).empty()) << moment;
        EXPECT_TRUE(Names(root / "tmp").empty()) << moment;
    }
    fs::remove_all(root);
}

// ---- Writes the system refuses on the way -----------------------------------------------------

// Past a file-size limit (`ulimit -f`) a write fails with EFBIG: the job ends with that cause,
// under the output's own name, and leaves nothing (the signal that limit sends would end the
// process before it could clean up).
TEST(FileSizeLimit, EveryFormatFailsWithTheCauseAndLeavesNothing) {
    const fs::path root = pgrun::FreshFolder("file_size_limit");
    const RemovedAtEnd removed(root);
    const std::string pdf = ManyPages(40);
    const std::string base = fs::path(pdf).stem();
    for (const std::string& format : pgrun::WrittenFormats()) {
        const fs::path out = root / format;
        fs::create_directories(out);
        // Each CSV file is smaller than a kilobyte.
        const std::string blocks = format == "csv" ? "0" : "1";
        pgrun::Launch launch;
        launch.script = "ulimit -f " + blocks + "; exec \"$PGCONVERT\" \"$@\"";
        std::string output;
        const int code =
            pgrun::Run({"--format", format, pdf, out.string()}, root / "tmp", output, launch);
        EXPECT_EQ(code, 1) << format << "\n" << output;
        EXPECT_TRUE(Has(output, "pgconvert: cannot write " + OutputName(base, format)))
            << format << "\n"
            << output;
        EXPECT_TRUE(Has(output, "File too large")) << format << "\n" << output;
        EXPECT_FALSE(Has(output, ".paginor-part")) << format << "\n" << output;
        EXPECT_TRUE(Names(out).empty()) << format;
        EXPECT_TRUE(Names(root / "tmp").empty()) << format;
    }
}

bool Remount(const fs::path& at, unsigned long flags) {
    return ::mount(nullptr, at.c_str(), nullptr, MS_REMOUNT | flags, nullptr) == 0;
}

// The output's disk is made read-only while the job runs: the job fails with that cause under
// the output's own name. What the read-only disk had to keep (the staging entry) goes at the
// next start once it is writable again; the temporary folder is left empty at once.
TEST(ReadOnlyRemount, EveryFormatFailsWithTheCause) {
    const fs::path root = pgrun::FreshFolder("read_only_remount");
    const RemovedAtEnd removed(root);
    const std::string pdf = ManyPages(40);
    const std::string base = fs::path(pdf).stem();
    const fs::path mount = root / "disk";
    const SmallDisk disk(mount, 64 << 20, 64 << 20);
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    for (const std::string& format : pgrun::WrittenFormats()) {
        // The kernel refuses to make a disk read-only while a file on it is open for writing,
        // and a text job keeps its output open from its first page to its end.
        if (format == "txt") continue;
        ASSERT_TRUE(Remount(mount, 0)) << std::strerror(errno);
        pgrun::Child child({"--format", format, pdf, mount.string()}, root / "tmp");
        ASSERT_TRUE(child.WaitForProgress(10)) << child.Output();
        // A page file being written holds the disk writable for a moment: try again.
        const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool readOnly = false;
        while (!(readOnly = Remount(mount, MS_RDONLY)) && errno == EBUSY &&
               std::chrono::steady_clock::now() < guard) {
        }
        EXPECT_TRUE(readOnly) << format << ": " << std::strerror(errno);
        const int code = child.Finish();
        const std::string& output = child.Output();
        EXPECT_EQ(code, 1) << format << "\n" << output;
        EXPECT_TRUE(Has(output, "pgconvert: cannot write " + OutputName(base, format) + " in " +
                                    mount.string() + ": Read-only file system"))
            << format << "\n"
            << output;
        EXPECT_FALSE(Has(output, ".paginor-part")) << format << "\n" << output;
        EXPECT_TRUE(Names(root / "tmp").empty()) << format;
        ASSERT_TRUE(Remount(mount, 0)) << std::strerror(errno);
        std::string next;
        ASSERT_EQ(pgrun::Run({"--format", format, "--pages", "1", pdf, mount.string()},
                             root / "tmp", next),
                  0)
            << next;
        EXPECT_EQ(Names(mount), (std::vector<std::string>{OutputName(base, format), "filler"}))
            << format;
        fs::remove_all(mount / OutputName(base, format));
    }
}

}  // namespace
