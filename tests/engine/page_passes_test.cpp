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

#include "engine/pdf_converter.h"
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
    int format;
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
    std::function<void(const CTextBase*)> walk = [&](const CTextBase* item) {
        if (dynamic_cast<const CLogicTable*>(item)) {
            ++tables;
        } else if (const auto* line = dynamic_cast<const CTextLine*>(item)) {
            for (const CTextBase* member : line->members) walk(member);
        }
    };
    for (const CTextBase* item : page.items) walk(item);
    for (const auto* box : page.textBoxes) walk(box->item);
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
    std::function<void(const CTextBase*)> walk = [&](const CTextBase* item) {
        if (const auto* word = dynamic_cast<const CTextWord*>(item)) {
            if (!found && word->text == text) found = word;
        } else if (const auto* line = dynamic_cast<const CTextLine*>(item)) {
            for (const CTextBase* child : line->children) walk(child);
            for (const CTextBase* member : line->members) walk(member);
        }
    };
    for (const CTextBase* item : page.items) walk(item);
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

TEST_P(FormatPasses, RunInTheOrderOfTheFormat) {
    const Case& c = GetParam();
    CPdfConverter converter;
    converter.format = c.format;
    converter.layoutMode = c.layoutMode;
    converter.keepImages = c.keepImages;
    converter.tableAsImage = c.tableAsImage;
    converter.useUserTableAreas = c.userAreas;
    converter.measureText = testkit::FakeMeasure;
    ASSERT_EQ(OpenDocument(converter, Data("graphics/links_pictures.pdf"), "", ""), 2);
    converter.SetImageFolder(folder_);
    CTextPage* page = ConvertPage(converter, 1, c.tableFlag, 0, 0);
    ASSERT_NE(page, nullptr);

    const CTextWord* struck = FindWord(*page, L"struck");
    ASSERT_NE(struck, nullptr);
    EXPECT_EQ(struck->font.strike, c.expected.decorations);
    EXPECT_EQ(CountTables(*page), c.expected.table ? 1 : 0);
    EXPECT_EQ(LaidOut(*page), c.expected.layout);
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
    {"docx_flow", 1, 1, false, false, true, false, {true, true, true, true}, 1},
    {"docx_exact", 1, 0, false, false, true, false, {true, true, false, true}, 1},
    {"docx_no_tables", 1, 1, false, false, false, false, {true, false, true, true}, 1},
    {"docx_user_areas", 1, 1, false, false, true, true, {true, false, true, true}, 1},
    {"pptx", 2, 1, false, false, true, false, {true, true, true, true}, 1},
    {"xlsx", 3, 1, false, false, true, false, {true, true, true, false}, 1},
    {"csv", 4, 1, false, false, true, false, {true, true, true, false}, 1},
    {"txt", 5, 1, false, false, true, false, {false, false, true, false}, 1},
    {"epub_pictures", 6, 1, true, true, true, false, {true, true, false, true}, 2},
    {"epub_text_only", 6, 1, false, false, false, false, {false, false, false, true}, 0},
    {"html", 7, 1, false, false, true, false, {true, true, false, true}, 1},
    {"rtf", 9, 2, false, false, true, false, {true, true, true, true}, 1},
    {"doc", 10, 1, false, false, true, false, {true, true, true, true}, 1},
};

INSTANTIATE_TEST_SUITE_P(Formats, FormatPasses, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without language data (no data path) an OCR page is read as nothing, but it has the rendered
// page's box, no image file is left, and a table in the user's area is detected and laid out as
// the format asks.
TEST(OcrPage, KeepsItsBoxAndTheTablesOfTheUsersAreas) {
    struct OcrCase {
        int format;
        bool detected;
        bool inBlock;  // laid out: the table sits in a block
    };
    const OcrCase cases[] = {{2, true, true}, {1, true, true}, {6, true, false}, {5, false, false}};
    for (const OcrCase& c : cases) {
        SCOPED_TRACE("format " + std::to_string(c.format));
        CPdfConverter converter;
        converter.format = c.format;
        converter.layoutMode = 1;
        converter.ocr = true;
        converter.measureText = testkit::FakeMeasure;
        ASSERT_EQ(OpenDocument(converter, Data("capture/clipped.pdf"), "", ""), 1);
        std::unique_ptr<CMarkedArea> area(testkit::MakeTableArea({40, 60, 80}, {30, 130, 230}));
        converter.userTableAreas = {area.get()};
        CTextPage* page = ConvertPage(converter, 1, true, 0, 0);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->w, 300);
        EXPECT_EQ(page->h, 200);
        EXPECT_TRUE(page->imagePath.empty() || !std::filesystem::exists(page->imagePath));
        EXPECT_EQ(CountTables(*page), c.detected ? 1 : 0);
        EXPECT_EQ(!page->items.empty(), c.inBlock);
        converter.userTableAreas.clear();
    }
}

}  // namespace
