#include "app/calyxo_app.h"

#include <QApplication>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

#include "app/calyxo_dlg.h"
#include "app/exit_guard.h"
#include "app/signal_bridge.h"
#include "platform/dialogs/qt_ui_services.h"
#include "platform/font_fallback.h"
#include "util/output_file.h"

namespace {

// From the window's close to the program's end, past which the program ends without waiting
// for threads still in the engine: well within the second a closing window is given.
constexpr std::chrono::milliseconds kCloseGrace{500};

// Said on the error stream first: the box itself needs fonts.
int ReportFontConfigFailure() {
    std::fprintf(stderr, "paginor: %s\n", kFontConfigFailure);
    QtUiServices ui;
    std::string text = kFontConfigFailure;
    text[0] = 'C';
    ui.MessageBox(nullptr, std::wstring(text.begin(), text.end()), L"Paginor", UiButtons::kOk,
                  UiIcon::kError);
    return 1;
}

}  // namespace

int CCalyxoApp::Run(int argc, char** argv) {
    // Before Qt and before any job, on this thread: fontconfig does not survive running out of
    // memory in its first load, which would otherwise come in the middle of a job.
    const bool fontsLoaded = LoadFontConfig();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorvel Software"));
    QApplication::setApplicationName(QStringLiteral("Paginor"));
    if (!fontsLoaded) return ReportFontConfigFailure();
    // Qt takes the user's locale; numbers in outputs are always written the C way.
    std::setlocale(LC_NUMERIC, "C");
    InitInstance();
    return ExitInstance();
}

bool CCalyxoApp::InitInstance() {
    QtUiServices ui;
    // Armed by the window's close, disarmed once the window and its threads are gone.
    ExitGuard exitGuard(kCloseGrace, [] { EndProgramNow(0); });
    std::unique_ptr<CCalyxoDlg> dialog;
    // A termination signal closes the window the way the user does; one that came while the
    // program started ends it before the window shows.
    SignalBridge termination([&dialog] {
        if (dialog) dialog->close();
    });
    if (TerminationRequested()) return false;
    dialog = std::make_unique<CCalyxoDlg>(ui);
    dialog->onClosing = [&exitGuard] { exitGuard.Arm(); };
    if (TerminationRequested()) return false;
    dialog->show();
    exitCode_ = QApplication::exec();
    // The window is gone before the services it used.
    dialog.reset();
    return false;
}

int CCalyxoApp::ExitInstance() {
    // Staging folders of many pages a cancel left are removed before the program ends.
    RemoveLeftStagingOutputs();
    return exitCode_;
}
