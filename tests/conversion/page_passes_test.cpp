// Which passes page conversion runs for each output format, on a LibreOffice page holding a
// picture, underlined links, struck words and a ruled table with shaded cells; and what an OCR
// page keeps while recognition is not part of the program.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <unistd.h>

#include "conversion/page_conversion.h"
#include "model/page_walk.h"
#include "support/checkout_paths.h"
#include "support/fake_measure.h"
#include "support/page_builder.h"
#include "util/paths.h"

using nsPDFData::CLogicTable;
using nsPDFData::CMarkedArea;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;
using nsPDFData::PageImage;

namespace {

std::string Data(const std::string& name) {
    return std::string(PAGINOR_TEST_DATA) + "/" + name;
}

struct Passes {
    bool decorations;
    bool table;
    bool layout;
    bool jpeg;  // pictures exported as JPEG data
};

struct Case {
    const char* name;
    OutputFormat format;
    int layoutMode;
    bool keepImages;
    bool tableAsImage;
    bool tableFlag;
    bool userAreas;  // tables only in the user's areas (none marked)
    Passes expected;
    size_t images;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// Tables wherever the passes left them: in blocks, text boxes or the page's table areas.
int CountTables(const CTextPage& page) {
    int tables = 0;
    nsPDFData::PageWalker walker;
    walker.table = [&](const CLogicTable&) { ++tables; };
    nsPDFData::WalkPage(page, walker);
    for (const CMarkedArea* area : page.tableAreas) tables += area->table ? 1 : 0;
    return tables;
}

// Text collection leaves one line per block; a layout pipeline gathers lines into paragraphs.
bool LaidOut(const CTextPage& page) {
    for (const CTextBase* item : page.items) {
        const auto* block = dynamic_cast<const CTextLine*>(item);
        if (!block || block->members.size() != 1) return true;
        const auto* para = dynamic_cast<const CTextLine*>(block->members.front());
        if (!para || para->members.size() != 1) return true;
    }
    return false;
}

const CTextWord* FindWord(const CTextPage& page, const std::wstring& text) {
    const CTextWord* found = nullptr;
    nsPDFData::ForEachWord(page, [&](const CTextWord& word) {
        if (!found && word.text == text) found = &word;
    });
    return found;
}

bool IsJpeg(const PageImage& image) {
    return image.pixels && image.byteCount > 2 && image.pixels[0] == 0xFF &&
           image.pixels[1] == 0xD8;
}

class FormatPasses : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        folder_ = TempPath("page-passes-" + std::to_string(::getpid()) + "-" +
                           std::to_string(GetParam().format));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string folder_;
};

// Flow analysis (Word, RTF, DOC in the flowing modes) and reflow (EPUB, HTML) leave layout
// groups in the paragraphs; flow analysis also gives each its line spacing.
bool ExpectsGroups(const Case& c) {
    const bool flowing = c.format == 1 || c.format == 9 || c.format == 10;
    return (flowing && (c.layoutMode == 1 || c.layoutMode == 2)) || c.format == 6 || c.format == 7;
}

void ExpectGroups(const CTextPage& page, bool expected, bool spaced) {
    bool any = false;
    for (const CTextBase* item : page.items) {
        const auto* block = dynamic_cast<const CTextLine*>(item);
        if (!block) continue;
        for (const CTextBase* member : block->members) {
            const auto* para = dynamic_cast<const CTextLine*>(member);
            if (!para) continue;
            for (const CTextBase* inner : para->members) {
                const auto* group = dynamic_cast<const CTextLine*>(inner);
                if (!group || group->kind != nsPDFData::kKindGroup || group->members.empty())
                    continue;
                any = true;
                EXPECT_EQ(group->lineSpacingRule != nsPDFData::kSpacingNone, spaced);
            }
        }
    }
    EXPECT_EQ(any, expected);
}

TEST_P(FormatPasses, RunInTheOrderOfTheFormat) {
    const Case& c = GetParam();
    CPdfConverter converter;
    converter.options.format = c.format;
    converter.options.layoutMode = c.layoutMode;
    converter.options.keepImages = c.keepImages;
    converter.options.tableAsImage = c.tableAsImage;
    converter.options.tableDetection = c.tableFlag;
    converter.options.measureText = testkit::FakeMeasure;
    ASSERT_EQ(OpenDocument(converter, Data("graphics/links_pictures.pdf"), "", ""), 2);
    converter.SetImageFolder(folder_);
    PageInputs inputs;
    inputs.useUserTableAreas = c.userAreas;
    CTextPage* page = ConvertPage(converter, 1, inputs);
    ASSERT_NE(page, nullptr);

    const CTextWord* struck = FindWord(*page, L"struck");
    ASSERT_NE(struck, nullptr);
    EXPECT_EQ(struck->font.strike, c.expected.decorations);
    EXPECT_EQ(CountTables(*page), c.expected.table ? 1 : 0);
    EXPECT_EQ(LaidOut(*page), c.expected.layout);
    ExpectGroups(*page, ExpectsGroups(c), c.format != 6 && c.format != 7);
    ASSERT_EQ(page->images.size(), c.images);
    for (const PageImage* image : page->images) EXPECT_EQ(IsJpeg(*image), c.expected.jpeg);
    // Rules a table took over, and the lines that became decorations, leave the drawings.
    if (c.expected.table) {
        for (const auto* group : page->graphics) EXPECT_FALSE(group->w > 200 && group->h < 2);
    }
    if (c.expected.decorations) {
        for (const auto* group : page->graphics) EXPECT_FALSE(group->decoration);
    }
}

// Table areas are found automatically unless said otherwise; tableFlag as the job run sets it.
const Case kCases[] = {
    {"docx_flow", kFormatDocx, 1, false, false, true, false, {true, true, true, true}, 1},
    {"docx_exact", kFormatDocx, 0, false, false, true, false, {true, true, false, true}, 1},
    {"docx_no_tables", kFormatDocx, 1, false, false, false, false, {true, false, true, true}, 1},
    {"docx_user_areas", kFormatDocx, 1, false, false, true, true, {true, false, true, true}, 1},
    {"pptx", kFormatPptx, 1, false, false, true, false, {true, true, true, true}, 1},
    {"xlsx", kFormatXlsx, 1, false, false, true, false, {true, true, true, false}, 1},
    {"csv", kFormatCsv, 1, false, false, true, false, {true, true, true, false}, 1},
    {"txt", kFormatText, 1, false, false, true, false, {false, false, true, false}, 1},
    {"epub_pictures", kFormatEpub, 1, true, true, true, false, {true, true, true, true}, 2},
    {"epub_text_only", kFormatEpub, 1, false, false, false, false, {false, false, true, true}, 0},
    {"html", kFormatHtml, 1, false, false, true, false, {true, true, true, true}, 1},
    {"rtf", kFormatRtf, 2, false, false, true, false, {true, true, true, true}, 1},
    {"doc", kFormatDoc, 1, false, false, true, false, {true, true, true, true}, 1},
};

INSTANTIATE_TEST_SUITE_P(Formats, FormatPasses, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

int CountPageImageFiles() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TempRoot()))
        if (entry.path().filename().string().rfind("cpc", 0) == 0) ++count;
    return count;
}

// Without language data (no data path) an OCR page is read as nothing, but it has the rendered
// page's box, its image file is gone (and not named by the page, which would remove the name
// again when it dies), and a table in the user's area is detected and laid out as the format
// asks.
TEST(OcrPage, KeepsItsBoxAndTheTablesOfTheUsersAreas) {
    struct OcrCase {
        OutputFormat format;
        bool detected;
        bool inBlock;  // laid out: the table sits in a block
    };
    const OcrCase cases[] = {{kFormatPptx, true, true},
                             {kFormatDocx, true, true},
                             {kFormatEpub, true, false},
                             {kFormatText, false, false}};
    for (const OcrCase& c : cases) {
        SCOPED_TRACE("format " + std::to_string(c.format));
        CPdfConverter converter;
        converter.options.format = c.format;
        converter.options.layoutMode = 1;
        converter.options.ocr = true;
        converter.options.measureText = testkit::FakeMeasure;
        ASSERT_EQ(OpenDocument(converter, Data("capture/clipped.pdf"), "", ""), 1);
        std::unique_ptr<CMarkedArea> area(testkit::MakeTableArea({40, 60, 80}, {30, 130, 230}));
        converter.options.tableDetection = true;
        PageInputs inputs;
        inputs.tableAreas = {area.get()};
        const int imagesBefore = CountPageImageFiles();
        CTextPage* page = ConvertPage(converter, 1, inputs);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->w, 300);
        EXPECT_EQ(page->h, 200);
        EXPECT_TRUE(page->imagePath.empty());
        EXPECT_EQ(CountPageImageFiles(), imagesBefore);
        EXPECT_EQ(CountTables(*page), c.detected ? 1 : 0);
        EXPECT_EQ(!page->items.empty(), c.inBlock);
    }
}

}  // namespace
