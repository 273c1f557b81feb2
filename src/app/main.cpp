// paginor: the desktop program.

#include "app/calyxo_app.h"
#include "app/signal_bridge.h"

int main(int argc, char** argv) {
    // Before anything slow: a termination signal from now on ends the program the clean way.
    CatchTerminationSignals();
    CCalyxoApp app;
    return app.Run(argc, argv);
}
