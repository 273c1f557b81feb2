/*
 * Keeps the state of one file, derives the texts shown for it and gathers its settings into a
 * ConvertRequest. The four per-page vectors grow together in SetPageCount and share the index page
 * - 1, so the page count has to be set before areas are added. PageAreas holds raw pointers that
 * the item owns and deletes.
 */
#include "app/core/pdf_file_item.h"

#include <cstdio>
#include <filesystem>

#include "app/core/file_words.h"
#include "engine/document/pdf_converter.h"
#include "util/paths.h"
#include "util/text_convert.h"

std::wstring FormatSizeText(int64_t bytes) {
    if (bytes < 0) bytes = 0;
    char text[48];
    // Only megabytes get a decimal: 1572864 bytes give "1.5 MB", while 1536 bytes are cut down to
    // "1 KB" by the integer division.
    if (bytes >= 1048576) {
        std::snprintf(
            text, sizeof text, "%0.1f MB",
            static_cast<double>(static_cast<float>(static_cast<double>(bytes) / 1048576.0)));
    } else if (bytes < 1024) {
        std::snprintf(text, sizeof text, "%d BYTE", static_cast<int>(bytes));
    } else {
        std::snprintf(text, sizeof text, "%d KB", static_cast<int>(bytes / 1024));
    }
    return Utf8ToWide(text);
}

CPdfFileItem::CPdfFileItem(int32_t tableDetectMethod) : StatusText(kStatusWaiting) {
    XlsxOptions.TableDetectMethod = tableDetectMethod;
    // Copied after the method is set, so both spreadsheet formats start with the same one.
    CsvOptions = XlsxOptions;
}

CPdfFileItem::~CPdfFileItem() {
    DeleteAllAreas();
}

void CPdfFileItem::SetPageCount(int32_t n) {
    PageCount = n;
    // A count below 1 is stored but adds no pages.
    if (n < 1) return;
    const size_t total = PageAreas.size() + static_cast<size_t>(n);
    PageAreas.resize(total);
    AutoDetect.resize(total, true);
    Rotations.resize(total, 0);
    PageOffsets.resize(total, 0);
}

void CPdfFileItem::SetInputPath(const std::string& path) {
    InputPath = path;
    InputName = WidePath(std::filesystem::path(path).filename());
}

void CPdfFileItem::SetOutputPath(const std::string& path) {
    OutputPath = path;
    const size_t slash = path.find_last_of('/');
    // "out/a.docx" gives "a.docx"; a path that ends in a slash gives an empty name.
    OutputName = Utf8ToWide(slash == std::string::npos ? path : path.substr(slash + 1));
}

void CPdfFileItem::SetSizeText(int64_t bytes) {
    SizeText = FormatSizeText(bytes);
}

// The texts for index 0 and 5 are read from Format and OutputName at the time of the call, so
// those must be set first; a later change does not update StatusText.
void CPdfFileItem::SetStatusText(int32_t index) {
    switch (index) {
        case 0:
            StatusText = Utf8ToWide(FormatName(static_cast<OutputFormat>(Format)));
            break;
        case 1:
            StatusText = kStatusWaiting;
            break;
        case 2:
        // Index 3 belongs to status 4, which FileStatus does not name.
        case 3:
            StatusText = kStatusSkipped;
            break;
        case 4:
            StatusText = kStatusConverting;
            break;
        case 5:
            StatusText = GetShortOutputName();
            break;
        case 6:
            StatusText = kStatusFailed;
            break;
        default:
            break;
    }
}

std::wstring CPdfFileItem::GetShortOutputName() const {
    if (OutputName.size() <= 18) return OutputName;
    // Shortened names are 21 characters long: "quarterly-report-2023.docx" becomes
    // "quarterl...-2023.docx", which keeps the extension visible.
    return OutputName.substr(0, 8) + L"..." + OutputName.substr(OutputName.size() - 10);
}

void CPdfFileItem::AddAreaToPage(nsPDFData::CMarkedArea* area) {
    if (!area) return;
    // The area may be deleted here, so the caller must not use its pointer afterwards without
    // knowing that the page exists.
    if (area->page < 1 || static_cast<size_t>(area->page) > PageAreas.size()) {
        delete area;
        return;
    }
    const size_t index = static_cast<size_t>(area->page - 1);
    PageAreas[index].push_back(area);
    if (area->kind == nsPDFData::kAreaTable) AutoDetect[index] = false;
}

void CPdfFileItem::DeleteAllAreas() {
    for (auto& areas : PageAreas) {
        for (nsPDFData::CMarkedArea* area : areas) delete area;
        // Emptied so that a later call, such as the destructor's, does not delete the same areas
        // again.
        areas.clear();
    }
}

void CPdfFileItem::CreatePageCache(PageRendering& rendering, OpenedPreview opened) {
    // The old cache goes first; otherwise it would still be alive while the new one is built on
    // the same Rotations and PageOffsets.
    PageCache.reset();
    PageCache =
        std::make_unique<CPageBitmapCache>(std::move(opened), Rotations, PageOffsets, rendering);
}

bool CPdfFileItem::IsLocked() const {
    // One non-empty password is enough to count as unlocked; whether it opens the file is not
    // tested here.
    return Encrypted != 0 && UserPassword.empty() && OwnerPassword.empty();
}

ConvertRequest CPdfFileItem::Request() const {
    // Formats other than CSV take the XLSX options, so the request's sheet fields are filled in
    // for them too.
    const SheetOptions& sheet = Format == kFormatCsv ? CsvOptions : XlsxOptions;
    ConvertRequest request;
    request.inputPath = InputPath;
    request.fileId = Id;
    request.format = static_cast<OutputFormat>(Format);
    request.pageCount = PageCount;
    request.pageRange = PageRange;
    request.encrypted = Encrypted != 0;
    request.userPassword = UserPassword;
    request.ownerPassword = OwnerPassword;
    request.layoutMode = LayoutMode;
    request.epubBlankLines = Epub.BlankLineBetweenParagraphs != 0;
    request.epubKeepImages = Epub.KeepImages != 0;
    request.epubTableAsImage = Epub.TableAsImage != 0;
    request.imageDpi = ImageDpi;
    request.tableMethod = sheet.TableDetectMethod;
    request.sheetFlags = {sheet.OneSheet, sheet.KeepFormatting, sheet.TableAreasOnly, 0};
    request.showPageNumber = ShowPageNumber != 0;
    request.ocr = OcrEnabled != 0;
    request.ocrLanguage = OcrLanguage;
    request.fontName = FontName;
    request.autoDetection = AutoDetection != 0;
    return request;
}
