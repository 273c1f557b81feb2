/*
 * Translates between the program's own dialog types and Qt's. Button sets and icons are mapped on
 * the way in, the pressed button on the way out, and texts pass between standard strings and
 * QString. Web addresses, files and folders go to the desktop through QDesktopServices, whose
 * result is returned as it is.
 */
#include "platform/dialogs/qt_ui_services.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace {

QMessageBox::StandardButtons Buttons(UiButtons buttons) {
    switch (buttons) {
        case UiButtons::kOkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case UiButtons::kYesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case UiButtons::kYesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        default:
            return QMessageBox::Ok;
    }
}

QMessageBox::Icon Icon(UiIcon icon) {
    switch (icon) {
        case UiIcon::kInformation:
            return QMessageBox::Information;
        case UiIcon::kWarning:
            return QMessageBox::Warning;
        case UiIcon::kError:
            return QMessageBox::Critical;
        case UiIcon::kQuestion:
            return QMessageBox::Question;
        default:
            return QMessageBox::NoIcon;
    }
}

// Takes the result of QMessageBox::exec(), which is the value of a standard button. Esc gives the
// box's escape button: Cancel where there is one, No in a Yes/No box, so that case yields kUiNo
// and not kUiCancel.
int ButtonCode(int pressed) {
    switch (pressed) {
        case QMessageBox::Ok:
            return kUiOk;
        case QMessageBox::Yes:
            return kUiYes;
        case QMessageBox::No:
            return kUiNo;
        default:
            return kUiCancel;
    }
}

QString Text(const std::wstring& text) {
    return QString::fromStdWString(text);
}

}  // namespace

int QtUiServices::MessageBox(QWidget* parent, const std::wstring& text, const std::wstring& caption,
                             UiButtons buttons, UiIcon icon) {
    // Qt takes the title before the text, the reverse of this method's order.
    QMessageBox box(Icon(icon), Text(caption), Text(text), Buttons(buttons), parent);
    return ButtonCode(box.exec());
}

int QtUiServices::RunModal(QDialog& dialog) {
    return dialog.exec();
}

std::vector<std::string> QtUiServices::ChooseOpenFiles(QWidget* parent, const std::wstring& caption,
                                                       const std::string& folder,
                                                       const std::wstring& filter) {
    std::vector<std::string> paths;
    // Cancelling gives an empty list, and so an empty result.
    const QStringList chosen = QFileDialog::getOpenFileNames(
        parent, Text(caption), QString::fromStdString(folder), Text(filter));
    for (const QString& path : chosen) paths.push_back(path.toStdString());
    return paths;
}

std::string QtUiServices::ChooseFolder(QWidget* parent, const std::wstring& caption,
                                       const std::string& start) {
    // A cancelled dialog gives a null QString, which becomes an empty string.
    return QFileDialog::getExistingDirectory(parent, Text(caption), QString::fromStdString(start))
        .toStdString();
}

bool QtUiServices::OpenWebAddress(const std::string& address) {
    // Strict parsing makes a malformed address invalid where the default mode would try to repair
    // it.
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https")) return false;
    return QDesktopServices::openUrl(url);
}

bool QtUiServices::OpenFile(const std::string& path) {
    // Made from a local path and not parsed as a URL, so a "#" or "%" in a name stays part of the
    // name.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

bool QtUiServices::OpenFolder(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}
