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
    auto dialog = std::make_unique<CCalyxoDlg>(ui);
    // A termination signal closes the window the way the user does.
    SignalBridge termination([&dialog] {
        if (dialog) dialog->close();
    });
    dialog->show();
    exitCode_ = QApplication::exec();
    // The window is gone before the services it used.
    dialog.reset();
    return false;
}

int CCalyxoApp::ExitInstance() {
    return exitCode_;
}
