// A table area marked by mouse in the preview and analysed by the preview's own commands (the
// selected area, or all areas through the detection window) gets the grid pgdump gives the same
// area (the fixture's truth), whatever the zoom it was marked at. An analysis that runs out of
// memory is told, leaves the area as it was, and the window goes on.

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <new>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "engine/text/text_measure.h"
#include "model/text_items.h"
#include "preview/pdf_preview.h"
#include "preview/preview_menu.h"
#include "preview_mouse.h"
#include "support/checkout_paths.h"
#include "window_fixture.h"

using namespace apptest;

namespace {

using Span = std::pair<std::pair<int, int>, std::pair<int, int>>;

struct Grid {
    int rows = 0;
    int columns = 0;
    std::set<Span> cells;  // (first, last row), (first, last column), from 1
};

Grid TruthGrid(const char* analysis) {
    QFile file(QString::fromUtf8(PAGINOR_TEST_DATA) + "/tables/structure_invoice.truth.json");
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QJsonObject table = QJsonDocument::fromJson(file.readAll())
                                  .object()[analysis]
                                  .toObject()["tables"]
                                  .toArray()
                                  .first()
                                  .toObject();
    Grid grid{table["rows"].toInt(), table["columns"].toInt(), {}};
    for (const QJsonValue cell : table["cells"].toArray()) {
        const QJsonArray rows = cell.toObject()["rows"].toArray();
        const QJsonArray columns = cell.toObject()["columns"].toArray();
        grid.cells.insert(
            {{rows[0].toInt(), rows[1].toInt()}, {columns[0].toInt(), columns[1].toInt()}});
    }
    return grid;
}

Grid AreaGrid(const nsPDFData::CMarkedArea& area) {
    Grid grid;
    if (!area.table) return grid;
    grid.rows = area.table->RowCount();
    grid.columns = area.table->ColumnCount();
    for (const nsPDFData::LogicTableCell* cell : area.table->cells)
        grid.cells.insert({{cell->firstRow, cell->lastRow}, {cell->firstColumn, cell->lastColumn}});
    return grid;
}

struct AnalysisCase {
    float zoom;
    int command;
    const char* truth;  // "structure" or "individual"
};

void PrintTo(const AnalysisCase& c, std::ostream* out) {
    const bool all = c.command == kCmdAnalyzeAllByStructure || c.command == kCmdAnalyzeAllByData;
    *out << c.truth << (all ? " of all areas" : "") << " at " << c.zoom << " dpi";
}

class InvoiceWindow : public WindowFixture {
protected:
    void Settle() {
        for (int round = 0; round < 3; ++round) {
            dialog_->Core()->Rendering().thread.WaitIdle(60);
            QApplication::processEvents();
        }
    }

    // The invoice open at `zoom` with pgdump's area 1:44.3,75.0,462.9,188.3 drawn with the
    // table tool; its file item.
    CPdfFileItem* MarkInvoiceTable(float zoom) {
        Open();
        // Room for the whole table at the larger zoom.
        dialog_->resize(1500, 900);
        AddByDialog({Input("tables/structure_invoice.pdf", "invoice.pdf")});
        Settle();
        CPdfFileItem* item = dialog_->Core()->FileList().FindById(1);
        EXPECT_TRUE(item && item->PageCache);
        if (!item || !item->PageCache) return nullptr;
        dialog_->ZoomPreviewTo(zoom);
        item->PageCache->scrollX = 0;
        item->PageCache->scrollY = 0;
        dialog_->RenderPreview();
        Settle();
        EXPECT_TRUE(dialog_->Preview()->HasViewBitmap());
        PreviewMouse mouse(*dialog_);
        EXPECT_LE(mouse.At(462.9f, 188.3f).x(), dialog_->Preview()->width());
        mouse.Drag(mouse.At(44.3f, 75.0f), mouse.At(462.9f, 188.3f));
        EXPECT_EQ(item->PageAreas[0].size(), 1u);
        return item->PageAreas[0].size() == 1u ? item : nullptr;
    }
};

class MarkedAreaAnalysis : public InvoiceWindow,
                           public ::testing::WithParamInterface<AnalysisCase> {};

TEST_P(MarkedAreaAnalysis, GivesTheGridPgdumpGivesTheArea) {
    CPdfFileItem* item = MarkInvoiceTable(GetParam().zoom);
    ASSERT_TRUE(item);
    const nsPDFData::CMarkedArea& area = *item->PageAreas[0][0];
    EXPECT_NEAR(area.x, 44.3f, 1.5f);
    EXPECT_NEAR(area.y + area.h, 188.3f, 1.5f);
    // The context menu's command on the selected area.
    dialog_->Preview()->onCommand(GetParam().command);

    const nsPDFData::CMarkedArea& analysed = *item->PageAreas[0][0];
    const Grid truth = TruthGrid(GetParam().truth);
    const Grid grid = AreaGrid(analysed);
    ASSERT_GT(truth.rows, 0);
    EXPECT_EQ(grid.rows, truth.rows);
    EXPECT_EQ(grid.columns, truth.columns);
    EXPECT_EQ(grid.cells, truth.cells);
    EXPECT_EQ(ui_.Calls().size(), 1u) << "no notice after the file chooser";
}

INSTANTIATE_TEST_SUITE_P(
    ZoomsAndAnalyses, MarkedAreaAnalysis,
    ::testing::Values(AnalysisCase{60, kCmdAnalyzeSelectedByStructure, "structure"},
                      AnalysisCase{110, kCmdAnalyzeSelectedByStructure, "structure"},
                      AnalysisCase{60, kCmdAnalyzeSelectedByData, "individual"},
                      AnalysisCase{110, kCmdAnalyzeSelectedByData, "individual"},
                      AnalysisCase{60, kCmdAnalyzeAllByStructure, "structure"},
                      AnalysisCase{110, kCmdAnalyzeAllByData, "individual"}));

// A page build that runs out of memory: every text measure fails.
bool MeasureWithoutMemory(const std::wstring&, const std::wstring&, float, bool, bool, float&,
                          float&) {
    throw std::bad_alloc();
}

// The selected area is analysed on the window's thread, all areas on the detection thread:
// either way running out of memory is told, the area keeps its grid, and the window goes on.
class AnalysisOutOfMemory : public InvoiceWindow, public ::testing::WithParamInterface<int> {};

TEST_P(AnalysisOutOfMemory, IsToldAndLeavesTheAreaAsItWas) {
    CPdfFileItem* item = MarkInvoiceTable(60);
    ASSERT_TRUE(item);
    nsPDFData::CMarkedArea* area = item->PageAreas[0][0];
    const nsPDFData::CLogicTable* table = area->table;
    const Grid grid = AreaGrid(*area);
    const size_t rows = area->horizontalLines.size();
    const size_t columns = area->verticalLines.size();
    const size_t callsBefore = ui_.Calls().size();

    const MeasureTextFn measure = InstalledMeasureText();
    InstallMeasureText(MeasureWithoutMemory);
    ui_.Script({});
    dialog_->Preview()->onCommand(GetParam());
    InstallMeasureText(measure);

    ASSERT_EQ(ui_.Calls().size(), callsBefore + 1);
    const testkit::UiCall& told = ui_.Calls().back();
    EXPECT_EQ(told.kind, UiKind::kMessageBox);
    EXPECT_NE(told.text.find(L"page 1: memory ran out"), std::wstring::npos)
        << std::string(told.text.begin(), told.text.end());
    ASSERT_EQ(item->PageAreas[0].size(), 1u);
    EXPECT_EQ(item->PageAreas[0][0], area);
    EXPECT_EQ(area->table, table);
    EXPECT_EQ(AreaGrid(*area).cells, grid.cells);
    EXPECT_EQ(area->horizontalLines.size(), rows);
    EXPECT_EQ(area->verticalLines.size(), columns);

    // The window goes on: the same command now analyses the area.
    dialog_->Preview()->onCommand(GetParam());
    ASSERT_EQ(item->PageAreas[0].size(), 1u);
    EXPECT_EQ(AreaGrid(*item->PageAreas[0][0]).rows, TruthGrid("structure").rows);
}

INSTANTIATE_TEST_SUITE_P(SelectedAndAll, AnalysisOutOfMemory,
                         ::testing::Values(kCmdAnalyzeSelectedByStructure,
                                           kCmdAnalyzeAllByStructure));

}  // namespace
