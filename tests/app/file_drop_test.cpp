// Drops on the file list: a PDF is imported whatever the case of its ".pdf"; other names are
// passed over, and a dropped file that is no PDF is named in the "Error" box.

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

}  // namespace
