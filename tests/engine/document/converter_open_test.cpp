// Opening documents: result codes, encrypted fixtures, counters and closing.

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "conversion/page_builds.h"
#include "conversion/page_conversion.h"
#include "support/checkout_paths.h"
#include "support/fake_measure.h"
#include "support/test_files.h"

namespace {

std::string Data(const std::string& name) {
    return std::string(PAGINOR_TEST_DATA) + "/" + name;
}

const std::string kCp936Password = u8"密码";

TEST(OpenDocument, ReportsWhyADocumentDoesNotOpen) {
    const struct {
        std::string path;
        std::string password;
        int expected;
    } cases[] = {
        {Data("no_such_file.pdf"), "", kOpenFileMissing},
        {PAGINOR_TEST_DATA, "", kOpenIsFolder},
        {Data("converter_not_a_pdf.pdf"), "", kOpenFailed},
        {Data("converter_rc4.pdf"), "wrong", kOpenPasswordRefused},
        {Data("converter_rc4.pdf"), "", kOpenPasswordRefused},
        {Data("converter_aes256.pdf"), u8"pässwort", kOpenPasswordRefused},
        // Its user password is the code page 936 bytes of "密码": neither part of it opens it.
        {Data("converter_cp936.pdf"), "", kOpenPasswordRefused},
        {Data("converter_cp936.pdf"), u8"密", kOpenPasswordRefused},
        {Data("converter_cp936.pdf"), u8"密码密", kOpenPasswordRefused},
        // Encrypted by a security handler, an algorithm or a revision the engine lacks.
        {Data("open_reasons/encrypt_unknown_filter.pdf"), "", kOpenEncryptionUnsupported},
        {Data("open_reasons/encrypt_revision_99.pdf"), "", kOpenEncryptionUnsupported},
        {Data("open_reasons/encrypt_version_9.pdf"), "x", kOpenEncryptionUnsupported},
        // A negative count in the page tree is read past: the page the tree holds.
        {Data("open_reasons/count_negative.pdf"), "", 1},
    };
    for (const auto& c : cases) {
        CPdfConverter converter;
        EXPECT_EQ(OpenDocument(converter, c.path, c.password, ""), c.expected) << c.path;
        EXPECT_EQ(GetPdfPageCount(c.path, c.password, "", StopToken()), c.expected) << c.path;
    }
}

// The job's stop request cuts an open short (a damaged file may take long to read through); once
// open, the document's pages read whatever the request says: their stop is the job's checks'.
TEST(OpenDocument, AStopRequestEndsTheOpenOnly) {
    std::atomic<bool> stop{true};
    EXPECT_EQ(GetPdfPageCount(Data("converter_base.pdf"), "", "", StopToken(&stop)), kOpenStopped);
    CPdfConverter converter;
    converter.options.measureText = testkit::FakeMeasure;
    converter.options.jobSignals.stop = StopToken(&stop);
    EXPECT_EQ(OpenDocument(converter, Data("converter_base.pdf"), "", ""), kOpenStopped);
    stop = false;
    ASSERT_EQ(OpenDocument(converter, Data("converter_base.pdf"), "", ""), 5);
    stop = true;
    const nsPDFData::CTextPage* page = ConvertPage(converter, 5, {});
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(converter.capture.pageUnread);
    EXPECT_TRUE(converter.capture.warnings.empty());
    EXPECT_FALSE(page->items.empty());
}

// The opens of `file` while `open` runs, as the kernel reports them (with its closes, so that
// two opens are not merged into one event).
template <typename Open>
int OpensOf(const std::string& file, Open&& open) {
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || ::inotify_add_watch(watch, file.c_str(), IN_OPEN | IN_CLOSE) < 0) return -1;
    open();
    int opens = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            opens += (event->mask & IN_OPEN) != 0;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    return opens;
}

// The input is checked through the descriptor it is then read from: a name opened twice could
// be a FIFO by the second open, which waits for a writer where no stop request reaches it.
TEST(OpenDocument, TheInputIsOpenedOnce) {
    // A copy of the test's own: other tests open the shared fixture meanwhile.
    const testkit::OwnFolder folder("opened-once-" + std::to_string(::getpid()));
    const std::string file = (folder.path() / "base.pdf").string();
    std::filesystem::copy_file(Data("converter_base.pdf"), file);
    CPdfConverter converter;
    int pages = 0;
    EXPECT_EQ(OpensOf(file, [&] { pages = OpenDocument(converter, file, "", ""); }), 1);
    EXPECT_EQ(pages, 5);
    EXPECT_EQ(OpensOf(file, [&] { pages = GetPdfPageCount(file, "", "", StopToken()); }), 1);
    EXPECT_EQ(pages, 5);
}

// A page tree that claims more pages than the file has objects opens with the pages the
// engine's lookup reaches, each of which loads.
TEST(OpenDocument, ATreeThatClaimsTooManyPagesOpensWithItsPages) {
    const struct {
        const char* file;
        int pages;
    } cases[] = {
        {"converter_huge_count.pdf", 5},  // claims 2e9 pages
        {"converter_count_lie.pdf", 1},   // claims 2147483647 pages
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        CPdfConverter converter;
        ASSERT_EQ(OpenDocument(converter, Data(c.file), "", ""), c.pages);
        EXPECT_EQ(GetPdfPageCount(Data(c.file), "", "", StopToken()), c.pages);
        for (int page = 1; page <= c.pages; ++page) {
            const std::pair<float, float> size = GetPageSize(converter, page);
            EXPECT_GT(size.first, 0) << page;
        }
    }
}

struct PasswordCase {
    const char* file;
    std::string user;
    std::string owner;
};

class EncryptedFixture : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(EncryptedFixture, OpensWithItsPassword) {
    const PasswordCase& c = GetParam();
    CPdfConverter converter;
    EXPECT_EQ(OpenDocument(converter, Data(c.file), c.user, c.owner), 5);
    EXPECT_EQ(GetPdfPageCount(Data(c.file), c.user, c.owner, StopToken()), 5);
    EXPECT_EQ(converter.password, c.user.empty() ? c.owner : c.user);
}

INSTANTIATE_TEST_SUITE_P(
    Passwords, EncryptedFixture,
    ::testing::Values(PasswordCase{"converter_base.pdf", "", ""},
                      PasswordCase{"converter_rc4.pdf", "user1", ""},
                      PasswordCase{"converter_rc4.pdf", "", "owner1"},
                      PasswordCase{"converter_aes128.pdf", "user2", ""},
                      PasswordCase{"converter_aes128.pdf", "", "owner2"},
                      PasswordCase{"converter_aes256.pdf", u8"pässwört密码", ""},
                      PasswordCase{"converter_aes256.pdf", "", u8"Öwner密"},
                      // Typed as UTF-8, accepted through its code page 936 bytes.
                      PasswordCase{"converter_cp936.pdf", kCp936Password, ""},
                      PasswordCase{"converter_cp936.pdf", "", "owner4"},
                      PasswordCase{"converter_owner_only.pdf", "", ""}));

TEST(OpenDocument, SetsUpThePageLinksAndCounters) {
    CPdfConverter converter;
    converter.imageCounter = 9;
    converter.linkCounter = 9;
    ASSERT_EQ(OpenDocument(converter, Data("converter_base.pdf"), "", ""), 5);
    EXPECT_EQ(converter.imageCounter, 1);
    EXPECT_EQ(converter.linkCounter, 1);
    ASSERT_EQ(converter.pageLinks.size(), 5u);
    for (const auto& links : converter.pageLinks) EXPECT_TRUE(links.empty());
    EXPECT_NE(converter.context, nullptr);
    EXPECT_NE(converter.document, nullptr);
    EXPECT_EQ(converter.renderSettings, nullptr);
}

TEST(OpenDocument, MakesRenderSettingsForOcrAndPageImages) {
    for (auto [format, ocr] : {std::pair{kFormatPageImages, false}, std::pair{kFormatDocx, true}}) {
        CPdfConverter converter;
        converter.options.format = format;
        converter.options.ocr = ocr;
        ASSERT_EQ(OpenDocument(converter, Data("converter_base.pdf"), "", ""), 5);
        EXPECT_NE(converter.renderSettings, nullptr);
    }
}

TEST(OpenDocument, ClosesWhatTheConverterHeldBefore) {
    CPdfConverter converter;
    ASSERT_EQ(OpenDocument(converter, Data("converter_base.pdf"), "", ""), 5);
    const std::string tempFile = ::testing::TempDir() + "/converter_temp_file.jpg";
    { std::ofstream(tempFile) << "x"; }
    converter.tempFiles.push_back(tempFile);
    converter.options.keepPages = true;
    converter.StartNewPage();
    converter.StartNewPage();
    EXPECT_EQ(converter.keptPages.size(), 1u);

    EXPECT_EQ(OpenDocument(converter, Data("converter_not_a_pdf.pdf"), "", ""), kOpenFailed);
    EXPECT_FALSE(std::filesystem::exists(tempFile));
    EXPECT_EQ(converter.currentPage, nullptr);
    EXPECT_TRUE(converter.keptPages.empty());
    EXPECT_EQ(converter.document, nullptr);

    EXPECT_EQ(OpenDocument(converter, Data("converter_rc4.pdf"), "user1", ""), 5);
}

TEST(CloseDocument, CanBeCalledTwiceAndOnAConverterNeverOpened) {
    CPdfConverter never;
    never.CloseDocument();
    CPdfConverter converter;
    ASSERT_EQ(OpenDocument(converter, Data("converter_base.pdf"), "", ""), 5);
    converter.CloseDocument();
    EXPECT_EQ(converter.context, nullptr);
    EXPECT_EQ(converter.document, nullptr);
    EXPECT_TRUE(converter.pageLinks.empty());
    converter.CloseDocument();
}

TEST(StartNewPage, DropsOrKeepsThePreviousPage) {
    CPdfConverter converter;
    nsPDFData::CMarkedArea area;
    converter.options.measureText = [](const std::wstring&, const std::wstring&, float, bool, bool,
                                       float&, float&) { return true; };
    nsPDFData::CTextPage* first = converter.StartNewPage({&area});
    EXPECT_EQ(first->imageAreas, std::vector<nsPDFData::CMarkedArea*>{&area});
    EXPECT_EQ(first->measureText, converter.options.measureText);
    converter.StartNewPage();
    EXPECT_TRUE(converter.keptPages.empty());
    converter.options.keepPages = true;
    nsPDFData::CTextPage* second = converter.currentPage.get();
    converter.StartNewPage();
    ASSERT_EQ(converter.keptPages.size(), 1u);
    EXPECT_EQ(converter.keptPages.front().get(), second);
}

TEST(ConvertPage, GivesEveryPageOfTheDocumentItsBox) {
    CPdfConverter converter;
    ASSERT_EQ(OpenDocument(converter, Data("converter_base.pdf"), "", ""), 5);
    nsPDFData::CTextPage* page = ConvertPage(converter, 2);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page, converter.currentPage.get());
    EXPECT_FLOAT_EQ(page->w, 595);
    EXPECT_FLOAT_EQ(page->h, 842);
}

// A page of the document that cannot be read is written empty, as a page: the size the engine
// gives a page without a box, while the pages around it keep theirs.
TEST(ConvertPage, APageThatCannotBeReadKeepsAPageSize) {
    CPdfConverter converter;
    ASSERT_EQ(OpenDocument(converter, Data("capture/broken_page.pdf"), "", ""), 3);
    const nsPDFData::CTextPage* unread = ConvertPage(converter, 2);
    ASSERT_NE(unread, nullptr);
    EXPECT_TRUE(unread->items.empty());
    EXPECT_FLOAT_EQ(unread->w, 612);
    EXPECT_FLOAT_EQ(unread->h, 792);
    const nsPDFData::CTextPage* after = ConvertPage(converter, 3);
    ASSERT_NE(after, nullptr);
    EXPECT_FLOAT_EQ(after->w, 300);
    EXPECT_FLOAT_EQ(after->h, 200);
}

TEST(ConvertPage, NeverEndsTheProcessOnPagesThatCannotBeRead) {
    CPdfConverter converter;
    OpenDocument(converter, Data("converter_truncated.pdf"), "", "");
    for (int page : {1, 5}) {
        const nsPDFData::CTextPage* converted = ConvertPage(converter, page);
        EXPECT_EQ(converted, converter.currentPage.get()) << page;
    }
    // Pages the document lacks, and a converter with nothing open, give an empty page.
    for (int page : {0, 6, -3}) {
        const nsPDFData::CTextPage* empty = ConvertPage(converter, page);
        ASSERT_NE(empty, nullptr) << page;
        EXPECT_EQ(empty->w, 0) << page;
        EXPECT_TRUE(empty->items.empty()) << page;
    }
    CPdfConverter closed;
    const nsPDFData::CTextPage* empty = ConvertPage(closed, 1);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->w, 0);
    EXPECT_TRUE(empty->items.empty());
}

}  // namespace
