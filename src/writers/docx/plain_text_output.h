#pragma once

// Plain-text pages and JPEG page images, served by the OCR-variant Word writer.

#include <cstdio>
#include <string>

#include "model/text_items.h"
#include "util/job_signals.h"

// The page's text: an optional page header, then the words of every line of every paragraph,
// a blank between two words where the page has one, each paragraph and block closed by "\r\n";
// then the text boxes' words.
std::wstring WriteOcrTextPage(const nsPDFData::CTextPage& page, int n, bool showPageNumber);

// Moves the page's rendered JPEG to "<folder>/<n>.jpeg", replacing a file of that name.
// False when the page has no image or it could not be copied (noted in `jobSignals`).
bool WritePageImage(const std::string& outputFolder, int n, nsPDFData::CTextPage& page,
                    const JobSignals& jobSignals);

// The plain-text file of a job, written as its pages come so that the text is never held
// whole: one UTF-8 byte-order mark before the first text, replacing the file; nothing (no file
// made, none replaced) for a job without text. The text ends at its first NUL.
class CPlainTextFile {
public:
    CPlainTextFile() = default;
    ~CPlainTextFile();
    CPlainTextFile(const CPlainTextFile&) = delete;
    CPlainTextFile& operator=(const CPlainTextFile&) = delete;

    // Starts a job's file; nothing is made before the first text. Failed writes are noted in
    // `jobSignals`.
    void Start(const std::string& path, const JobSignals& jobSignals);
    void Append(const std::wstring& text);
    // Closes the file; false, with the file removed, when anything could not be written.
    bool Finish();
    // Closes and removes the file of an unfinished job.
    void Abort();

private:
    void Close();

    std::string path_;
    JobSignals signals_;
    std::FILE* file_ = nullptr;
    bool made_ = false;  // the file was made by this job
    bool failed_ = false;
    bool ended_ = false;  // a NUL was met: nothing more is written
};
