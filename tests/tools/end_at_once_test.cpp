// A second signal ends pgconvert at once, at whatever step its job is: before the process ends
// it removes every staging entry the job made (the staging output, also while the DOCX package
// is packed into it) and the private temporary folder, also while the writer still adds pages.

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/checkout_paths.h"
#include "tools/pgconvert_run.h"

namespace fs = std::filesystem;
using pgrun::LongThenSlowJob;
using pgrun::Names;

namespace {

// Both signals are pending when the process goes on, so the second comes before the first is
// answered: the process ends at once, as a second Ctrl-C does.
void SignalTwice(pgrun::Child& child) {
    child.Signal(SIGSTOP);
    child.Signal(SIGINT);
    child.Signal(SIGTERM);
    child.Signal(SIGCONT);
}

void ExpectEndedAtOnceLeavingNothing(pgrun::Child& child, const fs::path& out, const fs::path& tmp,
                                     const std::string& what) {
    const int code = child.Finish();
    EXPECT_TRUE(code == 128 + SIGINT || code == 128 + SIGTERM) << what << " exit " << code << "\n"
                                                               << child.Output();
    EXPECT_EQ(child.Output().find("\ncancelled"), std::string::npos) << what << "\n"
                                                                     << child.Output();
    EXPECT_EQ(Names(out), std::vector<std::string>{}) << what;
    EXPECT_EQ(Names(tmp), std::vector<std::string>{}) << what;
}

// The staging output of the one job writing into `out`; empty when there is none (yet).
fs::path StagingOutput(const fs::path& out) {
    for (const std::string& name : Names(out))
        if (name.rfind(".paginor-part-", 0) == 0) return out / name;
    return {};
}

struct Moment {
    const char* format;
    double percent;
};

void PrintTo(const Moment& m, std::ostream* out) {
    *out << m.format << " at " << m.percent << "%";
}

class SecondSignalAt : public ::testing::TestWithParam<Moment> {};

TEST_P(SecondSignalAt, LeavesNothingInTheFolderOrTheTemporaryFolder) {
    const Moment& m = GetParam();
    const fs::path root = pgrun::FreshFolder(std::string("end_at_once_") + m.format);
    const fs::path out = root / "out";
    fs::create_directories(out);
    pgrun::Child child({"--format", m.format, LongThenSlowJob(), out.string()}, root / "tmp");
    ASSERT_TRUE(child.WaitForProgress(m.percent)) << child.Output();
    SignalTwice(child);
    ExpectEndedAtOnceLeavingNothing(child, out, root / "tmp",
                                    std::string(m.format) + " at " + std::to_string(m.percent));
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(ImageCsvDocx, SecondSignalAt,
                         ::testing::Values(Moment{"image", 10}, Moment{"image", 40},
                                           Moment{"image", 70}, Moment{"csv", 10},
                                           Moment{"csv", 40}, Moment{"csv", 70}, Moment{"docx", 10},
                                           Moment{"docx", 40}, Moment{"docx", 90}),
                         [](const auto& info) {
                             return std::string(info.param.format) + "_" +
                                    std::to_string(static_cast<int>(info.param.percent));
                         });

// While the DOCX package is packed into its staging file: it goes. Text pages, so that the
// packing outlasts the moment the program takes to notice the signals.
// On a busy machine the job may pack its whole file while the test waits for the processor
// between two looks: such a try is let finish and the job is run again.
TEST(SecondSignal, WhileTheDocxIsPackedLeavesNothing) {
    const std::string report = std::string(PAGINOR_TEST_DATA) + "/bounded/report_1000.pdf";
    constexpr int kTries = 8;
    for (int attempt = 1; attempt <= kTries; ++attempt) {
        const fs::path root = pgrun::FreshFolder("end_at_once_packing");
        const fs::path out = root / "out";
        fs::create_directories(out);
        pgrun::Child child({"--format", "docx", "--pages", "1-100", report, out.string()},
                           root / "tmp");
        ASSERT_TRUE(child.WaitForProgress(100)) << child.Output();
        if (!pgrun::StopWhilePacking(child, out)) {
            child.Signal(SIGCONT);
            EXPECT_EQ(child.Finish(), 0) << child.Output();
            fs::remove_all(root);
            continue;
        }
        SignalTwice(child);
        ExpectEndedAtOnceLeavingNothing(child, out, root / "tmp", "docx while packing");
        fs::remove_all(root);
        return;
    }
    FAIL() << "the staging file was never seen while the package was packed in " << kTries
           << " jobs";
}

// The staging folder of an image job holds many files when the second signal comes, so that
// removing them takes a while and the writer adds pages meanwhile: a removal that does not
// outrun the writer leaves the folder behind every time, not now and then.
TEST(SecondSignal, ImagePagesWrittenDuringTheRemovalGoToo) {
    const fs::path root = pgrun::FreshFolder("end_at_once_crowded");
    const fs::path out = root / "out";
    fs::create_directories(out);
    pgrun::Child child({"--format", "image", LongThenSlowJob(), out.string()}, root / "tmp");
    ASSERT_TRUE(child.WaitForProgress(5)) << child.Output();
    const fs::path staging = StagingOutput(out);
    ASSERT_FALSE(staging.empty()) << child.Output();
    // Held while the folder is filled, so that the job is still under way when it goes on.
    child.Stop();
    for (int i = 0; i < 10000; ++i) std::ofstream(staging / ("filler-" + std::to_string(i)));
    SignalTwice(child);
    ExpectEndedAtOnceLeavingNothing(child, out, root / "tmp", "image, crowded folder");
    fs::remove_all(root);
}

}  // namespace
