// A failed row of the file list shows why it failed: the whole reason as the cell's tooltip, in
// the plain look of the fixed words, and no hand pointer over it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTreeWidgetItem>

#include <string>

#include "controls/file_list_ctrl.h"

namespace {

const QString kLongReason = QStringLiteral(
    "Failed: cannot write annual report 2026 (final).docx: no space left on the disk of "
    "/media/user/USB STICK/converted documents/this year");

class FailedRowTest : public ::testing::Test {
protected:
    void SetUp() override {
        list_.resize(456, 194);
        list_.SetColumnWidthsFor(456);
        FileListHandlers handlers;
        handlers.outputName = [](int) { return std::wstring(L"annual report 2026 (final).docx"); };
        list_.SetHandlers(handlers);
        list_.AppendRow(kImageNormal);
        list_.show();
        QApplication::processEvents();
    }

    // Whether the pointer over the output cell of row 0 becomes a hand.
    bool HandOverOutputCell() {
        const QRect cell = list_.visualRect(list_.model()->index(0, kColOutput));
        QMouseEvent move(QEvent::MouseMove, cell.center(),
                         list_.viewport()->mapToGlobal(cell.center()), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(list_.viewport(), &move);
        return list_.viewport()->cursor().shape() == Qt::PointingHandCursor;
    }

    CListCtrlEx list_;
};

TEST_F(FailedRowTest, TheReasonIsShownWholeAndNotAsALink) {
    struct Case {
        QString text;
        QString tooltip;  // of the output cell
        bool link;
    };
    const QString shortName = QStringLiteral("annual report 2026 (final).docx");
    const Case cases[] = {
        {kLongReason, kLongReason, false},
        {QStringLiteral("Failed: the document has no pages"),
         QStringLiteral("Failed: the document has no pages"), false},
        {QStringLiteral("Failed"), shortName, false},
        // A converted row keeps its link and the output name as its tooltip.
        {QStringLiteral("annual r...final).docx"), shortName, true},
    };
    for (const Case& c : cases) {
        list_.SetCellText(0, kColOutput, c.text);
        const QTreeWidgetItem* item = list_.topLevelItem(0);
        EXPECT_EQ(list_.CellText(0, kColOutput), c.text);
        EXPECT_EQ(list_.ToolTipText(0, kColOutput), c.tooltip) << c.text.toStdString();
        EXPECT_EQ(item->font(kColOutput).underline(), c.link) << c.text.toStdString();
        EXPECT_EQ(item->foreground(kColOutput).color() == QColor(0, 0, 255), c.link)
            << c.text.toStdString();
        EXPECT_EQ(HandOverOutputCell(), c.link) << c.text.toStdString();
    }
}

}  // namespace
