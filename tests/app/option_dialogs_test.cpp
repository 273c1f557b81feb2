// The option dialogs: values in and out, on their own and from the selected row's Option and
// OCR Option buttons; the copy to every file; Cancel changing nothing; the CSV variant; the
// image size scale; the OCR language list following "Perform OCR"; the empty font list.

#include <QLabel>
#include <QSlider>

#include "app/option_dialogs/epub_option_dlg.h"
#include "app/option_dialogs/excel_option_dlg.h"
#include "app/option_dialogs/font_setting_dlg.h"
#include "app/option_dialogs/image_option_dlg.h"
#include "app/option_dialogs/ocr_option_dlg.h"
#include "app/option_dialogs/text_option_dlg.h"
#include "commands_fixture.h"
#include "controls/hyper_link.h"
#include "platform/settings.h"

using namespace apptest;

namespace {

using OptionDialogsTest = CommandsFixture;

// QAbstractButton is the common base of check boxes and radio buttons, so one helper serves both.
// The id must exist in the dialog, as the result of findChild is used without a test.
bool Checked(QDialog& dialog, int id) {
    return dialog.findChild<QAbstractButton*>(QStringLiteral("id%1").arg(id))->isChecked();
}

// The setting is kept as text, so callers compare it with strings such as L"1".
std::wstring TableMethodSetting() {
    return ReadRegString(L"Table Detect Method", false);
}

TEST_F(OptionDialogsTest, SheetOptionsInAndOut) {
    struct Case {
        SheetOptions in;
        std::vector<int> checkedIn;
        std::map<std::string, std::string> fill;
        SheetOptions out;
    };
    // A table method of 0 opens with the same button ticked as 2 does, 1150. In the third case
    // ticking 1149 then turns 0 into 1, and ticking 1052 sets OneSheet, while the untouched
    // options stay 0.
    const Case cases[] = {
        {{1, 1, 1, 1}, {1149, 1152, 1052, 1056}, {}, {1, 1, 1, 1}},
        {{2, 0, 0, 0}, {1150, 1151, 1053, 1057}, {}, {2, 0, 0, 0}},
        {{0, 0, 0, 0}, {1150, 1151, 1053, 1057}, {{"id1149", "1"}, {"id1052", "1"}}, {1, 1, 0, 0}},
        {{1, 1, 1, 1},
         {1149, 1152, 1052, 1056},
         {{"id1150", "1"}, {"id1151", "1"}, {"id1053", "1"}, {"id1057", "1"}},
         {2, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        CExcelOptionDlg dialog;
        dialog.Options = c.in;
        // Prepare carries the options into the controls, so they have to be set before it. The
        // checks that follow see what the user would see on opening.
        dialog.Prepare();
        for (int id : c.checkedIn) EXPECT_TRUE(Checked(dialog, id)) << id;
        // The box for applying to all files starts ticked, whatever the options are.
        EXPECT_TRUE(Checked(dialog, 1058));
        ui_.Script(Dialog(QDialog::Accepted, c.fill));
        ASSERT_EQ(ui_.RunModal(dialog), QDialog::Accepted);
        EXPECT_EQ(dialog.Options.TableDetectMethod, c.out.TableDetectMethod);
        EXPECT_EQ(dialog.Options.OneSheet, c.out.OneSheet);
        EXPECT_EQ(dialog.Options.KeepFormatting, c.out.KeepFormatting);
        EXPECT_EQ(dialog.Options.TableAreasOnly, c.out.TableAreasOnly);
        // OK writes the table method to the settings as well as to Options, so the setting changes
        // with each case.
        EXPECT_EQ(TableMethodSetting(), std::to_wstring(c.out.TableDetectMethod));
    }
}

TEST_F(OptionDialogsTest, TheCsvVariantHidesTheFormattingAndStillStoresTheMethod) {
    CExcelOptionDlg dialog;
    dialog.IsCsv = 1;
    dialog.Options.TableDetectMethod = 2;
    // IsCsv has to be set before this call, as the title, the text of the box and the hidden
    // controls checked below depend on it.
    dialog.Prepare();
    EXPECT_EQ(dialog.windowTitle(), "CSV Option");
    EXPECT_EQ(dialog.findChild<QAbstractButton*>("id1058")->text(),
              "Apply to all files(Convert to CSV Only)");
    // isHidden() is asked because this dialog has not been shown, and isVisible() would be false
    // for every control in it.
    for (const char* name : {"id1096", "id1056", "id1057"}) {
        EXPECT_TRUE(dialog.findChild<QWidget*>(name)->isHidden()) << name;
    }
    ui_.Script(Dialog(QDialog::Accepted, {{"id1149", "1"}, {"id1058", "0"}}));
    ui_.RunModal(dialog);
    // The method was 2 on opening, so a stored 1 can only come from the button ticked in this run.
    EXPECT_EQ(TableMethodSetting(), L"1");
    EXPECT_EQ(dialog.ApplyToAll, 0);

    CExcelOptionDlg excel;
    EXPECT_EQ(excel.windowTitle(), "Excel Option");
    EXPECT_FALSE(excel.findChild<QWidget*>("id1056")->isHidden());
}

TEST_F(OptionDialogsTest, TheImageSizeIsAPercentOf96Dpi) {
    struct Case {
        int dpiIn;
        int position;  // shown when opened
        int moveTo;    // the user's position, -1 none
        int dpiOut;
    };
    // Position is dpi * 100 / 96 and the way back is position * 96 / 100, both cut to whole
    // numbers. So 200 dpi opens at 208 and comes back as 199, and position 156 gives 149.
    // Positions are held between 50 and 400: 10 ends as 48 dpi and 900 as 384.
    const Case cases[] = {
        {96, 100, -1, 96}, {48, 50, -1, 48},    {384, 400, -1, 384}, {96, 100, 156, 149},
        {96, 100, 10, 48}, {96, 100, 900, 384}, {200, 208, -1, 199},
    };
    for (const Case& c : cases) {
        // Folds both inputs into one number, as several cases share a dpi: 96 moved to 156 is
        // traced as 96156, and 96 left alone as 95999.
        SCOPED_TRACE(c.dpiIn * 1000 + c.moveTo);
        CImageOptionDlg dialog;
        dialog.Dpi = c.dpiIn;
        dialog.Prepare();
        auto* slider = dialog.findChild<QSlider*>("id1097");
        EXPECT_EQ(slider->value(), c.position);
        EXPECT_EQ(dialog.findChild<QLabel*>("id1100")->text(), QString("%1%").arg(c.position));
        std::map<std::string, std::string> fill;
        // With -1 the answer fills nothing, so the case shows what OK alone does to the value.
        if (c.moveTo >= 0) fill["id1097"] = std::to_string(c.moveTo);
        ui_.Script(Dialog(QDialog::Accepted, fill));
        ui_.RunModal(dialog);
        EXPECT_EQ(dialog.Dpi, c.dpiOut);
        // Compared with the slider and not with moveTo, since the slider limits the position: a
        // move to 900 must read 400%.
        EXPECT_EQ(dialog.findChild<QLabel*>("id1100")->text(), QString("%1%").arg(slider->value()))
            << "the label follows the thumb";
    }
}

TEST_F(OptionDialogsTest, TextAndEpubOptionsInAndOut) {
    CTextOptionDlg text;
    text.ShowPageNumber = 1;
    text.Prepare();
    EXPECT_TRUE(Checked(text, 1115));
    // In this dialog the box for all files is 1116, not 1058 as in the Excel and EPUB dialogs.
    EXPECT_TRUE(Checked(text, 1116));
    ui_.Script(Dialog(QDialog::Accepted, {{"id1115", "0"}, {"id1116", "0"}}));
    ui_.RunModal(text);
    EXPECT_EQ(text.ShowPageNumber, 0);
    EXPECT_EQ(text.ApplyToAll, 0);

    EPUBOptionDlg epub;
    epub.Options = {1, 0, 1};
    epub.Prepare();
    EXPECT_TRUE(Checked(epub, 1178));
    EXPECT_FALSE(Checked(epub, 1179));
    EXPECT_TRUE(Checked(epub, 1180));
    EXPECT_TRUE(Checked(epub, 1058));
    // Leaves 1180 out on purpose: its option must keep the 1 it came in with while the two others
    // swap.
    ui_.Script(Dialog(QDialog::Accepted, {{"id1178", "0"}, {"id1179", "1"}, {"id1058", "0"}}));
    ui_.RunModal(epub);
    EXPECT_EQ(epub.Options.BlankLineBetweenParagraphs, 0);
    EXPECT_EQ(epub.Options.KeepImages, 1);
    EXPECT_EQ(epub.Options.TableAsImage, 1);
    EXPECT_EQ(epub.ApplyToAll, 0);
}

TEST_F(OptionDialogsTest, UntickingPerformOcrGreysTheLanguagesAtOnce) {
    // Set before the dialog is made, because the address of its link, checked at the end, begins
    // with this host.
    WriteRegString(false, L"Web Host", L"https://example.org", -1);
    OCROptionDlg dialog(&ui_);
    dialog.PerformOcr = 1;
    dialog.LanguageIndex = 3;
    dialog.Prepare();
    auto* languages = dialog.findChild<QComboBox*>("id1103");
    // Ends the test on a wrong count, as the items at 0 and 9 are read next. The indexes are
    // zero-based, so LanguageIndex 3 is the fourth entry, German.
    ASSERT_EQ(languages->count(), 10);
    EXPECT_EQ(languages->itemText(0), "Dutch");
    EXPECT_EQ(languages->itemText(9), "Swedish");
    EXPECT_EQ(languages->currentText(), "German");
    EXPECT_TRUE(languages->isEnabled());
    dialog.findChild<QAbstractButton*>("id1101")->click();
    EXPECT_FALSE(languages->isEnabled());
    // The field follows the click itself. No OK has been given, so code that reads the dialog's
    // fields sees a change immediately; the language index below behaves the same way.
    EXPECT_EQ(dialog.PerformOcr, 0);
    dialog.findChild<QAbstractButton*>("id1101")->click();
    EXPECT_TRUE(languages->isEnabled());
    languages->setCurrentIndex(8);
    EXPECT_EQ(dialog.LanguageIndex, 8);
    auto* link = dialog.findChild<HyperLink*>("id1110");
    EXPECT_EQ(link->LinkText(), "Learn More...");
    EXPECT_EQ(link->Url(),
              "https://example.org/knowledge-base/improve-ocr-accuracy-for-windows.html");
}

TEST_F(OptionDialogsTest, EachOptionDialogOpensFromItsRowAndCopiesToEveryFileOnRequest) {
    struct Case {
        OutputFormat format;
        const char* dialogName;
        std::map<std::string, std::string> fill;  // with apply-to-all ticked
        // Tells whether a file carries the values from fill. It must be false for a newly added
        // file, or the Cancel check would fail before anything was changed.
        std::function<bool(const CPdfFileItem&)> changed;
    };
    // The fills do not mention the box for all files, which starts ticked, so a plain OK copies to
    // every file. For page images, 200 percent of 96 dpi gives the expected 192.
    const Case cases[] = {
        {kFormatXlsx,
         "CExcelOptionDlg",
         {{"id1149", "1"}, {"id1152", "1"}},
         [](const CPdfFileItem& i) {
             return i.XlsxOptions.TableDetectMethod == 1 && i.XlsxOptions.TableAreasOnly == 1;
         }},
        {kFormatCsv,
         "CExcelOptionDlg",
         {{"id1052", "1"}},
         [](const CPdfFileItem& i) { return i.CsvOptions.OneSheet == 1; }},
        {kFormatText,
         "CTextOptionDlg",
         {{"id1115", "1"}},
         [](const CPdfFileItem& i) { return i.ShowPageNumber == 1; }},
        {kFormatEpub,
         "EPUBOptionDlg",
         {{"id1179", "0"}},
         [](const CPdfFileItem& i) { return i.Epub.KeepImages == 0; }},
        {kFormatPageImages,
         "CImageOptionDlg",
         {{"id1097", "200"}},
         [](const CPdfFileItem& i) { return i.ImageDpi == 192; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialogName);
        // Three files: the first gets the format under test, the second DOCX, and the third keeps
        // what it was added with. The last two show that the copy does not depend on a file's own
        // format.
        OpenWith(3);
        SetFormat(1, c.format);
        SetFormat(2, kFormatDocx);
        // Read afresh in each case, since accepted Excel and CSV dialogs of earlier cases have
        // stored a method of their own.
        const std::wstring method = TableMethodSetting();
        // Cancel: nothing changes, not even the stored table method.
        ui_.Script(Dialog(QDialog::Rejected, c.fill));
        Click(1016);
        EXPECT_EQ(ui_.Calls().back().dialogName, c.dialogName);
        for (int id = 1; id <= 3; ++id) EXPECT_FALSE(c.changed(Item(id))) << id;
        EXPECT_EQ(TableMethodSetting(), method);
        // OK without the copy: this file only.
        auto onlyThis = c.fill;
        // The box for all files has a different id in the text and image dialogs, so the one to
        // untick is picked by format.
        onlyThis[c.format == kFormatText         ? "id1116"
                 : c.format == kFormatPageImages ? "id1098"
                                                 : "id1058"] = "0";
        ui_.Script(Dialog(QDialog::Accepted, onlyThis));
        Click(1016);
        EXPECT_TRUE(c.changed(Item(1)));
        EXPECT_FALSE(c.changed(Item(2)));
        // OK with it: every file, whatever its format.
        ui_.Script(Dialog(QDialog::Accepted, c.fill));
        Click(1016);
        // The first file already had the values from the step before; the second and third prove
        // the copy.
        for (int id = 1; id <= 3; ++id) EXPECT_TRUE(c.changed(Item(id))) << id;
        EXPECT_EQ(ui_.Unused(), 0u);
        dialog_.reset();
    }
}

TEST_F(OptionDialogsTest, TheOcrChoiceForAllFilesLeavesImageRowsAlone) {
    OpenWith(3);
    SetFormat(3, kFormatPageImages);
    // Cancelled with OCR ticked, so the 0 checked below shows that the dialog's live fields do not
    // reach the file without OK.
    ui_.Script(Dialog(QDialog::Rejected, {{"id1101", "1"}, {"id1103", "2"}}));
    Click(1063);
    EXPECT_EQ(ui_.Calls().back().dialogName, "OCROptionDlg");
    EXPECT_EQ(Item(1).OcrEnabled, 0);

    // For this file only.
    ui_.Script(Dialog(QDialog::Accepted, {{"id1101", "1"}, {"id1103", "2"}, {"id1102", "0"}}));
    Click(1063);
    EXPECT_EQ(Item(1).OcrEnabled, 1);
    EXPECT_EQ(Item(1).OcrLanguage, 2);
    EXPECT_EQ(Item(2).OcrEnabled, 0);
    // The state of the box for all files is kept in the window between openings, here as unticked.
    EXPECT_EQ(dialog_->ApplyOcrToAll, 0);
    // The remembered choice shows next time; now for every file.
    SelectRows({1});
    ui_.Script(Dialog(QDialog::Accepted, {{"id1101", "1"}, {"id1103", "8"}, {"id1102", "1"}}));
    Click(1063);
    EXPECT_EQ(dialog_->ApplyOcrToAll, 1);
    // The first file goes from language 2 to 8, and the second is reached only through the copy.
    for (int id = 1; id <= 2; ++id) {
        EXPECT_EQ(Item(id).OcrEnabled, 1);
        EXPECT_EQ(Item(id).OcrLanguage, 8);
    }
    EXPECT_EQ(Item(3).OcrEnabled, 0) << "page images take no OCR";
    // The row is skipped as a whole, so its language stays at the 1 it started with and does not
    // become 8.
    EXPECT_EQ(Item(3).OcrLanguage, 1);
}

TEST_F(OptionDialogsTest, TheFontDialogWithNoNamesChangesNothing) {
    OpenWith(1);
    ASSERT_TRUE(dialog_->FontNames.empty());
    // With no names to offer the control is hidden, so the handler is called directly below.
    EXPECT_TRUE(dialog_->Control(1157)->isHidden());
    CFontSettingDlg alone(dialog_->FontNames);
    // -1 stands for no font selected, which is not a valid index into the names.
    EXPECT_EQ(alone.SelectedFont, -1);
    EXPECT_EQ(alone.windowTitle(), "Font Setting");
    ui_.Script(Dialog(QDialog::Accepted));
    dialog_->OnFontSetting();
    EXPECT_EQ(ui_.Calls().back().dialogName, "CFontSettingDlg");
    // OK without a selection must leave the file's font name empty.
    EXPECT_TRUE(Item(1).FontName.empty());

    // With names, OK gives the selected file the chosen one.
    dialog_->FontNames = {L"Arial", L"Courier New"};
    ui_.Script(Dialog(QDialog::Accepted, {{"id1158", "1"}}));
    dialog_->OnFontSetting();
    // The filled "1" is a zero-based index, so it picks the second name.
    EXPECT_EQ(Item(1).FontName, L"Courier New");
}

}  // namespace
