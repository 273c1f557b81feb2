/*
 * Builds a workbook package in a working folder and zips it to the output path. Begin makes the
 * folder, the style and string pools and the worksheet that uses them; WritePage passes a page's
 * items to that worksheet, and WriteSheet saves its XML. Finish fills in missing sheets, writes
 * the shared parts and packs the folder, while Abort discards the job. A failure recorded in
 * parts_ stops later pages and the packing, and begun_ tells whether there is a job to end.
 */
#include "writers/xlsx/border_sheet_writer.h"

#include <unistd.h>

#include <algorithm>

#include "util/file_helpers.h"
#include "util/xml_builders.h"
#include "writers/xlsx/workbook_parts.h"
#include "zip/package_assembly.h"

namespace nsPDFData {

namespace {

const wchar_t kMainNamespace[] = L"http://schemas.openxmlformats.org/spreadsheetml/2006/main";

}  // namespace

std::wstring BuildBorderStylesXml(const CBorderStyles& styles) {
    // The pool sections come first and dxfs and tableStyles after them, as the schema fixes the
    // order of a style sheet's children.
    return XmlDeclarationText() + L"<styleSheet xmlns=\"" + kMainNamespace + L"\">" +
           styles.StylesBodyXml() +
           L"<dxfs count=\"0\"/><tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" "
           L"defaultPivotStyle=\"PivotStyleLight16\"/></styleSheet>";
}

std::wstring BuildBorderWorksheetXml(const std::wstring& body) {
    // The r prefix is declared here so that the body can use relationship ids from the sheet's
    // rels part.
    return XmlDeclarationText() + L"<worksheet xmlns=\"" + kMainNamespace +
           L"\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">" +
           body + L"</worksheet>";
}

CBorderSheetWriter::~CBorderSheetWriter() {
    if (begun_) Abort();
}

bool CBorderSheetWriter::Begin(const BorderSheetJob& job, const SheetLimits& limits) {
    if (begun_) Abort();
    job_ = job;
    parts_.ClearFailure();
    parts_.jobSignals = job.jobSignals;
    std::string error;
    if (!PrepareWorkbookFolder(job.programFolder, job.workFolder, parts_.folder, error,
                               job.jobSignals)) {
        parts_.Fail(error);
        return false;
    }
    // A workbook always has a worksheet, also for a job without pages.
    sheetCount_ = job.oneSheet ? 1 : std::max<int>(1, static_cast<int>(job.pages.size()));
    // One flag per worksheet: five pages give five, a one-sheet job gives one. WritePackage reads
    // them to find the sheets still to be written.
    sheetWritten_.assign(static_cast<size_t>(sheetCount_), false);
    styles_ = std::make_unique<CBorderStyles>();
    strings_ = std::make_unique<SharedStrings>();
    if (!strings_->SpillTo(job.workFolder, job.jobSignals)) {
        parts_.Fail("cannot make a temporary file in " + job.workFolder);
        DeleteFolderTree(parts_.folder);
        return false;
    }
    BorderSheetOptions options;
    options.measure = job.measure;
    options.keepFormatting = job.keepFormatting;
    options.includeText = job.includeText;
    options.perPage = !job.oneSheet;
    options.jobPages = job.pages;
    options.maxRows = limits.rows;
    options.maxColumns = limits.columns;
    // The worksheet is given both pools, so they are made before it, and Finish and Abort drop it
    // before the strings.
    sheet_ = std::make_unique<CBorderWorksheet>(options, *styles_, *strings_);
    // Set last, so that after a failed Begin pages are ignored, Finish returns false and the
    // destructor leaves the output path alone.
    begun_ = true;
    return true;
}

void CBorderSheetWriter::WritePage(const CTextPage& page, int n) {
    if (!begun_ || parts_.Failed()) return;
    // In a per-page job a number above sheetCount_ has no worksheet and would index past the end
    // of sheetWritten_.
    if (n < 1 || (n > sheetCount_ && !job_.oneSheet)) return;
    for (const CTextBase* item : page.items) {
        if (item) sheet_->WriteItem(*item);
    }
    // The layout moves lines and tables that overlap others into text boxes.
    for (const PageTextBox* box : page.textBoxes) {
        if (box && box->item) sheet_->WriteItem(*box->item, box->rotation);
    }
    if (!sheet_->Failure().empty()) {
        parts_.Fail(sheet_->Failure() +
                    (job_.oneSheet ? "; convert it with a sheet per page instead" : ""));
        return;
    }
    // A page's own sheet is saved at once. The one sheet waits for the job's last page number; if
    // that page never comes, WritePackage saves it.
    if (!job_.oneSheet) {
        WriteSheet(n);
    } else if (n == static_cast<int>(job_.pages.size())) {
        WriteSheet(1);
    }
}

void CBorderSheetWriter::WriteSheet(int number) {
    const std::string name = "sheet" + std::to_string(number) + ".xml";
    if (parts_.WritePart("xl/worksheets/" + name,
                         BuildBorderWorksheetXml(sheet_->SheetXml(number))) &&
        parts_.WritePart("xl/worksheets/_rels/" + name + ".rels",
                         XmlDeclarationText() + sheet_->RelsXml())) {
        sheetWritten_[static_cast<size_t>(number - 1)] = true;
    }
    // Clears the worksheet for the next page, so a sheet written later for a page that never came
    // is empty. The one sheet has to keep its rows.
    if (!job_.oneSheet) sheet_->Reset();
}

SheetList CBorderSheetWriter::Sheets() const {
    if (job_.oneSheet) return {1, [](size_t) { return std::wstring(L"Sheet1"); }};
    return {static_cast<size_t>(sheetCount_),
            [](size_t k) { return L"Page" + std::to_wstring(k); }};
}

bool CBorderSheetWriter::WritePackage() {
    // Every worksheet the workbook declares exists, also for pages that never came.
    for (int k = 1; k <= sheetCount_ && !parts_.Failed(); ++k) {
        // A stopped job writes no more sheets; its workbook goes.
        if (job_.jobSignals.StopRequested()) {
            parts_.Fail("the job was cancelled");
            break;
        }
        if (!sheetWritten_[static_cast<size_t>(k - 1)]) WriteSheet(k);
    }
    if (parts_.Failed()) return false;
    // Shared strings and styles go out after the last sheet, when the pools hold what the sheets
    // refer to. A failed step skips those after it, and the zip comes last because it packs the
    // whole folder.
    bool written = WriteSheetListParts(parts_, Sheets());
    written = written && WriteSharedStringsPart(parts_, *strings_);
    written = written && parts_.WritePart("xl/styles.xml", BuildBorderStylesXml(*styles_));
    if (!written) return false;
    if (ZipFolder(job_.outputPath, parts_.folder, job_.jobSignals) != 0) {
        parts_.Fail("cannot write the workbook " + job_.outputPath);
        return false;
    }
    return true;
}

bool CBorderSheetWriter::Finish() {
    if (!begun_) return false;
    const bool written = WritePackage();
    if (!written && !job_.outputPath.empty()) ::unlink(job_.outputPath.c_str());
    // The folder goes after a success too, as the workbook is already packed.
    DeleteFolderTree(parts_.folder);
    sheet_.reset();
    strings_.reset();
    // Clearing this keeps the finished workbook: the destructor and Abort remove the output only
    // while it is set.
    begun_ = false;
    return written;
}

void CBorderSheetWriter::Abort() {
    if (!parts_.folder.empty()) DeleteFolderTree(parts_.folder);
    if (begun_ && !job_.outputPath.empty()) ::unlink(job_.outputPath.c_str());
    sheet_.reset();
    strings_.reset();
    styles_.reset();
    begun_ = false;
}

}  // namespace nsPDFData
