#pragma once

// The preview's context menu: its commands by id, the menu of a text file and the menu of an
// OCR file (which adds "Rotate"), found again by id.

#include <vector>

class QAction;
class QMenu;
class QWidget;

enum PreviewCommand {
    kCmdEnableAutoDetection = 32864,
    kCmdDisableAutoDetection = 32865,
    kCmdDetectCurrentPage = 32839,
    kCmdDetectAllPages = 32840,
    kCmdAnalyzeSelectedByBorder = 32841,
    kCmdAnalyzeSelectedByStructure = 32842,
    kCmdAnalyzeSelectedByData = 32830,
    kCmdAnalyzeAllByBorder = 32843,
    kCmdAnalyzeAllByStructure = 32844,
    kCmdAnalyzeAllByData = 32846,
    kCmdApplyLayoutToAllPages = 32848,
    kCmdEditTableArea = 32802,
    kCmdMarkImageArea = 32803,
    kCmdAddHorizontalLine = 32798,
    kCmdAddVerticalLine = 32799,
    kCmdRemoveTableLine = 32804,
    kCmdSplitCell = 32783,
    kCmdMergeCells = 32784,
    kCmdRemoveSelectedArea = 32868,
    kCmdRemoveAllAreas = 32869,
    kCmdRotateLeft = 32795,
    kCmdRotateRight = 32796,
    kCmdZoomIn = 32788,
    kCmdZoomOut = 32789,
    kCmdZoomTo96 = 32797,
};

// A new menu (owned by the caller); `ocr` adds the "Rotate" submenu.
QMenu* BuildPreviewMenu(bool ocr, QWidget* parent);
QAction* FindMenuCommand(const QMenu& menu, int id);
std::vector<QAction*> AllMenuCommands(const QMenu& menu);
// Every command but the zoom changes areas, rotations or detection.
bool ChangesAreas(int id);
