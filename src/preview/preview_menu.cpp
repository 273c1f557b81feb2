/*
 * Builds the right-click menu as a tree of Qt actions, with each command's numeric id stored in
 * its action's data. Lookups read that same data: a recursive walk flattens the tree into a list,
 * and the search by id scans the list. The tree thus needs no separate table of ids, but a command
 * added without an id could not be found. The submenus and actions belong to the menu and are
 * deleted with it.
 */
#include "preview/preview_menu.h"

#include <QMenu>

namespace {

// The id goes into the action's data, where FindMenuCommand reads it back. Only entries added with
// checked set become checkable, and they start out ticked; the others are plain commands.
QAction* Add(QMenu* menu, const char* text, int id, bool checked = false) {
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setData(id);
    if (checked) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    return action;
}

// Walks depth first in display order. An action that opens a submenu is replaced by the submenu's
// own entries, so titles such as "Zoom" are not listed, and separators are dropped.
void Collect(const QMenu& menu, std::vector<QAction*>& out) {
    for (QAction* action : menu.actions()) {
        if (action->menu()) {
            Collect(*action->menu(), out);
        } else if (!action->isSeparator()) {
            out.push_back(action);
        }
    }
}

}  // namespace

QMenu* BuildPreviewMenu(bool ocr, QWidget* parent) {
    auto* menu = new QMenu(parent);
    QMenu* detection = menu->addMenu(QStringLiteral("Table detection"));
    Add(detection, "Enable auto detection", kCmdEnableAutoDetection, true);
    Add(detection, "Disable auto detection", kCmdDisableAutoDetection, true);
    QMenu* show = menu->addMenu(QStringLiteral("Show table areas"));
    Add(show, "Current page", kCmdDetectCurrentPage);
    Add(show, "All pages", kCmdDetectAllPages);
    QMenu* border = menu->addMenu(QStringLiteral("Analyze by table border"));
    Add(border, "Selected area", kCmdAnalyzeSelectedByBorder);
    Add(border, "All areas", kCmdAnalyzeAllByBorder);
    QMenu* structure = menu->addMenu(QStringLiteral("Analyze by data structure"));
    Add(structure, "Selected area", kCmdAnalyzeSelectedByStructure);
    Add(structure, "All areas", kCmdAnalyzeAllByStructure);
    QMenu* data = menu->addMenu(QStringLiteral("Analyze by individual data"));
    Add(data, "Selected area", kCmdAnalyzeSelectedByData);
    Add(data, "All areas", kCmdAnalyzeAllByData);
    Add(menu, "Apply layout to all pages", kCmdApplyLayoutToAllPages);
    menu->addSeparator();
    Add(menu, "Edit table area", kCmdEditTableArea, true);
    Add(menu, "Mark image area", kCmdMarkImageArea, true);
    Add(menu, "Add horizontal line", kCmdAddHorizontalLine, true);
    Add(menu, "Add vertical line", kCmdAddVerticalLine, true);
    Add(menu, "Remove table line", kCmdRemoveTableLine, true);
    menu->addSeparator();
    Add(menu, "Split cell", kCmdSplitCell);
    Add(menu, "Merge cells", kCmdMergeCells);
    QMenu* remove = menu->addMenu(QStringLiteral("Remove areas"));
    Add(remove, "Selected area", kCmdRemoveSelectedArea);
    Add(remove, "All areas", kCmdRemoveAllAreas);
    if (ocr) {
        QMenu* rotate = menu->addMenu(QStringLiteral("Rotate"));
        Add(rotate, "Rotate left", kCmdRotateLeft);
        Add(rotate, "Rotate right", kCmdRotateRight);
    }
    menu->addSeparator();
    QMenu* zoom = menu->addMenu(QStringLiteral("Zoom"));
    Add(zoom, "Zoom In", kCmdZoomIn);
    Add(zoom, "Zoom Out", kCmdZoomOut);
    return menu;
}

// Returns null for an id the menu lacks, such as kCmdRotateLeft when it was built without ocr, or
// kCmdZoomTo96, which has no entry in either form.
QAction* FindMenuCommand(const QMenu& menu, int id) {
    for (QAction* action : AllMenuCommands(menu)) {
        if (action->data().toInt() == id) return action;
    }
    return nullptr;
}

std::vector<QAction*> AllMenuCommands(const QMenu& menu) {
    std::vector<QAction*> out;
    Collect(menu, out);
    return out;
}

// This is an exclusion test, so an id outside the enum also counts as a change.
bool ChangesAreas(int id) {
    return id != kCmdZoomIn && id != kCmdZoomOut && id != kCmdZoomTo96;
}
