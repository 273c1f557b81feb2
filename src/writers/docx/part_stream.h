#pragma once

// A package part written piece by piece as UTF-8, so that a large body never has to be held
// whole in memory.

#include <cstdio>
#include <string>

class CPartStream {
public:
    CPartStream() = default;
    ~CPartStream();
    CPartStream(const CPartStream&) = delete;
    CPartStream& operator=(const CPartStream&) = delete;

    // Creates (or replaces) the file; false when it cannot be.
    bool Open(const std::string& path);
    void Write(const std::wstring& text);
    // Flushes and closes; false when anything written since Open was lost (or nothing is open).
    bool Close();
    bool IsOpen() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    std::string buffer_;
};
