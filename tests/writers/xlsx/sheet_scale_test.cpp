// What keeps a long spreadsheet job's memory flat: shared strings spilled to an unnamed file and
// written into their part straight from it, and border-mode CSV pages written as they come.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/fake_measure.h"
#include "support/page_builder.h"
#include "writers/xlsx/border_csv.h"
#include "writers/xlsx/shared_strings.h"
#include "writers/xlsx/workbook_parts.h"

namespace nsPDFData {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path FreshFolder(const std::string& name) {
    const fs::path folder = fs::path(::testing::TempDir()) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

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

}  // namespace
}  // namespace nsPDFData
