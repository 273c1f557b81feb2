/*
 * Runs the update check from the first request to the user's choice. StartDownload fetches the
 * description, OnDownloadFinished passes it to ReadDescription, and OfferVersion decides between
 * the "latest" and the "offer" state. The advert picture goes through the same StartDownload,
 * transfer_ and monitor_, so only one of the two transfers runs at a time and advertDownload_
 * tells the handlers which one it is. offerPending_ holds back the dialog until the advert has
 * arrived or failed. The installer is left to the child panel, which has its own downloads.
 */
#include "update/download_dlg.h"

#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

#include "platform/settings.h"
#include "platform/ui_services.h"
#include "update/core/private_files.h"
#include "update/core/update_rules.h"
#include "update/core/xml_document.h"
#include "update/update_download_dlg.h"
#include "update/update_look.h"
#include "update/update_pictures.h"
#include "util/paths.h"
#include "util/text_convert.h"

namespace {

constexpr int kWidth = 520;
constexpr int kHeight = 280;
constexpr int kPixelCap = 4096 * 4096;

// The controls that EnterState shows or hides by state. The constructor must make one for each id,
// as EnterState uses the result of Control without a null test.
const int kTableControls[] = {1083, 1077, 1078, 1079, 1085, 1082, 1080, 1081, 1084, 1170, 1004};
// Where no other button shows, this one closes the dialog: without a window manager there is
// no title bar to close it by.
constexpr int kCloseButton = 2;

// Reads the leading digits only: "12 KB" gives 12, and an empty text gives 0. The bound is tested
// before each digit, so the value stays at or below 1000000009 and cannot overflow; "1234567890"
// stops at 123456789.
long long ParseCount(const std::wstring& text) {
    long long value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9' || value > 100000000) return value;
        value = value * 10 + (c - L'0');
    }
    return value;
}

}  // namespace

// The description's texts by element name, missing ones empty.
class DescriptionReader {
public:
    explicit DescriptionReader(Vexml::CXmlDocument& doc) : doc_(doc), root_(doc.GetRoot()) {}
    std::wstring Text(const std::wstring& name) {
        std::wstring text;
        // A missing element is appended to the tree in memory and reads as empty, so callers need
        // no separate test for it.
        doc_.GetText(doc_.GetChild(root_, name, true), text);
        return text;
    }

private:
    Vexml::CXmlDocument& doc_;
    Vexml::XmlNodePtr root_;
};

bool IsAdvertPicture(const std::string& path) {
    QImageReader reader(QString::fromStdString(path));
    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg") return false;
    // The dimensions are tested before anything decodes the pixels. An unreadable size is negative
    // and fails. The product is taken in 64 bits, as 65535 x 65535 would not fit an int.
    const QSize size = reader.size();
    return size.width() > 0 && size.height() > 0 &&
           static_cast<long long>(size.width()) * size.height() <= kPixelCap;
}

CDownloadDlg::CDownloadDlg(UiServices& ui, QWidget* parent) : QWidget(parent, Qt::Dialog), ui_(ui) {
    setObjectName(QStringLiteral("id189"));
    setWindowTitle(QStringLiteral("Online Update"));
    setFixedSize(kWidth, kHeight);
    ApplyUpdateFace(*this);
    transfer_.Renew();

    auto* box = new QLabel(this);
    box->setObjectName(QStringLiteral("id1086"));
    box->setGeometry(0, 0, 150, 280);
    box->setPixmap(QPixmap::fromImage(ProductBoxPicture()));
    const struct {
        int id;
        const char* text;
        int y;
    } labels[] = {
        {1083, "Checking for the latest version.", 40},
        {1077, "New release found!", 20},
        {1078, "", 45},
        {1079, "What's new:", 70},
        {1082, "This is the latest version.", 40},
        {1080, "Failed, online upgrade requires Internet access,", 40},
        {1081, "please check your Internet setting and try again.", 62},
    };
    for (const auto& entry : labels) {
        auto* label = new QLabel(QString::fromUtf8(entry.text), this);
        label->setObjectName(QStringLiteral("id%1").arg(entry.id));
        label->setGeometry(165, entry.y, 345, 20);
    }
    auto* notes = new QPlainTextEdit(this);
    notes->setObjectName(QStringLiteral("id1085"));
    notes->setReadOnly(true);
    notes->setGeometry(165, 95, 345, 135);
    const struct {
        int id;
        const char* text;
        int x;
        int width;
        void (CDownloadDlg::*handler)();
    } buttons[] = {
        {1084, "Update", 165, 56, &CDownloadDlg::OnUpdate},
        {1170, "Skip this version", 231, 86, &CDownloadDlg::OnSkipVersion},
        {1004, "Remind me later", 327, 86, &CDownloadDlg::OnCancelUpdate},
    };
    for (const auto& entry : buttons) {
        auto* button = AddStripButton(this, entry.id, QString::fromUtf8(entry.text), entry.x, 245,
                                      entry.width);
        // Copied, because the connection outlives the local array that entry refers to.
        const auto handler = entry.handler;
        QObject::connect(button, &QPushButton::clicked, [this, handler] { (this->*handler)(); });
    }
    // Takes the same place as the Update button; no state shows both.
    auto* close = AddStripButton(this, kCloseButton, QStringLiteral("Close"), 165, 245, 56);
    QObject::connect(close, &QPushButton::clicked, [this] { this->close(); });
    panel_ = new CUpdateDownloadDlg(ui_, this);
    panel_->setGeometry(150, 0, kWidth - 150, kHeight);
    panel_->hide();
    // Must stay last: it reaches for each table control and for panel_.
    EnterState(State::kChecking);
}

CDownloadDlg::~CDownloadDlg() {
    // Done here and not left to the base class, whose destructor runs only after this class's
    // members are gone.
    monitor_.reset();
    RemoveAllDownloads();
}

QWidget* CDownloadDlg::Control(int id) const {
    return UpdateControl(*this, id);
}

void CDownloadDlg::paintEvent(QPaintEvent*) {
    PaintUpdateGround(*this);
}

void CDownloadDlg::EnterState(State state) {
    state_ = state;
    std::vector<int> shown;
    switch (state) {
        case State::kChecking:
            shown = {1083};
            break;
        case State::kOffer:
            shown = {1077, 1078, 1079, 1085, 1084, 1170, 1004};
            break;
        case State::kLatest:
            shown = {1082};
            break;
        case State::kFailed:
            shown = {1080, 1081};
            break;
        case State::kInstalling:
            break;
    }
    for (int id : kTableControls) {
        const bool show = std::find(shown.begin(), shown.end(), id) != shown.end();
        Control(id)->setVisible(show);
    }
    Control(kCloseButton)->setVisible(state == State::kLatest || state == State::kFailed);
    // Only a new check hides the panel from here; otherwise the panel hides itself and reports
    // through PanelClosed.
    if (state == State::kChecking) panel_->hide();
    if (state == State::kInstalling) panel_->show();
}

void CDownloadDlg::PanelClosed() {
    if (state_ == State::kInstalling) Control(kCloseButton)->show();
}

void CDownloadDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    // As a dialog's Escape: the running installer download's Cancel, else the dialog closes.
    if (panel_->isVisible()) {
        panel_->OnCancel();
    } else {
        close();
    }
}

void CDownloadDlg::ShowCheckingState() {
    EnterState(State::kChecking);
}

void CDownloadDlg::ShowDialog() {
    if (QWidget* main = parentWidget()) {
        move(main->geometry().center() - QPoint(width() / 2, height() / 2));
    }
    show();
    // Its keys (Escape) reach it also where no window manager hands it the focus.
    raise();
    activateWindow();
}

// Serves the description and the advert alike. For the advert, the caller sets advertDownload_ and
// advertSize_ first. A refused advert only clears the flag, while a refused description puts the
// dialog in the failed state.
bool CDownloadDlg::StartDownload(const std::wstring& url) {
    monitor_.reset();
    RemoveAllDownloads();
    const bool fileMade = transfer_.Renew();
    if (!IsHttpsUrl(url) || !fileMade) {
        if (advertDownload_) {
            advertDownload_ = false;
        } else {
            EnterState(State::kFailed);
        }
        return false;
    }
    int64_t maxBytes = kMaxDescriptionBytes;
    if (advertDownload_) {
        // The announced size becomes the limit when it is usable: 200000 gives 200000, while 0 or
        // 9000000 gives the cap of 8388608.
        maxBytes = advertSize_ > 0 && advertSize_ < kMaxAdvertBytes ? advertSize_ : kMaxAdvertBytes;
    }
    const int id = AddDownload(TrustedRequest(url, maxBytes));
    monitor_ = std::make_unique<CDownloadMonitor>(this, id,
                                                  [this](int tick) { OnDownloadProgress(tick); });
    return true;
}

void CDownloadDlg::OnDownloadProgress(int id) {
    // A tick is queued, so one from an earlier download can still arrive after the monitor was
    // replaced; the id comparison drops it.
    if (panel_->isVisible() || !monitor_ || monitor_->Id() != id) return;
    const int position = FindDownload(id);
    if (position < 0) {
        monitor_.reset();
        return;
    }
    transfer_.TakeFrom(*DownloadAt(position));
}

void CDownloadDlg::AdvertFailed() {
    advertDownload_ = false;
    // An offer that waited for the picture is shown without it.
    if (offerPending_) {
        offerPending_ = false;
        ShowDialog();
    }
}

void CDownloadDlg::OnDownloadConnected(FCHttpDownload& download) {
    // Any status but 0 means that the server answered; whether the answer is good is judged in
    // OnDownloadFinished.
    if (download.Response().statusCode != 0) return;
    if (advertDownload_) {
        AdvertFailed();
    } else {
        EnterState(State::kFailed);
    }
    // Removal takes the download's timers with it, so no "finished" event reports the same failure
    // again. It deletes the object behind the reference, hence comes last.
    const int position = FindDownload(download.Id());
    if (position >= 0) RemoveDownload(position);
}

void CDownloadDlg::OnDownloadFinished(FCHttpDownload& download) {
    // Fetches the bytes received since the last 500 ms tick; without them HoldsAll would measure a
    // file that is too short. After this function's branches the download must not be used:
    // ReadDescription may start the advert, which removes it.
    if (monitor_) OnDownloadProgress(download.Id());
    if (!transfer_.HoldsAll(download.Response())) {
        if (advertDownload_) {
            AdvertFailed();
        } else {
            EnterState(State::kFailed);
        }
    } else if (advertDownload_) {
        AdvertArrived();
    } else {
        ReadDescription();
    }
}

bool CDownloadDlg::StoredAdvertUsable(const std::string& path) const {
    // The size must equal the announced one exactly, so a picture changed under the same name is
    // fetched again when its size differs.
    return PrivateFileSize(path) == advertSize_ && IsAdvertPicture(path);
}

void CDownloadDlg::HandOverAdvert(const std::string& path) {
    // From here on advertPicture_ holds a local path and no longer an address. Both callers clear
    // advertDownload_ first, so OfferVersion does not try to download it.
    advertPicture_ = Utf8ToWide(path);
    if (advertHandler_) advertHandler_(path, WideToUtf8(advertLink_));
}

void CDownloadDlg::AdvertArrived() {
    advertDownload_ = false;
    const std::string path = MoveIntoFolder(transfer_.path, WideToUtf8(advertFileName_));
    // The file has left the transfer; with an empty path the next Renew has nothing to delete.
    transfer_.path.clear();
    if (!path.empty() && StoredAdvertUsable(path)) {
        // Recorded only once the picture is in place and usable, since ReadAdvert compares this
        // name to decide whether a download can be spared.
        WriteRegString(view64_, L"Advertise Image", advertFileName_, -1);
        WriteRegString(view64_, L"Advertise URL", advertLink_, -1);
        WriteRegString(view64_, L"Show Advertise", L"Show", -1);
        HandOverAdvert(path);
    }
    if (offerPending_) {
        offerPending_ = false;
        ShowDialog();
    }
}

void CDownloadDlg::ReadDescription() {
    Vexml::CXmlDocument doc;
    if (!doc.Load(transfer_.path)) {
        // A description that cannot be read is a failed check, not an endless one.
        EnterState(State::kFailed);
        return;
    }
    DescriptionReader reader(doc);
    // Must come before OfferVersion, which acts on the advertDownload_ set here.
    ReadAdvert(reader);
    OfferVersion(reader);
    doc.Close();
}

// Decides whether the advert is needed but starts no transfer: it leaves advertDownload_ set for
// OfferVersion. One missing or refused field drops the whole advert. automaticCheck_ is used up by
// the first description read, so later checks skip the advert unless it is set again.
void CDownloadDlg::ReadAdvert(DescriptionReader& reader) {
    advertPicture_ = reader.Text(L"PictureR");
    advertLink_ = reader.Text(L"WebURLR");
    const std::wstring sizeText = reader.Text(L"imagesizeR");
    // Only https addresses and plain file names are taken.
    if (!IsHttpsUrl(advertPicture_)) advertPicture_.clear();
    if (!IsHttpsUrl(advertLink_)) advertLink_.clear();
    advertFileName_ = AdvertFileName(advertPicture_);
    if (advertPicture_.empty() || advertLink_.empty() || advertFileName_.empty()) {
        automaticCheck_ = false;
        return;
    }
    if (!automaticCheck_) return;
    automaticCheck_ = false;
    advertSize_ = ParseCount(sizeText);
    advertDownload_ = true;
    const std::wstring stored = ReadRegString(L"Advertise Image", view64_);
    const std::wstring show = ReadRegString(L"Show Advertise", view64_);
    const bool mayShow = show.empty() || show == L"Show";
    // A new file name is fetched whatever "Show Advertise" says, and AdvertArrived then sets that
    // value back to "Show". Only the picture already stored can be kept hidden.
    if (stored.empty() || stored != advertFileName_) return;
    if (!mayShow) {
        advertDownload_ = false;
        return;
    }
    const std::string path = JoinPath(UpdateFolder(), WideToUtf8(advertFileName_));
    if (StoredAdvertUsable(path)) {
        advertDownload_ = false;
        HandOverAdvert(path);
    }
}

void CDownloadDlg::OfferVersion(DescriptionReader& reader) {
    const std::wstring offered = reader.Text(L"Version");
    if (!IsNewerVersion(ProgramVersion(), offered)) {
        // Starting the advert deletes the description's file, but the reader works on the tree in
        // memory. The state is set afterwards, so a failed advert does not hide the result of the
        // check.
        if (advertDownload_ && !StartDownload(advertPicture_)) advertDownload_ = false;
        EnterState(State::kLatest);
        return;
    }
    offeredVersion_ = offered;
    installerUrl_ = reader.Text(L"url");
    const std::wstring label = reader.Text(L"Product") + L" V" + offered;
    std::wstring notes;
    const long long count = ParseCount(reader.Text(L"newCount"));
    // A newCount of 3 joins new1, new2 and new3, a missing one giving an empty line. The cap of
    // 1000 bounds the loop when the description gives a huge count.
    for (long long i = 1; i <= count && i <= 1000; ++i) {
        if (i > 1) notes += L"\r\n";
        notes += reader.Text(L"new" + std::to_wstring(i));
    }
    static_cast<QLabel*>(Control(1078))->setText(QString::fromStdWString(label));
    static_cast<QPlainTextEdit*>(Control(1085))->setPlainText(QString::fromStdWString(notes));
    EnterState(State::kOffer);
    // A dialog already on screen shows the offer even when this version was skipped before.
    if (isVisible()) return;
    const std::wstring skipped = ReadRegString(L"Skip Version", view64_);
    bool valid = false;
    // With "2.1" skipped, an offer of 2.1 stays hidden and 2.2 is shown. A stored value that does
    // not compare as valid hides nothing.
    if (!skipped.empty() && CompareVersions(offered, skipped, valid) <= 0 && valid) {
        if (advertDownload_ && !StartDownload(advertPicture_)) advertDownload_ = false;
        return;
    }
    if (advertDownload_) {
        if (StartDownload(advertPicture_)) {
            // AdvertArrived or AdvertFailed will show the dialog.
            offerPending_ = true;
            return;
        }
        advertDownload_ = false;
    }
    ShowDialog();
}

void CDownloadDlg::OnUpdate() {
    // The panel must be visible before its download starts, as it ignores progress while hidden;
    // and PanelClosed, which a refused address leads to at once, acts only in this state.
    EnterState(State::kInstalling);
    panel_->StartDownload(installerUrl_);
    if (auto* percent = qobject_cast<QLabel*>(panel_->Control(1093))) percent->setText("0");
}

void CDownloadDlg::OnCancelUpdate() {
    monitor_.reset();
    RemoveAllDownloads();
    hide();
    // A version below any real offer, so the next check offers the update again; it also replaces
    // an earlier skip.
    WriteRegString(view64_, L"Skip Version", L"0.0.0.0", -1);
}

void CDownloadDlg::OnSkipVersion() {
    WriteRegString(view64_, L"Skip Version", offeredVersion_, -1);
    monitor_.reset();
    RemoveAllDownloads();
    hide();
}

void CDownloadDlg::OnDownloadError(int wparam) {
    // While the panel is visible, its own OnDownloadError covers failures.
    if (panel_->isVisible() || wparam != 0) return;
    if (!advertDownload_) {
        EnterState(State::kFailed);
    } else {
        advertDownload_ = false;
    }
}
