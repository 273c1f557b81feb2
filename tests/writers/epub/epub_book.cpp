/*
 * Runs a book job for the tests: starts the writer on a scratch folder, places picture files,
 * feeds pages and reads the packed parts back with unzip. Begin comes first, since it gives the
 * writer the output path and the image folder; Part and Entries need a finished book.
 */
#include "writers/epub/epub_book.h"

#include <sstream>

#include "support/sample_jpeg.h"

namespace epubtest {

bool Book::Begin(int32_t pageCount, const std::wstring& title) {
    std::vector<int32_t> pages;
    for (int32_t p = 1; p <= pageCount; ++p) pages.push_back(p);
    return Begin(pages, title);
}

bool Book::Begin(const std::vector<int32_t>& pages, const std::wstring& title) {
    // The writer watches the book's own stop flag, so a test can cancel the job by setting it.
    return writer.Begin(title, output, pages, scratch.Path(), images, {StopToken(&stop), nullptr});
}

void Book::AddPictureFile(int32_t number, const std::vector<uint8_t>& bytes) {
    const std::string name = number == 0 ? "cover.jpg" : std::to_string(number) + ".jpg";
    ziptest::WriteFile(images + "/" + name, bytes);
}

void Book::AddPictureFile(int32_t number) {
    AddPictureFile(number, SampleJpeg());
}

void Book::WritePages(int32_t first, int32_t last,
                      const std::function<void(PageBuilder&, int32_t)>& make) {
    for (int32_t n = first; n <= last; ++n) {
        PageBuilder page;
        if (make) {
            make(page, n);
        } else {
            AddBlock(page, {Paragraph({Line(L"Page " + std::to_wstring(n), 72, 72)})});
        }
        // The number is the page's place in the job, which differs from its document number when
        // the job is a list such as 3, 5.
        writer.WritePage(page.page(), n);
    }
}

std::string Book::Part(const std::string& name) const {
    // The exit code is not looked at, so the caller has to judge the text.
    return ziptest::RunCommand("unzip -p " + ziptest::Quote(output) + " " + ziptest::Quote(name))
        .output;
}

std::vector<std::string> Book::Entries() const {
    std::istringstream lines(ziptest::RunCommand("unzip -Z1 " + ziptest::Quote(output)).output);
    std::vector<std::string> entries;
    for (std::string line; std::getline(lines, line);) entries.push_back(line);
    return entries;
}

}  // namespace epubtest
