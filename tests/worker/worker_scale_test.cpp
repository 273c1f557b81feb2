// Long spreadsheet jobs of the border method: the converter keeps no page once its writer has
// had it, and a sheet of its own page is on disk before the next page is converted.

#include <gtest/gtest.h>

#include <filesystem>

#include "conversion/page_conversion.h"
#include "engine/text/text_measure.h"
#include "support/checkout_paths.h"
#include "support/fake_measure.h"
#include "worker/convert_worker.h"
#include "worker/worker_fakes.h"

namespace fs = std::filesystem;
using namespace workertest;

namespace {

// What page conversion found when it was called for each page.
struct PageCall {
    size_t keptPages = 0;
    size_t outputFiles = 0;
};

size_t FileCount(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return 0;
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder, error))
        count += entry.is_regular_file();
    return count;
}

// The CSV pages are written into the job's staging folder, which takes the output's name only
// when the job is done: count the page files in whatever folder the output folder holds.
size_t StagedFileCount(const fs::path& folder) {
    std::error_code error;
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.is_directory()) count += FileCount(entry.path());
    return count;
}

class BorderSheetJobs : public ::testing::Test {
protected:
    void SetUp() override {
        InstallMeasureText(testkit::FakeMeasure);
        output_ = fs::path(::testing::TempDir()) /
                  ("border_scale_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(output_);
        fs::create_directories(output_);
        worker_.Prepare(&host_, PAGINOR_SOURCE_DIR);  // the workbook templates live in Resource/
    }
    void TearDown() override { fs::remove_all(output_); }

    // Runs a border-mode job over the ruled fixture's two pages, twice over.
    int Run(OutputFormat format, bool oneSheet, const fs::path& output) {
        calls_.clear();
        worker_.SetPageConverter([this](CPdfConverter& c, int page, const PageInputs& in) {
            calls_.push_back({c.keptPages.size(), StagedFileCount(output_)});
            return ConvertPage(c, page, in);
        });
        CConvertJob job;
        job.inputPath = DataFile("sheets/ruled_sheet.pdf");
        job.outputPath = output.string();
        job.format = format;
        job.pages = {1, 2, 1, 2};
        job.fileId = 1;
        job.tableMethod = 1;
        job.sheetOptions[kSheetOneSheet] = oneSheet ? 1 : 0;
        return WorkerTestPeer::RunJob(worker_, job);
    }

    FakeHost host_;
    CConvertWorker worker_;
    fs::path output_;
    std::vector<PageCall> calls_;
};

TEST_F(BorderSheetJobs, TheConverterKeepsNoPageInEitherMode) {
    // The second round finds the first one's workbook under the name it asks for.
    const struct {
        bool oneSheet;
        const char* written;
    } rounds[] = {{false, "ruled.xlsx"}, {true, "ruled(1).xlsx"}};
    for (const auto& [oneSheet, written] : rounds) {
        const size_t filesBefore = FileCount(output_);
        ASSERT_EQ(Run(kFormatXlsx, oneSheet, output_ / "ruled.xlsx"), kStateDone) << oneSheet;
        EXPECT_TRUE(fs::is_regular_file(output_ / written)) << written;
        EXPECT_EQ(FileCount(output_), filesBefore + 1) << written;
        ASSERT_EQ(calls_.size(), 4u);
        for (const PageCall& call : calls_) EXPECT_EQ(call.keptPages, 0u) << oneSheet;

        fs::remove_all(output_ / "csv");
        ASSERT_EQ(Run(kFormatCsv, oneSheet, output_ / "csv"), kStateDone) << oneSheet;
        ASSERT_EQ(calls_.size(), 4u);
        for (const PageCall& call : calls_) EXPECT_EQ(call.keptPages, 0u) << oneSheet;
        EXPECT_EQ(FileCount(output_ / "csv"), oneSheet ? 1u : 4u);
    }
}

TEST_F(BorderSheetJobs, EachPageOfItsOwnFileIsWrittenBeforeTheNextIsConverted) {
    ASSERT_EQ(Run(kFormatCsv, false, output_ / "csv"), kStateDone);
    ASSERT_EQ(calls_.size(), 4u);
    for (size_t k = 0; k < calls_.size(); ++k) EXPECT_EQ(calls_[k].outputFiles, k) << k;
}

}  // namespace
