// Go-to destinations found through the document's page table: every kind of destination gives
// the page and height the engine's walk of the tree gives, without a reference left behind; the
// links of a page count into its work budget and stop with it.

#include <gtest/gtest.h>

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/capture/page_capture.h"
#include "engine/document/engine_document.h"
#include "engine/document/pdf_converter.h"
#include "engine/links/page_links.h"
#include "support/pdf_assembly.h"

namespace {

constexpr int kPages = 400;

// Page n (from 0) is object 4 + n, 400 + n points high; object 3 is not a page.
int PageObject(int n) {
    return 4 + n;
}
float PageHeight(int n) {
    return 400.0f + static_cast<float>(n);
}

struct DestCase {
    std::string dest;  // the annotation's /Dest
    int page;          // expected, from 0; -1 for none
    float y;
};

std::vector<DestCase> Cases() {
    const int k = 377;
    const std::string p = std::to_string(PageObject(k)) + " 0 R";
    return {
        {"[" + p + " /XYZ 0 300 0]", k, PageHeight(k) - 300},
        {"[" + p + " /FitH 250]", k, PageHeight(k) - 250},
        {"[" + p + " /Fit]", k, 0},
        {"[" + p + " /FitR 10 100 50 200]", k, PageHeight(k) - 200},
        {"/there", 5, PageHeight(5) - 300},
        {"[3 0 R /XYZ 0 300 0]", -1, 0},
        {"[" + std::to_string(kPages) + " /XYZ 0 300 0]", -1, 0},
        {"/nowhere", -1, 0},
        {"[5 /XYZ 0 300 0]", 5, PageHeight(5) - 300},
    };
}

// The links of `cases` are on page `annotated`.
std::string BuildPdf(const std::vector<DestCase>& cases, int annotated) {
    std::vector<std::string> objects;
    objects.push_back("<< /Type /Catalog /Pages 2 0 R /Dests << /there [" +
                      std::to_string(PageObject(5)) + " 0 R /XYZ 0 300 0] >> >>");
    std::string kids;
    for (int n = 0; n < kPages; ++n) kids += std::to_string(PageObject(n)) + " 0 R ";
    objects.push_back("<< /Type /Pages /Count " + std::to_string(kPages) + " /Kids [" + kids +
                      "] >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    std::string annots;
    for (size_t i = 0; i < cases.size(); ++i)
        annots += "<< /Type /Annot /Subtype /Link /Rect [10 " + std::to_string(10 + 20 * i) +
                  " 50 " + std::to_string(20 + 20 * i) + "] /Dest " + cases[i].dest + " >> ";
    for (int n = 0; n < kPages; ++n)
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 " +
                          std::to_string(static_cast<int>(PageHeight(n))) + "]" +
                          (n == annotated ? " /Annots [" + annots + "]" : std::string()) + " >>");
    return testkit::AssemblePdf(objects);
}

class LinkPdf {
public:
    LinkPdf(const std::string& name, const std::vector<DestCase>& cases, int annotated = 0)
        : path_((std::filesystem::temp_directory_path() / ("paginor-links-" + name + ".pdf"))
                    .string()) {
        std::ofstream out(path_, std::ios::binary);
        out << BuildPdf(cases, annotated);
    }
    ~LinkPdf() { std::filesystem::remove(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void ExpectDestinations(const std::vector<EngineLink>& links, const std::vector<DestCase>& cases) {
    ASSERT_EQ(links.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].dest);
        EXPECT_FALSE(links[i].isUri);
        EXPECT_EQ(links[i].destPage, cases[i].page);
        if (cases[i].page >= 0) {
            EXPECT_NEAR(links[i].destY, cases[i].y, 0.01);
        }
    }
}

TEST(LinkDestinations, ThroughThePageTableAsThroughTheWalk) {
    const std::vector<DestCase> cases = Cases();
    const LinkPdf pdf("table", cases);

    // The engine alone: no page table, the walk of the tree.
    fz_context* ctx = NewEngineContext();
    ASSERT_NE(ctx, nullptr);
    pdf_document* walked = nullptr;
    ASSERT_EQ(OpenPdfDocument(ctx, pdf.path(), "", StopToken(), &walked), kPages);
    ASSERT_EQ(walked->fwd_page_map, nullptr);
    {
        CaptureState state;
        CPageCapture capture(ctx, walked, state);
        ASSERT_EQ(capture.Record(0), PageRecordResult::kRecorded);
        ExpectDestinations(ReadEngineLinks(ctx, &capture.page()->super), cases);
        EXPECT_TRUE(state.warnings.empty()) << ::testing::PrintToString(state.warnings);
    }
    DropEngineDocument(ctx, walked);
    fz_drop_context(ctx);

    // A converter maps the tree once; reading the links twice leaves no reference behind (the
    // sanitizer build's leak check would see one).
    CPdfConverter converter;
    ASSERT_EQ(OpenDocument(converter, pdf.path(), "", ""), kPages);
    ASSERT_NE(converter.document->fwd_page_map, nullptr);
    {
        CPageCapture capture(converter.context, converter.document, converter.capture);
        ASSERT_EQ(capture.Record(0), PageRecordResult::kRecorded);
        for (int round = 0; round < 2; ++round)
            ExpectDestinations(
                ReadEngineLinks(converter.context, &capture.page()->super, &converter.capture),
                cases);
        EXPECT_TRUE(converter.capture.warnings.empty())
            << ::testing::PrintToString(converter.capture.warnings);
    }
    converter.CloseDocument();
}

// Without a page table the page is looked up by the walk once and handed to the load, which the
// engine's own links on the page (to pages before it, after it, past the end) do not disturb:
// the page and its links are as found, nothing is said, and no table or reference is left.
TEST(LinkDestinations, AWalkedPageIsLoadedFromTheObjectTheWalkFound) {
    const std::vector<DestCase> cases = Cases();
    constexpr int kAnnotated = 200;
    const LinkPdf pdf("walked", cases, kAnnotated);
    fz_context* ctx = NewEngineContext();
    ASSERT_NE(ctx, nullptr);
    pdf_document* walked = nullptr;
    ASSERT_EQ(OpenPdfDocument(ctx, pdf.path(), "", StopToken(), &walked), kPages);
    for (const int index : {kAnnotated, kAnnotated + 1, kPages - 1, 0}) {
        SCOPED_TRACE(index);
        CaptureState state;
        CPageCapture capture(ctx, walked, state);
        ASSERT_EQ(capture.Record(index), PageRecordResult::kRecorded);
        // Each page has a height of its own.
        EXPECT_NEAR(capture.bounds().y1 - capture.bounds().y0, PageHeight(index), 0.01);
        const std::vector<EngineLink> links = ReadEngineLinks(ctx, &capture.page()->super);
        if (index == kAnnotated)
            ExpectDestinations(links, cases);
        else
            EXPECT_TRUE(links.empty());
        EXPECT_TRUE(state.warnings.empty()) << ::testing::PrintToString(state.warnings);
        EXPECT_EQ(walked->fwd_page_map, nullptr);
        EXPECT_EQ(walked->map_page_count, 0);
    }
    DropEngineDocument(ctx, walked);
    fz_drop_context(ctx);
}

TEST(LinkDestinations, LinksCountIntoThePageBudgetAndStopWithThePage) {
    const std::vector<DestCase> cases = Cases();
    const LinkPdf pdf("budget", cases);
    CPdfConverter converter;
    ASSERT_EQ(OpenDocument(converter, pdf.path(), "", ""), kPages);
    {
        CaptureState& state = converter.capture;
        CPageCapture capture(converter.context, converter.document, state);
        ASSERT_EQ(capture.Record(0), PageRecordResult::kRecorded);
        fz_page* page = &capture.page()->super;

        // Room for three links after what the drawing recorded: the first three are kept.
        state.nodeBudget = state.lastPageNodes + 3;
        const std::vector<EngineLink> kept = ReadEngineLinks(converter.context, page, &state);
        ASSERT_EQ(kept.size(), 3u);
        EXPECT_EQ(kept[0].destPage, cases[0].page);
        EXPECT_EQ(kept[2].destPage, cases[2].page);
        ASSERT_EQ(state.warnings.size(), 1u);
        EXPECT_EQ(state.warnings[0],
                  "page 1: the page has more than 3 links; only the first 3 were kept");

        state.warnings.clear();
        state.nodeBudget = kPageNodeBudget;
        RequestPageStop(state);
        EXPECT_TRUE(ReadEngineLinks(converter.context, page, &state).empty());
        ClearPageStop(state);
        EXPECT_EQ(ReadEngineLinks(converter.context, page, &state).size(), cases.size());
        EXPECT_TRUE(state.warnings.empty());
    }
    converter.CloseDocument();
}

}  // namespace
