// What keeps a long spreadsheet job's memory flat: shared strings spilled to an unnamed file and
// written into their part straight from it, border-mode CSV pages written as they come, and the
// parts that list every sheet written piece by piece.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/fake_measure.h"
#include "support/page_builder.h"
#include "support/test_files.h"
#include "util/paths.h"
#include "util/text_convert.h"
#include "writers/xlsx/border_csv.h"
#include "writers/xlsx/border_sheet_writer.h"
#include "writers/xlsx/shared_strings.h"
#include "writers/xlsx/workbook_part_texts.h"

namespace nsPDFData {
namespace {

namespace fs = std::filesystem;

using testkit::FreshFolder;
using testkit::ReadFile;

TEST(SpilledSharedStrings, WriteTheSamePartAsHeldOnesWithLittleHeld) {
    const fs::path folder = FreshFolder("spilled_shared_strings");
    SharedStrings held;
    SharedStrings spilled;
    ASSERT_TRUE(spilled.SpillTo(folder.string()));
    size_t mostHeld = 0;
    // More than 3 MiB of items, some of them not ASCII.
    for (int i = 0; i < 40000; ++i) {
        const std::wstring item =
            L"\n\t<si>\n\t\t<r><t>item " + std::to_wstring(i) + L" \x00e9\x4e2d" +
            std::wstring(static_cast<size_t>(i % 97), L'x') + L"</t></r>\n\t</si>";
        held.Add(item);
        spilled.Add(item);
        mostHeld = std::max(mostHeld, spilled.utf8.size());
    }
    EXPECT_EQ(spilled.count, 40000);
    EXPECT_GT(held.utf8.size(), 3u << 20);
    EXPECT_LE(mostHeld, (256u << 10) + 200);
    // The spill file has no name: it goes with the job however the job ends.
    EXPECT_TRUE(fs::is_empty(folder));

    const fs::path heldPart = folder / "held.xml";
    const fs::path spilledPart = folder / "spilled.xml";
    ASSERT_TRUE(WriteSharedStringsXml(heldPart.string(), held));
    ASSERT_TRUE(WriteSharedStringsXml(spilledPart.string(), spilled));
    const std::string part = ReadFile(heldPart);
    EXPECT_EQ(part.find(held.utf8), part.size() - held.utf8.size() - 7);
    EXPECT_TRUE(ReadFile(spilledPart) == part);
    // The items can be written again, and more added after.
    spilled.Add(L"<si>last</si>");
    held.Add(L"<si>last</si>");
    ASSERT_TRUE(WriteSharedStringsXml(spilledPart.string(), spilled));
    ASSERT_TRUE(WriteSharedStringsXml(heldPart.string(), held));
    EXPECT_TRUE(ReadFile(spilledPart) == ReadFile(heldPart));
    fs::remove_all(folder);
}

TEST(SpilledSharedStrings, AFolderWithoutRoomForTheFileIsRefused) {
    SharedStrings strings;
    EXPECT_FALSE(strings.SpillTo((fs::path(::testing::TempDir()) / "no_such_folder").string()));
}

// A page of one block with a line of text.
CTextPage& LinePage(testkit::PageBuilder& builder, const std::wstring& text) {
    builder.AddItem(testkit::MakeContainer(
        kKindBlock, {testkit::MakeContainer(kKindParagraph, {testkit::MakeTextLine(text, 0, 0)})}));
    return builder.page();
}

TEST(BorderCsvPages, EachPageOfItsOwnFileIsWrittenAsItComes) {
    const fs::path folder = FreshFolder("border_csv_pages");
    CBorderCsvWriter writer(folder.string(), testkit::FakeMeasure, false, true);
    testkit::PageBuilder first;
    writer.WritePage(LinePage(first, L"first"), 1);
    EXPECT_EQ(ReadFile(folder / "Page1.csv"), "\"first\",\n,\n");
    testkit::PageBuilder second;
    writer.WritePage(LinePage(second, L"second"), 2);
    EXPECT_EQ(ReadFile(folder / "Page2.csv"), "\"second\",\n,\n");
    ASSERT_TRUE(writer.Finish());
    EXPECT_EQ(ReadFile(folder / "Page1.csv"), "\"first\",\n,\n");
    fs::remove_all(folder);
}

TEST(BorderCsvPages, TheOneSheetIsWrittenAtTheFinish) {
    const fs::path folder = FreshFolder("border_csv_one_sheet");
    CBorderCsvWriter writer(folder.string(), testkit::FakeMeasure, true, true);
    testkit::PageBuilder first;
    writer.WritePage(LinePage(first, L"first"), 1);
    testkit::PageBuilder second;
    writer.WritePage(LinePage(second, L"second"), 2);
    EXPECT_TRUE(fs::is_empty(folder));
    ASSERT_TRUE(writer.Finish());
    EXPECT_EQ(ReadFile(folder / "sheet.csv"), "\"first\",\n,\n\"second\",\n,\n");
    fs::remove_all(folder);
}

TEST(BorderCsvPages, AbortRemovesThePagesWrittenSoFar) {
    const fs::path folder = FreshFolder("border_csv_abort");
    CBorderCsvWriter writer(folder.string(), testkit::FakeMeasure, false, true);
    testkit::PageBuilder first;
    writer.WritePage(LinePage(first, L"first"), 1);
    ASSERT_TRUE(fs::exists(folder / "Page1.csv"));
    writer.RemoveOutputs();
    EXPECT_TRUE(fs::is_empty(folder));
    fs::remove_all(folder);
}

// Sheets named by a page of their own (every third page), as the structure mode names them.
SheetList EveryThirdPage(size_t count) {
    return {count, [](size_t k) { return L"Page" + std::to_wstring(3 * k); }};
}

TEST(SheetListParts, ManySheetsAreWrittenAsTheWholeTexts) {
    const fs::path folder = FreshFolder("sheet_list_parts");
    fs::create_directories(folder / "docProps");
    fs::create_directories(folder / "xl" / "_rels");
    WorkbookAssembly parts;
    parts.folder = folder.string();
    const size_t count = 3000;
    ASSERT_TRUE(WriteSheetListParts(parts, EveryThirdPage(count))) << parts.Failure();
    EXPECT_FALSE(parts.Failed());

    std::vector<std::wstring> names;
    for (size_t k = 1; k <= count; ++k) names.push_back(L"Page" + std::to_wstring(3 * k));
    const std::string workbook = ReadFile(folder / "xl" / "workbook.xml");
    EXPECT_TRUE(workbook == WideToUtf8(BuildWorkbookXml(names)));
    EXPECT_NE(workbook.find("<sheet name=\"Page9000\" sheetId=\"3000\" r:id=\"rId3000\"/>"),
              std::string::npos);
    EXPECT_TRUE(ReadFile(folder / "docProps" / "app.xml") ==
                WideToUtf8(BuildAppPropertiesXml(names)));
    EXPECT_TRUE(ReadFile(folder / "[Content_Types].xml") ==
                WideToUtf8(BuildContentTypesXml(count)));
    EXPECT_TRUE(ReadFile(folder / "xl" / "_rels" / "workbook.xml.rels") ==
                WideToUtf8(BuildWorkbookRelsXml(count)));
    // Each part spans many of the pieces it is written in.
    EXPECT_GT(fs::file_size(folder / "xl" / "_rels" / "workbook.xml.rels"), 300000u);
    fs::remove_all(folder);
}

TEST(SheetListParts, APartThatCannotBeWrittenFailsTheJobWithItsPath) {
    const fs::path folder = FreshFolder("sheet_list_parts_unwritable");
    fs::create_directories(folder / "xl" / "_rels");
    WorkbookAssembly parts;
    parts.folder = folder.string();
    // No docProps folder: the second part has nowhere to go.
    EXPECT_FALSE(WriteSheetListParts(parts, EveryThirdPage(2)));
    EXPECT_EQ(parts.Failure(), "cannot write " + JoinPath(folder.string(), "docProps/app.xml"));
    EXPECT_TRUE(ReadFile(folder / "[Content_Types].xml") == WideToUtf8(BuildContentTypesXml(2)));
    EXPECT_FALSE(fs::exists(folder / "xl" / "workbook.xml"));
    fs::remove_all(folder);
}

TEST(SheetListParts, AWriterWhosePartCannotBeWrittenLeavesNoWorkbook) {
    const fs::path root = FreshFolder("sheet_list_parts_writer");
    fs::create_directories(root / "work");
    BorderSheetJob job;
    job.programFolder = PAGINOR_SOURCE_DIR;
    job.workFolder = (root / "work").string();
    job.outputPath = (root / "book.xlsx").string();
    job.pages = {1, 2};
    job.measure = testkit::FakeMeasure;
    CBorderSheetWriter writer;
    ASSERT_TRUE(writer.Begin(job)) << writer.ErrorMessage();
    testkit::PageBuilder first;
    writer.WritePage(LinePage(first, L"first"), 1);
    const fs::path rels = root / "work" / kTempCreateDirName / "xl" / "_rels";
    fs::remove_all(rels);
    EXPECT_FALSE(writer.Finish());
    EXPECT_EQ(writer.ErrorMessage(),
              "cannot write " + JoinPath(rels.string(), "workbook.xml.rels"));
    EXPECT_FALSE(fs::exists(root / "book.xlsx"));
    EXPECT_FALSE(fs::exists(root / "work" / kTempCreateDirName));
    fs::remove_all(root);
}

}  // namespace
}  // namespace nsPDFData
