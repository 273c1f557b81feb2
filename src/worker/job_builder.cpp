/*
 * Turns what the file list holds for one file into a CConvertJob, with the format and language
 * tables that this needs. A range text has to pass ValidatePageRange first, because BuildPageList
 * expands the same pieces without checking them. MakeOutputPath picks a free path, which the
 * caller hands on to BuildConvertJob together with the request. Apart from the constant tables the
 * functions share no state, so they can be called in any order that respects the range check.
 */
#include "worker/job_builder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "util/ascii_text.h"
#include "util/output_file.h"
#include "util/paths.h"
#include "util/text_convert.h"

namespace {

// Read at the format code minus one, so the order must follow the OutputFormat values; the asserts
// below compare lengths and the last code, not the order.
const char* const kFormatNames[] = {"docx", "pptx", "xlsx",  "csv", "txt",
                                    "epub", "Html", "image", "rtf", "doc"};
const char* const kFormatExtensions[] = {".docx", ".pptx", ".xlsx", "",     ".txt",
                                         ".epub", "",      "",      ".rtf", ".doc"};
const char* const kOcrLanguages[] = {"nld", "eng", "fra", "deu", "ita",
                                     "pol", "por", "rus", "spa", "swe"};

constexpr int kFormatCount = static_cast<int>(std::size(kFormatNames));
constexpr int kLanguageCount = static_cast<int>(std::size(kOcrLanguages));
static_assert(std::size(kFormatExtensions) == std::size(kFormatNames));
static_assert(kFormatCount == kFormatDoc);

bool IsAllPages(const std::string& range) {
    std::string upper = range;
    // toupper is undefined for negative values, which a plain char above 127 can be, hence the
    // cast through unsigned char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return range.empty() || upper == "ALL PAGES";
}

// A piece of a range between separators; an empty piece reads as 0. Values that cannot be a
// page number saturate.
int64_t PieceValue(const std::string& piece) {
    int64_t value = 0;
    // Capping at 2147483648 after each digit keeps value * 10 well inside int64_t however long the
    // piece is, and the cap is more than an int page count can reach, so ValidatePageRange refuses
    // it. The characters must be digits: "12" goes 1, then 1 * 10 + 2 = 12.
    for (char c : piece) value = std::min<int64_t>(value * 10 + (c - '0'), INT32_MAX + 1LL);
    return value;
}

struct RangePiece {
    int64_t value;
    char next;  // the separator after the piece, or 0 at the end
};

// "1,3-5" gives {1, ','}, {3, '-'} and {5, 0}.
std::vector<RangePiece> SplitRange(const std::string& range) {
    std::vector<RangePiece> pieces;
    std::string piece;
    for (char c : range) {
        if (c == ',' || c == '-') {
            pieces.push_back({PieceValue(piece), c});
            piece.clear();
        } else {
            piece += c;
        }
    }
    // The last piece is added even when it is empty, so "1," ends in a 0, which ValidatePageRange
    // refuses because it does not ascend.
    pieces.push_back({PieceValue(piece), 0});
    return pieces;
}

// Anything under the name takes it: a file is in a folder output's way too.
bool Taken(const std::filesystem::path& candidate) {
    // symlink_status looks at a link itself, so a link whose target is gone still takes the name.
    // The overload with an error code reports a failure there instead of throwing.
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(candidate, error));
}

}  // namespace

std::string FormatName(OutputFormat format) {
    return format >= 1 && format <= kFormatCount ? kFormatNames[format - 1] : "";
}

std::string FormatExtension(OutputFormat format) {
    return format >= 1 && format <= kFormatCount ? kFormatExtensions[format - 1] : "";
}

bool OutputIsFolder(OutputFormat format) {
    return format == kFormatCsv || format == kFormatHtml || format == kFormatPageImages;
}

std::string OcrLanguageCode(int index) {
    return index >= 0 && index < kLanguageCount ? kOcrLanguages[index] : "";
}

int OcrLanguageIndex(const std::string& code) {
    for (int i = 0; i < kLanguageCount; ++i) {
        if (code == kOcrLanguages[i]) return i;
    }
    return -1;
}

bool ValidatePageRange(const std::string& range, int pageCount) {
    if (IsAllPages(range)) return true;
    if (range.find_first_not_of("0123456789,-") != std::string::npos) return false;
    // Starting from 0 refuses page 0 and an empty first piece. A later empty piece is 0 as well
    // and lies below the page before it, so "1,,3" fails too.
    int64_t previous = 0;
    int dashes = 0;
    for (const RangePiece& piece : SplitRange(range)) {
        // A run may end where it starts ("3-3" is page 3); anything else only ascends.
        const bool runEnd = dashes == 1;
        if (piece.value < previous || (piece.value == previous && !runEnd) ||
            piece.value > pageCount)
            return false;
        previous = piece.value;
        // Counts dashes in a row: the second one in "1-2-3" makes 2 and the range is refused,
        // while a comma sets the count back to 0.
        dashes = piece.next == '-' ? dashes + 1 : 0;
        if (dashes > 1) return false;
    }
    return true;
}

std::vector<int32_t> BuildPageList(int pageCount, const std::string& range) {
    std::vector<int32_t> pages;
    if (IsAllPages(range)) {
        for (int32_t page = 1; page <= pageCount; ++page) pages.push_back(page);
        return pages;
    }
    const std::vector<RangePiece> pieces = SplitRange(range);
    for (size_t i = 0; i < pieces.size(); ++i) {
        // A run uses up two pieces, and the extra ++i steps over its end: "1,3-5" adds 1, then 3,
        // 4 and 5, and does not add 5 again.
        if (pieces[i].next == '-' && i + 1 < pieces.size()) {
            for (int64_t page = pieces[i].value; page <= pieces[i + 1].value; ++page) {
                pages.push_back(static_cast<int32_t>(page));
            }
            ++i;
        } else {
            pages.push_back(static_cast<int32_t>(pieces[i].value));
        }
    }
    return pages;
}

std::string InputBaseName(const std::string& inputPath) {
    std::string name = std::filesystem::path(inputPath).filename().string();
    // A name of just ".pdf" is kept whole, so the base does not become empty; "Report.PDF" gives
    // "Report".
    if (name.size() > 4) {
        std::string extension = name.substr(name.size() - 4);
        extension = LowerAscii(extension);
        if (extension == ".pdf") name.resize(name.size() - 4);
    }
    return name;
}

std::string MakeOutputPath(const std::string& folder, const std::string& inputPath,
                           OutputFormat format) {
    const std::string base = InputBaseName(inputPath);
    const std::string extension = FormatExtension(format);
    const size_t nameMax = FolderNameMax(folder);
    std::string candidate = JoinPath(folder, FittedOutputName(base, 0, extension, nameMax));
    // Each try is built from the base again, so the counters do not pile up: "report(1)" is
    // followed by "report(2)".
    for (int i = 1; Taken(candidate); ++i)
        candidate = JoinPath(folder, FittedOutputName(base, i, extension, nameMax));
    return candidate;
}

bool JobRunsTableDetection(const CConvertJob& job) {
    if ((job.format == kFormatXlsx || job.format == kFormatCsv) && job.tableMethod != 1) {
        return false;
    }
    return !(job.format == kFormatEpub && !job.epubTableAsImage);
}

CConvertJob BuildConvertJob(const ConvertRequest& request, const std::string& outputPath) {
    CConvertJob job;
    job.inputPath = request.inputPath;
    job.outputPath = outputPath;
    job.title = Utf8ToWide(InputBaseName(request.inputPath));
    job.pages = BuildPageList(request.pageCount, request.pageRange);
    // A valid range rises strictly and holds at most pageCount pages, so this cuts nothing from
    // it; it bounds the list for other ranges. The max with 0 keeps a negative count from becoming
    // a huge size_t.
    if (job.pages.size() > static_cast<size_t>(std::max(request.pageCount, 0))) {
        job.pages.resize(static_cast<size_t>(std::max(request.pageCount, 0)));
    }
    if (request.encrypted) {
        job.userPassword = request.userPassword;
        job.ownerPassword = request.ownerPassword;
    }
    job.format = request.format;
    job.layoutMode = request.layoutMode;
    if (request.format == kFormatEpub) {
        job.epubBlankLines = request.epubBlankLines;
        job.epubKeepImages = request.epubKeepImages;
        job.epubTableAsImage = request.epubTableAsImage;
    }
    if (request.format == kFormatPageImages) job.imageSize = request.imageDpi;
    job.fileId = request.fileId;
    // Options that belong to one format are copied for that format only; a job of another format
    // keeps the defaults of CConvertJob.
    if (request.format == kFormatXlsx || request.format == kFormatCsv) {
        job.tableMethod = request.tableMethod;
        job.sheetOptions = request.sheetFlags;
    }
    if (request.format == kFormatText) job.showPageNumber = request.showPageNumber;
    // The OCR wish is dropped for these three formats, and the job then runs as an ordinary one.
    job.ocr = request.ocr && request.format != kFormatEpub && request.format != kFormatHtml &&
              request.format != kFormatPageImages;
    job.ocrLanguage = OcrLanguageCode(request.ocrLanguage);
    job.userFont = request.fontName;
    job.honourAutoDetect = request.autoDetection;
    return job;
}
