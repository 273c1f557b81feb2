// Table detection on a file item: a second detection replaces the first one's tables and keeps
// the image areas; a file that cannot be opened changes nothing; one page's layout is copied to
// the other pages with its grid, and a one-page file is left as it is; the two-step form (work
// on copies, then put in place) gives the same result as the direct one.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/core/pdf_file_item.h"
#include "model/text_items.h"
#include "preview/core/page_render_thread.h"
#include "support/checkout_paths.h"

namespace {

using nsPDFData::CMarkedArea;

std::string Fixture(const char* name) {
    return std::string(PAGINOR_TEST_DATA) + "/tables/" + name;
}

std::unique_ptr<CPdfFileItem> OpenItem(const std::string& path, int pages) {
    auto item = std::make_unique<CPdfFileItem>();
    item->Id = 1;
    item->SetInputPath(path);
    item->SetPageCount(pages);
    return item;
}

CMarkedArea* ImageArea(int page) {
    auto* area = new CMarkedArea();
    area->x = 10;
    area->y = 10;
    area->w = 50;
    area->h = 40;
    area->page = page;
    area->kind = nsPDFData::kAreaImage;
    return area;
}

int CountKind(const std::vector<CMarkedArea*>& areas, int kind) {
    int n = 0;
    for (const CMarkedArea* area : areas) n += area->kind == kind;
    return n;
}

TEST(FileItemTables, ASecondDetectionReplacesTheFirstAndKeepsImageAreas) {
    auto item = OpenItem(Fixture("table_two_columns.pdf"), 1);
    item->AddAreaToPage(ImageArea(1));
    ASSERT_TRUE(item->DetectPageTables(1));
    const int found = CountKind(item->PageAreas[0], nsPDFData::kAreaTable);
    ASSERT_GT(found, 0) << "the fixture's ruled table is found";
    ASSERT_TRUE(item->DetectPageTables(1));
    EXPECT_EQ(CountKind(item->PageAreas[0], nsPDFData::kAreaTable), found);
    EXPECT_EQ(CountKind(item->PageAreas[0], nsPDFData::kAreaImage), 1);
    EXPECT_FALSE(item->AutoDetect[0]);
    for (const CMarkedArea* area : item->PageAreas[0]) EXPECT_EQ(area->page, 1);
}

TEST(FileItemTables, AFileThatCannotBeOpenedChangesNothing) {
    auto item = OpenItem(Fixture("no_such_file.pdf"), 1);
    item->AddAreaToPage(ImageArea(1));
    auto* table = new CMarkedArea();
    table->page = 1;
    item->AddAreaToPage(table);
    EXPECT_FALSE(item->DetectPageTables(1));
    EXPECT_FALSE(item->AnalyzeTableArea(*table, false, false));
    EXPECT_EQ(item->DetectionConverter, nullptr);
    ASSERT_EQ(item->PageAreas[0].size(), 2u);
    EXPECT_EQ(item->PageAreas[0][1], table);
}

TEST(FileItemTables, TheTwoStepFormMatchesTheDirectOne) {
    auto item = OpenItem(Fixture("areas_two_pages.pdf"), 2);
    ASSERT_TRUE(item->OpenDetectionConverter());
    CPdfFileItem::AreaCopies found = item->FindPageTables(2);
    EXPECT_TRUE(item->PageAreas[1].empty()) << "finding changes no list";
    const size_t count = found.size();
    ASSERT_GT(count, 0u);
    item->PutPageTables(2, std::move(found));
    EXPECT_EQ(item->PageAreas[1].size(), count);
    // Analysis on copies: the listed area is replaced by its analysed copy when put in place.
    const CMarkedArea* before = item->PageAreas[1][0];
    auto analysed = item->AnalyzePageAreas(2, false, false);
    ASSERT_EQ(analysed.size(), count);
    EXPECT_EQ(item->PageAreas[1][0], before);
    item->PutAnalyzedAreas(2, std::move(analysed));
    EXPECT_NE(item->PageAreas[1][0], before);
    EXPECT_NE(item->PageAreas[1][0]->table, nullptr);
}

TEST(FileItemTables, ApplyLayoutCopiesTablesWithGridsAndLeavesOnePageFilesAlone) {
    PageRendering rendering;
    auto single = OpenItem(Fixture("table_two_columns.pdf"), 1);
    single->CreatePageCache(rendering, OpenPreview(single->InputPath, "", ""));
    ASSERT_TRUE(single->DetectPageTables(1));
    const size_t areas = single->PageAreas[0].size();
    const CMarkedArea* first = single->PageAreas[0][0];
    single->ApplyLayoutToAllPages(800);
    EXPECT_EQ(single->PageAreas[0].size(), areas);
    EXPECT_EQ(single->PageAreas[0][0], first);

    auto item = OpenItem(Fixture("areas_two_pages.pdf"), 2);
    item->CreatePageCache(rendering, OpenPreview(item->InputPath, "", ""));
    item->PageCache->SetZoom(72);
    ASSERT_TRUE(item->DetectPageTables(1));
    ASSERT_TRUE(item->DetectPageTables(2));
    item->AddAreaToPage(ImageArea(2));
    item->AutoDetect[1] = true;
    const int tables = CountKind(item->PageAreas[0], nsPDFData::kAreaTable);
    item->PageCache->scrollY = 0;
    item->ApplyLayoutToAllPages(100);  // the view's middle lies on page 1
    EXPECT_EQ(CountKind(item->PageAreas[1], nsPDFData::kAreaTable), tables);
    EXPECT_EQ(CountKind(item->PageAreas[1], nsPDFData::kAreaImage), 1);
    EXPECT_FALSE(item->AutoDetect[1]);
    for (const CMarkedArea* area : item->PageAreas[1]) {
        EXPECT_EQ(area->page, 2);
        if (area->kind != nsPDFData::kAreaTable) continue;
        ASSERT_NE(area->table, nullptr) << "the grid comes along";
        EXPECT_EQ(area->table->rowEdges, item->PageAreas[0][0]->table->rowEdges);
    }
    item.reset();
    single.reset();
}

}  // namespace
