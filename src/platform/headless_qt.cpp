#include "platform/headless_qt.h"

#include <QByteArray>
#include <QtGlobal>

#include <string>

#include "util/memory_headroom.h"
#include "util/paths.h"

// Qt maps its platform plugin and the libraries it needs as the application starts, and ends
// the process when a mapping fails. Its start grows the address space by under 1 MB (offscreen,
// under a limit): this room is eight times that, as address space that can be mapped (heap room
// already reserved would not show it), and keeps the lowest workable `ulimit -v` of a job near
// what the process holds before Qt starts (a heap block of 64 MB raised it by 50 MB).
constexpr size_t kQtStartRoom = size_t{8} << 20;

void PrepareHeadlessQt() {
    RequireAddressSpace(kQtStartRoom);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing here runs Qt's event loop: its plain dispatcher starts in a fraction of GLib's time.
    if (qEnvironmentVariableIsEmpty("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    // The private temporary folder is the process's own and goes with it.
    const std::string root = TempRoot();
    if (!root.empty()) qputenv("XDG_RUNTIME_DIR", root.c_str());
}
