#pragma once

// The first write of this thread that failed since the last ClearWriteFault: the system's error
// (ENOSPC, EDQUOT, EIO, EFBIG...) and the path being written. Whoever sees a write fail notes it
// at once, before clean-up changes errno, so that the job that ends in failure can say why; a
// job that noted one never reports success.

#include <string>

struct WriteFault {
    int error = 0;     // errno of the failed write; 0 when the system gave none
    std::string path;  // the file or folder being written; empty: no write failed
    bool Noted() const { return !path.empty(); }
};

// Keeps the first fault only; later ones follow from it.
void NoteWriteFault(const std::string& path, int error);
// NoteWriteFault(path, errno) when `ok` is false; returns `ok`.
bool NotedWrite(bool ok, const std::string& path);

const WriteFault& FirstWriteFault();
void ClearWriteFault();
