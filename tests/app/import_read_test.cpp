// What a read for the window finds, in one open off the window's thread: the probe and, for a
// file that imports, the preview with every page measured; nothing for a file that needs its
// password, is refused, is missing, or whose read was stopped.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/file_import.h"
#include "engine/document/pdf_converter.h"
#include "support/checkout_paths.h"

namespace {

namespace fs = std::filesystem;

// Only joins the strings and does not look at the disk, so it can also name a file that does not
// exist.
std::string Fixture(const std::string& name) {
    return std::string(PAGINOR_TEST_DATA) + "/" + name;
}

TEST(ImportRead, OneOpenGivesTheProbeAndThePreviewOfAFileThatImports) {
    struct Case {
        const char* name;
        std::string path;
        ImportKind kind;
        int32_t pages;  // of the preview
    };
    const std::string fifo = (fs::temp_directory_path() / "import_read_fifo.pdf").string();
    // mkfifo fails when the name is taken, so a pipe left by an earlier run has to go first.
    fs::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The pipe has no writer, and a plain blocking open for reading would wait for one without
    // end, so that case also shows that the read returns. A pipe counts as refused, while a folder
    // and a missing file count as unreadable.
    const std::vector<Case> cases = {
        {"a plain file", Fixture("converter_base.pdf"), ImportKind::kImported, 5},
        {"an owner password only", Fixture("converter_owner_only.pdf"), ImportKind::kImported, 5},
        {"a user password", Fixture("converter_aes128.pdf"), ImportKind::kLocked, 0},
        {"not a PDF", Fixture("converter_not_a_pdf.pdf"), ImportKind::kRefused, 0},
        {"a pipe", fifo, ImportKind::kRefused, 0},
        {"a missing file", Fixture("no_such_file.pdf"), ImportKind::kUnreadable, 0},
        {"a folder", std::string(PAGINOR_TEST_DATA), ImportKind::kUnreadable, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ImportRead read = ReadImportFile(test.path, StopToken());
        EXPECT_EQ(read.probe.kind, test.kind);
        EXPECT_EQ(read.preview.pageCount, test.pages);
        // A converter is handed over exactly when there are pages: 5 pages need one, 0 pages must
        // leave it null.
        EXPECT_EQ(read.preview.converter != nullptr, test.pages > 0);
        // There is one size for each page, so files that do not import must have an empty list and
        // skip the loop below.
        ASSERT_EQ(read.preview.sizes.size(), size_t(test.pages));
        for (const PreviewPageSize& size : read.preview.sizes) {
            EXPECT_FLOAT_EQ(size.width, 595);
            EXPECT_FLOAT_EQ(size.height, 842);
        }
        // The probe's page count is compared only for imported files; for the other kinds this
        // test demands nothing of it.
        if (test.kind == ImportKind::kImported) EXPECT_EQ(read.probe.pageCount, test.pages);
    }
    fs::remove(fifo);
}

TEST(ImportRead, AStoppedReadImportsNothing) {
    // The flag is raised before the read begins and outlives it. The file is one that imports in
    // the test above, so only the stop can explain the empty result.
    std::atomic<bool> stop{true};
    const ImportRead read = ReadImportFile(Fixture("converter_base.pdf"), StopToken(&stop));
    EXPECT_EQ(read.probe.kind, ImportKind::kUnreadable);
    EXPECT_EQ(read.preview.converter, nullptr);
    EXPECT_EQ(read.preview.pageCount, 0);
}

TEST(ImportRead, APasswordOpensThePreviewOnlyWhenRight) {
    const std::string locked = Fixture("converter_aes128.pdf");
    // This file has two passwords, and either one opens all 5 pages.
    EXPECT_EQ(ReadWithPassword(locked, "user2", StopToken()).pageCount, 5);
    EXPECT_EQ(ReadWithPassword(locked, "owner2", StopToken()).pageCount, 5);
    const OpenedPreview wrong = ReadWithPassword(locked, "wrong", StopToken());
    EXPECT_EQ(wrong.pageCount, 0);
    EXPECT_EQ(wrong.converter, nullptr);
}

}  // namespace
