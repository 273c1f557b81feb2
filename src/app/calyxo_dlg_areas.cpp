// The preview's area services of the main window: marked areas of the selected file and the
// table edits on them, the notices after an edit, and the table-tool buttons.

#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

#include "app/calyxo_dlg.h"
#include "app/core/ignored_table_areas.h"
#include "app/tips_dialogs.h"
#include "app/user_settings.h"
#include "layout/table_grid.h"
#include "model/text_items.h"
#include "platform/ui_services.h"
#include "preview/pdf_preview.h"

using nsPDFData::CMarkedArea;

// Gives the preview's editor its access to the marked areas of the file on show. Each edit looks
// up PreviewItem at the time of the call and does nothing without a file or an area; the geometry
// itself is done by the nsPDFData functions. An area made by NewMarkedArea belongs to the caller
// until AddMarkedArea takes it, and the editor must let go of an area before it is freed. The
// remaining methods keep the table detection method, the editor's areasEffective flag and the tool
// buttons in step with the selected file.
nsPDFData::CMarkedArea* CCalyxoDlg::NewMarkedArea() {
    return PreviewItem() ? new CMarkedArea() : nullptr;
}

// Takes ownership in every case: the area goes to the file's page, or is deleted if no file is
// shown any more. The caller must not free it.
void CCalyxoDlg::AddMarkedArea(CMarkedArea* area) {
    CPdfFileItem* item = PreviewItem();
    if (!item) {
        delete area;
        return;
    }
    item->AddAreaToPage(area);
}

void CCalyxoDlg::RemoveMarkedArea(CMarkedArea* area) {
    CPdfFileItem* item = PreviewItem();
    if (!item || !area) return;
    // The editor lets go of the area before it is freed.
    Preview()->Editor().ForgetArea(area);
    item->RemoveArea(area);
}

// Frees every area of the file, so the editor is reset first; otherwise it could keep a pointer to
// one of them.
void CCalyxoDlg::ClearMarkedAreas() {
    CPdfFileItem* item = PreviewItem();
    if (!item) return;
    Preview()->Editor().ResetAreaEditing();
    item->DeleteAllAreas();
}

void CCalyxoDlg::AddTableLine(CMarkedArea* area, float x, float y, float width, float height) {
    if (PreviewItem() && area) nsPDFData::AddAreaLine(*area, x, y, width, height);
}

// Returns the index of the row line at the point, or -1. That index is what RemoveRowLine and
// MoveRowLine take, so it should be used before another edit changes the lines.
int CCalyxoDlg::HitTestRowLine(CMarkedArea* area, float x, float y) {
    return PreviewItem() && area ? nsPDFData::FindRowEdge(*area, x, y) : -1;
}

int CCalyxoDlg::HitTestColumnLine(CMarkedArea* area, float x, float y) {
    return PreviewItem() && area ? nsPDFData::FindColumnEdge(*area, x, y) : -1;
}

void CCalyxoDlg::RemoveRowLine(CMarkedArea* area, int edge) {
    if (PreviewItem() && area) nsPDFData::DeleteRowEdge(edge, *area);
}

void CCalyxoDlg::RemoveColumnLine(CMarkedArea* area, int edge) {
    if (PreviewItem() && area) nsPDFData::DeleteColumnEdge(edge, *area);
}

void CCalyxoDlg::MoveRowLine(CMarkedArea* area, int edge, float y) {
    if (PreviewItem() && area) nsPDFData::MoveRowEdge(edge, *area, y);
}

void CCalyxoDlg::MoveColumnLine(CMarkedArea* area, int edge, float x) {
    if (PreviewItem() && area) nsPDFData::MoveColumnEdge(edge, *area, x);
}

void CCalyxoDlg::SelectAreaCells(CMarkedArea* area, nsPDFData::CellSelection& selection) {
    if (PreviewItem() && area) nsPDFData::SelectCellRange(selection, *area);
}

void CCalyxoDlg::MergeAreaCells(CMarkedArea* area, const nsPDFData::CellSelection& selection) {
    if (PreviewItem() && area) nsPDFData::MergeCells(*area, selection);
}

void CCalyxoDlg::SplitAreaCells(CMarkedArea* area, const nsPDFData::CellSelection& selection) {
    if (PreviewItem() && area) nsPDFData::SplitCells(*area, selection);
}

// OpenDetection may have to read the file first and can refuse; the area then keeps the table it
// has.
void CCalyxoDlg::AnalyzeTableArea(CMarkedArea* area, bool structureFlag, bool individualFlag) {
    CPdfFileItem* item = PreviewItem();
    if (!item || !area || !OpenDetection(*item)) return;
    item->AnalyzeTableArea(*area, structureFlag, individualFlag);
}

// Builds the area's table anew from the area itself. The area owns its table, so the old one is
// deleted first, and pointers to its cells end with it. If no table can be created the pointer
// stays null and no cells are built.
void CCalyxoDlg::RebuildAreaTable(CMarkedArea* area) {
    if (!PreviewItem() || !area) return;
    delete area->table;
    area->table = nsPDFData::CreateLogicTable(*area);
    if (area->table) nsPDFData::BuildTableCells(*area->table, *area);
}

// Turning the tips off takes three writes: the stored setting for later starts, the window's flag,
// and the editor's own copy, which would otherwise go on asking in this session.
void CCalyxoDlg::ShowModifyTips() {
    CModifyTipsDlg tips(this);
    ui_.RunModal(tips);
    if (!tips.DoNotShowAgain()) return;
    WriteShowModifyTipsOff();
    ModifyTipsOn = false;
    Preview()->Editor().showModifyTips = 0;
}

bool CCalyxoDlg::AskBorderDetection() {
    const std::wstring text =
        L"    When you choose \u2018Detect table base on data structures\u2019, manually mark "
        L"table area will not affect output results. Please mark or add table area when you "
        L"select \u2018Detect table base on table borders\u2019.\r\n    Would you select 'Detect "
        L"table base on table borders now?'";
    return ui_.MessageBox(this, text, L"Notice:", UiButtons::kOkCancel, UiIcon::kNone) == kUiOk;
}

// On OK the shown file, the stored setting and the editor's flag all change to border detection;
// on Cancel none of them does.
void CCalyxoDlg::ConfirmBorderDetection() {
    if (!AskBorderDetection()) return;
    if (CPdfFileItem* item = PreviewItem()) UseBorderDetection(*item);
    WriteTableDetectMethod(1);
    Preview()->Editor().areasEffective = 1;
}

// Called by OnConvert before the batch starts. Cancel does not stop the conversion: the files go
// in with the method they had, and their marked areas stay without effect.
void CCalyxoDlg::ConfirmIgnoredAreas() {
    const std::vector<int32_t> ids = FilesIgnoringTableAreas(core_->FileList());
    // Once for the whole batch, whichever files it concerns.
    if (ids.empty() || !AskBorderDetection()) return;
    for (int32_t id : ids) core_->FileList().WithItem(id, UseBorderDetection);
    WriteTableDetectMethod(1);
    UpdateAreasEffective();
}

// Marked areas have no effect only for xlsx and csv files whose detection method is other than 1.
// An xlsx file with method 1 gives 1, with method 2 it gives 0; a text file, or no file, gives 1.
void CCalyxoDlg::UpdateAreasEffective() {
    CPdfFileItem* item = PreviewItem();
    int effective = 1;
    if (item && item->Format == kFormatXlsx) effective = item->XlsxOptions.TableDetectMethod == 1;
    if (item && item->Format == kFormatCsv) effective = item->CsvOptions.TableDetectMethod == 1;
    Preview()->Editor().areasEffective = effective;
}

void CCalyxoDlg::EnableToolButton(int id, bool enabled) {
    if (QWidget* button = Control(id)) {
        button->setEnabled(enabled);
        button->update();
    }
}

void CCalyxoDlg::ShowToolButton(int id, bool shown) {
    if (QWidget* button = Control(id)) button->setVisible(shown);
}

// Brings the editor and its buttons in line with the list's selection. With two rows selected
// there is no single file, so the OCR tools are off and the editor is busy, just as it is during a
// batch.
void CCalyxoDlg::UpdateAreaTools() {
    CAreaEditor& editor = Preview()->Editor();
    Preview()->ResetAreaEditing();
    UpdateAreasEffective();
    const int selected = int(static_cast<QTreeWidget*>(Control(999))->selectedItems().size());
    CPdfFileItem* item = selected == 1 ? PreviewItem() : nullptr;
    // The rotate buttons are OCR tools: for OCR files of formats that run OCR.
    const bool ocrTools = item && item->OcrEnabled && item->Format != kFormatHtml &&
                          item->Format != kFormatPageImages;
    editor.UpdateToolButtons(ocrTools);
    editor.SetBusy(Converting || selected > 1);
}
