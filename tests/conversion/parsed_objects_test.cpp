// The engine objects a converter keeps parsed: over a long document only the document-wide ones
// and those of the last few pages stay, every page still converts to its own words after the
// objects it used were dropped, and a document the engine had to repair keeps all of them.

#include <gtest/gtest.h>

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "conversion/page_conversion.h"
#include "engine/document/engine_document.h"
#include "engine/document/parsed_objects.h"
#include "graphics_pdf.h"
#include "page_walk.h"
#include "support/fake_measure.h"

using graphics_test::PdfPage;

namespace {

constexpr int kPages = 120;

std::vector<PdfPage> NumberedPages() {
    std::vector<PdfPage> pages;
    for (int i = 1; i <= kPages; ++i) {
        PdfPage page;
        page.content = "BT /F1 12 Tf 72 700 Td (Page " + std::to_string(i) + ") Tj ET\n";
        pages.push_back(page);
    }
    return pages;
}

std::vector<std::wstring> ExpectedWords(int page) {
    return {L"Page", std::to_wstring(page)};
}

// The file with its cross-reference table pointed nowhere: the engine rebuilds it on opening.
void BreakCrossReference(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const size_t at = bytes.rfind("startxref\n");
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, std::string::npos, "startxref\n7\n%%EOF\n");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class ParsedObjects : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = graphics_test::WritePdf("parsed-objects.pdf", NumberedPages());
        ASSERT_FALSE(path_.empty());
    }
    void TearDown() override { graphics_test::RemovePdf(path_); }

    void Open(CPdfConverter& converter) {
        converter.options.format = kFormatText;
        converter.options.layoutMode = 1;
        converter.options.measureText = testkit::FakeMeasure;
        ASSERT_EQ(OpenDocument(converter, path_, "", ""), kPages);
    }

    // Converts every page, checking its words; returns the most objects held parsed after a
    // page.
    int ConvertAll(CPdfConverter& converter) {
        int most = 0;
        for (int number = 1; number <= kPages; ++number) {
            nsPDFData::CTextPage* page = ConvertPage(converter, number);
            if (!page) {
                ADD_FAILURE() << "page " << number;
                continue;
            }
            EXPECT_EQ(page_walk::Texts(page_walk::ReadingOrderWords(*page)), ExpectedWords(number))
                << "page " << number;
            most = std::max(most, ParsedObjectCount(converter.context, converter.document));
        }
        return most;
    }

    std::string path_;
};

TEST_F(ParsedObjects, ALongDocumentKeepsOnlyTheLastPagesParsed) {
    CPdfConverter converter;
    Open(converter);
    // Loading the page tree parsed every page; none of them stays.
    const int opened = ParsedObjectCount(converter.context, converter.document);
    EXPECT_LT(opened, 20);
    // Each page has two objects of its own (the page and its content): a converter that kept
    // them would hold over 240.
    EXPECT_LE(ConvertAll(converter), opened + 2 * 16 + 10);
    converter.CloseDocument();
}

TEST_F(ParsedObjects, APageStillOpenSurvivesTheDrop) {
    CPdfConverter converter;
    Open(converter);
    fz_context* ctx = converter.context;
    pdf_page* page = nullptr;
    fz_try(ctx) page = LoadEnginePage(ctx, converter.document, 4);
    fz_catch(ctx) page = nullptr;
    ASSERT_NE(page, nullptr);
    DropUnheldObjects(ctx, converter.document);
    // The page's own objects are held by the page; what it reaches is parsed again.
    int failed = 0;
    fz_try(ctx) {
        fz_rect box = fz_empty_rect;
        fz_device* device = fz_new_bbox_device(ctx, &box);
        pdf_run_page(ctx, page, device, fz_identity, nullptr);
        fz_close_device(ctx, device);
        fz_drop_device(ctx, device);
        failed = fz_is_empty_rect(box);
    }
    fz_catch(ctx) failed = 1;
    fz_drop_page(ctx, &page->super);
    EXPECT_EQ(failed, 0);
    converter.CloseDocument();
}

TEST_F(ParsedObjects, ARepairedDocumentKeepsEveryObject) {
    BreakCrossReference(path_);
    CPdfConverter converter;
    Open(converter);
    ASSERT_TRUE(converter.document->repair_attempted);
    const int opened = ParsedObjectCount(converter.context, converter.document);
    DropUnheldObjects(converter.context, converter.document);
    EXPECT_EQ(ParsedObjectCount(converter.context, converter.document), opened);
    // Every page still converts to its own words, its objects kept as parsed.
    EXPECT_GE(ConvertAll(converter), opened);
    converter.CloseDocument();
}

}  // namespace
