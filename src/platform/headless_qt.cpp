#include "platform/headless_qt.h"

#include <QByteArray>
#include <QtGlobal>

#include <string>

#include "util/paths.h"

void PrepareHeadlessQt() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing here runs Qt's event loop: its plain dispatcher starts in a fraction of GLib's time.
    if (qEnvironmentVariableIsEmpty("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    // The private temporary folder is the process's own and goes with it.
    const std::string root = TempRoot();
    if (!root.empty()) qputenv("XDG_RUNTIME_DIR", root.c_str());
}
