// The preview's commands in the main window: the five area tools, merge and split, detection
// and analysis (one area, or all of them in the detection window), copying a page's layout,
// removing areas, and the context menu's commands.

#include <QApplication>
#include <QPushButton>

#include <memory>
#include <new>
#include <string>

#include "app/answering_wait.h"
#include "app/calyxo_dlg.h"
#include "app/tips_dialogs.h"
#include "engine/document/pdf_converter.h"
#include "platform/ui_services.h"
#include "preview/detect_table_dlg.h"
#include "preview/pdf_preview.h"
#include "preview/preview_menu.h"

namespace {

// Carries out the preview's commands, whether they come from the window's buttons or through
// OnPreviewCommand. Tool commands only change which tool the area editor holds. Detection and
// analysis first need the file's detection converter from OpenDetection; they then work on one
// area or page directly, or hand a per-page function to the detection window. Work on whole pages
// resets area editing first, so that the editor holds nothing of the areas about to be replaced.
// Converting marks a running batch, and handlers test it before they change what the batch reads.
constexpr int kToolButtons[] = {kButtonDrawTable, kButtonDrawImage, kButtonAddHoriLine,
                                kButtonAddVertLine, kButtonDeleteLine};

}  // namespace

// Joins window and preview in both directions: the preview gets this window as its area services
// and sends its menu commands back through onCommand. The lambdas look up the window's state at
// each call, so they stay current. showModifyTips is a copy instead, and whoever changes
// ModifyTipsOn later must set it again, as ShowModifyTips does.
void CCalyxoDlg::ConnectAreaTools() {
    CPDFPreview* preview = Preview();
    preview->SetAreaServices(this);
    preview->Editor().showModifyTips = ModifyTipsOn ? 1 : 0;
    preview->menuAllowed = [this] { return !NoFiles && !NothingToConvert; };
    preview->selectedFileOcr = [this] { return IsSelectedFileOcr(); };
    preview->selectedFileAutoDetection = [this] {
        // Rows count from 0 and file ids from 1, so row 4 asks for id 5. With no row selected, or
        // no file under that id, the answer is -1, which stays apart from the 0 and 1 that
        // OnPreviewCommand stores.
        const int row = SelectedRow();
        CPdfFileItem* item = row < 0 ? nullptr : core_->FileList().FindById(row + 1);
        return item ? int(item->AutoDetection) : -1;
    };
    preview->onCommand = [this](int command) { OnPreviewCommand(command); };
    auto button = [this](int id) { return static_cast<QPushButton*>(Control(id)); };
    for (int id : kToolButtons) button(id)->setCheckable(true);
    // setChecked does not emit clicked, so neither this line nor the loop in SelectTool runs a
    // tool handler.
    button(kButtonDrawTable)->setChecked(true);
    connect(button(kButtonDrawTable), &QPushButton::clicked, this,
            [this] { CheckDrawTableTool(); });
    connect(button(kButtonDrawImage), &QPushButton::clicked, this,
            [this] { CheckDrawImageTool(); });
    connect(button(kButtonAddHoriLine), &QPushButton::clicked, this,
            [this] { CheckAddHorizontalLineTool(); });
    connect(button(kButtonAddVertLine), &QPushButton::clicked, this,
            [this] { CheckAddVerticalLineTool(); });
    connect(button(kButtonDeleteLine), &QPushButton::clicked, this,
            [this] { CheckDeleteLineTool(); });
    connect(button(kButtonMergeCells), &QPushButton::clicked, this,
            [this] { Preview()->Editor().MergeSelectedCells(Preview()); });
    connect(button(kButtonSplitCells), &QPushButton::clicked, this,
            [this] { Preview()->Editor().SplitSelectedCells(Preview()); });
    connect(button(kButtonRecognizeTable), &QPushButton::clicked, this,
            [this] { OnRecognizeTable(); });
    connect(button(kButtonDeleteGrid), &QPushButton::clicked, this, [this] { OnDeleteGrid(); });
    connect(button(1137), &QPushButton::clicked, this, [this] {
        CGridTipsDlg tips(&ui_, this);
        ui_.RunModal(tips);
    });
    EnableToolButton(kButtonMergeCells, false);
    EnableToolButton(kButtonSplitCells, false);
    EnableToolButton(kButtonDeleteGrid, false);
}

// Makes the five tool buttons act as one exclusive group and gives the editor the matching tool.
// Both the buttons and the menu commands end here, so the pressed button and the editor's tool
// change together.
void CCalyxoDlg::SelectTool(int target, int tool) {
    if (Converting) return;
    for (int id : kToolButtons) {
        auto* button = static_cast<QPushButton*>(Control(id));
        // A checkable button toggles itself before its clicked handler runs. Clicking the tool
        // already in use has thus just released it, and this comparison presses it again; from the
        // menu no button has moved, and the old and new ones both differ.
        if (button->isChecked() != (id == target)) {
            button->setChecked(id == target);
            button->update();
        }
    }
    Preview()->Editor().tool = tool;
    Preview()->setCursor(Qt::ArrowCursor);
}

void CCalyxoDlg::CheckDrawTableTool() {
    SelectTool(kButtonDrawTable, CAreaEditor::kDrawTable);
}
void CCalyxoDlg::CheckDrawImageTool() {
    SelectTool(kButtonDrawImage, CAreaEditor::kDrawImage);
}
void CCalyxoDlg::CheckAddHorizontalLineTool() {
    SelectTool(kButtonAddHoriLine, CAreaEditor::kAddRow);
}
void CCalyxoDlg::CheckAddVerticalLineTool() {
    SelectTool(kButtonAddVertLine, CAreaEditor::kAddColumn);
}
void CCalyxoDlg::CheckDeleteLineTool() {
    SelectTool(kButtonDeleteLine, CAreaEditor::kDeleteLine);
}

// Makes sure the item has a detection converter, reading the file first if none is kept. The read
// runs while the window goes on answering, so the state is checked again afterwards. False means
// the command must end; the user has then been told, has stopped the read or has moved to another
// file, or the converter did not open.
bool CCalyxoDlg::OpenDetection(CPdfFileItem& item) {
    if (!item.DetectionConverter) {
        // One read at a time; the command can be given again once the file being read is in.
        if (Reading()) {
            ui_.MessageBox(this, L"Please wait until the file being read is in the list.", L"Error",
                           UiButtons::kOk, UiIcon::kNone);
            return false;
        }
        // The read gets its own copies of the path and passwords, so it uses nothing of the item
        // while the window keeps answering.
        const std::string path = item.InputPath;
        const std::string user = item.UserPassword;
        const std::string owner = item.OwnerPassword;
        // Rows stay put meanwhile (see OnRemove): the item lives through the read.
        reading_ = ReadKind::kInPlace;
        // Cleared before the read starts, because the token watches this flag: a stop left over
        // from an earlier read would end this one too.
        readStop_ = false;
        UpdateControls();
        QApplication::setOverrideCursor(Qt::BusyCursor);
        std::unique_ptr<CPdfConverter> opened;
        RunWhileAnswering([&] {
            opened = CPdfFileItem::OpenDetectionFile(path, user, owner, StopToken(&readStop_));
        });
        QApplication::restoreOverrideCursor();
        reading_ = ReadKind::kNone;
        // Kept before the waiting files get their turn, since each read started here clears the
        // flag for itself.
        const bool stopped = readStop_;
        // With importStop_ set, neither the controls nor the waiting files are touched any more.
        if (importStop_) return false;
        UpdateControls();
        ImportWaitingFilesLater();
        if (stopped) return false;
        // Stored before the check on the shown file. If the user has moved on, this command ends,
        // but the next one for this item finds the converter and needs no second read.
        item.TakeDetectionConverter(std::move(opened));
        if (!item.DetectionConverter) {
            ui_.MessageBox(this, L"The file cannot be opened for table detection.", L"Error",
                           UiButtons::kOk, UiIcon::kError);
            return false;
        }
        // Another file was chosen meanwhile: the command was for the one shown.
        if (PreviewItem() != &item) return false;
    }
    return item.OpenDetectionConverter();
}

// Builds the notice from the page and the reason. Page 3 with "memory ran out" and laterPages
// false ends in "Page 3 keeps its table areas as they were"; with true it names the later pages
// too. Pages before the failed one are left out, as their results are already in place. The reason
// is widened byte by byte, which suits ASCII text only.
void CCalyxoDlg::TellDetectionFailed(int page, const std::string& reason, bool laterPages) {
    const std::wstring number = std::to_wstring(page);
    const std::wstring kept = laterPages ? L" and the pages after it keep their" : L" keeps its";
    ui_.MessageBox(this,
                   L"Table detection stopped at page " + number + L": " +
                       std::wstring(reason.begin(), reason.end()) + L". Page " + number + kept +
                       L" table areas as they were.",
                   L"Error", UiButtons::kOk, UiIcon::kError);
}

namespace {

// Shared by the three commands for the selected area. The flags choose the method: both false for
// borders, structureFlag alone for structure, both true for data. Merge and split are disabled
// even when no area is selected.
void AnalyzeSelected(CCalyxoDlg& dialog, bool structureFlag, bool individualFlag) {
    CAreaEditor& editor = dialog.Preview()->Editor();
    if (nsPDFData::CMarkedArea* area = editor.SelectedArea()) {
        dialog.AnalyzeTableArea(area, structureFlag, individualFlag);
        // The old grid's cells are gone.
        if (editor.Selection().area == area) editor.DropCellSelection();
    }
    dialog.EnableToolButton(kButtonMergeCells, false);
    dialog.EnableToolButton(kButtonSplitCells, false);
}

}  // namespace

void CCalyxoDlg::AnalyzeSelectedAreaByBorder() {
    AnalyzeSelected(*this, false, false);
}
void CCalyxoDlg::AnalyzeSelectedAreaByStructure() {
    AnalyzeSelected(*this, true, false);
}
void CCalyxoDlg::AnalyzeSelectedAreaByData() {
    AnalyzeSelected(*this, true, true);
}
void CCalyxoDlg::AnalyzeAllAreasByBorder() {
    RunTableDetection(false, false, false);
}
void CCalyxoDlg::AnalyzeAllAreasByStructure() {
    RunTableDetection(false, true, false);
}
void CCalyxoDlg::AnalyzeAllAreasByData() {
    RunTableDetection(false, true, true);
}
void CCalyxoDlg::DetectAllPages() {
    RunTableDetection(true, false, false);
}

// Runs detection (detectPages) or analysis of the existing areas over the whole file in the
// detection window. OpenDetection comes last in the test, so a refused command never starts a
// read. The two flags matter only for analysis and mean the same as in AnalyzeSelected.
void CCalyxoDlg::RunTableDetection(bool detectPages, bool structureFlag, bool individualFlag) {
    CPdfFileItem* item = PreviewItem();
    if (!item || Converting || !OpenDetection(*item)) return;
    Preview()->ResetAreaEditing();
    // The thread works on copies; each page's result is put in place here, with its report.
    CDetectTableRunner::PageWork work;
    if (detectPages) {
        work = [item](int page) -> CDetectTableRunner::ApplyStep {
            // The result is shared between the work and the step it returns, so the step can be
            // copied without copying the areas. The step moves the areas out and is therefore good
            // for one run.
            auto found = std::make_shared<CPdfFileItem::AreaCopies>(item->FindPageTables(page));
            return [item, page, found] { item->PutPageTables(page, std::move(*found)); };
        };
    } else {
        work = [item, structureFlag, individualFlag](int page) -> CDetectTableRunner::ApplyStep {
            auto done = std::make_shared<std::vector<CPdfFileItem::AnalyzedArea>>(
                item->AnalyzePageAreas(page, structureFlag, individualFlag));
            // A page without analysed areas returns an empty step: there is nothing to put in
            // place.
            if (done->empty()) return {};
            return [item, page, done] { item->PutAnalyzedAreas(page, std::move(*done)); };
        };
    }
    CDlgDetectTable dialog(item->PageCount, detectPages, std::move(work), this);
    // Started before exec, so onDetectionDialog receives a window whose work is already under way;
    // exec then blocks until it closes.
    dialog.Start();
    if (onDetectionDialog) onDetectionDialog(dialog);
    dialog.exec();
    if (!dialog.Failure().empty()) TellDetectionFailed(dialog.FailedPage(), dialog.Failure(), true);
    // Only detection repaints here. The analysis commands are repainted by OnPreviewCommand, and a
    // new caller of them has to do that itself.
    if (detectPages) Preview()->update();
    EnableToolButton(kButtonMergeCells, false);
    EnableToolButton(kButtonSplitCells, false);
}

void CCalyxoDlg::ApplyLayoutToAllPages() {
    CPdfFileItem* item = PreviewItem();
    if (!item || Converting) return;
    Preview()->ResetAreaEditing();
    item->ApplyLayoutToAllPages(float(viewRect_.height()));
}

// Detects the tables of the page in the middle of the view, without the detection window. A file
// without a page cache is refused before OpenDetection, as the cache is what tells which page that
// is.
void CCalyxoDlg::OnRecognizeTable() {
    CPdfFileItem* item = PreviewItem();
    if (!item || Converting || !item->PageCache || !OpenDetection(*item)) return;
    Preview()->ResetAreaEditing();
    // Asked only after OpenDetection, whose read lets the user scroll on: the page that counts is
    // the one in view now.
    const int page = item->PageCache->PageAtViewCentre(float(viewRect_.height()));
    // The window's thread builds this page: running out of memory ends the command, not the
    // program, and the page keeps its areas.
    try {
        item->DetectPageTables(page);
    } catch (const std::bad_alloc&) {
        TellDetectionFailed(page, "memory ran out", false);
    }
    Preview()->update();
    EnableToolButton(kButtonMergeCells, false);
    EnableToolButton(kButtonSplitCells, false);
}

// Removes the selected area through RemoveMarkedArea, which makes the editor forget it before it
// is freed. The selection must not be used after that call.
void CCalyxoDlg::OnDeleteGrid() {
    CAreaEditor& editor = Preview()->Editor();
    if (!Converting && editor.SelectedArea()) {
        RemoveMarkedArea(editor.SelectedArea());
        Preview()->update();
    }
    EnableToolButton(kButtonDeleteGrid, false);
}

// Entry point for the context menu. The area services behind merging, splitting and clearing do
// not test Converting, so a new command that changes areas has to be known to ChangesAreas to be
// held back during a batch.
void CCalyxoDlg::OnPreviewCommand(int command) {
    // While a batch runs nothing that it reads may change.
    if (Converting && ChangesAreas(command)) return;
    CAreaEditor& editor = Preview()->Editor();
    // Follows the analysis commands, which may have replaced the grids that selected cells belong
    // to. It runs even if the analysis did nothing, so the cell selection is lost then as well.
    auto analysed = [this, &editor] {
        editor.DropCellSelection();
        Preview()->update();
    };
    switch (command) {
        case kCmdEnableAutoDetection:
        case kCmdDisableAutoDetection: {
            const int row = SelectedRow();
            if (CPdfFileItem* item = row < 0 ? nullptr : core_->FileList().FindById(row + 1))
                item->AutoDetection = command == kCmdEnableAutoDetection ? 1 : 0;
            break;
        }
        case kCmdDetectCurrentPage:
            OnRecognizeTable();
            break;
        case kCmdDetectAllPages:
            DetectAllPages();
            break;
        case kCmdAnalyzeSelectedByBorder:
            AnalyzeSelectedAreaByBorder();
            analysed();
            break;
        case kCmdAnalyzeSelectedByStructure:
            AnalyzeSelectedAreaByStructure();
            analysed();
            break;
        case kCmdAnalyzeSelectedByData:
            AnalyzeSelectedAreaByData();
            analysed();
            break;
        case kCmdAnalyzeAllByBorder:
            AnalyzeAllAreasByBorder();
            analysed();
            break;
        case kCmdAnalyzeAllByStructure:
            AnalyzeAllAreasByStructure();
            analysed();
            break;
        case kCmdAnalyzeAllByData:
            AnalyzeAllAreasByData();
            analysed();
            break;
        case kCmdApplyLayoutToAllPages:
            ApplyLayoutToAllPages();
            Preview()->update();
            break;
        case kCmdEditTableArea:
            CheckDrawTableTool();
            break;
        case kCmdMarkImageArea:
            CheckDrawImageTool();
            break;
        case kCmdAddHorizontalLine:
            CheckAddHorizontalLineTool();
            break;
        case kCmdAddVerticalLine:
            CheckAddVerticalLineTool();
            break;
        case kCmdRemoveTableLine:
            CheckDeleteLineTool();
            break;
        case kCmdSplitCell:
            editor.SplitSelectedCells(Preview());
            break;
        case kCmdMergeCells:
            editor.MergeSelectedCells(Preview());
            break;
        case kCmdRemoveSelectedArea:
            OnDeleteGrid();
            break;
        case kCmdRemoveAllAreas:
            // Clearing resets the editor but neither repaints nor touches the delete button, so
            // both follow here.
            ClearMarkedAreas();
            Preview()->update();
            EnableToolButton(kButtonDeleteGrid, false);
            break;
        case kCmdRotateLeft:
            RotateCurrentPage(1);
            break;
        case kCmdRotateRight:
            RotateCurrentPage(0);
            break;
        case kCmdZoomIn:
            ZoomPreviewBy(12);
            break;
        case kCmdZoomOut:
            ZoomPreviewBy(-12);
            break;
        case kCmdZoomTo96:
            ZoomPreviewTo(96);
            break;
        default:
            break;
    }
}
