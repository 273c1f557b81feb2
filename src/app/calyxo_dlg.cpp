#include "app/calyxo_dlg.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include <clocale>

#include "app/dialog_controls.h"
#include "app/user_settings.h"
#include "controls/radio_button_ex.h"
#include "controls/skin_pictures.h"
#include "engine/text/text_measure.h"
#include "platform/folders.h"
#include "platform/measure_text.h"
#include "platform/settings.h"
#include "platform/web_host.h"
#include "preview/pdf_preview.h"
#include "update/download_dlg.h"
#include "util/text_convert.h"

namespace {

const char* const kFormatEntries[] = {
    "Word Document (.docx)",
    "Word 97-2003 Document (.doc)",
    "Rich Text Format (.rtf)",
    "PowerPoint Presentation (.pptx)",
    "Excel Workbook (.xlsx)",
    "Comma Separated Values (.csv)",
    "EPUB (.epub)",
    "Plain Text (.txt)",
    "Image (.jpeg)",
};

QFont BoldArial(int pixelHeight) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelHeight);
    font.setBold(true);
    return font;
}

}  // namespace

CCalyxoDlg::CCalyxoDlg(UiServices& ui, std::unique_ptr<CCalyxoCore> core, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      ui_(ui),
      core_(core ? std::move(core) : std::make_unique<CCalyxoCore>()),
      batch_(std::make_unique<CConversionBatch>(*core_, *this)) {
    setObjectName(QStringLiteral("id102"));
    resize(kDialogWidth, kDialogHeight);
    setMouseTracking(true);
    setWindowIcon(ProgramIcon());
    QPalette ground = palette();
    ground.setColor(QPalette::Window, kDialogGround);
    setPalette(ground);
    CreateDialogControls(this);
    helpMenu_ = CreateHelpMenu(this);
    OnInitDialog();
}

CCalyxoDlg::~CCalyxoDlg() {
    // Events sent while the widgets go must not reach the half-destroyed window.
    delete messageFilter_;
    messageFilter_ = nullptr;
    // The worker stops before the file list and its items go, and before any widget does.
    Shutdown();
    CurrentItem = nullptr;
    batch_.reset();
    core_.reset();
}

void CCalyxoDlg::Shutdown() {
    importStop_ = true;
    readStop_ = true;
    if (core_) core_->Shutdown();
}

QWidget* CCalyxoDlg::Control(int id) const {
    return FindControl(this, id);
}

int CCalyxoDlg::ReadTableDetectMethod() const {
    return ::ReadTableDetectMethod();
}

void CCalyxoDlg::WriteTableDetectMethod(int method) const {
    ::WriteTableDetectMethod(method);
}

bool CCalyxoDlg::ReadShowModifyTips() const {
    return ::ReadShowModifyTips();
}

void CCalyxoDlg::OnInitDialog() {
    // The window's shape; neither the grip nor a window manager makes it smaller than it starts.
    SetStartSize();
    SetWindowShape(width(), height());
    boldFont16_ = BoldArial(16);
    boldFont14_ = BoldArial(14);
    SetUpToolButtons();
    SetUpFileList();
    SetUpFormatCombo();
    SetUpSkinnedControls();
    OnCtlColor();
    ConnectWindowButtons();
    ConnectSystemMenu();
    downloadDlg_ = new CDownloadDlg(ui_, this);
    downloadDlg_->hide();
    StartupInit();
    InstallMeasureText(PlatformTextMeasure());
    ModifyTipsOn = ReadShowModifyTips();
    PreviewInit();
    static_cast<QCheckBox*>(Control(1015))->setChecked(true);
    ConnectFileCommands();
    ConnectCommands();
    // Close ends the window like closing it any other way.
    connect(static_cast<QPushButton*>(Control(1010)), &QPushButton::clicked, this, &QWidget::close);
    Control(1000)->setFocus();
    // Without the maker's site no update check is made and no web link opens.
    WebHost = ReadWebHost();
    StartUpdateCheck();
    setWindowTitle(QStringLiteral("Paginor"));
    // Loads both fonts before the first conversion measures with them.
    float width = 0;
    float height = 0;
    MeasureText(L"What", L"Arial", 16, false, false, width, height);
    MeasureText(L"What", L"Microsoft Sans Serif", 12, false, false, width, height);
}

void CCalyxoDlg::StartUpdateCheck() {
    downloadDlg_->SetAdvertHandler([this](const std::string& path, const std::string& link) {
        Preview()->SetAdvertAddress(link);
        SetAdvertisePicture(path);
    });
    if (auto* action = helpMenu_->findChild<QAction*>(QStringLiteral("id32780"))) {
        connect(action, &QAction::triggered, this, &CCalyxoDlg::OnCheckForUpdate);
    }
    // While there is no maker's site nothing is asked of the network.
    if (WebHost.empty()) return;
    downloadDlg_->SetRegistryView64(RegistryView64);
    downloadDlg_->SetAutomaticCheck(true);
    downloadDlg_->ShowCheckingState();
    downloadDlg_->StartDownload(Utf8ToWide(WebHost + "/xml/Paginor_Win.xml"));
}

void CCalyxoDlg::OnCheckForUpdate() {
    downloadDlg_->ShowDialog();
    downloadDlg_->ShowCheckingState();
    WebHost = ReadWebHost();
    const std::string host = WebHost;
    // Without a host the check fails at once: nothing is fetched from anywhere else.
    downloadDlg_->StartDownload(host.empty() ? std::wstring()
                                             : Utf8ToWide(host + "/xml/Paginor_Win.xml"));
}

void CCalyxoDlg::StartupInit() {
    // Numbers in outputs are written the C way whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    core_->SetStatusListener([this](ConvertStatus status) {
        // Runs on the worker thread: hand the status to the window's thread. Events still
        // queued when the window goes are dropped with it.
        QMetaObject::invokeMethod(
            this, [this, status] { OnConvertStatus(status); }, Qt::QueuedConnection);
    });
    // Without a program folder OCR finds no language data, but every other job still runs.
    core_->Start(ProgramFolderPath());
    RegistryView64 = IsWow64();

    auto* outputEdit = static_cast<QLineEdit*>(Control(1020));
    std::string outputDir = ReadOutputDir();
    if (outputDir.empty()) {
        outputDir = DocumentsFolder() + "/Quorvel Paginor";
        // A folder that cannot be made is reported by the Convert command.
        CreateFolderTree(outputDir);
        WriteOutputDir(outputDir);
    }
    outputEdit->setText(QString::fromStdString(outputDir));
    ShowFaqOnOpen = ReadShowFaqOnOpen() ? 1 : 0;
}

void CCalyxoDlg::SetUpFormatCombo() {
    auto* combo = static_cast<QComboBox*>(Control(1011));
    for (const char* entry : kFormatEntries) combo->addItem(QString::fromUtf8(entry));
}

void CCalyxoDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kDialogGround);
    DrawFrame(painter, true);
}

void CCalyxoDlg::closeEvent(QCloseEvent* event) {
    // Before the threads are told to stop and waited for: one busy in the engine may not
    // return, and the program then ends without it.
    if (onClosing) onClosing();
    Shutdown();
    event->accept();
}
