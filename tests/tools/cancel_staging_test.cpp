// A cancelled JPEG job of many pages answers at once, without emptying its staging folder
// first, and the folder is still gone when the process has ended: nothing of the job stays in
// the user's folder until another job writes there.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/pdf_assembly.h"
#include "tools/pgconvert_run.h"
#include "util/output_file.h"

namespace fs = std::filesystem;

namespace {

// Small empty pages: a job writes them quickly and has thousands more ahead.
std::string EmptyPages(const fs::path& root, int count) {
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
    std::string kids;
    for (int i = 0; i < count; ++i) {
        kids += std::to_string(i + 3) + " 0 R ";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 72 72] >>");
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(count) + " >>";
    const fs::path path = root / "empty_pages.pdf";
    std::ofstream(path, std::ios::binary) << testkit::AssemblePdf(objects);
    return path.string();
}

// The files in the one staging folder in `out`; 0 when there is none.
size_t StagedFiles(const fs::path& out) {
    for (const std::string& name : pgrun::Names(out))
        if (name.rfind(".paginor-part-", 0) == 0) return pgrun::Names(out / name).size();
    return 0;
}

// Holds the child (stopped) once its staging folder has more files than a cancel removes at
// once; false when the job ended first or the time guard ran out.
bool HoldWithMoreFilesThanACancelRemoves(pgrun::Child& child, const fs::path& out) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    for (;;) {
        child.Stop();
        if (child.Ended()) return false;
        if (StagedFiles(out) > kFilesRemovedAtOnce) return true;
        if (std::chrono::steady_clock::now() > guard) return false;
        child.Signal(SIGCONT);
        child.WaitForProgress(0);
    }
}

TEST(CancelledImageJob, LeavesNoStagingFolderWhenTheProcessEnds) {
    const fs::path root = pgrun::FreshFolder("cancel_staging");
    const fs::path out = root / "out";
    fs::create_directories(out);
    pgrun::Child child({"--format", "image", EmptyPages(root, 6000), out.string()}, root / "tmp");
    ASSERT_TRUE(HoldWithMoreFilesThanACancelRemoves(child, out)) << child.Output();
    child.Signal(SIGTERM);
    child.Signal(SIGCONT);
    const int code = child.Finish();
    EXPECT_EQ(code, 128 + SIGTERM) << child.Output();
    EXPECT_NE(child.Output().find("\ncancelled\n"), std::string::npos) << child.Output();
    EXPECT_EQ(pgrun::Names(out), std::vector<std::string>{}) << child.Output();
    EXPECT_EQ(pgrun::Names(root / "tmp"), std::vector<std::string>{});
    fs::remove_all(root);
}

}  // namespace
