// The window menu a frameless window does not get from the platform: a right click on the top
// band or Alt+Space shows it, with the About item the program adds to it.

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>

#include "app/about_dlg.h"
#include "app/calyxo_dlg.h"
#include "platform/ui_services.h"

namespace {

constexpr int kAboutCommand = 16;
const char kAboutText[] = "&About Quorvel Paginor...";

}  // namespace

QMenu* CCalyxoDlg::CreateSystemMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("systemMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* restore = menu->addAction(QStringLiteral("&Restore"), this, [this] { OnRestore(); });
    restore->setEnabled(maximized_);
    menu->addAction(QStringLiteral("Mi&nimize"), this, [this] { OnMinimize(); });
    QAction* maximize =
        menu->addAction(QStringLiteral("Ma&ximize"), this, [this] { OnMaximize(); });
    maximize->setEnabled(!maximized_);
    menu->addSeparator();
    menu->addAction(QStringLiteral("&Close"), this, [this] { close(); });
    menu->addSeparator();
    QAction* about = menu->addAction(QString::fromUtf8(kAboutText), this,
                                     [this] { OnSysCommand(kAboutCommand); });
    about->setObjectName(QStringLiteral("id%1").arg(kAboutCommand));
    return menu;
}

void CCalyxoDlg::ShowSystemMenu(const QPoint& global) {
    CreateSystemMenu()->popup(global);
}

void CCalyxoDlg::ConnectSystemMenu() {
    auto* keys = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(keys, &QShortcut::activated, this,
            [this] { ShowSystemMenu(mapToGlobal(QPoint(0, 0))); });
}

void CCalyxoDlg::OnSysCommand(int id) {
    if ((id & 0xFFF0) != kAboutCommand) return;
    CAboutDlg about(this);
    ui_.RunModal(about);
}
