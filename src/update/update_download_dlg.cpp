/*
 * Downloads the installer and shows its progress inside the update dialog. StartDownload begins
 * the transfer, a monitor's ticks move the received bytes into transfer_ and refresh the labels,
 * and OnDownloadFinished either reports a failure or calls Deliver, which moves the file to the
 * update folder. Data is taken only while the panel is visible, so it must be shown before the
 * download starts. ClosePanel is the common way out and tells the owner, which then offers its own
 * Close button.
 */
#include "update/update_download_dlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/desktop_open.h"
#include "platform/ui_services.h"
#include "update/core/private_files.h"
#include "update/core/update_rules.h"
#include "update/download_dlg.h"
#include "update/update_look.h"
#include "util/text_convert.h"

namespace {

QLabel* AddLabel(QWidget* parent, int id, const char* text, int x, int y, int width) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    // Id 0 marks a fixed caption that Control never has to find.
    if (id) label->setObjectName(QStringLiteral("id%1").arg(id));
    label->setGeometry(x, y, width, 18);
    return label;
}

}  // namespace

// "viewer-window" gives "viewer", while "-window" alone is kept, as the name must be longer than
// the suffix. An empty name, or one with a leading dot, which would make a hidden file, is
// replaced by the fixed one.
std::string InstallerFileNameOf(const std::string& programFile) {
    constexpr std::string_view kWindowSuffix = "-window";
    std::string name = programFile;
    if (name.size() > kWindowSuffix.size() &&
        name.compare(name.size() - kWindowSuffix.size(), kWindowSuffix.size(), kWindowSuffix) ==
            0) {
        name.resize(name.size() - kWindowSuffix.size());
    }
    return name.empty() || name[0] == '.' ? std::string("paginor") : name;
}

std::string InstallerFileName() {
    std::error_code error;
    // On Linux this link names the running program. With the error code given, a failed read does
    // not throw and leads to the fixed name.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return InstallerFileNameOf(error ? std::string() : program.filename().string());
}

CUpdateDownloadDlg::CUpdateDownloadDlg(UiServices& ui, CDownloadDlg* owner)
    : QWidget(owner), ui_(ui), owner_(owner) {
    setObjectName(QStringLiteral("id198"));
    ApplyUpdateFace(*this);
    AddLabel(this, 0, "Downloading...", 20, 30, 200);
    AddLabel(this, 0, "Total Progress :", 20, 70, 120);
    AddLabel(this, 1093, "100", 140, 70, 40);
    AddLabel(this, 0, "%", 180, 70, 20);
    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("id1091"));
    bar->setGeometry(20, 100, 227, 10);
    bar->setRange(0, 100);
    bar->setTextVisible(false);
    AddLabel(this, 0, "Current Speed:", 20, 130, 120);
    AddLabel(this, 1092, "15 KB / S", 140, 130, 200);
    AddLabel(this, 0, "Remain time:", 20, 160, 120);
    AddLabel(this, 1094, "16 minutes 15 seconds", 20, 182, 340);
    auto* cancel = AddStripButton(this, 1095, QStringLiteral("Cancel"), 20, 220, 56);
    QObject::connect(cancel, &QPushButton::clicked, [this] { OnCancel(); });
    transfer_.Renew();
}

CUpdateDownloadDlg::~CUpdateDownloadDlg() {
    monitor_.reset();
    RemoveAllDownloads();
}

QWidget* CUpdateDownloadDlg::Control(int id) const {
    return UpdateControl(*this, id);
}

void CUpdateDownloadDlg::paintEvent(QPaintEvent*) {
    PaintUpdateGround(*this);
}

void CUpdateDownloadDlg::ClosePanel() {
    hide();
    if (owner_) owner_->PanelClosed();
}

bool CUpdateDownloadDlg::StartDownload(const std::wstring& url) {
    RemoveAllDownloads();
    // Also deletes what the last transfer left under its path, before the address is tested.
    const bool fileMade = transfer_.Renew();
    totalSize_ = 0;
    if (!IsHttpsUrl(url) || !fileMade) {
        ui_.MessageBox(this, L"URL error", L"Error", UiButtons::kOk, UiIcon::kError);
        ClosePanel();
        return false;
    }
    const int id = AddDownload(TrustedRequest(url, kMaxInstallerBytes));
    monitor_ = std::make_unique<CDownloadMonitor>(this, id,
                                                  [this](int tick) { OnDownloadProgress(tick); });
    return true;
}

void CUpdateDownloadDlg::OnDownloadConnected(FCHttpDownload& download) {
    const int status = download.Response().statusCode;
    // An error status such as 404 passes here too; OnDownloadFinished picks the message for it.
    if (status != 0) {
        totalSize_ = download.Response().contentLength;
        return;
    }
    ui_.MessageBox(this, L"cannot connect to server", L"Error", UiButtons::kOk, UiIcon::kError);
    const int position = FindDownload(download.Id());
    if (position >= 0) RemoveDownload(position);
}

void CUpdateDownloadDlg::OnDownloadProgress(int id) {
    if (!isVisible() || !monitor_ || monitor_->Id() != id) return;
    const int position = FindDownload(id);
    if (position < 0) {
        monitor_.reset();
        return;
    }
    FCHttpDownload* download = DownloadAt(position);
    transfer_.TakeFrom(*download);
    // Before the connection stands there is no answer to take a length from, so the total is given
    // as 0.
    const int64_t total = download->IsConnected() ? download->Response().contentLength : 0;
    ShowProgress(download->Speed().GetTotal(), total, download->Speed().GetSpeed());
}

void CUpdateDownloadDlg::ShowProgress(int64_t received, int64_t total, int64_t speed) {
    const ProgressTexts texts = MakeProgressTexts(received, total, speed);
    static_cast<QLabel*>(Control(1092))->setText(QString::fromStdWString(texts.speed));
    static_cast<QLabel*>(Control(1094))->setText(QString::fromStdWString(texts.time));
    // A negative value leaves the label and the bar as they were. Above 100 the label still
    // changes, but the bar, whose range ends at 100, keeps its last value.
    if (texts.percentValue >= 0) {
        static_cast<QLabel*>(Control(1093))->setText(QString::fromStdWString(texts.percent));
        auto* bar = static_cast<QProgressBar*>(Control(1091));
        if (texts.percentValue <= 100) bar->setValue(texts.percentValue);
        bar->update();
    }
}

void CUpdateDownloadDlg::OnDownloadFinished(FCHttpDownload& download) {
    // Takes the bytes that came after the last tick, so that HoldsAll sees the complete file.
    if (monitor_) OnDownloadProgress(download.Id());
    const DownloadResponse& response = download.Response();
    if (!transfer_.HoldsAll(response)) {
        const bool askedRange = download.Request().resumeOffset > 0;
        ui_.MessageBox(this, DownloadFailureText(response.statusCode, askedRange),
                       L"Download Status", UiButtons::kOk, UiIcon::kError);
        ClosePanel();
        return;
    }
    Deliver();
}

void CUpdateDownloadDlg::Deliver() {
    // The installer is never started: it stays, not executable, where the user is told.
    const std::string installer = MoveIntoFolder(transfer_.path, InstallerFileName());
    if (installer.empty()) {
        ClosePanel();
        return;
    }
    // The transfer now refers to the delivered file, so a later StartDownload deletes it through
    // Renew before fetching the installer anew.
    transfer_.path = installer;
    // Stops the ticks before the question, which may stay open for long.
    monitor_.reset();
    const std::wstring text =
        L"The installer was downloaded to:\n" + Utf8ToWide(installer) + L"\n\nOpen its folder?";
    const int answer =
        ui_.MessageBox(this, text, L"Online Update", UiButtons::kYesNo, UiIcon::kInformation);
    if (answer == kUiYes) OpenFolderOrTell(ui_, this, UpdateFolder());
    ClosePanel();
    // Delivery closes the whole dialog, whereas the failures above hide only the panel and leave
    // the dialog open.
    if (owner_) owner_->hide();
}

void CUpdateDownloadDlg::OnDownloadError(int wparam) {
    if (!isVisible() || wparam != 0) return;
    ui_.MessageBox(this, L"Check for update failed!", L"Error", UiButtons::kOk, UiIcon::kError);
    ClosePanel();
}

// Reached from the Cancel button and from the dialog's Escape key. It also ends the owner's
// transfer, which may be an advert still under way. The monitor may tick on, but its handler does
// nothing while the panel is hidden.
void CUpdateDownloadDlg::OnCancel() {
    RemoveAllDownloads();
    if (owner_) {
        owner_->RemoveAllDownloads();
        owner_->hide();
    }
    ClosePanel();
}
