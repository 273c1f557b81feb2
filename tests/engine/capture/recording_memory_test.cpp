// A page recorded, and its text read, while the engine's allocations fail from some point on,
// for every such point of the page: the page comes out whole, or a page warning says what was
// lost and what the page kept (that memory ran out, where the engine's error says so). The
// recording device and the text device that cannot be made are among these points.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "util/sanitizer_build.h"

#if PAGINOR_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/capture/page_capture.h"
#include "engine/document/context_locks.h"
#include "engine/document/engine_document.h"
#include "support/checkout_paths.h"

namespace {

// Allocations left before every one fails; negative: none fails. Counts those made meanwhile.
struct AllocationBudget {
    long left = -1;
    long made = 0;

    bool Allows() {
        ++made;
        if (left == 0) return false;
        if (left > 0) --left;
        return true;
    }
};

void* BudgetMalloc(void* user, size_t size) {
    return static_cast<AllocationBudget*>(user)->Allows() ? std::malloc(size) : nullptr;
}

void* BudgetRealloc(void* user, void* old, size_t size) {
    return static_cast<AllocationBudget*>(user)->Allows() ? std::realloc(old, size) : nullptr;
}

void BudgetFree(void*, void* block) {
    std::free(block);
}

const std::string kPdf = std::string(PAGINOR_TEST_DATA) + "/converter_base.pdf";

// The engine's page load keeps a reference to the page object it looked up in the page map and
// loses it when the load then fails: its own leak, of objects the document's opening made. The
// recording's documents are left out of leak checks; the text's replays are checked.
class EngineLeaksIgnored {
public:
#if PAGINOR_ADDRESS_SANITIZER
    EngineLeaksIgnored() {
        __lsan_disable();
    }
    ~EngineLeaksIgnored() {
        __lsan_enable();
    }
#else
    EngineLeaksIgnored() {}
#endif
    EngineLeaksIgnored(const EngineLeaksIgnored&) = delete;
    EngineLeaksIgnored& operator=(const EngineLeaksIgnored&) = delete;
};

// One warning of page 1, ending with what the page kept. It says that memory ran out, or quotes
// the engine's error where a library inside the engine reported its failed allocation as another
// error ("zlib error: inflateInit2 failed", "FT_Get_Advance(48): broken file").
bool WarnsOfTheLoss(const std::vector<std::string>& warnings) {
    if (warnings.size() != 1 || warnings[0].rfind("page 1: ", 0) != 0) return false;
    const std::string& warning = warnings[0];
    for (const char* kept : {" was kept", " is left empty", " is left without text"}) {
        const std::string end(kept);
        if (warning.size() > end.size() &&
            warning.compare(warning.size() - end.size(), end.size(), end) == 0)
            return true;
    }
    return false;
}

std::string Joined(const std::vector<std::string>& warnings) {
    std::string all;
    for (const std::string& warning : warnings) all += warning + "\n";
    return all;
}

// The characters the text device read.
size_t TextCharacters(const CStructuredText& text) {
    size_t count = 0;
    for (const TextBlock& block : text.blocks)
        for (const TextLine& line : block.lines)
            for (const TextSpan& span : line.spans) count += span.text.size();
    return count;
}

class RecordingWithoutMemory : public ::testing::Test {
protected:
    void SetUp() override {
        allocator_ = {&budget_, BudgetMalloc, BudgetRealloc, BudgetFree};
        ctx_ = fz_new_context(&allocator_, EngineLocks(), FZ_STORE_DEFAULT);
        ASSERT_NE(ctx_, nullptr);
    }
    void TearDown() override {
        CloseDocument();
        fz_drop_context(ctx_);
    }

    // A fresh document each time, with its page map as a job's has it: nothing of the page is
    // cached from an earlier attempt.
    void OpenDocument() {
        CloseDocument();
        budget_.left = -1;
        ASSERT_EQ(OpenPdfDocument(ctx_, kPdf, "", StopToken(), &document_), 5);
        ASSERT_TRUE(LoadPageTree(ctx_, document_));
    }
    void CloseDocument() {
        DropEngineDocument(ctx_, document_);
        document_ = nullptr;
    }

    AllocationBudget budget_;
    fz_alloc_context allocator_{};
    fz_context* ctx_ = nullptr;
    pdf_document* document_ = nullptr;
};

TEST_F(RecordingWithoutMemory, APageIsRecordedWholeOrWarnsThatMemoryRanOut) {
    size_t wholeNodes = 0;
    long allocations = 0;
    {
        OpenDocument();
        CaptureState state;
        CPageCapture capture(ctx_, document_, state);
        const long before = budget_.made;
        ASSERT_EQ(capture.Record(0), PageRecordResult::kRecorded);
        allocations = budget_.made - before;
        wholeNodes = capture.list.size();
    }
    ASSERT_GT(wholeNodes, 0u);
    bool deviceFailed = false;
    for (long k = 0; k <= allocations; ++k) {
        SCOPED_TRACE("allocations before the failures: " + std::to_string(k));
        const EngineLeaksIgnored ignored;
        OpenDocument();
        CaptureState state;
        CPageCapture capture(ctx_, document_, state);
        budget_.left = k;
        const PageRecordResult result = capture.Record(0);
        budget_.left = -1;
        if (result == PageRecordResult::kRecorded && state.warnings.empty()) {
            EXPECT_EQ(capture.list.size(), wholeNodes) << "a page lost nodes without a word";
            continue;
        }
        EXPECT_TRUE(WarnsOfTheLoss(state.warnings)) << Joined(state.warnings);
        if (result != PageRecordResult::kRecorded) {
            EXPECT_TRUE(state.pageUnread);
        }
        deviceFailed = deviceFailed ||
                       (result == PageRecordResult::kRunFailed &&
                        Joined(state.warnings) ==
                            "page 1: the page cannot be read: memory ran out; the page is left "
                            "empty\n");
    }
    EXPECT_TRUE(deviceFailed) << "no allocation point failed the recording device";
}

TEST_F(RecordingWithoutMemory, APagesTextIsReadWholeOrWarnsThatMemoryRanOut) {
    size_t wholeCharacters = 0;
    long allocations = 0;
    {
        OpenDocument();
        CaptureState state;
        CPageCapture capture(ctx_, document_, state);
        ASSERT_EQ(capture.Record(0), PageRecordResult::kRecorded);
        const long before = budget_.made;
        ASSERT_TRUE(capture.ExtractText());
        allocations = budget_.made - before;
        wholeCharacters = TextCharacters(capture.text);
    }
    ASSERT_GT(wholeCharacters, 0u);
    bool deviceFailed = false;
    for (long k = 0; k <= allocations; ++k) {
        SCOPED_TRACE("allocations before the failures: " + std::to_string(k));
        OpenDocument();
        CaptureState state;
        CPageCapture capture(ctx_, document_, state);
        ASSERT_EQ(capture.Record(0), PageRecordResult::kRecorded);
        ASSERT_TRUE(state.warnings.empty());
        budget_.left = k;
        const bool read = capture.ExtractText();
        budget_.left = -1;
        if (state.warnings.empty()) {
            EXPECT_TRUE(read);
            EXPECT_EQ(TextCharacters(capture.text), wholeCharacters) << "text lost without a word";
            continue;
        }
        EXPECT_TRUE(WarnsOfTheLoss(state.warnings)) << Joined(state.warnings);
        deviceFailed =
            deviceFailed || Joined(state.warnings) ==
                                "page 1: the text of the page cannot be read: memory ran out; the "
                                "page is left without text\n";
    }
    EXPECT_TRUE(deviceFailed) << "no allocation point failed the text device";
}

}  // namespace
