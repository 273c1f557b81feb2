// The OCR engine module is loaded by the first job that reads pages, never by a job without
// OCR; a program whose module is missing or is not the engine fails its OCR jobs with the
// reason, without a crash, and still converts without OCR.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/ocr/ocr_engine.h"
#include "engine/text/text_measure.h"
#include "model/output_format.h"
#include "support/checkout_paths.h"
#include "support/fake_measure.h"
#include "support/test_files.h"
#include "util/paths.h"
#include "worker/convert_worker.h"
#include "worker/worker_fakes.h"

namespace fs = std::filesystem;

namespace {

const std::string kData = PAGINOR_TEST_DATA;
constexpr char kEngineLoadFailure[] = "pgconvert: the OCR engine could not be loaded: ";

// Whether a file whose name holds `name` is mapped into this process.
bool Mapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(name) != std::string::npos) return true;
    }
    return false;
}

fs::path Fresh(const std::string& name) {
    const fs::path folder = fs::path(::testing::TempDir()) / ("ocr_module_" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

class OcrModuleLoad : public ::testing::Test {
protected:
    void SetUp() override {
        InstallMeasureText(testkit::FakeMeasure);
        worker_.Prepare(&host_, ProgramFolder());
        output_ = Fresh("jobs");
    }
    void TearDown() override {
        InstallMeasureText(nullptr);
        fs::remove_all(output_);
    }

    int Run(const std::string& input, OutputFormat format, bool ocr) {
        CConvertJob job;
        job.inputPath = input;
        job.outputPath = (output_ / ("out" + std::to_string(++jobs_))).string();
        job.format = format;
        job.pages = {1};
        job.fileId = 1;
        job.ocr = ocr;
        job.ocrLanguage = "eng";
        return WorkerTestPeer::RunJob(worker_, job);
    }

    workertest::StatusLog status_;
    workertest::FakeHost host_;
    CConvertWorker worker_{status_.Callback()};
    fs::path output_;
    int jobs_ = 0;
};

TEST_F(OcrModuleLoad, OnlyTheFirstJobThatReadsPagesLoadsTheEngine) {
    const std::string text = kData + "/converter_base.pdf";
    const std::string scan = kData + "/ocr/eng_scan.pdf";
    // Plain text and Word without OCR, and an OCR job that reads no page (page images).
    EXPECT_EQ(Run(text, kFormatText, false), kStateDone);
    EXPECT_EQ(Run(text, kFormatDocx, false), kStateDone);
    EXPECT_EQ(Run(scan, kFormatPageImages, true), kStateDone);
    for (const std::string name : {std::string(OcrEngineModuleName()), std::string("libtesseract"),
                                   std::string("liblept")}) {
        EXPECT_FALSE(Mapped(name)) << name;
    }
    // The check above sees the engine once a job reads a page.
    EXPECT_EQ(Run(scan, kFormatText, true), kStateDone);
    EXPECT_TRUE(Mapped(OcrEngineModuleName()));
    EXPECT_TRUE(Mapped("libtesseract"));
    EXPECT_EQ(OcrEngineLoadError(), "");
}

// pgconvert's output (stdout and stderr) and exit code.
int RunProgram(const fs::path& program, const std::string& args, std::string& output) {
    const std::string command =
        "QT_QPA_PLATFORM=offscreen '" + program.string() + "' " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    size_t n = 0;
    output.clear();
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A shared library of this system that is not the engine module, found through the loader:
// the one that holds the C library's printf.
std::string ForeignLibrary() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&std::printf), &info) == 0 || !info.dli_fname) return {};
    return info.dli_fname;
}

// A copy of pgconvert in a folder of its own, with the language data but `module` (a path to
// link, or file contents when `write` is set) in place of the engine module.
struct ModuleCase {
    const char* name;
    std::string module;  // empty: none
    bool write;
    // What the reason must say besides the module's path: the loader's own text for a cause
    // (as this system words it), or this program's; empty when only the path is sure.
    std::string cause;
};

TEST(OcrModuleMissing, OcrJobsFailWithTheReasonAndOtherJobsStillConvert) {
    const fs::path built(PGCONVERT_PATH);
    const std::string foreign = ForeignLibrary();
    ASSERT_FALSE(foreign.empty()) << "the loader names no library of printf";
    const ModuleCase cases[] = {
        {"absent", "", false, std::strerror(ENOENT)},
        {"garbage", "not a shared object\n", true, ""},
        {"other_library", foreign, false, "is not this program's OCR engine module"},
    };
    for (const ModuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const testkit::OwnFolder own("ocr_module_" + std::string(c.name));
        const fs::path& folder = own.path();
        const fs::path program = folder / "pgconvert";
        std::error_code error;
        fs::create_hard_link(built, program, error);
        if (error) fs::copy_file(built, program);
        fs::create_directory_symlink(fs::canonical(built.parent_path() / "tessdata"),
                                     folder / "tessdata");
        const fs::path module = folder / OcrEngineModuleName();
        if (c.write) {
            std::ofstream(module) << c.module;
        } else if (!c.module.empty()) {
            fs::create_symlink(c.module, module);
        }
        const fs::path out = folder / "out";
        fs::create_directory(out);
        std::string output;
        EXPECT_EQ(
            RunProgram(program,
                       "--format txt --ocr '" + kData + "/ocr/eng_scan.pdf' '" + out.string() + "'",
                       output),
            1)
            << output;
        // One line that says the engine could not be loaded, names the module and why.
        const size_t at = output.find(kEngineLoadFailure);
        ASSERT_NE(at, std::string::npos) << output;
        const std::string reason = output.substr(at, output.find('\n', at) - at);
        EXPECT_NE(reason.find(JoinPath(fs::canonical(folder).string(), OcrEngineModuleName())),
                  std::string::npos)
            << reason;
        EXPECT_NE(reason.find(c.cause), std::string::npos) << reason;
        if (c.module.empty() || c.write)
            EXPECT_EQ(reason.find("is not this program's"), std::string::npos) << reason;
        EXPECT_TRUE(fs::is_empty(out)) << output;
        EXPECT_EQ(
            RunProgram(program,
                       "--format txt '" + kData + "/converter_base.pdf' '" + out.string() + "'",
                       output),
            0)
            << output;
        EXPECT_EQ(output.find("OCR engine"), std::string::npos) << output;
    }
}

}  // namespace
