// Drops on the file list: a PDF is imported whatever the case of its ".pdf"; other names are
// passed over, and a dropped file that is no PDF is named in the "Error" box. The drop is
// answered before the notices its files bring: the program they were dragged from does not wait
// for the user.

#include "window_fixture.h"

using namespace apptest;

namespace {

using FileDropTest = WindowFixture;

TEST_F(FileDropTest, APdfIsImportedWhateverTheCaseOfItsName) {
    Open();
    const std::string upper = Input("converter_base.pdf", "A.PDF");
    Drop({upper});
    EXPECT_EQ(Column(kColInput), (std::vector<QString>{"A.PDF"}));
    EXPECT_TRUE(ui_.Calls().empty());

    const std::string mixed = Input("converter_base.pdf", "scan.Pdf");
    const std::string lower = Input("converter_base.pdf", "b.pdf");
    // A PDF under another name is no drop for the list, a text named .pdf is refused.
    const std::string other = Input("converter_base.pdf", "c.pdfx");
    const std::string text = WriteInput("x.PDF", "not a PDF");
    ui_.Script(testkit::UiAnswer{});
    Drop({mixed, other, text, lower});
    EXPECT_EQ(Column(kColInput), (std::vector<QString>{"A.PDF", "scan.Pdf", "b.pdf"}));
    EXPECT_EQ(Asked(), (std::vector<std::string>{"box:Error"}));
    EXPECT_EQ(List().FirstSelectedRow(), 1) << "the first row the drop added";
}

TEST_F(FileDropTest, TheDropIsAnsweredBeforeItsNotices) {
    Open();
    const std::string text = WriteInput("x.pdf", "This is plain text, not a PDF document.\n");
    const std::string locked = Input("converter_rc4.pdf", "locked.pdf");
    ui_.Script(testkit::UiAnswer{});
    testkit::UiAnswer notice;
    notice.kind = UiKind::kModalDialog;
    notice.result = 1;
    ui_.Script(notice);
    const DropAnswer answer = Drop({text, locked});
    EXPECT_TRUE(answer.accepted);
    EXPECT_EQ(answer.callsBeforeAnswer, 0u) << "a notice held the drop";
    EXPECT_EQ(Asked(), (std::vector<std::string>{"box:Error", "dialog:id130"}));
    EXPECT_EQ(Column(kColInput), (std::vector<QString>{"locked.pdf"}));
}

}  // namespace
