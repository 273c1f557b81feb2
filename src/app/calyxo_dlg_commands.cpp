// The main window's options panel and Help menu: the output format, the option and OCR
// dialogs of the selected file, the output folder, the Help menu's pages, the FAQ and the
// About window, and the keys and clicks the window takes before its controls.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>

#include <functional>

#include "app/about_dlg.h"
#include "app/calyxo_dlg.h"
#include "app/dialog_controls.h"
#include "app/faq_dlg.h"
#include "app/format_choice.h"
#include "app/option_dialogs/epub_option_dlg.h"
#include "app/option_dialogs/excel_option_dlg.h"
#include "app/option_dialogs/font_setting_dlg.h"
#include "app/option_dialogs/image_option_dlg.h"
#include "app/option_dialogs/ocr_option_dlg.h"
#include "app/option_dialogs/text_option_dlg.h"
#include "app/user_settings.h"
#include "controls/file_list_ctrl.h"
#include "platform/desktop_open.h"
#include "platform/settings.h"
#include "platform/ui_services.h"
#include "platform/web_host.h"
#include "preview/pdf_preview.h"
#include "util/text_convert.h"

namespace {

// The waits after opening an output: the viewer's start, then a moment before the FAQ.
constexpr int kOpenedWaitMs = 500;
constexpr int kFaqWaitMs = 2000;

// Hands every event of the application to the window first.
class MessageFilter : public QObject {
public:
    MessageFilter(QObject* parent, std::function<bool(QObject*, QEvent*)> filter)
        : QObject(parent), filter_(std::move(filter)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return filter_(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> filter_;
};

bool IsMouseDown(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
}

}  // namespace

void CCalyxoDlg::ConnectCommands() {
    auto button = [this](int id) { return static_cast<QAbstractButton*>(Control(id)); };
    connect(static_cast<QComboBox*>(Control(1011)), &QComboBox::activated, this,
            [this] { OnFormatChanged(); });
    connect(button(1016), &QAbstractButton::clicked, this, [this] { OnOption(); });
    connect(button(1063), &QAbstractButton::clicked, this, [this] { OnOcrOption(); });
    connect(button(1157), &QAbstractButton::clicked, this, [this] { OnFontSetting(); });
    connect(button(1021), &QAbstractButton::clicked, this, [this] { OnOpenOutputFolder(); });
    connect(button(1022), &QAbstractButton::clicked, this, [this] { OnBrowseOutputFolder(); });
    connect(button(1007), &QAbstractButton::clicked, this, [this] { OnHelpMenu(); });
    connect(button(1017), &QAbstractButton::clicked, this, [this] { OnPageRangeRadio(1017); });
    connect(button(1018), &QAbstractButton::clicked, this, [this] { OnPageRangeRadio(1018); });
    connect(static_cast<QLineEdit*>(Control(1019)), &QLineEdit::textChanged, this,
            [this] { OnPageRangeChange(); });
    const std::pair<int, void (CCalyxoDlg::*)()> menu[] = {
        {32777, &CCalyxoDlg::OnTechnicalSupport},
        {32778, &CCalyxoDlg::OnVisitProductPage},
        {32870, &CCalyxoDlg::OnShowFaq},
        {32781, &CCalyxoDlg::OnAbout},
    };
    for (const auto& [id, handler] : menu) {
        if (auto* action = helpMenu_->findChild<QAction*>(ControlName(id))) {
            connect(action, &QAction::triggered, this,
                    [this, handler = handler] { (this->*handler)(); });
        }
    }
    aboutDlg_ = new CAboutDlg(this);
    aboutDlg_->hide();
    messageFilter_ = new MessageFilter(this, [this](QObject* receiver, QEvent* event) {
        return PreTranslateMessage(receiver, event);
    });
    qApp->installEventFilter(messageFilter_);
}

bool CCalyxoDlg::PreTranslateMessage(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    // A click reaches the window before any control takes the focus from it.
    if (IsMouseDown(type) && windowHandle() && receiver == static_cast<QObject*>(windowHandle())) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        return HoldClick(childAt(at));
    }
    auto* widget = qobject_cast<QWidget*>(receiver);
    // Only what goes to this window; its own dialogs and menus keep their keys and clicks.
    if (!widget || widget->window() != this) return false;
    if (type == QEvent::FocusOut && widget == Control(1019)) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A popup or another window taking the focus is no leaving of the edit.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            OnPageRangeKillFocus();
        }
        return false;
    }
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        // Escape ends the read of a file under way, as its row's Cancel would.
        if (key == Qt::Key_Escape && Reading()) {
            CancelRead();
            return true;
        }
        // Neither key ends the window; both leave a control for the list.
        Control(999)->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return IsMouseDown(type) && HoldClick(widget);
}

bool CCalyxoDlg::HoldClick(QWidget* target) {
    QWidget* combo = Control(1011);
    if (!Control(1032)->isVisible()) {
        combo->update();
        return false;
    }
    QWidget* edit = Control(1019);
    if (target && (target == edit || edit->isAncestorOf(target))) return false;
    // A wrong range is dealt with before any click does its work: leaving the edit asks about
    // it. When the edit no longer holds the focus (nothing gave it back after the last
    // question: no window manager, a remote session) no leaving comes, so the click asks.
    const bool editHadFocus = edit->hasFocus();
    Control(999)->setFocus(Qt::OtherFocusReason);
    combo->update();
    if (!editHadFocus) OnPageRangeKillFocus();
    return true;
}

void CCalyxoDlg::OnFormatChanged() {
    const int index = static_cast<QComboBox*>(Control(1011))->currentIndex();
    const int code = FormatCodeOfEntry(index);
    if (code == 0) return;
    const bool toAll = static_cast<QAbstractButton*>(Control(1015))->isChecked();
    CListCtrlEx* list = FileListCtrl();
    const std::wstring name = Utf8ToWide(FormatName(static_cast<OutputFormat>(code)));
    for (int row = 0; row < list->RowCount(); ++row) {
        if (!toAll && !list->topLevelItem(row)->isSelected()) continue;
        // The status stays: a converted file still opens its last output.
        core_->FileList().WithItem(row + 1, [&](CPdfFileItem& item) {
            item.Format = code;
            item.StatusText = name;
        });
        list->SetCellText(row, kColOutput, QString::fromStdWString(name));
    }
    UpdateControls();
    Preview()->update();
    Control(1011)->update();
}

void CCalyxoDlg::OnOption() {
    CPdfFileItem* item = PreviewItem();
    if (!item || Converting) return;
    CPdfFileList& files = core_->FileList();
    switch (item->Format) {
        case kFormatXlsx:
        case kFormatCsv: {
            const bool csv = item->Format == kFormatCsv;
            CExcelOptionDlg dialog(this);
            dialog.IsCsv = csv ? 1 : 0;
            dialog.Options = csv ? item->CsvOptions : item->XlsxOptions;
            dialog.Prepare();
            if (ui_.RunModal(dialog) != QDialog::Accepted) return;
            (csv ? item->CsvOptions : item->XlsxOptions) = dialog.Options;
            if (dialog.ApplyToAll) {
                if (csv) {
                    files.SetCsvOptionsForAll(dialog.Options);
                } else {
                    files.SetXlsxOptionsForAll(dialog.Options);
                }
            }
            Preview()->Editor().areasEffective = dialog.Options.TableDetectMethod == 1 ? 1 : 0;
            break;
        }
        case kFormatText: {
            CTextOptionDlg dialog(this);
            dialog.ShowPageNumber = item->ShowPageNumber;
            dialog.Prepare();
            if (ui_.RunModal(dialog) != QDialog::Accepted) return;
            item->ShowPageNumber = dialog.ShowPageNumber;
            if (dialog.ApplyToAll) files.SetShowPageNumberForAll(dialog.ShowPageNumber);
            break;
        }
        case kFormatEpub: {
            EPUBOptionDlg dialog(this);
            dialog.Options = item->Epub;
            dialog.ApplyToAll = 1;
            dialog.Prepare();
            if (ui_.RunModal(dialog) != QDialog::Accepted) return;
            item->Epub = dialog.Options;
            if (dialog.ApplyToAll) files.SetEpubOptionsForAll(dialog.Options);
            break;
        }
        case kFormatPageImages: {
            CImageOptionDlg dialog(this);
            dialog.Dpi = item->ImageDpi;
            dialog.Prepare();
            if (ui_.RunModal(dialog) != QDialog::Accepted) return;
            item->ImageDpi = dialog.Dpi;
            if (dialog.ApplyToAll) files.SetImageDpiForAll(dialog.Dpi);
            break;
        }
        default:
            break;
    }
}

void CCalyxoDlg::OnOcrOption() {
    CPdfFileItem* item = PreviewItem();
    if (!item || Converting || !FormatTakesOcr(item->Format)) return;
    OCROptionDlg dialog(&ui_, this);
    dialog.PerformOcr = item->OcrEnabled;
    dialog.LanguageIndex = item->OcrLanguage;
    dialog.ApplyToAll = ApplyOcrToAll;
    dialog.Prepare();
    if (ui_.RunModal(dialog) != QDialog::Accepted) return;
    ApplyOcrToAll = dialog.ApplyToAll;
    if (ApplyOcrToAll) {
        core_->FileList().SetOcrForAll(dialog.LanguageIndex, dialog.PerformOcr);
    } else {
        item->OcrEnabled = dialog.PerformOcr;
        item->OcrLanguage = dialog.LanguageIndex;
    }
    UpdateControls();
    Preview()->update();
}

void CCalyxoDlg::OnFontSetting() {
    CFontSettingDlg dialog(FontNames, this);
    if (ui_.RunModal(dialog) != QDialog::Accepted) return;
    // With no names there is nothing to give the file.
    const int index = dialog.SelectedFont;
    if (index < 0 || static_cast<size_t>(index) >= FontNames.size()) return;
    if (CPdfFileItem* item = PreviewItem()) item->FontName = FontNames[static_cast<size_t>(index)];
}

void CCalyxoDlg::OnOpenOutputFolder() {
    const std::string folder = static_cast<QLineEdit*>(Control(1020))->text().toStdString();
    if (FolderExists(folder)) {
        OpenFolderOrTell(ui_, this, folder);
        return;
    }
    ui_.MessageBox(this, L"Output folder does not exist, please select a valid output folder.",
                   L"Error", UiButtons::kOk, UiIcon::kNone);
}

void CCalyxoDlg::OnBrowseOutputFolder() {
    auto* edit = static_cast<QLineEdit*>(Control(1020));
    const std::string chosen =
        ui_.ChooseFolder(this, L"Select Output Directory", edit->text().toStdString());
    if (chosen.empty()) return;
    edit->setText(QString::fromStdString(chosen));
    WriteOutputDir(chosen);
}

void CCalyxoDlg::OnHelpMenu() {
    QWidget* help = Control(1007);
    helpMenu_->popup(help->mapToGlobal(help->rect().bottomLeft()));
}

void CCalyxoDlg::OnTechnicalSupport() {
    OpenMakersPage("/product-tutorials/Paginor-win-tutorial.html");
}

void CCalyxoDlg::OnVisitProductPage() {
    OpenMakersPage("/Paginor.html");
}

void CCalyxoDlg::OpenMakersPage(const char* path) {
    const std::string address = WebAddress(path);
    if (!address.empty()) {
        ui_.OpenWebAddress(address);
        return;
    }
    // Without the maker's site there is nothing to open; the command says so.
    ui_.MessageBox(this,
                   L"No web site is set up, so this page cannot be opened.\n\nWeb links open "
                   L"once the \"Web Host\" setting names an https site.",
                   L"Notice", UiButtons::kOk, UiIcon::kInformation);
}

void CCalyxoDlg::OnShowFaq() {
    CDlgShowFAQ faq(&ui_, this);
    ui_.RunModal(faq);
}

void CCalyxoDlg::OnAbout() {
    aboutDlg_->adjustSize();
    const QPoint centre = geometry().center();
    aboutDlg_->move(centre - QPoint(aboutDlg_->width() / 2, aboutDlg_->height() / 2));
    aboutDlg_->show();
    aboutDlg_->raise();
}

void CCalyxoDlg::OpenConvertedOutput(const std::string& path) {
    bool opened = false;
    if (FileExists(path)) {
        opened = OpenFileOrTell(ui_, this, path);
    } else {
        ui_.MessageBox(this, L"The converted file no longer exists, please convert the file again.",
                       L"Error", UiButtons::kOk, UiIcon::kNone);
    }
    if (!ShowFaqOnOpen) return;
    // Once only, however often the user clicks while the FAQ is on its way.
    ShowFaqOnOpen = 0;
    QTimer::singleShot((opened ? kOpenedWaitMs : 0) + kFaqWaitMs, this, [this] { ShowFaqOnce(); });
}

void CCalyxoDlg::ShowFaqOnce() {
    WriteShowFaqDone();
    CDlgShowFAQ faq(&ui_, this);
    faq.SetHideOnceNote(0);
    ui_.RunModal(faq);
}
