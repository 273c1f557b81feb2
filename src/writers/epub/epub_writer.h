#pragma once

// The EPUB writer: one EPUB 2 book per job. The book is built in EPubDir under the job's work
// folder: the package parts, the XHTML files (fifty pages to a file) and the pictures, which
// page conversion writes into the image folder; then it is packed and the folder removed.

#include <cstdint>
#include <string>
#include <vector>

#include "model/text_items.h"
#include "util/job_signals.h"
#include "writers/common/broken_words.h"
#include "writers/epub/epub_page_links.h"

class CEpubWriter {
public:
    CEpubWriter() = default;
    CEpubWriter(const CEpubWriter&) = delete;
    CEpubWriter& operator=(const CEpubWriter&) = delete;
    ~CEpubWriter();

    // Starts a book titled `title` for the job's page numbers in order, in workPath/EPubDir;
    // imageFolder receives the folder the pictures go to (made here). False, with Error()
    // saying why, when there are no pages or the book's folders and parts cannot be written.
    // The job's `jobSignals` stop the finish and note failed writes.
    bool Begin(const std::wstring& title, const std::string& outputPath,
               const std::vector<int32_t>& jobPages, const std::string& workPath,
               std::string& imageFolder, const JobSignals& jobSignals);
    // "Add blank line between paragraphs".
    void SetBlankLines(bool on) { blankLines_ = on; }
    // Page n (1-based place in the job); writes the XHTML file that page n closes.
    void WritePage(const nsPDFData::CTextPage& page, int32_t n);
    // Writes the package document and packs the book. False, leaving no output file, when a
    // part could not be written, a page is missing or the file could not be packed.
    bool Finish();
    // Drops the job: the book's folder goes, no output is made.
    void Abort();

    const std::string& Error() const { return error_; }
    const std::string& WorkFolder() const { return workFolder_; }
    const std::wstring& BookId() const { return bookId_; }
    // The number of the picture placed last in this book; 0 when none was.
    int32_t ImageCounter() const { return imageCounter_; }
    // Page texts held for the XHTML file being collected.
    size_t HeldPageTexts() const { return pageTexts_.size(); }

private:
    bool Fail(const std::string& message);
    bool MakeFolder(const std::string& relative);
    bool WritePart(const std::string& relative, const std::wstring& text);
    void WriteTextFile(int32_t k);
    bool DropHyphens();
    void DropFolder();

    std::string outputPath_;
    std::string workFolder_;
    JobSignals signals_;
    std::string imageFolder_;
    std::string textFolder_;
    std::wstring title_;  // escaped
    std::wstring bookId_;
    EpubPageLinks links_;
    int32_t pageCount_ = 0;
    int32_t nextPage_ = 1;
    int32_t imageCounter_ = 0;
    bool blankLines_ = true;
    std::vector<std::string> pageTexts_;  // the pages of the file being collected
    uint64_t fileBytes_ = 0;              // their length
    CBrokenWords brokenWords_;
    bool ok_ = false;
    std::string error_;
};
