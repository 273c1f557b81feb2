// The area editor driven by the mouse in the main window's preview: rubber bands, line tools
// and their bands, turned pages, cell selection, moving and resizing areas, merging, drawing
// (pixel probes), the notices after an edit, and the tools during a batch.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include "layout/ruling_lines.h"
#include "layout/table_grid.h"
#include "model/text_items.h"
#include "platform/settings.h"
#include "preview/pdf_preview.h"
#include "preview/preview_menu.h"
#include "preview_window.h"

namespace {

using nsPDFData::CMarkedArea;
using previewtest::PreviewWindow;

// Sends Qt mouse events to the preview widget and checks what the area editor makes of them. Tests
// name points in page units; At turns them into view pixels through the dialog, and Send delivers
// the event before it returns, so the result can be read on the next line. Results are read from
// the file item's areas, the editor's selection, the dialog's buttons and, for drawing, from a
// grabbed picture. SetUp must have shown the file first, since the helpers look the item up by its
// id.
nsPDFData::PageGraphic* NewLine(float x, float y, float w, float h) {
    return nsPDFData::NewUserLine(x, y, w, h);
}

// A window on a blank letter page at 720 dpi (ten pixels a unit), its top-left corner at the
// view's top-left, with the notices off unless a test turns them on.
class AreaEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        id_ = window_.AddFile(previewtest::LetterPages(2));
        window_.Show(id_);
        ZoomIn();
        // With the tips on, an edit opens a modal dialog, which would need a scripted answer in
        // each test that edits.
        Editor().showModifyTips = 0;
        Editor().areasEffective = 1;
    }

    // Scrolling goes back to the origin after the zoom and before the drawing, so that points near
    // the page's top-left corner are in view. At 720 dpi a unit is 720 / 72 = 10 pixels, which
    // lets tests aim at tenths of a unit. Tests call it again after turning the page.
    void ZoomIn(float dpi = 720) {
        window_.Dialog().ZoomPreviewTo(dpi);
        window_.Cache(id_).scrollX = 0;
        window_.Cache(id_).scrollY = 0;
        window_.Dialog().RenderPreview();
        window_.Settle();
    }

    CCalyxoDlg& Dialog() { return window_.Dialog(); }
    CPDFPreview& Preview() { return *Dialog().Preview(); }
    CAreaEditor& Editor() { return Preview().Editor(); }
    CPdfFileItem& Item() { return *Dialog().Core()->FileList().FindById(id_); }
    // Pages count from 1 and the list from 0. The reference follows the item, so sizes read
    // through it change with each edit.
    const std::vector<CMarkedArea*>& Areas(int page = 1) { return Item().PageAreas[page - 1]; }

    // The result holds only for the zoom, scroll position and rotation of the moment. Ask again
    // after ZoomIn or a rotation instead of keeping a point.
    QPoint At(float x, float y, int page = 1) {
        const ViewPoint view = Dialog().PageToView({x, y}, page);
        return {view.x, view.y};
    }

    // By Qt's convention `button` is the one that changed and `buttons` those held after the
    // event. A press therefore names the left button in both, a move names it only as held, and a
    // release only as changed.
    void Send(QEvent::Type type, QPoint point, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(point), QPointF(Preview().mapToGlobal(point)), button,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(&Preview(), &event);
    }
    void Press(QPoint p) { Send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
    void Move(QPoint p) { Send(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
    // A move with no button held, which sets the cursor and the table under the mouse without
    // starting a drag.
    void Hover(QPoint p) { Send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
    void Release(QPoint p) { Send(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
    void Drag(QPoint from, QPoint to) {
        Press(from);
        // A stop halfway gives the editor more than one move, as a real drag does: from 200, 200
        // to 300, 300 it passes 250, 250.
        Move(QPoint((from.x() + to.x()) / 2, (from.y() + to.y()) / 2));
        Move(to);
        Release(to);
    }
    void Click(QPoint p) {
        Press(p);
        Release(p);
    }

    // A table area 100, 100 to 300, 200 with rows at 100, 150, 200 and columns at 100, 200, 300.
    CMarkedArea* AddGrid(int page = 1) {
        // Three row lines and three column lines make two rows and two columns, that is four cells
        // of 100 by 50 units.
        auto* area = new CMarkedArea();
        area->x = 100;
        area->y = 100;
        area->w = 200;
        area->h = 100;
        area->page = page;
        for (float y : {100.0f, 150.0f, 200.0f})
            area->horizontalLines.push_back(NewLine(100, y, 200, 1));
        for (float x : {100.0f, 200.0f, 300.0f})
            area->verticalLines.push_back(NewLine(x, 100, 1, 100));
        // The border pointers refer to entries of the two lists, so the lines above must be added
        // in ascending order for the first and last to be the outer ones.
        area->topLine = area->horizontalLines.front();
        area->bottomLine = area->horizontalLines.back();
        area->leftLine = area->verticalLines.front();
        area->rightLine = area->verticalLines.back();
        Item().AddAreaToPage(area);
        // Done last, since the table is rebuilt from the lines and borders set above. Tests that
        // count row or column edges rely on it.
        Dialog().RebuildAreaTable(area);
        return area;
    }

    // An image area has no lines, so no table is built for it. It goes on page 1.
    CMarkedArea* AddImage(float x, float y, float w, float h) {
        auto* area = new CMarkedArea();
        area->x = x;
        area->y = y;
        area->w = w;
        area->h = h;
        area->page = 1;
        area->kind = nsPDFData::kAreaImage;
        Item().AddAreaToPage(area);
        return area;
    }

    bool Enabled(int id) { return Dialog().Control(id)->isEnabled(); }

    PreviewWindow window_;
    int id_ = 0;
};

TEST_F(AreaEditorTest, ARubberBandUnderTenUnitsIsDiscardedAndTenByTenIsKept) {
    Dialog().CheckDrawImageTool();
    // 9.9 units wide and 50 high: one short side is enough to discard the band. The next drag
    // measures exactly 10 by 10 and is kept, so the limit itself counts as large enough.
    Drag(At(20, 20), At(29.9f, 70));
    EXPECT_TRUE(Areas().empty());
    Drag(At(20, 20), At(30, 30));
    ASSERT_EQ(Areas().size(), 1u);
    EXPECT_FLOAT_EQ(Areas()[0]->w, 10);
    EXPECT_FLOAT_EQ(Areas()[0]->h, 10);
    EXPECT_EQ(Areas()[0]->kind, nsPDFData::kAreaImage);
    EXPECT_EQ(Editor().SelectedArea(), Areas()[0]);
}

TEST_F(AreaEditorTest, TheHorizontalLineToolRemovesAnEdgeAndAddsOnlyInsideTheBand) {
    CMarkedArea* area = AddGrid();
    Dialog().CheckAddHorizontalLineTool();
    // Of the row edges 100, 150 and 200 the middle one is taken away, which leaves two.
    Click(At(150, 150));  // on the inner row edge
    ASSERT_NE(area->table, nullptr);
    EXPECT_EQ(area->table->rowEdges.size(), 2u);
    const size_t lines = area->horizontalLines.size();
    // A new line must keep 3.5 units from the border: 103.4 is refused and 103.5 accepted. The two
    // points are one pixel apart at ten pixels a unit; at 72 dpi whole pixels could not tell them
    // apart.
    Click(At(150, 103.4f));
    EXPECT_EQ(area->horizontalLines.size(), lines) << "3.4 units below the top adds nothing";
    Click(At(150, 103.5f));
    ASSERT_EQ(area->horizontalLines.size(), lines + 1);
    // The new line stands second in the list, right after the top line at 100, so the list stays
    // in order from top to bottom.
    EXPECT_NEAR((*std::next(area->horizontalLines.begin()))->y, 103.5f, 0.01f);
}

TEST_F(AreaEditorTest, OnATurnedPageTheRowToolAddsAColumnAndZoneCursorsTurn) {
    CMarkedArea* area = AddGrid();
    Hover(At(100, 170));  // left edge, unturned: W-E
    EXPECT_EQ(Editor().CursorIndex(), 2);
    Dialog().RotateCurrentPage(1);
    // Draws the turned page and scrolls back to the origin, so that At gives points within the
    // view again.
    ZoomIn();
    ASSERT_EQ(Dialog().GetPageRotation(1), 90);
    Hover(At(100, 170));
    EXPECT_EQ(Editor().CursorIndex(), 4) << "the left edge now runs across the screen";
    Hover(At(100, 100));  // top-left corner: index 1 turns to 3
    EXPECT_EQ(Editor().CursorIndex(), 3);
    Dialog().CheckAddHorizontalLineTool();
    // A line that runs across the screen runs down the page once the page is turned by 90 degrees.
    // The click at x 250 therefore splits the second column: three column edges become four, and
    // the three row edges stay.
    Click(At(250, 170));
    ASSERT_NE(area->table, nullptr);
    EXPECT_EQ(area->table->columnEdges.size(), 4u) << "a page-vertical line";
    EXPECT_EQ(area->table->rowEdges.size(), 3u);
}

TEST_F(AreaEditorTest, DraggingInATableSelectsCellsAndMergeThenSplitFollow) {
    CMarkedArea* area = AddGrid();
    // Both ends lie between x 100 and 200, and the drag crosses the row edge at y 150, hence two
    // cells. The area must stay where it is, as a drag inside a table selects, while one inside an
    // image area moves it.
    Drag(At(120, 120), At(180, 180));  // the first column's two cells
    EXPECT_FLOAT_EQ(area->x, 100);
    EXPECT_FLOAT_EQ(area->y, 100);
    EXPECT_EQ(Editor().Selection().area, area);
    EXPECT_EQ(Editor().Selection().cells.size(), 2u);
    EXPECT_TRUE(Enabled(kButtonMergeCells));
    // click() does nothing on a disabled button, so this step also depends on the Merge button
    // having been enabled by the selection.
    static_cast<QPushButton*>(Dialog().Control(kButtonMergeCells))->click();
    EXPECT_FALSE(Enabled(kButtonMergeCells));
    EXPECT_TRUE(Enabled(kButtonSplitCells));
    EXPECT_TRUE(Editor().CanSplit());
    static_cast<QPushButton*>(Dialog().Control(kButtonSplitCells))->click();
    EXPECT_EQ(Editor().Selection().cells.size(), 2u) << "the whole range, split again";
    EXPECT_TRUE(Enabled(kButtonMergeCells));
}

TEST_F(AreaEditorTest, MergingOneCellDoesNothing) {
    CMarkedArea* area = AddGrid();
    Click(At(120, 120));
    ASSERT_EQ(Editor().Selection().cells.size(), 1u);
    const size_t lines = area->horizontalLines.size() + area->verticalLines.size();
    // Called directly, without the button, to show that the command itself leaves a single cell
    // alone: no line is added or removed, and there is nothing to split afterwards.
    Editor().MergeSelectedCells(&Preview());
    EXPECT_EQ(area->horizontalLines.size() + area->verticalLines.size(), lines);
    EXPECT_FALSE(Editor().CanSplit());
}

TEST_F(AreaEditorTest, AnImageAreaMovesInWholeUnits) {
    CMarkedArea* image = AddImage(50, 50, 100, 100);
    Press(At(100, 100));
    // The pointer travels 3.7 and 2.2 units, and the area moves by 3 and 2: the fraction is
    // dropped, not rounded. The size must not change.
    Move(At(103.7f, 102.2f));
    Release(At(103.7f, 102.2f));
    EXPECT_FLOAT_EQ(image->x, 53);
    EXPECT_FLOAT_EQ(image->y, 52);
    EXPECT_FLOAT_EQ(image->w, 100);
}

TEST_F(AreaEditorTest, ResizingATableReanalysesItByItsBorders) {
    CMarkedArea* area = AddGrid();
    Editor().ResetAreaEditing();
    Click(At(250, 180));               // select it
    // The press lands on the right border at x 300, not inside a cell, so it resizes: 200 units
    // plus 20 gives 220.
    Drag(At(300, 170), At(320, 170));  // the right edge
    EXPECT_FLOAT_EQ(area->w, 220);
    // The blank page has no rules: the inner lines drawn by hand are gone.
    EXPECT_TRUE(!area->table || area->table->rowEdges.size() <= 2);
}

TEST_F(AreaEditorTest, AreasHandlesGridAndSelectedCellsAreDrawnWhereTheyLie) {
    // At 108 dpi a unit is 1.5 pixels, so both areas fit in the widget. The far point 300, 280
    // lies at about 450, 420, and the two assertions below make sure that it can be probed.
    ZoomIn(108);
    CMarkedArea* area = AddGrid();
    AddImage(30, 220, 60, 60);
    ASSERT_LT(At(300, 280).x(), Preview().width());
    ASSERT_LT(At(300, 280).y(), Preview().height());
    Drag(At(120, 120), At(180, 140));  // selects cell 1, 1 and the table
    // Takes the pointer out of the table, so that it does not rest on a place that is probed
    // below.
    Hover(At(10, 10));
    window_.Settle();
    Preview().repaint();
    const QImage shot = window_.Grab();
    // Uses the same mapping as the mouse, so a probe reads the pixel a click at that point would
    // hit. Most checks compare ranges or two probes, which leaves room for blending.
    auto probe = [&](float x, float y) { return QColor(shot.pixel(At(x, y))); };
    const QColor tableFill = probe(250, 180);
    EXPECT_LT(tableFill.red(), 240);
    EXPECT_GT(tableFill.blue(), tableFill.red()) << "table fill";
    const QColor imageFill = probe(60, 250);
    EXPECT_GT(imageFill.red(), imageFill.green()) << "image fill is purple";
    const QColor cells = probe(150, 125);
    EXPECT_LT(cells.red(), tableFill.red() - 30) << "selected cells are darker";
    const QColor outline = probe(250, 100);
    EXPECT_GT(outline.blue(), 230);
    EXPECT_LT(outline.red(), 60);
    const QColor grid = probe(250, 150);
    EXPECT_LT(grid.red(), tableFill.red()) << "the inner row edge";
    const QPoint corner = At(100, 100);
    // One pixel up and left of the corner lies outside the table's own fill, so the red found
    // there comes from the handle.
    EXPECT_GT(QColor(shot.pixel(corner + QPoint(-1, -1))).red(), 180) << "handle dot";
    EXPECT_EQ(Editor().SelectedArea(), area);
    // A point outside both areas, which must show the bare page.
    const QColor white = probe(40, 40);
    EXPECT_EQ(white, QColor(255, 255, 255));
}

TEST_F(AreaEditorTest, TheModifyTipAndTheBorderNoticeGoThroughTheUi) {
    AddGrid();
    Editor().showModifyTips = 1;
    testkit::UiAnswer tip;
    tip.kind = UiKind::kModalDialog;
    // Ticks the box in the tip dialog. The edit below must then turn the tips off both in the
    // editor and in the stored settings.
    tip.fill["id1115"] = "1";
    window_.Ui().Script(tip);
    Dialog().CheckAddHorizontalLineTool();
    Click(At(150, 120));
    EXPECT_EQ(Editor().showModifyTips, 0);
    EXPECT_EQ(ReadRegString(L"Show Modify Tips", false), L"0");

    // Sets up the second notice: an xlsx file with detection method 2 and areas that are not in
    // effect. Once it is answered with OK, the edit must switch the method to 1 in the item and in
    // the dialog's control, and put the areas into effect.
    Item().Format = kFormatXlsx;
    Item().XlsxOptions.TableDetectMethod = 2;
    Editor().areasEffective = 0;
    testkit::UiAnswer ok;
    ok.result = kUiOk;
    window_.Ui().Script(ok);
    Click(At(150, 170));
    EXPECT_EQ(Item().XlsxOptions.TableDetectMethod, 1);
    EXPECT_EQ(Dialog().ReadTableDetectMethod(), 1);
    EXPECT_EQ(Editor().areasEffective, 1);
    ASSERT_FALSE(window_.Ui().Calls().empty());
    EXPECT_EQ(window_.Ui().Calls().back().caption, L"Notice:");
    // Both answers were used, one for each edit. Had the tip come up again at the second click, it
    // would have found no answer of its own.
    EXPECT_EQ(window_.Ui().Unused(), 0u);
}

TEST_F(AreaEditorTest, DuringABatchTheToolsAndTheAreaCommandsAreLocked) {
    AddGrid();
    Dialog().Converting = true;
    // The flag is set directly here, so UpdateAreaTools has to follow to bring the buttons in line
    // with it, both now and when the flag is cleared below.
    Dialog().UpdateAreaTools();
    for (int id : {kButtonDeleteGrid, kButtonRecognizeTable, kButtonRotateLeft, kButtonRotateRight,
                   kButtonDrawTable, kButtonAddHoriLine, kButtonAddVertLine, kButtonDeleteLine,
                   kButtonDrawImage, kButtonMergeCells, kButtonSplitCells})
        EXPECT_FALSE(Enabled(id)) << id;
    Drag(At(20, 20), At(60, 60));
    EXPECT_EQ(Areas().size(), 1u) << "no new area";
    // Sends the command without the menu, so the lock has to hold in the command handler too, not
    // only in the greyed entries.
    Dialog().OnPreviewCommand(kCmdRemoveAllAreas);
    EXPECT_EQ(Areas().size(), 1u);
    Dialog().NoFiles = false;
    std::unique_ptr<QMenu> menu(Preview().MakeContextMenu());
    ASSERT_TRUE(menu);
    EXPECT_FALSE(FindMenuCommand(*menu, kCmdRemoveAllAreas)->isEnabled());
    EXPECT_FALSE(FindMenuCommand(*menu, kCmdDetectAllPages)->isEnabled());
    // Zooming changes no area and stays available during a batch.
    EXPECT_TRUE(FindMenuCommand(*menu, kCmdZoomIn)->isEnabled());
    Dialog().Converting = false;
    Dialog().UpdateAreaTools();
    EXPECT_TRUE(Enabled(kButtonDrawTable));
    // Unlocking does not enable every button: merging still needs selected cells, and there are
    // none.
    EXPECT_FALSE(Enabled(kButtonMergeCells));
}

TEST_F(AreaEditorTest, RemovingAreasClearsEveryReferenceTheEditorKeeps) {
    CMarkedArea* area = AddGrid();
    // Spans all four cells, so that the selected area and the cell selection both point to this
    // area before it is deleted. From there on `area` must not be used.
    Drag(At(120, 120), At(280, 180));
    ASSERT_EQ(Editor().SelectedArea(), area);
    ASSERT_EQ(Editor().Selection().area, area);
    Dialog().OnDeleteGrid();
    EXPECT_TRUE(Areas().empty());
    EXPECT_EQ(Editor().SelectedArea(), nullptr);
    EXPECT_EQ(Editor().TableUnderMouse(), nullptr);
    EXPECT_EQ(Editor().Selection().area, nullptr);
    Preview().repaint();  // draws nothing freed
    // The second round takes the other way to remove areas, the command for all of them, which has
    // to clear the same references.
    AddGrid();
    Drag(At(120, 120), At(280, 180));
    Dialog().OnPreviewCommand(kCmdRemoveAllAreas);
    EXPECT_EQ(Editor().Selection().area, nullptr);
    EXPECT_EQ(Editor().TableUnderMouse(), nullptr);
    Preview().repaint();
}

}  // namespace
