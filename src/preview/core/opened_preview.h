#pragma once

// A file opened for the preview off the window's thread: its converter, its page count and the
// size of every page, so that the window only ever reads numbers. Reading a damaged file
// through can take a minute; the window's thread must never wait for it.

#include <memory>
#include <string>
#include <vector>

#include "util/job_signals.h"

class CPdfConverter;
class OpenedPdf;

struct PreviewPageSize {
    float width = 0;
    float height = 0;
};

struct OpenedPreview {
    OpenedPreview();
    ~OpenedPreview();
    OpenedPreview(OpenedPreview&&) noexcept;
    OpenedPreview& operator=(OpenedPreview&&) noexcept;

    std::string path;
    std::string userPassword;
    std::string ownerPassword;
    // Null when the file did not open; then no pages.
    std::unique_ptr<CPdfConverter> converter;
    int pageCount = 0;
    // Points of each page as it converts; an unreadable page counts as 612 x 792.
    std::vector<PreviewPageSize> sizes;
};

// Opens the file for the preview and measures its pages, on any thread. `ready`, when it holds
// this file opened with these passwords, is taken instead of a second read. A raised `stop`
// gives a preview without pages.
OpenedPreview OpenPreview(const std::string& path, const std::string& userPassword,
                          const std::string& ownerPassword, OpenedPdf* ready = nullptr,
                          const StopToken& stop = {});
