// The imported-file record: defaults, per-page vectors, size and status texts, short output
// names, areas and what it hands to the job builder.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/core/file_words.h"
#include "app/core/pdf_file_item.h"
#include "model/text_items.h"
#include "worker/job_builder.h"

using nsPDFData::CMarkedArea;

namespace {

// Makes an area without a table or a position. The caller hands it to AddAreaToPage, which takes
// ownership.
CMarkedArea* Area(int page, int kind) {
    auto* area = new CMarkedArea;
    area->page = page;
    area->kind = kind;
    return area;
}

TEST(PdfFileItem, StartsWithTheListDefaults) {
    CPdfFileItem item(1);
    EXPECT_EQ(item.SizeText, L"Unknown");
    EXPECT_EQ(item.Status, kFileWaiting);
    EXPECT_EQ(item.StatusText, L"Waiting...");
    EXPECT_EQ(item.Format, kFormatDocx);
    EXPECT_EQ(item.LayoutMode, 1);
    EXPECT_EQ(item.XlsxOptions.TableDetectMethod, 1);
    EXPECT_EQ(item.CsvOptions.TableDetectMethod, 1);
    // The three flags are added up, so with each of them at 1 the sum is 3.
    EXPECT_EQ(item.Epub.BlankLineBetweenParagraphs + item.Epub.KeepImages + item.Epub.TableAsImage,
              3);
    EXPECT_EQ(item.ImageDpi, 96);
    EXPECT_EQ(item.OcrLanguage, 1);
    EXPECT_EQ(OcrLanguageCode(item.OcrLanguage), "eng");
    EXPECT_EQ(item.AutoDetection, 1);
    EXPECT_TRUE(item.PageAreas.empty());
    EXPECT_EQ(item.DetectionConverter, nullptr);
}

TEST(PdfFileItem, SetPageCountGivesEveryPageItsEntries) {
    CPdfFileItem item;
    // Each per-page vector must have exactly one entry per page, since a page's entry is found at
    // index page - 1.
    item.SetPageCount(3);
    EXPECT_EQ(item.PageCount, 3);
    ASSERT_EQ(item.PageAreas.size(), 3u);
    EXPECT_EQ(item.AutoDetect, std::vector<bool>(3, true));
    EXPECT_EQ(item.Rotations, std::vector<int32_t>(3, 0));
    EXPECT_EQ(item.PageOffsets, std::vector<int32_t>(3, 0));

    CPdfFileItem none;
    // Zero and negative counts are stored as given, but the vectors stay empty: a negative number
    // turned into a vector size would become a huge one.
    for (int n : {0, -4}) {
        none.SetPageCount(n);
        EXPECT_EQ(none.PageCount, n);
        EXPECT_TRUE(none.PageAreas.empty() && none.AutoDetect.empty() && none.Rotations.empty());
    }
}

TEST(PdfFileItem, SizeTextByByteCount) {
    struct Case {
        int64_t bytes;
        const wchar_t* text;
    };
    // Kilobytes are cut to whole numbers and megabytes keep one decimal: 1536 / 1024 is 1.5 and
    // shows as "1 KB", while 1572864 / 1048576 is 1.5 and shows as "1.5 MB". Each unit is tested
    // on both sides of its limit, and a negative count reads as zero bytes.
    const Case cases[] = {
        {0, L"0 BYTE"},
        {100, L"100 BYTE"},
        {1023, L"1023 BYTE"},
        {1024, L"1 KB"},
        {1536, L"1 KB"},
        {1048575, L"1023 KB"},
        {1048576, L"1.0 MB"},
        {1572864, L"1.5 MB"},
        {3LL << 30, L"3072.0 MB"},  // beyond 32 bits: never a negative size
        {5LL << 40, L"5242880.0 MB"},
        {-1, L"0 BYTE"},
    };
    for (const Case& c : cases) {
        CPdfFileItem item;
        item.SetSizeText(c.bytes);
        EXPECT_EQ(item.SizeText, c.text) << c.bytes;
    }
}

TEST(PdfFileItem, StatusTextForEveryIndex) {
    CPdfFileItem item;
    // Format and output path are set first because two of the texts come from them: index 0 gives
    // the format's word and index 5 the short output name.
    item.Format = kFormatXlsx;
    item.SetOutputPath("/home/u/out/abcdefghijklmnopqrs.docx");
    const std::wstring expected[] = {L"xlsx",    L"Waiting...", L"Skipped",
                                     L"Skipped", L"Converting", L"abcdefgh...opqrs.docx",
                                     L"Failed"};
    for (int index = 0; index < 7; ++index) {
        item.SetStatusText(index);
        EXPECT_EQ(item.StatusText, expected[index]) << index;
    }
    // The loop above ended on index 6, so "Failed" is the text an index outside 0 to 6 must leave
    // in place.
    for (int index : {-1, 7, 100}) {
        item.SetStatusText(index);
        EXPECT_EQ(item.StatusText, L"Failed") << "index " << index << " changes nothing";
    }
    // A format without a word gives an empty text at index 0, so the old "Failed" does not stay.
    item.Format = 42;
    item.SetStatusText(0);
    EXPECT_EQ(item.StatusText, L"");
}

TEST(PdfFileItem, ShortOutputName) {
    struct Case {
        const char* path;
        const wchar_t* name;
        const wchar_t* shortName;
    };
    // Names of up to 18 characters stay whole. From 19 on, the first eight and the last ten are
    // kept with three dots between them: "abcdefghijklmn.docx" has 14 + 5 = 19 characters and
    // becomes "abcdefgh" + "..." + "jklmn.docx".
    const Case cases[] = {
        {"/o/abcdefghijklmnopqrs.docx", L"abcdefghijklmnopqrs.docx", L"abcdefgh...opqrs.docx"},
        {"/o/abcdefghijklm.docx", L"abcdefghijklm.docx", L"abcdefghijklm.docx"},       // 18
        {"/o/abcdefghijklmn.docx", L"abcdefghijklmn.docx", L"abcdefgh...jklmn.docx"},  // 19
        {"/o/ÄÖÜäöüßéèêëïîôûçñåøæœ.txt", L"ÄÖÜäöüßéèêëïîôûçñåøæœ.txt",
         L"ÄÖÜäöüßé...çñåøæœ.txt"},  // characters, not bytes
        {"/o/csv folder", L"csv folder", L"csv folder"},
        {"name.rtf", L"name.rtf", L"name.rtf"},
    };
    for (const Case& c : cases) {
        CPdfFileItem item;
        item.SetOutputPath(c.path);
        EXPECT_EQ(item.GetOutputPath(), c.path);
        EXPECT_EQ(item.OutputName, c.name);
        EXPECT_EQ(item.GetShortOutputName(), c.shortName);
    }
}

TEST(PdfFileItem, InputNameIsTheLastPathPart) {
    CPdfFileItem item;
    // The umlaut checks that the path's UTF-8 bytes become single wide characters in the name.
    item.SetInputPath("/home/u/Dokumente/Bericht März.pdf");
    EXPECT_EQ(item.InputName, L"Bericht März.pdf");
}

// Areas name their page from 1, while the vectors count from 0: an area on page 2 lands in
// PageAreas[1] and clears AutoDetect[1].
TEST(PdfFileItem, TableAreasEndAutomaticDetectionOfTheirPage) {
    CPdfFileItem item;
    item.SetPageCount(3);
    item.AddAreaToPage(Area(1, nsPDFData::kAreaImage));
    item.AddAreaToPage(Area(2, nsPDFData::kAreaTable));
    item.AddAreaToPage(Area(2, nsPDFData::kAreaImage));
    // The picture area on page 1 leaves detection on, and the one added to page 2 after its table
    // does not turn it back on.
    EXPECT_EQ(item.AutoDetect, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(item.PageAreas[0].size(), 1u);
    EXPECT_EQ(item.PageAreas[1].size(), 2u);
    // Areas of pages the file does not have are not kept (and not leaked).
    item.AddAreaToPage(Area(0, nsPDFData::kAreaTable));
    // Pages 0 and 4 lie just outside the three pages on either side. With the null pointer added
    // too, the total stays at the three areas kept above.
    item.AddAreaToPage(Area(4, nsPDFData::kAreaTable));
    item.AddAreaToPage(nullptr);
    EXPECT_EQ(item.PageAreas[0].size() + item.PageAreas[1].size() + item.PageAreas[2].size(), 3u);

    // Only the areas go. The outer vector keeps one list per page, so it still matches PageCount
    // and later areas can be added.
    item.DeleteAllAreas();
    ASSERT_EQ(item.PageAreas.size(), 3u);
    for (const auto& areas : item.PageAreas) EXPECT_TRUE(areas.empty());
}

TEST(PdfFileItem, DestructorFreesAreasAndTheirTables) {
    // The leak checker fails this test when the item leaves an area or its table behind.
    auto item = std::make_unique<CPdfFileItem>();
    item->SetPageCount(2);
    CMarkedArea* table = Area(1, nsPDFData::kAreaTable);
    // Ownership runs in a chain: the item frees its areas, and each area frees the table it points
    // to.
    table->table = new nsPDFData::CLogicTable;
    item->AddAreaToPage(table);
    item->AddAreaToPage(Area(2, nsPDFData::kAreaImage));
    // Nothing has deleted the areas before this point, so the destructor alone has to free them.
    item.reset();
}

TEST(PdfFileItem, LockedWhileEncryptedWithoutAPassword) {
    CPdfFileItem item;
    EXPECT_FALSE(item.IsLocked());
    item.Encrypted = 1;
    EXPECT_TRUE(item.IsLocked());
    // The owner password alone lifts the lock; the user password is still empty here.
    item.OwnerPassword = "owner";
    EXPECT_FALSE(item.IsLocked());
}

TEST(PdfFileItem, RequestCarriesTheFileIntoTheJobBuilder) {
    CPdfFileItem item(2);
    item.SetInputPath("/in/report.pdf");
    item.Id = 4;
    item.SetPageCount(6);
    item.PageRange = "2-3,5";
    item.Format = kFormatCsv;
    // After the method, the flags 1, 0, 1 fill the first three bytes of the job's sheetOptions,
    // and the fourth stays 0. The method itself travels apart as tableMethod.
    item.CsvOptions = {1, 1, 0, 1};
    item.Encrypted = 1;
    item.UserPassword = "pässwort";
    const CConvertJob job = BuildConvertJob(item.Request(), "/out/report");
    EXPECT_EQ(job.fileId, 4);
    // "2-3,5" is written out as single page numbers, all within the six pages set above.
    EXPECT_EQ(job.pages, (std::vector<int32_t>{2, 3, 5}));
    EXPECT_EQ(job.tableMethod, 1);
    EXPECT_EQ(job.sheetOptions, (std::array<uint8_t, 4>{1, 0, 1, 0}));
    EXPECT_EQ(job.userPassword, "pässwort");
    // The language was not set, so the code comes from the default index 1.
    EXPECT_EQ(job.ocrLanguage, "eng");
    EXPECT_TRUE(job.honourAutoDetect);

    // The whole range has no numbers of its own, so the six entries come from the page count.
    item.PageRange = kRangeAllPages;
    EXPECT_EQ(BuildConvertJob(item.Request(), "/out/r").pages.size(), 6u);
}

}  // namespace
