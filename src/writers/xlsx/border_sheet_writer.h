#pragma once

// The workbook writer of the border table method: the ruled tables of every page as blocks of
// cells with merges, borders, fills and links, the text between them as rows; one worksheet
// per page or one for the whole job.

#include <memory>
#include <string>
#include <vector>

#include "model/page_model.h"
#include "writers/xlsx/border_styles.h"
#include "writers/xlsx/border_worksheet.h"
#include "writers/xlsx/shared_strings.h"
#include "writers/xlsx/workbook_assembly.h"
#include "writers/xlsx/workbook_folder.h"
#include "writers/xlsx/workbook_parts.h"

namespace nsPDFData {

struct BorderSheetJob {
    std::string programFolder;
    std::string workFolder;
    std::string outputPath;
    std::vector<int32_t> pages;  // the job's page numbers; page n is pages[n - 1]
    MeasureTextFn measure = nullptr;
    bool oneSheet = false;
    bool keepFormatting = false;
    bool includeText = true;
    JobSignals jobSignals;  // the job's stop request and fault record
};

class CBorderSheetWriter {
public:
    CBorderSheetWriter() = default;
    ~CBorderSheetWriter();
    CBorderSheetWriter(const CBorderSheetWriter&) = delete;
    CBorderSheetWriter& operator=(const CBorderSheetWriter&) = delete;

    // False, with a message, when the working or template folder is unusable.
    bool Begin(const BorderSheetJob& job, const SheetLimits& limits = {});
    // Page n (from 1) of the job; the page is only borrowed.
    void WritePage(const CTextPage& page, int n);
    // Writes the remaining parts and packs the workbook. False, with a message and no output
    // left behind, when a part or the file was not written.
    bool Finish();
    // Ends a job without output and removes its working folder.
    void Abort();

    const std::string& ErrorMessage() const { return parts_.Failure(); }

private:
    void WriteSheet(int number);
    bool WritePackage();
    SheetList Sheets() const;

    BorderSheetJob job_;
    WorkbookAssembly parts_;
    int sheetCount_ = 0;
    std::unique_ptr<CBorderStyles> styles_;
    std::unique_ptr<SharedStrings> strings_;
    std::unique_ptr<CBorderWorksheet> sheet_;
    std::vector<bool> sheetWritten_;
    bool begun_ = false;
};

// The styles part around the pools' sections.
std::wstring BuildBorderStylesXml(const CBorderStyles& styles);
// A worksheet part around the body a worksheet gives.
std::wstring BuildBorderWorksheetXml(const std::wstring& body);

}  // namespace nsPDFData
