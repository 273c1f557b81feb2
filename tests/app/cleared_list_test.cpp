// An emptied file list takes the page texts with it: after Clear, and after Remove of the last
// file, neither the page box nor the page total shows a number of a file that is gone.

#include <QLabel>
#include <QLineEdit>

#include "window_fixture.h"

using namespace apptest;

namespace {

using ClearedList = WindowFixture;

TEST_F(ClearedList, TakesThePageTotalAndNumberWithIt) {
    const std::pair<const char*, int> ways[] = {{"Clear", 1002}, {"Remove", 1001}};
    for (const auto& [name, button] : ways) {
        SCOPED_TRACE(name);
        Open();
        auto* total = static_cast<QLabel*>(dialog_->Control(1038));
        AddByDialog({Input("converter_base.pdf", "a.pdf")});
        ASSERT_EQ(total->text(), "5");
        Click(button);
        ASSERT_EQ(List().RowCount(), 0);
        EXPECT_EQ(total->text(), "");
        EXPECT_EQ(static_cast<QLineEdit*>(dialog_->Control(1027))->text(), "");
        // The next file shows its own count again.
        AddByDialog({Input("converter_base.pdf", "b.pdf")});
        EXPECT_EQ(total->text(), "5");
        dialog_.reset();
    }
}

}  // namespace
