#include "app/calyxo_app.h"

#include <QApplication>

#include <clocale>
#include <memory>

#include "app/calyxo_dlg.h"
#include "app/signal_bridge.h"
#include "platform/qt_ui_services.h"

int CCalyxoApp::Run(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorvel Software"));
    QApplication::setApplicationName(QStringLiteral("Paginor"));
    // Qt takes the user's locale; numbers in outputs are always written the C way.
    std::setlocale(LC_NUMERIC, "C");
    InitInstance();
    return ExitInstance();
}

bool CCalyxoApp::InitInstance() {
    QtUiServices ui;
    std::unique_ptr<CCalyxoDlg> dialog;
    // A termination signal closes the window the way the user does; one that came while the
    // program started ends it before the window shows.
    SignalBridge termination([&dialog] {
        if (dialog) dialog->close();
    });
    if (TerminationRequested()) return false;
    dialog = std::make_unique<CCalyxoDlg>(ui);
    if (TerminationRequested()) return false;
    dialog->show();
    exitCode_ = QApplication::exec();
    // The window is gone before the services it used.
    dialog.reset();
    return false;
}

int CCalyxoApp::ExitInstance() {
    return exitCode_;
}
