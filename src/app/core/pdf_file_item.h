#pragma once

// One imported PDF: its paths, passwords, pages and page range, output format and per-format
// options, OCR choice, conversion status with the text the file list shows, and its marked
// areas, rotations and automatic-detection bits per page.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/table_records.h"
#include "preview/core/page_bitmap_cache.h"
#include "util/job_signals.h"
#include "worker/job_builder.h"

class CPdfConverter;

// The spreadsheet options of a file, copied as a whole.
struct SheetOptions {
    int32_t TableDetectMethod = 2;  // 1 tables by their borders, 2 from the data's structure
    uint8_t OneSheet = 0;
    uint8_t KeepFormatting = 0;
    uint8_t TableAreasOnly = 0;
};

struct EpubOptions {
    uint8_t BlankLineBetweenParagraphs = 1;
    uint8_t KeepImages = 1;
    uint8_t TableAsImage = 1;
};

// Status codes of a file.
enum FileStatus : int32_t {
    kFileImported = 1,
    kFileWaiting = 2,
    kFileSkipped = 3,
    kFileConverting = 5,
    kFileConverted = 6,
    kFileFailed = 7,
};

// "%0.1f MB" from 1 MiB up, "%d KB" from 1 KiB up, else "%d BYTE"; never negative.
std::wstring FormatSizeText(int64_t bytes);

class CPdfFileItem {
public:
    // New files take the stored table-detection method.
    explicit CPdfFileItem(int32_t tableDetectMethod = 2);
    ~CPdfFileItem();

    CPdfFileItem(const CPdfFileItem&) = delete;
    CPdfFileItem& operator=(const CPdfFileItem&) = delete;

    // Stores the count and, for n >= 1, appends n pages to every per-page vector.
    void SetPageCount(int32_t n);
    const std::string& GetInputPath() const { return InputPath; }
    const std::string& GetOutputPath() const { return OutputPath; }
    const std::string& GetPageRange() const { return PageRange; }
    const std::wstring& GetFontName() const { return FontName; }
    // Also sets InputName.
    void SetInputPath(const std::string& path);
    // Also sets OutputName.
    void SetOutputPath(const std::string& path);
    void SetSizeText(int64_t bytes);
    // Index = status - 1, 0 to 6; other indices change nothing.
    void SetStatusText(int32_t index);
    // The output name, or its first 8 characters, "..." and its last 10 beyond 18 characters.
    std::wstring GetShortOutputName() const;
    // Appends the area (taken over) to its page's list; a table area also ends that page's
    // automatic detection. An area outside the file's pages is deleted.
    void AddAreaToPage(nsPDFData::CMarkedArea* area);
    // Deletes every area of every page; the lists stay, empty.
    void DeleteAllAreas();
    // Table detection. The converter is made and opened at the first need; false (and nothing
    // changed) when the file cannot be opened for it.
    bool OpenDetectionConverter();
    // The same converter opened on any thread from the file's path and passwords (copied
    // before): null when the file cannot be opened or `stop` was raised. The window opens it
    // off its thread and hands it to the item, whose first need then finds it open.
    static std::unique_ptr<CPdfConverter> OpenDetectionFile(const std::string& path,
                                                            const std::string& userPassword,
                                                            const std::string& ownerPassword,
                                                            const StopToken& stop);
    void TakeDetectionConverter(std::unique_ptr<CPdfConverter> converter);
    // Detects the tables of the page: its table areas are replaced, image areas stay.
    bool DetectPageTables(int32_t page);
    // Rebuilds one area's lines and grid from its page: (0, 0) by the table's borders, (1, 0)
    // by the data's structure, (1, 1) by individual data.
    bool AnalyzeTableArea(nsPDFData::CMarkedArea& area, bool structureFlag, bool individualFlag);
    // Gives every other page copies of the table areas (with grids) of the page at the middle
    // of a view this high; image areas stay.
    void ApplyLayoutToAllPages(float viewHeight);
    // The same in two steps, for a thread: the first works on copies and touches no list, the
    // second (on the thread that owns the item) puts the result in place.
    using AreaCopies = std::vector<std::unique_ptr<nsPDFData::CMarkedArea>>;
    AreaCopies FindPageTables(int32_t page);
    void PutPageTables(int32_t page, AreaCopies found);
    struct AnalyzedArea {
        const nsPDFData::CMarkedArea* original = nullptr;
        std::unique_ptr<nsPDFData::CMarkedArea> result;
    };
    std::vector<AnalyzedArea> AnalyzePageAreas(int32_t page, bool structureFlag,
                                               bool individualFlag);
    void PutAnalyzedAreas(int32_t page, std::vector<AnalyzedArea> results);
    // Takes the area out of its page's list and deletes it; false when it is not listed.
    bool RemoveArea(const nsPDFData::CMarkedArea* area);
    // Set while the file needs a password it does not have.
    bool IsLocked() const;
    // What the job builder needs of this file.
    ConvertRequest Request() const;
    // The preview of the file, opened off the window's thread (at import, or once its password
    // was given); replaces an earlier cache.
    void CreatePageCache(PageRendering& rendering, OpenedPreview opened);

    std::string InputPath;  // UTF-8
    std::wstring InputName;
    std::string OutputPath;  // a folder for the CSV, HTML and page-image formats
    std::wstring OutputName;
    std::string UserPassword;  // UTF-8, as typed
    std::string OwnerPassword;
    int32_t PageCount = 0;
    std::string PageRange;  // the importers set "All Pages"
    std::wstring SizeText = L"Unknown";
    int32_t Id = 0;  // 1-based list position
    int32_t Status = kFileWaiting;
    std::wstring StatusText;
    int32_t Encrypted = 0;
    int32_t Format = kFormatDocx;
    int32_t LayoutMode = 1;
    SheetOptions XlsxOptions;
    SheetOptions CsvOptions;
    EpubOptions Epub;
    int32_t ImageDpi = 96;
    int32_t ShowPageNumber = 0;
    int32_t OcrEnabled = 0;
    int32_t OcrLanguage = 1;  // "eng"
    std::wstring FontName;
    // Per page: owned areas (tables and images), auto-detect bit, rotation, view offset.
    std::vector<std::vector<nsPDFData::CMarkedArea*>> PageAreas;
    std::vector<bool> AutoDetect;
    uint8_t AutoDetection = 1;
    std::vector<int32_t> Rotations;
    std::vector<int32_t> PageOffsets;
    std::unique_ptr<CPdfConverter> DetectionConverter;  // made by the first table detection
    // Last: it reads Rotations and writes PageOffsets, so it goes before them.
    std::unique_ptr<CPageBitmapCache> PageCache;
};
