// The output format combo (id1011): its nine entries and the code each gives the files;
// with "Apply to all imported files" (id1015) every row changes, converted ones too,
// otherwise only the selected rows; a row's status stays.

#include <fstream>

#include "commands_fixture.h"

using namespace apptest;

namespace {

using FormatCommandsTest = CommandsFixture;

TEST_F(FormatCommandsTest, EachEntrySetsItsCodeAndTheRowsFormatWord) {
    struct Entry {
        const char* text;
        OutputFormat code;
        const char* word;
    };
    const Entry entries[] = {
        {"Word Document (.docx)", kFormatDocx, "docx"},
        {"Word 97-2003 Document (.doc)", kFormatDoc, "doc"},
        {"Rich Text Format (.rtf)", kFormatRtf, "rtf"},
        {"PowerPoint Presentation (.pptx)", kFormatPptx, "pptx"},
        {"Excel Workbook (.xlsx)", kFormatXlsx, "xlsx"},
        {"Comma Separated Values (.csv)", kFormatCsv, "csv"},
        {"EPUB (.epub)", kFormatEpub, "epub"},
        {"Plain Text (.txt)", kFormatText, "txt"},
        {"Image (.jpeg)", kFormatPageImages, "image"},
    };
    OpenWith(1);
    ASSERT_EQ(Combo().count(), 9);
    for (int index = 8; index >= 0; --index) {
        const Entry& entry = entries[index];
        SCOPED_TRACE(entry.text);
        EXPECT_EQ(Combo().itemText(index), entry.text);
        ChooseFormat(index);
        EXPECT_EQ(Item(1).Format, entry.code);
        EXPECT_EQ(List().CellText(0, kColOutput), entry.word);
        // Selecting the row again shows its entry.
        SelectRows({0});
        EXPECT_EQ(Combo().currentIndex(), index);
    }
}

TEST_F(FormatCommandsTest, ApplyToAllReachesEveryRowConvertedOnesTooElseOnlyTheSelected) {
    OpenWith(3);
    Click(1003);
    ASSERT_TRUE(WaitUntilIdle());
    ASSERT_EQ(Column(kColOutput), (std::vector<QString>{"a.docx", "b.docx", "c.docx"}));
    ASSERT_TRUE(Button(1015).isChecked()) << "ticked at start-up";

    SelectRows({1});
    ChooseFormat(8);
    EXPECT_EQ(Column(kColOutput), (std::vector<QString>{"image", "image", "image"}));
    for (int id = 1; id <= 3; ++id) {
        EXPECT_EQ(Item(id).Format, kFormatPageImages);
        EXPECT_EQ(Item(id).Status, kFileConverted) << "the status stays";
    }

    Button(1015).click();
    ASSERT_FALSE(Button(1015).isChecked());
    SelectRows({0, 2});
    ChooseFormat(5);
    EXPECT_EQ(Column(kColOutput), (std::vector<QString>{"csv", "image", "csv"}));
    EXPECT_EQ(Item(2).Format, kFormatPageImages);
    // A converted row whose format changed still opens its last output.
    dialog_->ShowFaqOnOpen = 0;
    std::ofstream(out_ + "/a.docx") << "x";  // the quiet writers write nothing
    SelectRows({0});
    ClickCell(0, kColOutput);
    ASSERT_FALSE(ui_.Calls().empty());
    EXPECT_EQ(ui_.Calls().back().kind, UiKind::kOpenFile);
    EXPECT_EQ(ui_.Calls().back().path, out_ + "/a.docx");
}

}  // namespace
