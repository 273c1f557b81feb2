#pragma once

// The first write of a job that failed: the system's error (ENOSPC, EDQUOT, EIO, EFBIG...) and
// the path being written. Whoever sees a write fail notes it at once, before clean-up changes
// errno, so that the job that ends in failure can say why; a job that noted one never reports
// success.

#include <string>

// The error of a package (a ZIP file: DOCX, PPTX, XLSX, EPUB) that would need more parts than
// the format's directory counts; no errno is negative.
constexpr int kTooManyPackageParts = -1;
// The most parts a package holds: the directory counts them in 16 bits, one number kept back.
constexpr int kMostPackageParts = 0xFFFE;

struct WriteFault {
    int error = 0;     // errno of the failed write; 0 when the system gave none
    std::string path;  // the file or folder being written; empty: no write failed
    bool Noted() const { return !path.empty(); }
};

// One job's record, kept by its run and handed down (JobSignals) to what writes its output.
class WriteFaultRecord {
public:
    // Keeps the first fault only; later ones follow from it.
    void Note(const std::string& path, int error);
    const WriteFault& First() const { return first_; }
    void Clear() { first_ = WriteFault{}; }

private:
    WriteFault first_;
};
