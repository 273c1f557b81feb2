#pragma once

// A package part written piece by piece as UTF-8 and handed to its file a few KiB at a time, so
// that a part listing every sheet or slide of a long job is never held whole. An output that
// was never opened keeps its text instead, for the builders that give a part as one string.
// An output opened deflated deflates the part as it comes and its file takes the deflated
// bytes, which the package takes as they are.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "util/job_signals.h"
#include "zip/deflate_coder.h"
#include "zip/deflated_part.h"

class CPartOutput {
public:
    CPartOutput() = default;
    ~CPartOutput();
    CPartOutput(const CPartOutput&) = delete;
    CPartOutput& operator=(const CPartOutput&) = delete;

    // Creates (or replaces) the file; false when it cannot be made. Failed writes are noted in
    // `jobSignals`.
    bool Open(const std::string& path, const JobSignals& jobSignals);
    // The same for the part's deflated bytes (see deflated()).
    bool OpenDeflated(const std::string& path, const JobSignals& jobSignals);
    CPartOutput& operator<<(std::wstring_view text);
    // Writes what is still held and closes the file; false when anything written since Open was
    // lost (or no file was open).
    bool Close();
    // The text of an output that was never opened.
    std::wstring TakeText();
    // What the package needs of a part written deflated, once it was closed whole.
    const DeflatedPart& deflated() const { return deflated_; }

private:
    void Flush();
    void WriteOut(std::wstring_view text);
    // Hands UTF-8 bytes on to the file; false, the part failed for good, when they were lost.
    bool WriteBytes(const void* data, size_t size);

    std::FILE* file_ = nullptr;
    std::string path_;
    JobSignals signals_;
    bool toFile_ = false;
    bool failed_ = false;
    std::wstring pending_;
    std::string bytes_;                        // the UTF-8 of a piece, its room kept
    std::unique_ptr<CDeflateStream> deflate_;  // an output opened deflated
    DeflatedPart deflated_;
};

// The text `write` gives, as one string (for a part's whole text).
std::wstring PartText(const std::function<void(CPartOutput&)>& write);

// Writes the part at `path` through `write`; true when the whole part reached the file.
bool WritePartFile(const std::string& path, const std::function<void(CPartOutput&)>& write,
                   const JobSignals& jobSignals);
