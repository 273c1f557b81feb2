// paginor: the desktop program.

#include "app/calyxo_app.h"

int main(int argc, char** argv) {
    CCalyxoApp app;
    return app.Run(argc, argv);
}
