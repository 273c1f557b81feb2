/*
 * Builds an EPUB book as a folder tree on disk and zips it into the output file. Begin resets the
 * state and writes the parts that need no page, WritePage gathers page texts until one closes an
 * XHTML file, and Finish cuts hyphens, writes the package document, packs and removes the folder.
 * The steps share ok_: the first failure clears it and stores its message, and later steps then do
 * nothing but clean up. Pages have to come in order, because file ends and hyphen offsets are
 * counted as they arrive.
 */
#include "writers/epub/epub_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <map>
#include <system_error>

#include "util/file_cuts.h"
#include "util/file_helpers.h"
#include "util/paths.h"
#include "writers/epub/book_identifier.h"
#include "writers/epub/epub_files.h"
#include "writers/epub/epub_package_parts.h"
#include "writers/epub/epub_text.h"
#include "writers/epub/xhtml_page.h"
#include "zip/package_assembly.h"

namespace fs = std::filesystem;

namespace {

// The number of a picture file "n.jpg"; 0 for any other name.
int32_t PictureNumber(const std::string& name) {
    // The dot may stand at most at index 9, so nine digits are the limit and the number fits an
    // int32_t. A leading zero is refused, which leaves one name per number: "12.jpg" gives 12,
    // while "012.jpg" and "cover.jpg" give 0.
    const size_t dot = name.size() > 4 ? name.size() - 4 : 0;
    if (dot == 0 || dot > 9 || name.compare(dot, 4, ".jpg") != 0 || name[0] == '0') return 0;
    int32_t number = 0;
    for (size_t i = 0; i < dot; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Every picture the image folder holds, in number order: the pictures placed are not always
// numbered in the order they were placed.
EpubManifest ListManifest(const std::string& imageFolder, int32_t fileCount) {
    EpubManifest manifest;
    manifest.fileCount = fileCount;
    std::error_code ec;
    // The error_code overloads report trouble through ec instead of throwing, so a folder that
    // cannot be opened ends the loop at once.
    for (fs::directory_iterator it(imageFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const int32_t number = PictureNumber(it->path().filename().string());
        if (number > 0 && it->is_regular_file(ec)) manifest.pictureNumbers.push_back(number);
    }
    // A directory iterator yields its entries in no particular order.
    std::sort(manifest.pictureNumbers.begin(), manifest.pictureNumbers.end());
    manifest.cover = IsFile(JoinPath(imageFolder, "cover.jpg"));
    return manifest;
}

}  // namespace

CEpubWriter::~CEpubWriter() {
    DropFolder();
}

// Keeps the first message only, since later failures tend to follow from it. The constant false
// lets callers return the call itself.
bool CEpubWriter::Fail(const std::string& message) {
    if (ok_) error_ = message;
    ok_ = false;
    return false;
}

// Clearing the path makes a second call do nothing, so Finish, Abort, Begin and the destructor can
// all call it.
void CEpubWriter::DropFolder() {
    if (!workFolder_.empty()) DeleteFolderTree(workFolder_);
    workFolder_.clear();
}

// mkdir creates a single level, so a parent has to be made before its children: OEBPS before
// OEBPS/Images.
bool CEpubWriter::MakeFolder(const std::string& relative) {
    const std::string path = JoinPath(workFolder_, relative);
    if (signals_.NotedWrite(::mkdir(path.c_str(), 0700) == 0, path)) return true;
    return Fail("cannot create the book's folder " + path);
}

bool CEpubWriter::WritePart(const std::string& relative, const std::wstring& text) {
    const std::string path = JoinPath(workFolder_, relative);
    if (WriteUtf8File(path, text, signals_)) return true;
    return Fail("cannot write " + path);
}

bool CEpubWriter::Begin(const std::wstring& title, const std::string& outputPath,
                        const std::vector<int32_t>& jobPages, const std::string& workPath,
                        std::string& imageFolder, const JobSignals& jobSignals) {
    // Has to run before workFolder_ is set anew: the path still names the folder of a book that
    // was begun and not finished.
    DropFolder();
    signals_ = jobSignals;
    imageFolder.clear();
    outputPath_ = outputPath;
    pageCount_ = static_cast<int32_t>(jobPages.size());
    links_ = EpubPageLinks(jobPages);
    nextPage_ = 1;
    imageCounter_ = 0;
    pageTexts_.clear();
    fileBytes_ = 0;
    brokenWords_.Clear();
    title_ = EscapeEpubTitle(title);
    bookId_ = NewBookIdentifier();
    error_.clear();
    ok_ = true;
    // Its book would name a first XHTML file that no page makes.
    if (jobPages.empty()) return Fail("the job has no pages: an EPUB book needs at least one");
    if (workPath.empty()) return Fail("there is no working folder for the book");

    workFolder_ = JoinPath(workPath, kEPubDirName);
    // A folder left in this place would make the mkdir below fail.
    DeleteFolderTree(workFolder_);
    if (!signals_.NotedWrite(::mkdir(workFolder_.c_str(), 0700) == 0, workFolder_)) {
        const std::string path = workFolder_;
        // The folder was not made, so the path is forgotten and DropFolder has nothing to delete;
        // the copy above keeps it for the message.
        workFolder_.clear();
        return Fail("cannot create the book's folder " + path);
    }
    if (!WriteNarrowFile(JoinPath(workFolder_, kMimetypeName), kEpubMimetype, signals_))
        return Fail("cannot write the book's mimetype");
    if (!MakeFolder("META-INF") || !WritePart("META-INF/container.xml", ContainerXml()) ||
        !MakeFolder("OEBPS") || !MakeFolder("OEBPS/Images") || !MakeFolder("OEBPS/Text") ||
        !WritePart("OEBPS/toc.ncx", TocNcx(bookId_, title_)))
        return false;
    imageFolder_ = JoinPath(workFolder_, "OEBPS/Images");
    textFolder_ = JoinPath(workFolder_, "OEBPS/Text");
    // Set only on success; after a failed Begin the caller's string stays empty.
    imageFolder = imageFolder_;
    return true;
}

void CEpubWriter::WritePage(const nsPDFData::CTextPage& page, int32_t n) {
    if (!ok_) return;
    if (n != nextPage_) {
        Fail("page " + std::to_string(n) + " came in place of page " + std::to_string(nextPage_));
        return;
    }
    // With fifty pages to a file, a job of 120 pages closes its files at pages 50, 100 and 120.
    const int32_t k = EpubFileOfPage(n, pageCount_);
    XhtmlPageOptions options;
    options.position = n;
    options.first = n == EpubFileFirstPage(k);
    options.last = n == EpubFileLastPage(k, pageCount_);
    options.blankLine = blankLines_;
    XhtmlPageWords words;
    pageTexts_.push_back(WriteXhtmlPage(page, options, links_, imageCounter_, &words));
    brokenWords_.NoteText(words.text);
    for (JoinedHyphen& hyphen : words.hyphens) {
        // hyphen.at counts from the start of the page's text, and adding the bytes of the pages
        // before it gives the place in the file: 3000 bytes before and at = 120 make 3120. This
        // has to happen before fileBytes_ grows by this page.
        brokenWords_.NoteHyphen({k, fileBytes_ + hyphen.at, hyphen.length, std::move(hyphen.word)});
    }
    fileBytes_ += pageTexts_.back().size();
    ++nextPage_;
    if (options.last) WriteTextFile(k);
}

void CEpubWriter::WriteTextFile(int32_t k) {
    const std::string path = JoinPath(textFolder_, std::to_string(k) + ".html");
    if (!WriteNarrowLines(pageTexts_, path, 0, pageTexts_.size(), signals_))
        Fail("cannot write " + path);
    // The file's page texts go as soon as it is written, so memory stays flat in page count.
    std::vector<std::string>().swap(pageTexts_);
    // Offsets in the next file start from zero again.
    fileBytes_ = 0;
}

// Cuts the joining hyphens of words the book also shows whole out of the written files.
bool CEpubWriter::DropHyphens() {
    // Runs once all pages are in, because a word shown whole may come pages after its broken form.
    // Grouping by file opens each file once for all its cuts.
    std::map<int32_t, std::vector<ByteSpan>> byFile;
    for (const WrittenHyphen& hyphen : brokenWords_.HyphensToDrop())
        byFile[hyphen.file].push_back({hyphen.offset, hyphen.bytes});
    for (const auto& [k, spans] : byFile) {
        const std::string path = JoinPath(textFolder_, std::to_string(k) + ".html");
        const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        const bool cut = fd >= 0 && CutFileSpans(fd, spans);
        // close may change errno, so the value left by the failed open or cut is put back before
        // NotedWrite runs.
        const int error = errno;
        if (fd >= 0) ::close(fd);
        errno = error;
        if (!signals_.NotedWrite(cut, path)) return Fail("cannot write " + path);
    }
    return true;
}

bool CEpubWriter::Finish() {
    // A stopped job lists and packs nothing; its book goes.
    if (ok_ && signals_.StopRequested()) Fail("the job was cancelled");
    // nextPage_ is one past the last page received: a job of 10 pages that ended after page 7 has
    // 8 here and reports 7 of 10.
    if (ok_ && nextPage_ != pageCount_ + 1) {
        Fail("the book got " + std::to_string(nextPage_ - 1) + " of its " +
             std::to_string(pageCount_) + " pages");
    }
    if (ok_) DropHyphens();
    if (ok_) {
        // The list waits until now because pictures are added to the folder while pages are
        // converted. The rmdir below removes the folder only if it is empty and otherwise fails
        // without effect.
        const EpubManifest manifest = ListManifest(imageFolder_, EpubFileCount(pageCount_));
        WritePart("OEBPS/content.opf", ContentOpf(bookId_, title_, manifest));
        // A book without pictures packs no empty folder for them (readers are warned of it).
        ::rmdir(imageFolder_.c_str());
    }
    if (ok_ && ZipFolder(outputPath_, workFolder_, signals_) != 0) {
        Fail("cannot write " + outputPath_);
        ::unlink(outputPath_.c_str());
    }
    DropFolder();
    std::vector<std::string>().swap(pageTexts_);
    brokenWords_.Clear();
    // The result is saved before ok_ is cleared; from then on WritePage ignores pages until the
    // next Begin.
    const bool done = ok_;
    ok_ = false;
    return done;
}

// Leaves error_ as it was; a Finish called afterwards returns false and packs nothing.
void CEpubWriter::Abort() {
    DropFolder();
    std::vector<std::string>().swap(pageTexts_);
    brokenWords_.Clear();
    ok_ = false;
}
