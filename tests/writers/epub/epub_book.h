#pragma once

// A book written by CEpubWriter in a scratch folder, standing in for the job run: the test
// writes the pictures page conversion would write, then reads the packed parts back.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "writers/epub/epub_test_util.h"
#include "writers/epub/epub_writer.h"
#include "zip/zip_test_files.h"

namespace epubtest {

struct Book {
    ziptest::ScratchFolder scratch;
    CEpubWriter writer;
    std::string output = scratch / "book.epub";
    std::string images;
    std::atomic<bool> stop{false};  // the job's stop request

    // A job of the document pages 1..pageCount.
    bool Begin(int32_t pageCount, const std::wstring& title = L"Book");
    bool Begin(const std::vector<int32_t>& pages, const std::wstring& title = L"Book");
    // Picture file n.jpg (or cover.jpg for 0) in the image folder.
    void AddPictureFile(int32_t number, const std::vector<uint8_t>& bytes);
    void AddPictureFile(int32_t number);
    // Pages first..last, each made by `make` (by default one paragraph "Page n").
    void WritePages(int32_t first, int32_t last,
                    const std::function<void(PageBuilder&, int32_t)>& make = {});

    std::string Part(const std::string& name) const;
    std::vector<std::string> Entries() const;
};

}  // namespace epubtest
