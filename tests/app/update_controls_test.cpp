// Which controls UpdateControls shows and enables: with no files, during a batch and idle;
// the option buttons per format of the selected row; several rows; no row; a locked row.

#include "commands_fixture.h"

using namespace apptest;

namespace {

using UpdateControlsTest = CommandsFixture;

struct Look {
    // As seen from the dialog: the control is not hidden, whether or not the dialog itself is on
    // the screen.
    bool visible;
    int enabled;  // -1: the area editor's matter
};

// isVisibleTo leaves the dialog's own visibility out of account, while isEnabled is also false
// when a parent is disabled. The result is 0 or 1; -1 occurs just in expected looks.
Look LookOf(CCalyxoDlg& dialog, int id) {
    QWidget* control = dialog.Control(id);
    return {control->isVisibleTo(&dialog), control->isEnabled() ? 1 : 0};
}

// Checks the enabled state just for controls expected to be visible and not marked -1. A control
// expected hidden passes whether it is enabled or not, so the 0 in kHidden carries no meaning.
void ExpectLooks(CCalyxoDlg& dialog, const std::vector<std::pair<int, Look>>& looks) {
    for (const auto& [id, look] : looks) {
        // Adds the control's id to the failure messages; without it a failing entry could not be
        // told from the others in the list.
        SCOPED_TRACE("id" + std::to_string(id));
        const Look seen = LookOf(dialog, id);
        EXPECT_EQ(seen.visible, look.visible);
        if (look.visible && look.enabled >= 0) {
            EXPECT_EQ(seen.enabled, look.enabled);
        }
    }
}

constexpr Look kOn{true, 1};
constexpr Look kOff{true, 0};
constexpr Look kHidden{false, 0};
constexpr Look kShown{true, -1};

TEST_F(UpdateControlsTest, TheThreeStates) {
    Open();
    // No files.
    ExpectLooks(*dialog_, {{1000, kOn},     {1001, kOff},    {1002, kOff},    {1003, kOff},
                           {1004, kHidden}, {1011, kOff},    {1005, kHidden}, {1006, kHidden},
                           {1063, kOff},    {1016, kOff},    {1025, kOff},    {1026, kOff},
                           {1028, kOff},    {1029, kOff},    {1027, kOff},    {1017, kOff},
                           {1018, kOff},    {1019, kOff},    {1032, kHidden}, {1113, kHidden},
                           {1114, kHidden}, {1128, kHidden}, {1148, kHidden}});
    // Idle with a selected row.
    AddByDialog({Input("converter_base.pdf", "a.pdf"), Input("converter_base.pdf", "b.pdf")});
    // 1063 is on and 1016 off because of the format a new row starts with; formats with other
    // results have their own test below.
    ExpectLooks(*dialog_, {{1000, kOn},
                           {1001, kOn},
                           {1002, kOn},
                           {1003, kOn},
                           {1004, kHidden},
                           {1011, kOn},
                           {1020, kOn},
                           {1022, kOn},
                           {1005, kHidden},
                           {1063, kOn},
                           {1016, kOff},
                           {1025, kOn},
                           {1027, kOn},
                           {1017, kOn},
                           {1019, kOn},
                           {1128, kShown},
                           {1148, kShown}});
    // A batch running.
    millisecondsPerPage_ = 100;
    Click(1003);
    // The delay per page has to keep the batch going while the looks are checked; if it had ended
    // already, the list below would describe the wrong state.
    ASSERT_TRUE(dialog_->Converting);
    // 1003 and 1004 trade places: the first hides and the second takes over until the batch ends.
    ExpectLooks(*dialog_, {{1000, kOff},
                           {1001, kOff},
                           {1002, kOff},
                           {1003, kHidden},
                           {1004, kOn},
                           {1020, kOff},
                           {1022, kOff},
                           {1011, kOff},
                           {1005, kOn},
                           {1006, kOn},
                           {1063, kOff},
                           {1016, kOff},
                           {1017, kOff},
                           {1019, kOff}});
    Click(1004);
    // The click asks for the stop; the idle looks are checked after the batch has really ended.
    ASSERT_TRUE(WaitUntilIdle());
    ExpectLooks(*dialog_, {{1003, kOn}, {1004, kHidden}, {1005, kHidden}, {1020, kOn}});
}

TEST_F(UpdateControlsTest, TheOptionButtonsFollowTheSelectedRowsFormat) {
    struct Case {
        OutputFormat format;
        bool ocrOption;
        bool option;
    };
    // `ocrOption` is the expected state of 1063 and `option` that of 1016. The two are
    // independent: DOCX turns on just the first, EPUB just the second, XLSX both and HTML neither.
    const Case cases[] = {
        {kFormatDocx, true, false},       {kFormatPptx, true, false}, {kFormatRtf, true, false},
        {kFormatDoc, true, false},        {kFormatXlsx, true, true},  {kFormatCsv, true, true},
        {kFormatText, true, true},        {kFormatEpub, false, true}, {kFormatHtml, false, false},
        {kFormatPageImages, false, true},
    };
    OpenWith(1);
    // One row goes through all formats without being selected again, so the buttons must follow
    // the change of format itself and also switch back off, as 1063 does from text to EPUB.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        SetFormat(1, c.format);
        EXPECT_EQ(Button(1063).isEnabled(), c.ocrOption);
        EXPECT_EQ(Button(1016).isEnabled(), c.option);
    }
}

TEST_F(UpdateControlsTest, SeveralRowsNoRowAndALockedRow) {
    Open();
    AddByDialog({Input("converter_base.pdf", "a.pdf"), Input("converter_base.pdf", "b.pdf"),
                 Input("converter_rc4.pdf", "locked.pdf")},
                {Dialog(QDialog::Accepted)});
    // SetFormat takes file ids, counted from 1, and SelectRows takes rows, counted from 0: ids 1
    // and 2 are rows 0 and 1.
    SetFormat(1, kFormatXlsx);
    SetFormat(2, kFormatEpub);
    SelectRows({0, 1});
    // XLSX alone would enable both 1063 and 1016, but with two different formats selected both are
    // off. The page range controls are off for several rows whatever their formats.
    ExpectLooks(*dialog_, {{1063, kOff},
                           {1016, kOff},
                           {1017, kOff},
                           {1018, kOff},
                           {1019, kOff},
                           {1025, kOn},
                           {1011, kOn}});
    // With one format shared by both rows, the buttons follow that format again, as for a single
    // row.
    SetFormat(2, kFormatXlsx);
    ExpectLooks(*dialog_, {{1063, kOn}, {1016, kOn}, {1017, kOff}, {1019, kOff}});
    SetFormat(1, kFormatPageImages);
    SetFormat(2, kFormatPageImages);
    ExpectLooks(*dialog_, {{1063, kOff}, {1016, kOn}});

    SelectRows({});
    EXPECT_EQ(Combo().currentIndex(), -1) << "the combo shows no entry";
    // 1001 needs a selected row, while 1002 stays on as long as there are files in the list.
    ExpectLooks(*dialog_, {{1001, kOff},
                           {1011, kOff},
                           {1017, kOff},
                           {1019, kOff},
                           {1025, kOff},
                           {1027, kOff},
                           {1063, kOff},
                           {1016, kOff},
                           {1002, kOn}});

    SelectRows({2});
    // XLSX enables 1016 on an open row, so its being off here is due to the lock and not to the
    // format.
    SetFormat(3, kFormatXlsx);
    ExpectLooks(*dialog_, {{1016, kOff},
                           {1017, kOff},
                           {1019, kOff},
                           {1025, kOff},
                           {1026, kOff},
                           {1028, kOff},
                           {1029, kOff},
                           {1027, kOff},
                           {1011, kOn}});
}

}  // namespace
