// Where no program is set up to open an output or a folder, the user is told, with its path.

#include <QLineEdit>

#include <filesystem>
#include <fstream>

#include "util/text_convert.h"
#include "window_fixture.h"

using namespace apptest;

namespace {

using OpenFailure = WindowFixture;

// The last two calls: the hand-over of `path`, then an "Error" box that names it.
void ExpectToldAfter(const std::vector<testkit::UiCall>& calls, UiKind kind,
                     const std::string& path) {
    ASSERT_GE(calls.size(), 2u);
    const testkit::UiCall& open = calls[calls.size() - 2];
    const testkit::UiCall& box = calls.back();
    EXPECT_EQ(open.kind, kind);
    EXPECT_EQ(open.path, path);
    EXPECT_EQ(box.kind, UiKind::kMessageBox);
    EXPECT_EQ(box.caption, L"Error");
    EXPECT_NE(box.text.find(L"could not be opened"), std::wstring::npos);
    EXPECT_NE(box.text.find(Utf8ToWide(path)), std::wstring::npos) << "the path is named";
}

TEST_F(OpenFailure, AnOutputOrTheOutputFolderThatDoesNotOpenIsReported) {
    Open();
    ui_.FailOpens(true);
    ui_.Script(testkit::UiAnswer{});
    Click(1021);
    ExpectToldAfter(ui_.Calls(), UiKind::kOpenFolder, out_);

    AddByDialog({Input("converter_base.pdf", "a.pdf")});
    Click(1003);
    ASSERT_TRUE(WaitUntilIdle());
    const std::string output = dialog_->Core()->FileList().FindById(1)->OutputPath;
    ASSERT_FALSE(output.empty());
    std::ofstream(output) << "x";  // the quiet writers wrote nothing
    dialog_->ShowFaqOnOpen = 0;
    ui_.Script(testkit::UiAnswer{});
    ClickCell(0, kColOutput);
    ExpectToldAfter(ui_.Calls(), UiKind::kOpenFile, output);
    EXPECT_EQ(ui_.Unused(), 0u);

    // An open that works says nothing.
    ui_.FailOpens(false);
    const size_t before = ui_.Calls().size();
    Click(1021);
    ASSERT_EQ(ui_.Calls().size(), before + 1);
    EXPECT_EQ(ui_.Calls().back().kind, UiKind::kOpenFolder);
}

}  // namespace
