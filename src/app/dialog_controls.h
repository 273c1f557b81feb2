#pragma once

// Every control of the main window, each a widget named "id" and its control id ("id999",
// "id1003"), at its place in a window of 1026 x 613 pixels: the skinned control of its kind
// (painted buttons, radios and check box, bitmap progress bar and combo, etched group boxes,
// skinned scroll bars). Their pictures and the commands are given on top.

#include <QString>

#include <vector>

class QMenu;
class QWidget;

// The window's size at start-up: its template's 684 x 377 dialog units, x 1.5 and y 1.625.
inline constexpr int kDialogWidth = 1026;
inline constexpr int kDialogHeight = 613;

enum class ControlKind {
    kButton,
    kCheckBox,
    kRadio,
    kEdit,
    kLabel,
    kGroup,
    kList,
    kProgress,
    kCombo,
    kVScroll,
    kHScroll,
    kPreview,
};

struct ControlEntry {
    int id;
    ControlKind kind;
    int x, y, width, height;
    const char* text;
    const char* toolTip;
    bool hidden;  // hidden at start-up
};

// The controls in creation order (group boxes before what they frame, so tab order and
// stacking follow the panels).
const std::vector<ControlEntry>& DialogControls();

// "id" + id.
QString ControlName(int id);

// Creates every control as a child of the window.
void CreateDialogControls(QWidget* dialog);

// The Help menu with its commands ("id32777", ...), owned by the window.
QMenu* CreateHelpMenu(QWidget* dialog);

// The control with that id, or null.
QWidget* FindControl(const QWidget* dialog, int id);
