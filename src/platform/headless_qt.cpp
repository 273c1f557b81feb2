#include "platform/headless_qt.h"

#include <QByteArray>
#include <QtGlobal>

#include <string>

#include "util/memory_headroom.h"
#include "util/paths.h"

// Qt maps its platform plugin and the libraries it needs as the application starts, and ends
// the process when a mapping fails.
constexpr size_t kQtStartHeadroom = size_t{64} << 20;

void PrepareHeadlessQt() {
    RequireMemoryHeadroom(kQtStartHeadroom);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing here runs Qt's event loop: its plain dispatcher starts in a fraction of GLib's time.
    if (qEnvironmentVariableIsEmpty("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    // The private temporary folder is the process's own and goes with it.
    const std::string root = TempRoot();
    if (!root.empty()) qputenv("XDG_RUNTIME_DIR", root.c_str());
}
