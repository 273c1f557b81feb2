// The main window's skinned look: the bitmaps, places and tooltips of its buttons, the file
// list's skinned bars, the pictures, fonts and colours of the radio pair, check box, combo box,
// progress bar, group boxes and preview bars, and the colours of its static texts.

#include <QLabel>
#include <QLineEdit>

#include "app/calyxo_dlg.h"
#include "app/dialog_controls.h"
#include "controls/bmp_prog_ctrl.h"
#include "controls/button_st.h"
#include "controls/combo_box_ex.h"
#include "controls/file_list_ctrl.h"
#include "controls/hover_button_ex.h"
#include "controls/radio_button_ex.h"
#include "controls/skin_pictures.h"
#include "controls/skin_scroll_bar.h"
#include "controls/skin_scroll_wnd.h"
#include "controls/xgroup_box.h"

namespace {

// Dresses the main window's controls, which are found by number through Control. The tool buttons
// are driven by a table of these entries, while the list, group boxes, check box, radio pair,
// combo box and bars are set up one by one. The casts are unchecked, so a number must belong to a
// control of the class it is cast to. Places are worked out from the window's width at the time of
// the call.
struct ToolButton {
    int id;
    int bitmap;
    int x, y;  // -1: the button keeps its place
};

// Sets both roles because Qt labels draw with WindowText and edit fields with Text. Working on a
// copy of the widget's palette keeps its other colours.
void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

}  // namespace

void CCalyxoDlg::SetUpToolButtons() {
    // Left edge of the page tools, 469 pixels into a strip of 752 centred in the window. At a
    // width of 1024 it is 136 + 469 = 605, so button 1026 lands at 641 and control 1027 at 719.
    const int a = (width() - 752) / 2 + 469;
    const ToolButton buttons[] = {
        {1000, 165, 7, 32},      {1003, 167, 121, 32},     {1004, 202, 121, 32},
        {1002, 166, 235, 32},    {1001, 168, 349, 32},     {1025, 170, a, 48},
        {1026, 169, a + 36, 48}, {1029, 172, a + 220, 48}, {1028, 171, a + 251, 48},
        {1007, 174, 941, 6},     {1008, 153, 961, 6},      {1009, 176, 981, 6},
        {1024, 175, 981, 6},     {1010, 173, 1001, 6},     {1063, 238, -1, -1},
        {1016, 180, -1, -1},     {1021, 179, -1, -1},      {1022, 178, -1, -1},
        {1128, 258, 476, 95},    {1043, 260, 516, 95},     {1133, 261, 556, 95},
        {1132, 257, 596, 95},    {1144, 268, 636, 95},     {1145, 271, 676, 95},
        {1146, 267, 716, 95},    {1147, 269, 756, 95},     {1148, 270, 796, 95},
        {1113, 241, 836, 95},    {1114, 242, 876, 95},     {1137, 256, width() - 40, 95},
    };
    for (const ToolButton& entry : buttons) {
        auto* button = static_cast<CHoverButtonEx*>(Control(entry.id));
        button->LoadStateBitmap(entry.bitmap);
        if (entry.x >= 0) button->move(entry.x, entry.y);
        // The tooltips of the template stay.
        button->SetToolTipText(button->toolTip(), true);
    }
    // 1024 shares its place at 981, 6 with 1009, so only one of the two may show at a time.
    Control(1024)->hide();
    Control(1136)->hide();
    Control(1027)->move(a + 114, 52);
    Control(1038)->move(a + 168, 54);
}

void CCalyxoDlg::SetUpFileList() {
    CListCtrlEx* list = FileListCtrl();
    list->setGeometry(7, 95, 456, 194);
    CSkinScrollWnd::SkinWindow(list, SkinBitmap(131));
    // The same 456 as the width in setGeometry above; change both together. The list then ends at
    // 463, just left of the buttons that start at 476.
    list->SetColumnWidthsFor(456);
}

void CCalyxoDlg::SetUpSkinnedControls() {
    for (int id : {1012, 1013, 1014}) {
        auto* group = static_cast<CXGroupBox*>(Control(id));
        group->SetDefaultFont();
        group->SetFrameColour(QColor(128, 128, 128));
        group->SetCaptionColour(QColor(128, 128, 128));
    }

    auto* box = static_cast<CButtonST*>(Control(1015));
    box->caption = QStringLiteral("Apply to all imported files");
    box->SetTextFont(QStringLiteral("Arial"), 11, false, false);
    // One pair of colours serves all three states, so hovering or focus does not recolour the box.
    const CButtonST::Colours colours{kDialogGround, QColor(103, 92, 92)};
    box->hoverColours = colours;
    box->normalColours = colours;
    box->focusColours = colours;
    box->LoadStateIcons();

    pageRange_ = std::make_unique<BtnEx>();
    // The QRect is built from two corners that both belong to it, so this one is 66 by 16 pixels
    // and the next 132 by 16.
    pageRange_->AddButton(0, 1017, 230, 231, 233, 232, QRect(QPoint(18, 431), QPoint(83, 446)));
    pageRange_->AddButton(1, 1018, 234, 235, 237, 236, QRect(QPoint(18, 457), QPoint(149, 472)));
    pageRange_->onFirstChecked = [this] { SetAllPagesRange(); };
    // Comes last, once both buttons and the callback are in place.
    pageRange_->CreateButtons(this);

    auto* combo = static_cast<ComboBoxEx*>(Control(1011));
    combo->SetFaces(SkinBitmap(219), SkinBitmap(217));
    combo->SetTextColours(QColor(0, 0, 0), QColor(0xB7, 0xB7, 0xB7));
    combo->SetTextFont(QStringLiteral("Arial"), false, 11);

    auto* progress = static_cast<CBmpProgCtrl*>(Control(1005));
    progress->SetBitmaps(SkinBitmap(145), SkinBitmap(146));
    progress->setRange(0, 100);
    progress->step = 1;

    // GoToPage casts 1037 to QScrollBar, so ScrollBarEx has to stay derived from it.
    for (int id : {1037, 1040}) static_cast<ScrollBarEx*>(Control(id))->LoadSkinBitmap();
}

// Sets fonts and palettes directly on the widgets, which keep their own copies. boldFont14_ and
// boldFont16_ must therefore be ready before the call, and a later change to them needs another
// call.
void CCalyxoDlg::OnCtlColor() {
    const QColor grey(128, 128, 128);
    Control(1006)->setFont(boldFont14_);
    SetTextColour(Control(1006), QColor(103, 92, 92));
    Control(1027)->setFont(boldFont16_);
    SetTextColour(Control(1027), QColor(100, 100, 100));
    SetTextColour(Control(1032), QColor(255, 0, 0));
    for (int id : {1038, 1061}) {
        Control(id)->setFont(boldFont16_);
        SetTextColour(Control(id), grey);
    }
    SetTextColour(Control(1023), grey);
}
