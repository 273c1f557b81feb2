// paginor: the desktop program.

#include "app/calyxo_app.h"
#include "app/signal_bridge.h"
#include "util/allocator_tuning.h"
#include "util/thread_stacks.h"

namespace {

void CatchEarly(int, char**, char**) {
    CatchTerminationSignals();
}

// A termination signal is caught from the moment the program's libraries are in place, before
// their initialisers run (Qt's and the OCR engine's take a while on a busy machine): the
// earliest point at which code of this program can run. Started through the launcher, the
// signals are held from before the libraries load and come through here.
[[gnu::used, gnu::section(".preinit_array")]] void (*catchEarly)(int, char**, char**) = CatchEarly;

}  // namespace

int main(int argc, char** argv) {
    CatchTerminationSignals();  // done already: stays harmless should the step above not run
    KeepLargeBlocksInHeap();
    GiveThreadsFullStacks();
    CCalyxoApp app;
    return app.Run(argc, argv);
}
