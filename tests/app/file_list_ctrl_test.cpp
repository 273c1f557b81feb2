// The file list control on its own: arrow keys and Ctrl+A, the pointer elsewhere handing keys
// and the wheel to the preview, clicks on empty space, the context menu's commands, tooltips
// and the link look of output names.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>

#include <utility>
#include <vector>

#include "controls/file_list_ctrl.h"

namespace {

// Runs the list without the main window: handlers that only record take the owner's place, and the
// tests compare what was recorded with the selection.
class FileListCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        list_.resize(456, 194);
        list_.SetColumnWidthsFor(456);
        FileListHandlers handlers;
        // Each report is kept as a row and column pair, in order, so a test sees surplus reports
        // as well as missing ones.
        handlers.fileSelected = [this](int row, int column) { reports_.push_back({row, column}); };
        handlers.previewScrollStep = [this](int down) { steps_.push_back(down); };
        handlers.previewWheel = [this](int delta) { wheels_.push_back(delta); };
        handlers.removeItems = [this] { ++removes_; };
        handlers.clearItems = [this] { ++clears_; };
        // Only id 2 has an output name. Ids are one above the row index, so this is row 1. The
        // name is read when asked for, so a test can change longName_ after SetUp.
        handlers.outputName = [this](int id) { return id == 2 ? longName_ : std::wstring(); };
        list_.SetHandlers(handlers);
        list_.show();
        // Lets the pending show and layout events run before a test sends clicks to positions in
        // the list.
        QApplication::processEvents();
    }

    void AddRows(int count, int image = kImageNormal) {
        for (int i = 0; i < count; ++i) {
            const int row = list_.AppendRow(image);
            list_.SetCellText(row, kColOutput, "docx");
        }
    }

    // Outside means 200 pixels left of and above the list's corner. The position matters because
    // the list chooses by it whether keys act on the rows or on the preview.
    void PointerInside(bool inside) {
        QCursor::setPos(inside ? list_.mapToGlobal(list_.rect().center())
                               : list_.mapToGlobal(QPoint(-200, -200)));
    }

    std::vector<int> Selected() const {
        std::vector<int> rows;
        for (int row = 0; row < list_.RowCount(); ++row) {
            if (list_.topLevelItem(row)->isSelected()) rows.push_back(row);
        }
        return rows;
    }

    CListCtrlEx list_;
    std::vector<std::pair<int, int>> reports_;
    std::vector<int> steps_;
    std::vector<int> wheels_;
    int removes_ = 0;
    int clears_ = 0;
    std::wstring longName_;
};

TEST_F(FileListCtrlTest, ArrowKeysMoveTheSelectionWithinTheRows) {
    AddRows(3);
    PointerInside(true);
    // If the platform ignores setPos, the keys would go to the preview and the test would fail for
    // a reason outside the list.
    if (!list_.rect().contains(list_.mapFromGlobal(QCursor::pos()))) {
        GTEST_SKIP() << "this platform does not move the pointer";
    }
    QTest::keyClick(&list_, Qt::Key_Down);
    EXPECT_EQ(Selected(), (std::vector<int>{0})) << "Down with nothing selected selects row 0";
    QTest::keyClick(&list_, Qt::Key_Up);
    EXPECT_EQ(Selected(), (std::vector<int>{0})) << "Up on the first row changes nothing";
    QTest::keyClick(&list_, Qt::Key_Down);
    QTest::keyClick(&list_, Qt::Key_Down);
    QTest::keyClick(&list_, Qt::Key_Down);
    EXPECT_EQ(Selected(), (std::vector<int>{2})) << "Down on the last row changes nothing";
    // Five key presses give three reports: Up on row 0 and the last Down on row 2 change nothing
    // and so report nothing.
    EXPECT_EQ(reports_, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}}));
    EXPECT_EQ(list_.SelectionMark(), 2);

    QTest::keyClick(&list_, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
    // Ctrl+A selects all rows but reports only the first as the current one.
    EXPECT_EQ(reports_.back(), std::make_pair(0, 3));
    // Other keys never move the selection.
    QTest::keyClick(&list_, Qt::Key_Home);
    QTest::keyClick(&list_, Qt::Key_PageDown);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
}

TEST_F(FileListCtrlTest, WithThePointerElsewhereKeysAndWheelGoToThePreview) {
    AddRows(3);
    list_.SelectOnly(1);
    PointerInside(false);
    QTest::keyClick(&list_, Qt::Key_Down);
    QTest::keyClick(&list_, Qt::Key_Up);
    // The step handler gets 1 for Down and 0 for Up.
    EXPECT_EQ(steps_, (std::vector<int>{1, 0}));
    // An angle delta of -120 is one notch of a usual wheel, turned towards the user; it must reach
    // the handler unchanged.
    QWheelEvent wheel(QPointF(5, 5), list_.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list_.viewport(), &wheel);
    EXPECT_EQ(wheels_, (std::vector<int>{-120}));
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    EXPECT_TRUE(reports_.empty());
}

TEST_F(FileListCtrlTest, AClickOnEmptySpaceKeepsTheMarkedRowSelected) {
    AddRows(2);
    list_.SelectOnly(1);
    // Five pixels above the bottom edge lies below two short rows; the assertion confirms that no
    // row is hit.
    const QPoint below(40, list_.viewport()->height() - 5);
    ASSERT_FALSE(list_.indexAt(below).isValid());
    QTest::mouseClick(list_.viewport(), Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    QTest::mouseDClick(list_.viewport(), Qt::LeftButton, Qt::NoModifier, below);
    QTest::mouseClick(list_.viewport(), Qt::RightButton, Qt::NoModifier, below);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    // With nothing selected, the marked row is selected again and reported.
    list_.clearSelection();
    // clearSelection empties the selection but leaves the mark on row 1, and the click goes by the
    // mark.
    QTest::mouseClick(list_.viewport(), Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    EXPECT_EQ(reports_.back(), std::make_pair(1, 3));
}

TEST_F(FileListCtrlTest, WhileClicksAreBlockedTheyOnlyFocusTheList) {
    AddRows(2);
    list_.SelectOnly(0);
    bool blocked = true;
    FileListHandlers handlers;
    handlers.fileSelected = [this](int row, int column) { reports_.push_back({row, column}); };
    // The flag is captured by reference and asked at each click, so setting it to false unblocks
    // the list without new handlers.
    handlers.clicksBlocked = [&blocked] { return blocked; };
    list_.SetHandlers(handlers);
    const QPoint second = list_.visualItemRect(list_.topLevelItem(1)).center();
    QTest::mouseClick(list_.viewport(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(Selected(), (std::vector<int>{0}));
    EXPECT_TRUE(reports_.empty());
    blocked = false;
    QTest::mouseClick(list_.viewport(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].first, 1);
}

TEST_F(FileListCtrlTest, TheContextMenuGreysWhatCannotApply) {
    struct Case {
        int image;
        std::vector<int> selected;
        bool batch;
        bool removeOn;
        bool passwordOn;
    };
    // Remove and Clear are greyed only while a batch runs, even with nothing selected. The
    // password command needs exactly one selected row, and a locked one; a running batch does not
    // grey it.
    const Case cases[] = {
        {kImageLocked, {0}, false, true, true},     {kImageNormal, {0}, false, true, false},
        {kImageLocked, {0, 1}, false, true, false}, {kImageLocked, {}, false, true, false},
        {kImageLocked, {0}, true, false, true},
    };
    for (const Case& c : cases) {
        list_.clear();
        AddRows(2, c.image);
        list_.clearSelection();
        if (!c.selected.empty()) list_.SelectOnly(c.selected[0]);
        // SelectOnly leaves a single row selected, so further rows of the case are added one by
        // one.
        for (int row : c.selected) list_.topLevelItem(row)->setSelected(true);
        list_.SetBatchRunning(c.batch);
        QMenu* menu = list_.MakeContextMenu();
        auto action = [menu](const char* name) {
            return menu->findChild<QAction*>(QString::fromUtf8(name));
        };
        EXPECT_EQ(menu->title(), "Operation");
        EXPECT_EQ(action("id32771")->isEnabled(), c.removeOn);
        EXPECT_EQ(action("id32772")->isEnabled(), c.removeOn);
        EXPECT_EQ(action("id32773")->isEnabled(), c.passwordOn) << c.selected.size();
        // The caller owns the menu that MakeContextMenu returns and has to delete it.
        delete menu;
    }
}

TEST_F(FileListCtrlTest, MenuCommandsReachTheOwner) {
    AddRows(2, kImageLocked);
    list_.SelectOnly(1);
    QMenu* menu = list_.MakeContextMenu();
    for (const char* name : {"id32771", "id32772", "id32773"}) {
        // Triggering the actions directly avoids showing the menu, which would wait for input.
        menu->findChild<QAction*>(QString::fromUtf8(name))->trigger();
    }
    delete menu;
    EXPECT_EQ(removes_, 1);
    EXPECT_EQ(clears_, 1);
    // The password command has no handler of its own: it arrives as a selection report for the
    // selected row with column 0.
    EXPECT_EQ(reports_, (std::vector<std::pair<int, int>>{{1, 0}}));
}

TEST_F(FileListCtrlTest, TooltipsForTheLockAndForLongOutputNames) {
    AddRows(1, kImageLocked);
    AddRows(1);
    EXPECT_EQ(list_.ToolTipText(0, kColNumber), kLockToolTip);
    EXPECT_TRUE(list_.ToolTipText(1, kColNumber).isEmpty());
    EXPECT_TRUE(list_.ToolTipText(1, kColInput).isEmpty());
    longName_ = std::wstring(79, L'n');
    EXPECT_EQ(list_.ToolTipText(1, kColOutput).size(), 79);
    longName_.clear();
    // The repeating alphabet makes a cut at the wrong place visible: the 100 characters end in
    // "mnopqrstuv".
    for (int i = 0; i < 100; ++i) longName_ += static_cast<wchar_t>(L'a' + i % 26);
    const QString shown = list_.ToolTipText(1, kColOutput);
    const QString name = QString::fromStdWString(longName_);
    // A name of 79 characters is shown whole. One of 100 is cut to its first 66, three dots and
    // its last 10, which is 79 again.
    EXPECT_EQ(shown, name.left(66) + "..." + name.right(10));
    EXPECT_TRUE(list_.ToolTipText(0, kColOutput).isEmpty()) << "no such file";
}

TEST_F(FileListCtrlTest, OutputNamesLookLikeLinksAndTheFixedWordsDoNot) {
    AddRows(1);
    for (const char* word : {"Waiting...", "docx", "image", "Failed", "Skipped", ""}) {
        list_.SetCellText(0, kColOutput, QString::fromUtf8(word));
        const QTreeWidgetItem* item = list_.topLevelItem(0);
        EXPECT_FALSE(item->font(kColOutput).underline()) << word;
        EXPECT_EQ(item->foreground(kColOutput).color(), QColor(65, 65, 65)) << word;
    }
    // The name contains docx but is not equal to it, so it counts as a link: only a whole-text
    // match is a fixed word.
    list_.SetCellText(0, kColOutput, "a(1).docx");
    const QTreeWidgetItem* item = list_.topLevelItem(0);
    EXPECT_TRUE(item->font(kColOutput).underline());
    EXPECT_EQ(item->foreground(kColOutput).color(), QColor(0, 0, 255));
    EXPECT_TRUE(CListCtrlEx::IsLinkText("waiting..."))
        << "the fixed words are compared with their letter case";
}

TEST_F(FileListCtrlTest, ColumnsAndHeaderAsCreated) {
    // The widths add up to 439 of the list's 456 pixels, which leaves a strip of bare header at
    // the right for the pixel check below.
    const int widths[] = {53, 150, 61, 48, 127};
    for (int column = 0; column < 5; ++column) EXPECT_EQ(list_.columnWidth(column), widths[column]);
    EXPECT_EQ(list_.headerItem()->text(4), "Output File");
    EXPECT_EQ(list_.iconSize(), QSize(24, 24));
    const QImage shot = list_.header()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, shot.height() / 2), QColor(Qt::white))
        << "the ground right of the last section";
}

}  // namespace
