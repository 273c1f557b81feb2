// What keeps a long spreadsheet job's memory flat: shared strings spilled to an unnamed file and
// written into their part straight from it, border-mode CSV pages written as they come, and the
// parts that list every sheet written piece by piece.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/checkout_paths.h"
#include "support/fake_measure.h"
#include "support/page_builder.h"
#include "support/test_files.h"
#include "support/xml_elements.h"
#include "util/paths.h"
#include "writers/xlsx/border_csv.h"
#include "writers/xlsx/border_sheet_writer.h"
#include "writers/xlsx/shared_strings.h"
#include "writers/xlsx/workbook_parts.h"

namespace nsPDFData {
namespace {

namespace fs = std::filesystem;

using testkit::FreshFolder;
using testkit::ReadFile;

TEST(SpilledSharedStrings, WriteTheSamePartAsHeldOnesWithLittleHeld) {
    const fs::path folder = FreshFolder("spilled_shared_strings");
    SharedStrings held;
    SharedStrings spilled;
    ASSERT_TRUE(spilled.SpillTo(folder.string(), {}));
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
    ASSERT_TRUE(WriteSharedStringsXml(heldPart.string(), held, {}));
    ASSERT_TRUE(WriteSharedStringsXml(spilledPart.string(), spilled, {}));
    const std::string part = ReadFile(heldPart);
    EXPECT_EQ(part.find(held.utf8), part.size() - held.utf8.size() - 7);
    EXPECT_TRUE(ReadFile(spilledPart) == part);
    // The items can be written again, and more added after.
    spilled.Add(L"<si>last</si>");
    held.Add(L"<si>last</si>");
    ASSERT_TRUE(WriteSharedStringsXml(spilledPart.string(), spilled, {}));
    ASSERT_TRUE(WriteSharedStringsXml(heldPart.string(), held, {}));
    EXPECT_TRUE(ReadFile(spilledPart) == ReadFile(heldPart));
    fs::remove_all(folder);
}

TEST(SpilledSharedStrings, AFolderWithoutRoomForTheFileIsRefused) {
    SharedStrings strings;
    EXPECT_FALSE(strings.SpillTo((fs::path(::testing::TempDir()) / "no_such_folder").string(), {}));
}

// A page of one block with a line of text.
CTextPage& LinePage(testkit::PageBuilder& builder, const std::wstring& text) {
    builder.AddItem(testkit::MakeContainer(
        kKindBlock, {testkit::MakeContainer(kKindParagraph, {testkit::MakeTextLine(text, 0, 0)})}));
    return builder.page();
}

TEST(BorderCsvPages, EachPageOfItsOwnFileIsWrittenAsItComes) {
    const fs::path folder = FreshFolder("border_csv_pages");
    CBorderCsvWriter writer(folder.string(), testkit::FakeMeasure, false, true, {});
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
    CBorderCsvWriter writer(folder.string(), testkit::FakeMeasure, true, true, {});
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
    CBorderCsvWriter writer(folder.string(), testkit::FakeMeasure, false, true, {});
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

std::string Text(const pugi::xml_node& node, const char* attribute) {
    return node.attribute(attribute).value();
}

// The sheet overrides of a written [Content_Types].xml, read by a parser: sheet k's part, in
// order, with the worksheet type; false when the part is not well-formed.
std::vector<std::string> SheetParts(const std::string& text) {
    pugi::xml_document types;
    if (!testkit::ParseXml(text, types)) return {};
    std::vector<std::string> parts;
    for (const pugi::xml_node& node : testkit::ElementsNamed(types, "Override")) {
        const std::string part = Text(node, "PartName");
        if (part.rfind("/xl/worksheets/", 0) != 0) continue;
        EXPECT_EQ(Text(node, "ContentType"),
                  "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
        parts.push_back(part);
    }
    return parts;
}

std::vector<std::string> NumberedSheetParts(size_t count) {
    std::vector<std::string> parts;
    for (size_t k = 1; k <= count; ++k)
        parts.push_back("/xl/worksheets/sheet" + std::to_string(k) + ".xml");
    return parts;
}

// The parts are read back by an XML parser, not rebuilt by the writer's own code: each lists
// every sheet once, in order, under its name, number and relationship.
TEST(SheetListParts, ManySheetsAreWrittenWhole) {
    const fs::path folder = FreshFolder("sheet_list_parts");
    fs::create_directories(folder / "docProps");
    fs::create_directories(folder / "xl" / "_rels");
    WorkbookAssembly parts;
    parts.folder = folder.string();
    const size_t count = 3000;
    ASSERT_TRUE(WriteSheetListParts(parts, EveryThirdPage(count))) << parts.Failure();
    EXPECT_FALSE(parts.Failed());

    pugi::xml_document workbook;
    ASSERT_TRUE(testkit::ParseXml(ReadFile(folder / "xl" / "workbook.xml"), workbook));
    const auto sheets = testkit::ElementsNamed(workbook, "sheet");
    ASSERT_EQ(sheets.size(), count);
    for (size_t k = 1; k <= count; ++k) {
        const pugi::xml_node& sheet = sheets[k - 1];
        ASSERT_EQ(Text(sheet, "name"), "Page" + std::to_string(3 * k)) << k;
        ASSERT_EQ(Text(sheet, "sheetId"), std::to_string(k)) << k;
        ASSERT_EQ(Text(sheet, "r:id"), "rId" + std::to_string(k)) << k;
    }

    pugi::xml_document rels;
    ASSERT_TRUE(testkit::ParseXml(ReadFile(folder / "xl" / "_rels" / "workbook.xml.rels"), rels));
    std::map<std::string, std::string> targets;  // by relationship id
    for (const pugi::xml_node& node : testkit::ElementsNamed(rels, "Relationship"))
        EXPECT_TRUE(targets.emplace(Text(node, "Id"), Text(node, "Target")).second)
            << Text(node, "Id") << " twice";
    EXPECT_EQ(targets.size(), count + 3);  // and the theme, styles and shared strings
    for (size_t k = 1; k <= count; ++k)
        ASSERT_EQ(targets["rId" + std::to_string(k)],
                  "worksheets/sheet" + std::to_string(k) + ".xml");
    EXPECT_EQ(targets["rId" + std::to_string(count + 3)], "sharedStrings.xml");
    // Each part spans many of the pieces it is written in.
    EXPECT_GT(fs::file_size(folder / "xl" / "_rels" / "workbook.xml.rels"), 300000u);

    EXPECT_EQ(SheetParts(ReadFile(folder / "[Content_Types].xml")), NumberedSheetParts(count));

    pugi::xml_document app;
    ASSERT_TRUE(testkit::ParseXml(ReadFile(folder / "docProps" / "app.xml"), app));
    const auto titles = testkit::ElementsNamed(app, "vt:lpstr");
    ASSERT_EQ(titles.size(), count + 1);  // after the heading "Worksheets"
    for (size_t k = 1; k <= count; ++k)
        ASSERT_EQ(std::string(titles[k].text().get()), "Page" + std::to_string(3 * k)) << k;
    const auto vectors = testkit::ElementsNamed(app, "vt:vector");
    ASSERT_EQ(vectors.size(), 2u);
    EXPECT_EQ(Text(vectors[1], "size"), std::to_string(count));
    const auto counts = testkit::ElementsNamed(app, "vt:i4");
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(std::string(counts[0].text().get()), std::to_string(count));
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
    EXPECT_EQ(SheetParts(ReadFile(folder / "[Content_Types].xml")), NumberedSheetParts(2));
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
