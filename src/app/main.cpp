// paginor: the desktop program.

#include "app/calyxo_app.h"
#include "util/allocator_tuning.h"

int main(int argc, char** argv) {
    KeepLargeBlocksInHeap();
    CCalyxoApp app;
    return app.Run(argc, argv);
}
