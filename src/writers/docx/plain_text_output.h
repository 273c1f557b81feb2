#pragma once

// Plain-text pages and JPEG page images, served by the OCR-variant Word writer.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "model/text_items.h"
#include "util/job_signals.h"
#include "writers/common/broken_words.h"

// The page's text: an optional page header, then the words of every line of every paragraph,
// a blank between two words where the page has one, each paragraph and block closed by "\r\n";
// then the text boxes' words. A line ending in a hyphen after a letter or digit runs on into
// the next without a blank; `hyphens` receives where each such hyphen that may go, one between
// two letters, stands (its character).
std::wstring WriteOcrTextPage(const nsPDFData::CTextPage& page, int n, bool showPageNumber,
                              std::vector<JoinedHyphen>* hyphens = nullptr);

// The header line of page `n` that WriteOcrTextPage may open a page with.
std::wstring PageNumberLine(int n);

// Moves the page's rendered JPEG to "<folder>/<n>.jpeg", replacing a file of that name.
// False when the page has no image or it could not be copied (noted in `jobSignals`).
bool WritePageImage(const std::string& outputFolder, int n, nsPDFData::CTextPage& page,
                    const JobSignals& jobSignals);

// The plain-text file of a job, written as its pages come so that the text is never held
// whole: one UTF-8 byte-order mark before the first text, replacing the file; nothing (no file
// made, none replaced) for a job without text. The text ends at its first NUL. A hyphen that
// joins a broken word goes at the finish when the job's text also holds the word whole.
class CPlainTextFile {
public:
    CPlainTextFile() = default;
    ~CPlainTextFile();
    CPlainTextFile(const CPlainTextFile&) = delete;
    CPlainTextFile& operator=(const CPlainTextFile&) = delete;

    // Starts a job's file; nothing is made before the first text. Failed writes are noted in
    // `jobSignals`.
    void Start(const std::string& path, const JobSignals& jobSignals);
    // `hyphens`: the joining hyphens of the text, by their characters' places in it. The first
    // `ownLength` characters are lines of the program's own (a page header): no evidence.
    void Append(const std::wstring& text, const std::vector<JoinedHyphen>& hyphens = {},
                size_t ownLength = 0);
    // Drops the joining hyphens of words the text holds whole and closes the file; false, with
    // the file removed, when anything could not be written.
    bool Finish();
    // Closes and removes the file of an unfinished job.
    void Abort();

private:
    void Close();
    void NoteHyphens(const std::wstring& text, const std::vector<JoinedHyphen>& hyphens,
                     size_t ownLength);
    bool DropHyphens();

    std::string path_;
    JobSignals signals_;
    std::FILE* file_ = nullptr;
    bool made_ = false;  // the file was made by this job
    bool failed_ = false;
    bool ended_ = false;    // a NUL was met: nothing more is written
    uint64_t written_ = 0;  // bytes in the file
    CBrokenWords words_;
};
