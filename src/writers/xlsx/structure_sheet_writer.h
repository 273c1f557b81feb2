#pragma once

// The spreadsheet writer of the default table method: every page's cells are found from the
// positions of its words and written as a worksheet of an XLSX workbook or as a CSV file, one
// per page or all pages in one.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/page_model.h"
#include "writers/xlsx/cell_grid.h"
#include "writers/xlsx/cell_model.h"
#include "writers/xlsx/shared_strings.h"
#include "writers/xlsx/workbook_assembly.h"
#include "writers/xlsx/workbook_folder.h"
#include "writers/xlsx/workbook_parts.h"

namespace nsPDFData {

// The job's spreadsheet options, in the order of the options block.
enum SheetOption { kOptionOneSheet = 0, kOptionKeepFormatting = 1, kOptionTablesOnly = 2 };

struct SheetSettings {
    bool oneSheet = true;
    bool keepFormatting = false;
    int32_t format = 3;  // 3 XLSX, 4 CSV
};

struct SheetListEntry {
    int32_t pagePosition = 0;
    int32_t tableNumber = 1;
};

class CStructureSheetWriter {
public:
    CStructureSheetWriter();
    ~CStructureSheetWriter();
    CStructureSheetWriter(const CStructureSheetWriter&) = delete;
    CStructureSheetWriter& operator=(const CStructureSheetWriter&) = delete;

    // Starts a job. False, with a message, when the working or template folder is unusable.
    bool Begin(const std::string& programFolder, const std::string& workFolder, int pageCount,
               int32_t format, const std::string& outputPath,
               const std::array<uint8_t, 4>& sheetOptions, MeasureTextFn measureText,
               const JobSignals& jobSignals);
    // Page n (from 1) of the job. The page must live until the finish: the one-sheet mode
    // writes all pages at the last one, and the tables point at the pages' words.
    void WritePage(CTextPage& page, int n);
    // The same for a page the writer keeps until the job ends (in the one-sheet mode; a page of
    // its own sheet is freed once written).
    void KeepPage(std::unique_ptr<CTextPage> page, int n);
    // Writes the remaining parts and packs the workbook. False, with a message and no output
    // left behind, when a part or file was not written.
    bool Finish();
    // Ends a job without output: frees its tables and working folder, removes files written.
    void Abort();

    const std::string& ErrorMessage() const { return parts_.Failure(); }
    void SetLimits(const SheetLimits& limits) { limits_ = limits; }

private:
    CTable& BuildPageTable(const CTextPage& page);
    void WriteOneSheet();
    void WriteTable(const CTable& table, int n, bool oneSheet);
    bool FitsSheet(const CTable& table);
    void WriteWorksheet(const CTable& table, int number);
    void WriteCsv(const CTable& table, int n);
    bool WriteWorkbook();
    SheetList Sheets() const;
    void RemoveOutputs();
    void ReleaseJob();

    SheetSettings settings_;
    SheetLimits limits_;
    WorkbookAssembly parts_;
    std::string programFolder_;
    std::string outputPath_;
    int pageCount_ = 0;
    MeasureTextFn measureText_ = nullptr;
    SharedStrings strings_;
    StylePool stylePool_;
    std::vector<const CTable*> pageTables_;
    std::vector<SheetListEntry> sheetList_;
    std::vector<std::unique_ptr<CTable>> tables_;
    PieceLines pieceLines_;
    std::vector<std::unique_ptr<CTextPage>> keptPages_;
    std::vector<std::string> csvFiles_;
    int64_t oneSheetRows_ = 0;
    bool oneSheetWritten_ = false;
    int worksheetsWritten_ = 0;
    bool begun_ = false;
};

}  // namespace nsPDFData
