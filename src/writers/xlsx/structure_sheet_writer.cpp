/*
 * Runs a spreadsheet job from Begin through WritePage or KeepPage to Finish or Abort. Each page
 * becomes a table that is written at once as its own worksheet or CSV file, or kept until the last
 * page and combined into one sheet. XLSX parts gather in a working folder that Finish zips to the
 * output path, while CSV files go straight to the output folder. A failure noted in parts_ makes
 * later pages do nothing and makes Finish remove the outputs.
 */
#include "writers/xlsx/structure_sheet_writer.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "model/output_format.h"
#include "util/file_helpers.h"
#include "util/paths.h"
#include "writers/xlsx/structure_csv.h"
#include "writers/xlsx/structure_styles.h"
#include "writers/xlsx/structure_worksheet.h"
#include "writers/xlsx/workbook_parts.h"
#include "zip/package_assembly.h"

namespace nsPDFData {

namespace {

std::string Text(int64_t value) {
    return std::to_string(value);
}

}  // namespace

CStructureSheetWriter::CStructureSheetWriter() = default;

CStructureSheetWriter::~CStructureSheetWriter() {
    // Only an unfinished job is aborted; Abort after a good Finish would delete the finished
    // workbook.
    if (begun_) Abort();
}

bool CStructureSheetWriter::Begin(const std::string& programFolder, const std::string& workFolder,
                                  int pageCount, int32_t format, const std::string& outputPath,
                                  const std::array<uint8_t, 4>& sheetOptions,
                                  MeasureTextFn measureText, const JobSignals& jobSignals) {
    // Must come before the settings change: Abort removes outputs by the old job's format and
    // path.
    if (begun_) Abort();
    ReleaseJob();
    parts_.ClearFailure();
    parts_.jobSignals = jobSignals;
    measureText_ = measureText;
    pageCount_ = pageCount;
    settings_.format = format;
    settings_.oneSheet = sheetOptions[kOptionOneSheet] != 0;
    settings_.keepFormatting = sheetOptions[kOptionKeepFormatting] != 0;
    outputPath_ = outputPath;
    programFolder_ = programFolder;
    stylePool_.clear();
    sheetList_.clear();
    oneSheetRows_ = 0;
    oneSheetWritten_ = false;
    worksheetsWritten_ = 0;
    // The last job's folder name would otherwise still be there, and a CSV job, which sets none,
    // would delete that path at its end.
    parts_.folder.clear();
    begun_ = true;
    // CSV jobs need neither the workbook folder nor the shared strings.
    if (format != kFormatXlsx) return true;

    std::string error;
    if (!PrepareWorkbookFolder(programFolder_, workFolder, parts_.folder, error, jobSignals)) {
        parts_.Fail(error);
    } else if (!strings_.SpillTo(workFolder, jobSignals)) {
        parts_.Fail("cannot make a temporary file in " + workFolder);
    } else {
        return true;
    }
    // The folder may exist already when a later step fails. With begun_ false, later pages are
    // ignored and Finish returns false, while the message stays readable.
    if (!parts_.folder.empty()) DeleteFolderTree(parts_.folder);
    begun_ = false;
    return false;
}

// The whole page is the single region, so its pieces land in groups[0]. Tables are held by
// pointer, so the returned reference and the entries of pageTables_ stay valid as tables_ grows.
CTable& CStructureSheetWriter::BuildPageTable(const CTextPage& page) {
    const std::vector<RectF> regions{{page.x, page.y, page.w, page.h}};
    std::vector<PieceGroup> groups(regions.size());
    CollectPagePieces(page, regions, groups, pieceLines_);
    tables_.push_back(std::make_unique<CTable>());
    BuildCellTable(groups[0], *tables_.back());
    return *tables_.back();
}

void CStructureSheetWriter::WritePage(CTextPage& page, int n) {
    if (!begun_ || parts_.Failed()) return;
    const CTable& table = BuildPageTable(page);
    if (!settings_.oneSheet) {
        if (settings_.format == kFormatXlsx) {
            // The worksheet number is the place in the list, not the page number: pages 3 and 7
            // become sheet1.xml and sheet2.xml, shown as Page3 and Page7. CSV files take the page
            // number itself.
            sheetList_.push_back({n, 1});
            WriteTable(table, static_cast<int>(sheetList_.size()), false);
        } else {
            WriteTable(table, n, false);
        }
        // Written: nothing of this page is needed any more.
        tables_.clear();
        pieceLines_.clear();
        return;
    }
    pageTables_.push_back(&table);
    // Checked as the pages come, before the sheet of a huge document is built.
    oneSheetRows_ += table.RowCount() + (oneSheetRows_ > 0 && table.RowCount() > 0 ? 1 : 0);
    if (oneSheetRows_ > limits_.rows) {
        parts_.Fail("the document needs more than " + Text(limits_.rows) +
                    " rows, the most a worksheet holds; convert it with a sheet per page instead");
        return;
    }
    // The page number decides, not how many pages came, so the page numbered pageCount_ must come
    // last; a page after it would miss the sheet.
    if (n == pageCount_) WriteOneSheet();
}

void CStructureSheetWriter::WriteOneSheet() {
    tables_.push_back(std::make_unique<CTable>());
    CombineTables(pageTables_, *tables_.back());
    // The tables of every page were combined: a job stopped meanwhile writes no sheet of them.
    if (parts_.jobSignals.StopRequested()) {
        parts_.Fail("the job was cancelled");
        return;
    }
    WriteTable(*tables_.back(), 1, true);
    // Set even when the write failed, which parts_ records; it keeps Finish from building the
    // sheet again.
    oneSheetWritten_ = true;
}

// With a sheet per page, the page is freed on return, after WritePage has dropped the tables that
// point at its words.
void CStructureSheetWriter::KeepPage(std::unique_ptr<CTextPage> page, int n) {
    if (!page) return;
    WritePage(*page, n);
    // Only the one sheet, written at the last page, needs the earlier pages.
    if (settings_.oneSheet) keptPages_.push_back(std::move(page));
}

// A table of exactly the limit still fits. The advice to use a sheet per page is added only in the
// one-sheet mode.
bool CStructureSheetWriter::FitsSheet(const CTable& table) {
    const char* wayOut = settings_.oneSheet ? "; convert it with a sheet per page instead" : "";
    if (table.RowCount() > limits_.rows) {
        parts_.Fail("the sheet needs " + Text(table.RowCount()) + " rows, more than the " +
                    Text(limits_.rows) + " a worksheet holds" + wayOut);
        return false;
    }
    if (table.ColumnCount() > limits_.columns) {
        parts_.Fail("the sheet needs " + Text(table.ColumnCount()) + " columns, more than the " +
                    Text(limits_.columns) + " a worksheet holds" + wayOut);
        return false;
    }
    return true;
}

void CStructureSheetWriter::WriteTable(const CTable& table, int n, bool oneSheet) {
    if (settings_.format == kFormatXlsx) {
        WriteWorksheet(table, oneSheet ? 1 : n);
    } else {
        WriteCsv(table, n);
    }
}

void CStructureSheetWriter::WriteWorksheet(const CTable& table, int number) {
    if (!FitsSheet(table)) return;
    // Every worksheet of the job shares the same strings, so item indexes run on from sheet to
    // sheet.
    WorksheetState state{strings_, stylePool_, {measureText_, settings_.keepFormatting}};
    WorksheetShape shape;
    shape.selected = number == 1;
    shape.itemReferences = settings_.oneSheet;
    const std::string name = "sheet" + Text(number) + ".xml";
    // The relations part is written only after its worksheet, and the sheet counts only when both
    // succeeded.
    if (parts_.WritePart("xl/worksheets/" + name, BuildWorksheetXml(table, state, shape)) &&
        parts_.WritePart("xl/worksheets/_rels/" + name + ".rels", BuildWorksheetRelsXml())) {
        ++worksheetsWritten_;
    }
}

void CStructureSheetWriter::WriteCsv(const CTable& table, int n) {
    const std::string path = JoinPath(outputPath_, CsvFileName(settings_.oneSheet, n));
    const CellTextOptions options{measureText_, settings_.keepFormatting};
    if (!WriteNarrowTextFile(path, BuildCsvText(table, options), parts_.jobSignals)) {
        parts_.Fail("cannot write " + path);
        return;
    }
    // RemoveOutputs deletes by this list, and Finish reads an empty one as no file written.
    csvFiles_.push_back(path);
}

// Sheet positions count from 1, hence k - 1. The single name also serves the blank worksheet of a
// job without pages. The second function reads sheetList_ through this, so it must be used while
// the writer and its list stand.
SheetList CStructureSheetWriter::Sheets() const {
    if (settings_.oneSheet || sheetList_.empty()) {
        return {1, [](size_t) { return std::wstring(L"Sheet1"); }};
    }
    return {sheetList_.size(),
            [this](size_t k) { return L"Page" + std::to_wstring(sheetList_[k - 1].pagePosition); }};
}

bool CStructureSheetWriter::WriteWorkbook() {
    // A workbook needs a worksheet even when no page gave one.
    if (worksheetsWritten_ == 0) WriteWorksheet(CTable(), 1);
    if (parts_.Failed()) return false;
    bool written = WriteSheetListParts(parts_, Sheets());
    // Styles and shared strings wait for the last worksheet, since building worksheets works on
    // both collections.
    written = written && parts_.WritePart("xl/styles.xml", BuildStructureStylesXml(stylePool_));
    if (!written || !WriteSharedStringsPart(parts_, strings_)) return false;
    if (ZipFolder(outputPath_, parts_.folder, parts_.jobSignals) != 0) {
        parts_.Fail("cannot write the workbook " + outputPath_);
        return false;
    }
    return true;
}

bool CStructureSheetWriter::Finish() {
    if (!begun_) return false;
    // A stopped job builds no sheet and packs nothing; its outputs go.
    if (parts_.jobSignals.StopRequested()) parts_.Fail("the job was cancelled");
    // Pages that came without their last one still make the sheet.
    if (settings_.oneSheet && !oneSheetWritten_ && !pageTables_.empty() && !parts_.Failed()) {
        WriteOneSheet();
    }
    if (settings_.format == kFormatXlsx) {
        WriteWorkbook();
    } else if (!parts_.Failed() && csvFiles_.empty()) {
        // A CSV job always leaves a file.
        WriteCsv(CTable(), 1);
    }
    // Success is judged by parts_ alone and WriteWorkbook's result is not used, so a step that
    // fails has to record it there.
    const bool written = !parts_.Failed();
    // Must precede ReleaseJob, which empties the list of CSV files to delete.
    if (!written) RemoveOutputs();
    if (!parts_.folder.empty()) DeleteFolderTree(parts_.folder);
    ReleaseJob();
    begun_ = false;
    return written;
}

void CStructureSheetWriter::Abort() {
    RemoveOutputs();
    if (!parts_.folder.empty()) DeleteFolderTree(parts_.folder);
    ReleaseJob();
    begun_ = false;
}

void CStructureSheetWriter::RemoveOutputs() {
    for (const std::string& path : csvFiles_) ::unlink(path.c_str());
    csvFiles_.clear();
    // For XLSX the output path is the workbook file itself; for CSV it is the folder, so only the
    // listed files go.
    if (settings_.format == kFormatXlsx && !outputPath_.empty()) ::unlink(outputPath_.c_str());
}

// Pointers go before what they point at: pageTables_ before tables_, and tables before the kept
// pages. Assigning empty strings closes the spill file and restarts the item count at 0. The
// styles and the sheet list are reset in Begin instead.
void CStructureSheetWriter::ReleaseJob() {
    strings_ = {};
    pageTables_.clear();
    tables_.clear();
    pieceLines_.clear();
    keptPages_.clear();
    csvFiles_.clear();
}

}  // namespace nsPDFData
