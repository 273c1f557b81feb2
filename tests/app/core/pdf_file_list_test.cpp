// The file list: finding, removing and renumbering items, and the changes made to every item.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/core/pdf_file_list.h"

namespace {

// A list of files with ids 1..n whose input paths name their first id.
class PdfFileListTest : public ::testing::Test {
protected:
    void Fill(int count, int format = kFormatDocx) {
        for (int i = 1; i <= count; ++i) Add(i, format);
    }
    // The path keeps the first id as text, so it still tells which file an item is after Renumber
    // has changed `Id`. The returned pointer belongs to the list and is valid only until the item
    // is removed.
    CPdfFileItem* Add(int id, int format) {
        auto item = std::make_unique<CPdfFileItem>();
        item->Id = id;
        item->Format = format;
        item->InputPath = "/in/" + std::to_string(id) + ".pdf";
        CPdfFileItem* raw = item.get();
        list_.Append(std::move(item));
        return raw;
    }
    // Input paths in list order, via the ids 1..n.
    std::vector<std::string> PathsById() {
        std::vector<std::string> paths;
        for (int id = 1; id <= list_.Count(); ++id) {
            // Looking up every id from 1 to Count() makes a gap in the numbering show as
            // "missing".
            CPdfFileItem* item = list_.FindById(id);
            paths.push_back(item ? item->InputPath : "missing");
        }
        return paths;
    }

    CPdfFileList list_;
};

// With no items, lookups find nothing and each change must return without touching an item.
TEST_F(PdfFileListTest, EmptyListAnswersAtOnce) {
    EXPECT_EQ(list_.FindById(1), nullptr);
    list_.RemoveAt(1);
    list_.Renumber();
    list_.SetPasswords(1, "a", "b", 3);
    list_.SetOcrForAll(3, 1);
    list_.Clear();
    EXPECT_EQ(list_.Count(), 0);
}

TEST_F(PdfFileListTest, FindByIdAfterRemovals) {
    struct Case {
        std::vector<int> removed;         // positions, in order
        std::vector<std::string> before;  // by id before Renumber: "" for no item
        std::vector<std::string> after;   // by id 1..n after Renumber
    };
    // Positions count from 1 and refer to the list as it stands after the removals before them:
    // {1, 1} removes file 1, then file 2, which has moved to the front. Positions 4, 0 and -1 lie
    // outside the three files and remove nothing.
    const Case cases[] = {
        {{2}, {"/in/1.pdf", "", "/in/3.pdf"}, {"/in/1.pdf", "/in/3.pdf"}},
        {{1}, {"", "/in/2.pdf", "/in/3.pdf"}, {"/in/2.pdf", "/in/3.pdf"}},
        {{3}, {"/in/1.pdf", "/in/2.pdf", ""}, {"/in/1.pdf", "/in/2.pdf"}},
        {{1, 1}, {"", "", "/in/3.pdf"}, {"/in/3.pdf"}},
        {{4, 0, -1},
         {"/in/1.pdf", "/in/2.pdf", "/in/3.pdf"},
         {"/in/1.pdf", "/in/2.pdf", "/in/3.pdf"}},
        {{1, 1, 1}, {"", "", ""}, {}},
    };
    for (const Case& c : cases) {
        list_.Clear();
        Fill(3);
        for (int position : c.removed) list_.RemoveAt(position);
        // Before Renumber, the ids of the remaining items have not moved up: with file 2 removed,
        // id 3 still finds file 3 although it now stands second.
        for (int id = 1; id <= 3; ++id) {
            CPdfFileItem* item = list_.FindById(id);
            EXPECT_EQ(item ? item->InputPath : "", c.before[id - 1]) << "id " << id;
        }
        list_.Renumber();
        EXPECT_EQ(PathsById(), c.after);
        // One past the last id must find nothing. With file 2 removed, file 3 now has id 2, and
        // its old id 3 must be gone.
        EXPECT_EQ(list_.FindById(static_cast<int>(c.after.size()) + 1), nullptr);
    }
}

TEST_F(PdfFileListTest, RenumberClosesGapsInIdOrder) {
    // The ids are added out of order to show that numbering goes by the old id and not by list
    // position: 2 becomes 1, 5 becomes 2 and 9 becomes 3.
    Add(5, kFormatDocx);
    Add(2, kFormatDocx);
    Add(9, kFormatDocx);
    list_.Renumber();
    EXPECT_EQ(PathsById(), (std::vector<std::string>{"/in/2.pdf", "/in/5.pdf", "/in/9.pdf"}));
}

TEST_F(PdfFileListTest, SetPasswordsFillsThePerPageVectors) {
    Fill(2);
    // Encrypted without a password, the item is locked, so the IsLocked check below proves that
    // the passwords opened it.
    list_.FindById(2)->Encrypted = 1;
    // The last argument is the page count. Fill leaves it at 0, so the four entries in each vector
    // come from this call.
    list_.SetPasswords(2, "user", "owner", 4);
    const CPdfFileItem* item = list_.FindById(2);
    EXPECT_EQ(item->UserPassword, "user");
    EXPECT_EQ(item->OwnerPassword, "owner");
    EXPECT_EQ(item->PageCount, 4);
    EXPECT_EQ(item->PageAreas.size(), 4u);
    EXPECT_EQ(item->AutoDetect.size(), 4u);
    EXPECT_EQ(item->Rotations.size(), 4u);
    EXPECT_EQ(item->PageOffsets.size(), 4u);
    EXPECT_FALSE(item->IsLocked());
    EXPECT_EQ(list_.FindById(1)->PageCount, 0) << "other items are left alone";
    list_.SetPasswords(7, "x", "y", 2);  // no such id: nothing happens
}

TEST_F(PdfFileListTest, SetOcrForAllLeavesImageFilesAlone) {
    Add(1, kFormatDocx);
    Add(2, kFormatPageImages);
    Add(3, kFormatEpub);
    // The language comes first and the switch second. Both must pass over the image item, which
    // keeps the defaults 1 and 0.
    list_.SetOcrForAll(3, 1);
    for (int id : {1, 3}) {
        EXPECT_EQ(list_.FindById(id)->OcrEnabled, 1);
        EXPECT_EQ(list_.FindById(id)->OcrLanguage, 3);
    }
    EXPECT_EQ(list_.FindById(2)->OcrEnabled, 0);
    EXPECT_EQ(list_.FindById(2)->OcrLanguage, 1);
}

TEST_F(PdfFileListTest, OptionsGoToEveryItemWhateverItsFormat) {
    Add(1, kFormatXlsx);
    Add(2, kFormatPageImages);
    // The spreadsheet item must also take the CSV and EPUB options, and the image item takes all
    // of them, so no setter may filter by format.
    list_.SetXlsxOptionsForAll({1, 1, 0, 1});
    list_.SetCsvOptionsForAll({1, 0, 1, 0});
    list_.SetEpubOptionsForAll({0, 1, 0});
    list_.SetShowPageNumberForAll(1);
    list_.SetImageDpiForAll(144);
    for (int id : {1, 2}) {
        const CPdfFileItem* item = list_.FindById(id);
        EXPECT_EQ(item->XlsxOptions.TableDetectMethod, 1);
        EXPECT_EQ(item->XlsxOptions.TableAreasOnly, 1);
        EXPECT_EQ(item->CsvOptions.KeepFormatting, 1);
        EXPECT_EQ(item->Epub.BlankLineBetweenParagraphs, 0);
        EXPECT_EQ(item->ShowPageNumber, 1);
        EXPECT_EQ(item->ImageDpi, 144);
    }
}

}  // namespace
