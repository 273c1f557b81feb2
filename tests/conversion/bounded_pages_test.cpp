// Pages that ask for unbounded work, through page conversion and the preview and detection
// builds: each ends within the node budget (the fan-out page with its page warning, empty) and
// a generous time; a stop from another thread ends a page under way; no ordinary test page
// comes near the budget.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <limits>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "conversion/page_builds.h"
#include "conversion/page_conversion.h"
#include "engine/capture/page_capture.h"
#include "engine/document/pdf_converter.h"
#include "model/output_format.h"
#include "support/checkout_paths.h"
#include "support/fake_measure.h"
#include "util/paths.h"

using nsPDFData::CTextPage;

namespace {

// Seconds for one fixture through one path in the sanitizer build on a busy machine.
constexpr double kGenerousSeconds = 1500;

std::string Fixture(const std::string& name) {
    return std::string(PAGINOR_TEST_DATA) + "/bounded/" + name + ".pdf";
}

struct BoundedFile {
    const char* name;
    int pages;
    bool overBudget;  // its page reaches the node budget
};

const BoundedFile kFiles[] = {
    {"fanout", 1, true},       {"long_string", 1, false},     {"long_line", 1, false},
    {"rects_40000", 1, false}, {"blank_10000", 10000, false},
};

void PrintTo(const BoundedFile& file, std::ostream* out) {
    *out << file.name;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Records page 1 of `name`: the node count it came to and the page warnings.
struct Recorded {
    PageRecordResult result = PageRecordResult::kLoadFailed;
    size_t nodes = 0;
    bool overBudget = false;
    std::vector<std::string> warnings;
};

Recorded RecordFirstPage(const std::string& path) {
    CPdfConverter converter;
    Recorded recorded;
    if (OpenDocument(converter, path, "", "") < 1) return recorded;
    {
        CPageCapture capture(converter.context, converter.document, converter.capture);
        recorded.result = capture.Record(0);
        recorded.nodes = capture.list.size();
        recorded.overBudget = capture.list.overBudget();
    }
    recorded.warnings = converter.capture.warnings;
    converter.CloseDocument();
    return recorded;
}

TEST(BoundedRecording, StopsAtTheNodeBudgetWithAPageWarning) {
    for (const BoundedFile& file : kFiles) {
        SCOPED_TRACE(file.name);
        const Recorded recorded = RecordFirstPage(Fixture(file.name));
        EXPECT_EQ(recorded.result, PageRecordResult::kRecorded);
        EXPECT_EQ(recorded.overBudget, file.overBudget);
        EXPECT_LT(recorded.nodes, kPageNodeBudget);
        if (file.overBudget) {
            EXPECT_EQ(recorded.nodes, 0u);  // the page is left empty
            ASSERT_EQ(recorded.warnings.size(), 1u);
            EXPECT_EQ(recorded.warnings[0].rfind("page 1: the page draws more than 500000", 0), 0u)
                << recorded.warnings[0];
        } else {
            EXPECT_TRUE(recorded.warnings.empty());
        }
    }
}

enum class BuildPath { kDocx, kTxt, kXlsx, kEpub, kJpegPages, kPreview };

const char* PathName(BuildPath path) {
    switch (path) {
        case BuildPath::kDocx:
            return "docx";
        case BuildPath::kTxt:
            return "txt";
        case BuildPath::kXlsx:
            return "xlsx";
        case BuildPath::kEpub:
            return "epub";
        case BuildPath::kJpegPages:
            return "jpeg_pages";
        default:
            return "preview";
    }
}

OutputFormat FormatOf(BuildPath path) {
    switch (path) {
        case BuildPath::kTxt:
            return kFormatText;
        case BuildPath::kXlsx:
            return kFormatXlsx;
        case BuildPath::kEpub:
            return kFormatEpub;
        case BuildPath::kJpegPages:
            return kFormatPageImages;
        default:
            return kFormatDocx;
    }
}

class BoundedPages : public ::testing::TestWithParam<std::tuple<BoundedFile, BuildPath>> {
protected:
    void SetUp() override {
        const auto& [file, path] = GetParam();
        file_ = file;
        path_ = path;
        converter_.options.format = FormatOf(path);
        converter_.options.measureText = testkit::FakeMeasure;
        converter_.options.tableDetection = true;
        converter_.options.imageSize = 96;
        if (path == BuildPath::kEpub) {
            folder_ = MakeTempFolder("bounded-epub-", {});
            converter_.options.imageFolder = folder_;
            converter_.options.keepImages = true;
            converter_.imageCounter = 1;
        }
        ASSERT_EQ(OpenDocument(converter_, Fixture(file_.name), "", ""), file_.pages);
    }
    void TearDown() override {
        converter_.CloseDocument();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }

    // The pages a path goes through: every page; of the 10,000 blank pages (each the same
    // work) every 997th and the last, so that pages deep in the tree are reached.
    std::vector<int> Pages() const {
        std::vector<int> pages;
        const int step = file_.pages > 100 ? 997 : 1;
        for (int n = 1; n <= file_.pages; n += step) pages.push_back(n);
        if (pages.back() != file_.pages) pages.push_back(file_.pages);
        return pages;
    }

    BoundedFile file_{};
    BuildPath path_ = BuildPath::kDocx;
    CPdfConverter converter_;
    std::string folder_;
};

TEST_P(BoundedPages, EndWithinTheBudgetAndGiveAPage) {
    const auto start = std::chrono::steady_clock::now();
    for (int n : Pages()) {
        if (path_ == BuildPath::kPreview) {
            const auto bitmap = RenderPageBitmap(converter_, n, 96);
            ASSERT_NE(bitmap, nullptr) << "page " << n;
            EXPECT_EQ(bitmap->byteCount,
                      int64_t(bitmap->pixelWidth) * int64_t(bitmap->pixelHeight) * 4);
            ASSERT_NE(BuildPageText(converter_, n), nullptr) << "page " << n;
            ASSERT_NE(DetectPageTables(converter_, n), nullptr) << "page " << n;
        } else {
            const CTextPage* page = ConvertPage(converter_, n);
            ASSERT_NE(page, nullptr) << "page " << n;
            if (path_ == BuildPath::kJpegPages) ASSERT_FALSE(page->imagePath.empty()) << n;
            if (file_.overBudget) EXPECT_TRUE(page->items.empty());
        }
    }
    EXPECT_LT(SecondsSince(start), kGenerousSeconds);
    std::vector<std::string> expected;
    if (file_.overBudget) {
        const size_t builds = path_ == BuildPath::kPreview ? 3 : 1;  // bitmap, text, tables
        for (size_t i = 0; i < builds; ++i)
            expected.push_back(
                "page 1: the page draws more than 500000 items; its drawing was "
                "stopped and the page is left empty");
    }
    EXPECT_EQ(converter_.capture.warnings, expected);
}

INSTANTIATE_TEST_SUITE_P(Files, BoundedPages,
                         ::testing::Combine(::testing::ValuesIn(kFiles),
                                            ::testing::Values(BuildPath::kDocx, BuildPath::kTxt,
                                                              BuildPath::kXlsx, BuildPath::kEpub,
                                                              BuildPath::kJpegPages,
                                                              BuildPath::kPreview)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    PathName(std::get<1>(info.param));
                         });

// True once the page's recording is under way (its cookie's progress counts the nodes
// recorded, for other threads to read); false when `run` ended first or after a long limit.
template <typename Result>
bool WaitUntilUnderWay(const CaptureState& state, const std::future<Result>& run) {
    constexpr int kUnderWay = 1000;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(600);
    while (__atomic_load_n(&state.cookie.progress, __ATOMIC_RELAXED) < kUnderWay) {
        if (run.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready) return false;
        if (std::chrono::steady_clock::now() > limit) return false;
    }
    return true;
}

// With no budget the fan-out page would run for ever (4^30 squares): only the stop from
// another thread, as the worker's Cancel sends it, ends it, and the stopped page is empty.
TEST(StoppedPages, EndSoonAfterTheStop) {
    for (const BuildPath path : {BuildPath::kDocx, BuildPath::kJpegPages, BuildPath::kPreview}) {
        SCOPED_TRACE(PathName(path));
        CPdfConverter converter;
        converter.options.format = FormatOf(path);
        converter.options.measureText = testkit::FakeMeasure;
        converter.options.imageSize = 96;
        ASSERT_EQ(OpenDocument(converter, Fixture("fanout"), "", ""), 1);
        converter.capture.nodeBudget = std::numeric_limits<size_t>::max();
        auto run = std::async(std::launch::async, [&] {
            if (path == BuildPath::kPreview) return RenderPageBitmap(converter, 1, 96) == nullptr;
            return ConvertPage(converter, 1)->items.empty();
        });
        // The stop comes once the page's drawing is under way, however long the start took;
        // the limit only guards a hang.
        ASSERT_TRUE(WaitUntilUnderWay(converter.capture, run)) << "the page never got under way";
        ASSERT_EQ(run.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
        RequestPageStop(converter.capture);
        const auto stopped = std::chrono::steady_clock::now();
        ASSERT_EQ(run.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        EXPECT_LT(SecondsSince(stopped), 60);
        EXPECT_TRUE(run.get());
        EXPECT_TRUE(converter.capture.warnings.empty());
        converter.CloseDocument();
    }
}

// The budget is far above ordinary pages: no page of the test PDFs records a tenth of it.
TEST(OrdinaryPages, RecordFarBelowTheBudget) {
    int pagesSeen = 0;
    size_t most = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PAGINOR_TEST_DATA)) {
        const std::filesystem::path& path = entry.path();
        const std::string folder = path.parent_path().filename().string();
        if (path.extension() != ".pdf" || folder == "bounded" || folder == "hostile" ||
            folder == "lost_objects")
            continue;
        CPdfConverter converter;
        const int pages = OpenDocument(converter, path.string(), "", "");
        for (int n = 1; n <= std::min(pages, 50); ++n) {
            CPageCapture capture(converter.context, converter.document, converter.capture);
            if (capture.Record(n - 1) != PageRecordResult::kRecorded) continue;
            ++pagesSeen;
            EXPECT_FALSE(capture.list.overBudget()) << path << " " << n;
            most = std::max(most, capture.list.size());
        }
        converter.CloseDocument();
    }
    EXPECT_GT(pagesSeen, 20);
    EXPECT_LT(most, kPageNodeBudget / 10);
    std::printf("most nodes on a test page: %zu\n", most);
}

}  // namespace
