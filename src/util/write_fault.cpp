/*
 * Keeps the first failed write of a job and ignores later ones.
 */
#include "util/write_fault.h"

void WriteFaultRecord::Note(const std::string& path, int error) {
    if (first_.Noted()) return;
    first_.error = error;
    // Noted() tests the path, so an empty one would leave the fault unseen.
    first_.path = path.empty() ? std::string(".") : path;
}
