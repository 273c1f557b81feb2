// A job that fails, in every output format, exits 1 with the reason and leaves nothing under
// its output name: an output folder that cannot be written, and a disk that is full.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/output_format.h"
#include "support/checkout_paths.h"
#include "support/run_command.h"
#include "worker/job_builder.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int code = -1;  // -1: ended by a signal
    std::string output;
    std::string leftTemporaries;  // names left in the job's temporary folder
};

// Runs a job with a temporary folder of its own, which must be empty again when it ends.
RunResult RunPgconvert(const std::string& format, const std::string& folder) {
    const fs::path base = fs::path(folder).parent_path() / fs::path(folder).filename();
    const fs::path temporary = base.string() + ".tmp";
    const fs::path runtime = base.string() + ".runtime";  // Qt's, kept apart
    fs::create_directories(temporary);
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    const std::string command = "TMPDIR='" + temporary.string() + "' XDG_RUNTIME_DIR='" +
                                runtime.string() + "' " + PGCONVERT_PATH + " --format " + format +
                                " '" + PAGINOR_TEST_DATA + "/converter_base.pdf' '" + folder +
                                "' 2>&1";
    testkit::CommandResult run = testkit::RunCommand(command);
    RunResult result;
    result.code = run.code;
    result.output = std::move(run.output);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(temporary, error))
        result.leftTemporaries += entry.path().filename().string() + " ";
    fs::remove_all(temporary, error);
    fs::remove_all(runtime, error);
    return result;
}

// Every output format by its name; a format whose writer lands is covered with no change.
std::vector<std::string> AllFormats() {
    std::vector<std::string> names;
    for (int code = kFormatDocx; code <= kFormatDoc; ++code)
        names.push_back(FormatName(static_cast<OutputFormat>(code)));
    return names;
}

// The formats pgconvert takes: every one but HTML, which has no writer.
std::vector<std::string> ConvertedFormats() {
    std::vector<std::string> names;
    for (const std::string& name : AllFormats())
        if (name != FormatName(kFormatHtml)) names.push_back(name);
    return names;
}

// Names in `folder` other than `except`.
std::vector<std::string> Leftovers(const fs::path& folder, const std::string& except = "") {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().filename() != except) names.push_back(entry.path().filename());
    return names;
}

// A small tmpfs of the test's own, unmounted at the end; tests that need one skip where the
// process may not mount (not root, or no mount rights in the container).
class ScratchDisk : public ::testing::Test {
protected:
    void SetUp() override {
        mount_ = fs::path(::testing::TempDir()) /
                 ("failed_job_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "_" + std::to_string(::getpid()));
        fs::create_directories(mount_);
    }
    void TearDown() override {
        if (mounted_) ::umount(mount_.c_str());
        fs::remove_all(mount_);
    }
    bool Mount(const char* options) {
        mounted_ = ::mount("tmpfs", mount_.c_str(), "tmpfs", 0, options) == 0;
        return mounted_;
    }
    bool Remount(unsigned long flags, const char* options) {
        return ::mount("tmpfs", mount_.c_str(), "tmpfs", MS_REMOUNT | flags, options) == 0;
    }

    fs::path mount_;
    bool mounted_ = false;
};

TEST_F(ScratchDisk, AnUnwritableFolderIsNamedWithTheReason) {
    if (!Mount("size=1m")) GTEST_SKIP() << "cannot mount a tmpfs here";
    ASSERT_TRUE(Remount(MS_RDONLY, "size=1m"));
    for (const std::string& format : ConvertedFormats()) {
        const RunResult r = RunPgconvert(format, mount_.string());
        EXPECT_EQ(r.code, 1) << format << "\n" << r.output;
        EXPECT_NE(r.output.find("cannot write to output folder " + mount_.string() +
                                ": Read-only file system"),
                  std::string::npos)
            << r.output;
        EXPECT_TRUE(Leftovers(mount_).empty()) << format;
        EXPECT_EQ(r.leftTemporaries, "") << format;
    }
}

TEST_F(ScratchDisk, AFullDiskFailsEveryFormatAndLeavesNothing) {
    if (!Mount("size=64k")) GTEST_SKIP() << "cannot mount a tmpfs here";
    // The filler takes every block, so the first byte any writer writes fails.
    {
        std::ofstream filler(mount_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    for (const std::string& format : ConvertedFormats()) {
        const RunResult r = RunPgconvert(format, mount_.string());
        EXPECT_EQ(r.code, 1) << format << "\n" << r.output;
        EXPECT_NE(r.output.find("failed"), std::string::npos) << r.output;
        const bool saysWhy = r.output.find("no space left") != std::string::npos ||
                             r.output.find("no writer for") != std::string::npos;
        EXPECT_TRUE(saysWhy) << r.output;
        EXPECT_TRUE(Leftovers(mount_, "filler").empty()) << format;
        EXPECT_EQ(r.leftTemporaries, "") << format;
    }
}

TEST(FailedJob, AJobWithoutAWriterLeavesNoOutputFolder) {
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("failed_job_no_writer_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const std::string& format : AllFormats()) {
        const fs::path output = folder / format;
        fs::create_directories(output);
        const RunResult r = RunPgconvert(format, output.string());
        if (r.code == 0) continue;  // this build writes the format
        EXPECT_EQ(r.code, 1) << format << "\n" << r.output;
        EXPECT_TRUE(Leftovers(output).empty()) << format;
        EXPECT_EQ(r.leftTemporaries, "") << format;
    }
    fs::remove_all(folder);
}

}  // namespace
