// The page total beside the page box shows the whole count, from a 1,000-page document to the
// most pages a document opens with, within the box's room between the page edit and the zoom
// buttons.

#include <QFontMetrics>
#include <QLabel>

#include "engine/document/pdf_converter.h"
#include "window_fixture.h"

using namespace apptest;

namespace {

class PageTotal : public WindowFixture {
protected:
    QLabel& Label() { return *static_cast<QLabel*>(dialog_->Control(1038)); }
    // The label's text fits its width in the label's own face, and the label stays in its room.
    void ExpectWhole(const QString& text) {
        QLabel& label = Label();
        EXPECT_EQ(label.text(), text);
        EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(label.text()),
                  label.contentsRect().width())
            << text.toStdString() << " in " << label.font().pixelSize() << " px";
        EXPECT_GE(label.font().pixelSize(), 9) << "still readable";
        EXPECT_GT(label.x(), dialog_->Control(1027)->geometry().right());
        EXPECT_LT(label.geometry().right(), dialog_->Control(1029)->x());
    }
};

TEST_F(PageTotal, ThousandsOfPagesShowWhole) {
    Open();
    AddByDialog({Input("bounded/report_1000.pdf", "report.pdf"),
                 Input("bounded/blank_10000.pdf", "blank.pdf")});
    ExpectWhole("1000");
    EXPECT_EQ(Label().font().pixelSize(), 16) << "four digits in the box's own face";
    dialog_->ShowFileInPreview(2);
    ExpectWhole("10000");
    dialog_->ShowFileInPreview(1);
    ExpectWhole("1000");
    EXPECT_EQ(Label().font().pixelSize(), 16) << "the face comes back for a short count";
}

TEST_F(PageTotal, TheLargestCountAFileCanHaveShowsWhole) {
    Open();
    dialog_->ShowPageTotal(kMaxPdfPageCount);
    ExpectWhole(QString::number(kMaxPdfPageCount));
}

}  // namespace
