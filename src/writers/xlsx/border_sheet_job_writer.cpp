/*
 * Runs one spreadsheet job at a time by handing the job calls to either the workbook writer or the
 * CSV writer. Begin picks one by the requested format and creates it; WritePage, Finish and Abort
 * then act on whichever pointer is set. Finish and Abort both end by dropping the writer, so a new
 * Begin is needed before more pages are taken.
 */
#include "writers/xlsx/border_sheet_job_writer.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "writers/xlsx/border_csv.h"
#include "writers/xlsx/border_sheet_writer.h"
#include "writers/xlsx/structure_sheet_writer.h"

namespace {

using nsPDFData::CBorderCsvWriter;
using nsPDFData::CBorderSheetWriter;

// The job run has no message channel: the reason of a failure goes to the error stream.
void Report(const std::string& message, const JobSignals& jobSignals) {
    // A failed write is told by the job's reason, under the output's own name, and a cancel by
    // the job's end.
    if (!message.empty() && !jobSignals.EndTold())
        std::fprintf(stderr, "spreadsheet: %s\n", message.c_str());
}

class CBorderSheetJobWriter : public CJobWriter {
public:
    bool Begin(const WriterOptions& options) override {
        // A job still open is dropped first; an unfinished workbook writer aborts itself in its
        // destructor.
        Release();
        signals_ = options.jobSignals;
        const bool oneSheet = options.sheetOptions[nsPDFData::kOptionOneSheet] != 0;
        const bool includeText = options.sheetOptions[nsPDFData::kOptionTablesOnly] == 0;
        if (options.format == kFormatCsv) {
            std::error_code error;
            std::filesystem::create_directories(options.outputPath, error);
            // This test decides, not the result of the creation call, which also returns false for
            // a folder that already exists. The error code overloads report file system errors
            // without throwing.
            if (!std::filesystem::is_directory(options.outputPath, error)) {
                Report("cannot make the output folder " + options.outputPath, signals_);
                return false;
            }
            csv_ = std::make_unique<CBorderCsvWriter>(options.outputPath, options.measureText,
                                                      oneSheet, includeText, signals_);
            return true;
        }
        nsPDFData::BorderSheetJob job;
        job.programFolder = options.programFolder;
        job.workFolder = options.workFolder;
        job.outputPath = options.outputPath;
        job.pages = options.pages;
        job.measure = options.measureText;
        job.oneSheet = oneSheet;
        job.keepFormatting = options.sheetOptions[nsPDFData::kOptionKeepFormatting] != 0;
        job.includeText = includeText;
        job.jobSignals = signals_;
        xlsx_ = std::make_unique<CBorderSheetWriter>();
        const bool begun = xlsx_->Begin(job);
        // The message has to be read before the reset below destroys its owner; Report passes over
        // an empty one.
        Report(xlsx_->ErrorMessage(), signals_);
        if (!begun) xlsx_.reset();
        return begun;
    }
    void WritePage(nsPDFData::CTextPage& page, int n) override {
        if (xlsx_) xlsx_->WritePage(page, n);
        if (csv_) csv_->WritePage(page, n);
    }
    bool Finish() override {
        // Stays false when no job is open.
        bool written = false;
        if (xlsx_) {
            written = xlsx_->Finish();
            Report(xlsx_->ErrorMessage(), signals_);
        } else if (csv_) {
            written = csv_->Finish();
            Report(csv_->ErrorMessage(), signals_);
        }
        Release();
        return written;
    }
    void Abort() override {
        if (xlsx_) xlsx_->Abort();
        // Destroying the CSV writer leaves its files on disk, so they are removed before Release.
        if (csv_) csv_->RemoveOutputs();
        Release();
    }

private:
    // The writers of a job live from its begin call to its finish or abort.
    void Release() {
        xlsx_.reset();
        csv_.reset();
    }

    std::unique_ptr<CBorderSheetWriter> xlsx_;
    std::unique_ptr<CBorderCsvWriter> csv_;
    JobSignals signals_;
};

}  // namespace

std::unique_ptr<CJobWriter> MakeBorderSheetJobWriter() {
    return std::make_unique<CBorderSheetJobWriter>();
}
