#pragma once

// The main window with imported files, driven by control names: the format combo, the rows'
// selection, the page-range edit and the scripted answers of the recording UiServices.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTreeWidget>

#include <map>
#include <string>
#include <vector>

#include "window_fixture.h"

namespace apptest {

class CommandsFixture : public WindowFixture {
protected:
    static testkit::UiAnswer Dialog(int result, std::map<std::string, std::string> fill = {}) {
        testkit::UiAnswer answer;
        answer.kind = UiKind::kModalDialog;
        answer.result = result;
        answer.fill = std::move(fill);
        return answer;
    }
    static testkit::UiAnswer Box(int button = kUiOk) {
        testkit::UiAnswer answer;
        answer.result = button;
        return answer;
    }

    // Opens the window and imports `count` copies of the 5-page sample (a.pdf, b.pdf, ...).
    CCalyxoDlg& OpenWith(int count) {
        Open();
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i) {
            paths.push_back(Input("converter_base.pdf", std::string(1, char('a' + i)) + ".pdf"));
        }
        AddByDialog(paths);
        return *dialog_;
    }

    QComboBox& Combo() { return *static_cast<QComboBox*>(dialog_->Control(1011)); }
    QLineEdit& RangeEdit() { return *static_cast<QLineEdit*>(dialog_->Control(1019)); }
    QAbstractButton& Button(int id) { return *static_cast<QAbstractButton*>(dialog_->Control(id)); }
    CPdfFileItem& Item(int id) { return *dialog_->Core()->FileList().FindById(id); }

    // The user picks a combo entry.
    void ChooseFormat(int index) {
        Combo().setCurrentIndex(index);
        emit Combo().activated(index);
    }
    // Exactly these rows selected, as a click and control-clicks leave them.
    void SelectRows(const std::vector<int>& rows) {
        List().clearSelection();
        for (int row : rows) List().topLevelItem(row)->setSelected(true);
        dialog_->OnFileSelected(rows.empty() ? -1 : rows.front(), 3);
    }
    void SetFormat(int id, OutputFormat format) {
        Item(id).Format = format;
        Item(id).SetStatusText(0);
        dialog_->UpdateControls();
    }
    void Settle() { QApplication::processEvents(); }
};

}  // namespace apptest
