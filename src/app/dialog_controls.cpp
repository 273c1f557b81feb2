/*
 * Builds the main window's controls from one constant table. CreateDialogControls walks the table,
 * lets MakeControl choose the widget class for each row's kind, then names, places and, where the
 * row says so, hides the widget. The object name made from the id is the only link kept to a
 * control: FindControl looks it up again by that name, so it works only after creation. The Help
 * menu is built the same way from a table of its own.
 */
#include "app/dialog_controls.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "controls/bmp_prog_ctrl.h"
#include "controls/button_st.h"
#include "controls/combo_box_ex.h"
#include "controls/file_list_ctrl.h"
#include "controls/hover_button_ex.h"
#include "controls/radio_button_ex.h"
#include "controls/skin_scroll_bar.h"
#include "controls/xgroup_box.h"

#include "preview/pdf_preview.h"

namespace {

using K = ControlKind;

// The page navigation is centred over the preview: a = (W - 752) / 2 + 469.
constexpr int kNavX = (kDialogWidth - 752) / 2 + 469;
// The preview area: (468, 127) to (W - 6, H - 22); scroll bars take strips of it.
constexpr int kPreviewX = 468;
constexpr int kPreviewY = 127;
// 1026 - 6 - 468 = 552 pixels.
constexpr int kPreviewW = kDialogWidth - 6 - kPreviewX;
// 613 - 22 - 127 = 464 pixels.
constexpr int kPreviewH = kDialogHeight - 22 - kPreviewY;
// The bars lie inside the preview's rectangle, along its right and bottom edges: the vertical one
// starts at x = 468 + 552 - 15 = 1005, the horizontal one at y = 127 + 464 - 15 = 576.
constexpr int kScrollThickness = 15;

// Each row gives id, kind, x, y, width, height, text, tool tip and whether it starts hidden. Row
// order is creation order, and a later sibling is stacked above an earlier one. Convert and Cancel
// (1003, 1004) share one place, as do Maximize and Restore (1009, 1024); the second of each pair
// starts hidden, so code that swaps them must hide one and show the other. Ids must be unique,
// because FindControl returns a single match. The navigation row starts at kNavX = 137 + 469 =
// 606.
const std::vector<ControlEntry> kControls = {
    // File list buttons and the list.
    {1000, K::kButton, 7, 32, 108, 58, "Add", nullptr, false},
    {1003, K::kButton, 121, 32, 108, 58, "Convert", nullptr, false},
    {1004, K::kButton, 121, 32, 108, 58, "Cancel", nullptr, true},
    {1002, K::kButton, 235, 32, 108, 58, "Clear", nullptr, false},
    {1001, K::kButton, 349, 32, 108, 58, "Remove", nullptr, false},
    {999, K::kList, 7, 95, 456, 194, nullptr, nullptr, false},
    // Window buttons.
    {1007, K::kButton, 941, 6, 20, 20, "?", "Help", false},
    {1008, K::kButton, 961, 6, 20, 20, "_", "Minimize", false},
    {1009, K::kButton, 981, 6, 20, 20, "[]", "Maximize", false},
    {1024, K::kButton, 981, 6, 20, 20, "[]", "Restore", true},
    {1010, K::kButton, 1001, 6, 20, 20, "X", "Close", false},
    // Page navigation over the preview.
    {1025, K::kButton, kNavX, 48, 32, 30, "<", nullptr, false},
    {1026, K::kButton, kNavX + 36, 48, 32, 30, ">", nullptr, false},
    {1027, K::kEdit, kNavX + 114, 52, 48, 22, nullptr, nullptr, false},
    {1061, K::kLabel, kNavX + 168, 54, 18, 20, nullptr, nullptr, false},
    // The page total takes the box's room right of the edit: a count of up to seven digits.
    {1038, K::kLabel, kNavX + 168, 54, 50, 20, nullptr, nullptr, false},
    {1029, K::kButton, kNavX + 220, 48, 28, 30, "-", nullptr, false},
    {1028, K::kButton, kNavX + 251, 48, 28, 30, "+", nullptr, false},
    // Preview tool bar.
    {1128, K::kButton, 476, 95, 28, 32, "T?", "Detect and show table areas", false},
    {1043, K::kButton, 516, 95, 28, 32, "T", "Draw table areas", false},
    {1133, K::kButton, 556, 95, 28, 32, "I", "Draw image areas", false},
    {1132, K::kButton, 596, 95, 28, 32, "D", "Delete selected area", false},
    {1144, K::kButton, 636, 95, 28, 32, "H", "Add horizontal line", false},
    {1145, K::kButton, 676, 95, 28, 32, "V", "Add vertical line", false},
    {1146, K::kButton, 716, 95, 28, 32, "R", "Remove table line", false},
    {1147, K::kButton, 756, 95, 28, 32, "M", "Merge Cells", false},
    {1148, K::kButton, 796, 95, 28, 32, "S", "Split Cells", false},
    {1113, K::kButton, 836, 95, 28, 32, "L", "Rotate page left", true},
    {1114, K::kButton, 876, 95, 28, 32, "R", "Rotate page right", true},
    {1136, K::kButton, 916, 95, 28, 32, "C", nullptr, true},
    {1137, K::kButton, kDialogWidth - 40, 95, 28, 32, "?", "Help", false},
    // The preview and its scroll bars (shown when the pages do not fit).
    {1039, K::kPreview, kPreviewX, kPreviewY, kPreviewW, kPreviewH, nullptr, nullptr, false},
    {1037, K::kVScroll, kPreviewX + kPreviewW - kScrollThickness, kPreviewY, kScrollThickness,
     kPreviewH, nullptr, nullptr, true},
    {1040, K::kHScroll, kPreviewX, kPreviewY + kPreviewH - kScrollThickness, kPreviewW,
     kScrollThickness, nullptr, nullptr, true},
    // Options panel (6, 290, 458 x 283): format, page range, output folder, progress.
    {1012, K::kGroup, 12, 294, 446, 96, "Output Format", nullptr, false},
    {1011, K::kCombo, 24, 318, 180, 23, nullptr, nullptr, false},
    {1063, K::kButton, 290, 316, 78, 28, "OCR Option", nullptr, false},
    {1016, K::kButton, 372, 316, 78, 28, "Option", nullptr, false},
    {1157, K::kButton, 372, 352, 78, 24, "Font Setting", nullptr, true},
    {1015, K::kCheckBox, 24, 354, 258, 20, "Apply to all imported files", nullptr, false},
    {1013, K::kGroup, 12, 404, 446, 80, "Output Setting", nullptr, false},
    {1017, K::kRadio, 18, 431, 66, 16, "All", nullptr, false},
    {1023, K::kLabel, 156, 431, 290, 16, nullptr, nullptr, false},
    {1018, K::kRadio, 18, 457, 132, 16, "Page Range", nullptr, false},
    {1019, K::kEdit, 156, 454, 200, 22, nullptr, nullptr, false},
    {1032, K::kLabel, 364, 457, 80, 16, "Invalid", nullptr, true},
    {1014, K::kGroup, 12, 490, 446, 56, "Output Folder", nullptr, false},
    {1020, K::kEdit, 24, 512, 258, 24, nullptr, nullptr, false},
    {1021, K::kButton, 290, 510, 78, 28, "Open", nullptr, false},
    {1022, K::kButton, 372, 510, 78, 28, "Browse", nullptr, false},
    {1006, K::kLabel, 12, 552, 62, 16, "Process:", nullptr, true},
    {1005, K::kProgress, 76, 555, 292, 10, nullptr, nullptr, true},
};

struct MenuEntry {
    int id;  // 0: a separator
    const char* text;
};

// The ids become the actions' object names, so changing one here breaks any lookup by that name.
const MenuEntry kHelpMenu[] = {
    {32777, "Technical Support"},
    {32778, "Visit Product Page"},
    {0, nullptr},
    {32780, "Check for Update..."},
    {0, nullptr},
    {32870, "Show FAQ"},
    {32781, "About"},
};

// The width comes from the table row because the list has no geometry yet: CreateDialogControls
// sets it only after MakeControl returns.
QWidget* MakeFileList(QWidget* parent, int width) {
    auto* list = new CListCtrlEx(parent);
    list->SetColumnWidthsFor(width);
    return list;
}

// Returns a new child of parent, which owns it; name, place and tool tip are left to
// CreateDialogControls. A row without text gives an empty string. Edits, the list, the progress
// bar, the combo, the scroll bars and the preview take no text, so text in such a row would have
// no effect.
QWidget* MakeControl(const ControlEntry& entry, QWidget* parent) {
    const QString text = entry.text ? QString::fromUtf8(entry.text) : QString();
    switch (entry.kind) {
        case K::kButton: {
            // The font button stays a plain one; every other is painted from its bitmap.
            if (entry.id == 1157) return new QPushButton(text, parent);
            auto* button = new CHoverButtonEx(parent);
            button->setText(text);
            return button;
        }
        case K::kCheckBox: {
            auto* box = new CButtonST(parent);
            box->setText(text);
            return box;
        }
        case K::kRadio: {
            auto* radio = new CRadioButton(parent);
            radio->setText(text);
            return radio;
        }
        case K::kEdit:
            return new QLineEdit(parent);
        case K::kLabel:
            return new QLabel(text, parent);
        case K::kGroup:
            return new CXGroupBox(text, parent);
        case K::kList:
            return MakeFileList(parent, entry.width);
        case K::kProgress:
            return new CBmpProgCtrl(parent);
        case K::kCombo:
            return new ComboBoxEx(parent);
        case K::kVScroll:
            return new ScrollBarEx(Qt::Vertical, parent);
        case K::kHScroll:
            return new ScrollBarEx(Qt::Horizontal, parent);
        // The preview is made after the switch, so every path returns a widget. With no default
        // case, a compiler can warn when a new ControlKind is not handled here.
        case K::kPreview:
            break;
    }
    return new CPDFPreview(parent);
}

}  // namespace

// The reference stays good for the program's life. The table is filled during static
// initialisation, so initialisers in other source files must not count on it.
const std::vector<ControlEntry>& DialogControls() {
    return kControls;
}

QString ControlName(int id) {
    return QStringLiteral("id%1").arg(id);
}

// Call once per window: a second call would add a second set of widgets under the same names.
void CreateDialogControls(QWidget* dialog) {
    for (const ControlEntry& entry : kControls) {
        QWidget* control = MakeControl(entry, dialog);
        control->setObjectName(ControlName(entry.id));
        control->setGeometry(entry.x, entry.y, entry.width, entry.height);
        if (entry.toolTip) control->setToolTip(QString::fromUtf8(entry.toolTip));
        // An explicit hide() on a child lasts when the window is shown later; without it the
        // control would appear together with its parent.
        if (entry.hidden) control->hide();
    }
    // Group boxes stay behind the controls they frame.
    for (int id : {1012, 1013, 1014}) FindControl(dialog, id)->lower();
}

QMenu* CreateHelpMenu(QWidget* dialog) {
    auto* menu = new QMenu(dialog);
    menu->setObjectName(ControlName(186));
    for (const MenuEntry& item : kHelpMenu) {
        // Tested before the text is used, as separator rows have a null one.
        if (item.id == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(item.text));
        // An action is not a widget and belongs to the menu, so FindControl does not find it;
        // findChild for a QAction with this name does.
        action->setObjectName(ControlName(item.id));
    }
    return menu;
}

// Only direct children are searched, so a control of the same name inside a child dialog or
// another control is not returned. A control moved to a different parent is no longer found
// either.
QWidget* FindControl(const QWidget* dialog, int id) {
    return dialog->findChild<QWidget*>(ControlName(id), Qt::FindDirectChildrenOnly);
}
