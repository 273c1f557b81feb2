// Which files of a batch would leave their marked table areas unused: spreadsheets whose tables
// come from the data's structure, for areas on the pages they convert.

#include <gtest/gtest.h>

#include <memory>

#include "app/core/ignored_table_areas.h"
#include "app/core/pdf_file_list.h"
#include "model/text_items.h"

using nsPDFData::CMarkedArea;

namespace {

// One file with at most one marked area, and whether that area would go unused. MakeItem turns the
// fields into an item; `name` only labels a failure, and `ignores` is read by the first test
// alone.
struct Case {
    const char* name;
    int32_t format;
    int32_t method;  // of the format's sheet options
    int areaPage;    // 0: none
    int areaKind;
    const char* range;
    bool locked;
    bool ignores;
};

// Both sheet options get the same method, so a row tests whichever one its format selects. No
// password is set, so `Encrypted` alone makes the item locked.
std::unique_ptr<CPdfFileItem> MakeItem(const Case& c) {
    auto item = std::make_unique<CPdfFileItem>(2);
    // The page count comes before the area, because AddAreaToPage does not keep an area whose page
    // the file does not have.
    item->SetPageCount(4);
    item->PageRange = c.range;
    item->Format = c.format;
    item->XlsxOptions.TableDetectMethod = c.method;
    item->CsvOptions.TableDetectMethod = c.method;
    item->Encrypted = c.locked ? 1 : 0;
    if (c.areaPage) {
        auto* area = new CMarkedArea;
        area->page = c.areaPage;
        area->kind = c.areaKind;
        // The item owns the area from here on and frees it with itself.
        item->AddAreaToPage(area);
    }
    return item;
}

TEST(IgnoredTableAreas, SpreadsheetsByStructureLeaveTheAreasOfTheirPagesUnused) {
    using nsPDFData::kAreaImage;
    using nsPDFData::kAreaTable;
    // The range "1,3-4" converts pages 1, 3 and 4 of the four, so an area on page 3 counts while
    // one on page 2 does not.
    const Case cases[] = {
        {"xlsx by structure", kFormatXlsx, 2, 2, kAreaTable, "All Pages", false, true},
        {"csv by structure", kFormatCsv, 2, 4, kAreaTable, "All Pages", false, true},
        {"area on a page of the range", kFormatXlsx, 2, 3, kAreaTable, "1,3-4", false, true},
        {"xlsx by borders reads it", kFormatXlsx, 1, 2, kAreaTable, "All Pages", false, false},
        {"csv by borders reads it", kFormatCsv, 1, 2, kAreaTable, "All Pages", false, false},
        {"docx reads it", kFormatDocx, 2, 2, kAreaTable, "All Pages", false, false},
        {"no area", kFormatXlsx, 2, 0, kAreaTable, "All Pages", false, false},
        {"a picture area only", kFormatXlsx, 2, 2, kAreaImage, "All Pages", false, false},
        {"area on a page not converted", kFormatXlsx, 2, 2, kAreaTable, "1,3-4", false, false},
        {"locked files are not converted", kFormatXlsx, 2, 2, kAreaTable, "All Pages", true, false},
    };
    CPdfFileList list;
    std::vector<int32_t> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CPdfFileItem> item = MakeItem(c);
        EXPECT_EQ(IgnoresTableAreas(*item), c.ignores);
        // Ids follow the rows, from 1 to 10. After Append, Count() equals the id just given, so
        // `expected` collects ids.
        item->Id = list.Count() + 1;
        list.Append(std::move(item));
        if (c.ignores) expected.push_back(list.Count());
    }
    // The first three rows are the ones ignored, so the result must be 1, 2, 3 in that order.
    EXPECT_EQ(FilesIgnoringTableAreas(list), expected);
}

TEST(IgnoredTableAreas, BorderDetectionMakesTheSheetReadTheAreas) {
    const Case sheets[] = {
        {"xlsx", kFormatXlsx, 2, 1, nsPDFData::kAreaTable, "All Pages", false, true},
        {"csv", kFormatCsv, 2, 1, nsPDFData::kAreaTable, "All Pages", false, true},
    };
    for (const Case& c : sheets) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CPdfFileItem> item = MakeItem(c);
        // Each sheet starts with method 2 and a table area on a converted page, the case that
        // ignores areas. The switch must reach the option its own format hands to Request(), hence
        // the check on tableMethod.
        UseBorderDetection(*item);
        EXPECT_FALSE(IgnoresTableAreas(*item));
        EXPECT_EQ(item->Request().tableMethod, 1);
    }
    // Another format keeps its sheet options as they were.
    std::unique_ptr<CPdfFileItem> docx =
        MakeItem({"docx", kFormatDocx, 2, 1, nsPDFData::kAreaTable, "All Pages", false, false});
    // MakeItem set both options to 2, so a change to either one would show.
    UseBorderDetection(*docx);
    EXPECT_EQ(docx->XlsxOptions.TableDetectMethod, 2);
    EXPECT_EQ(docx->CsvOptions.TableDetectMethod, 2);
}

}  // namespace
