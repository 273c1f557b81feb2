#pragma once

// The CSV output of the border mode: ruled tables as blocks of fields in place, text lines as
// one-field rows; one file per page or "sheet.csv" for the whole job.

#include <string>
#include <vector>

#include "model/page_model.h"
#include "util/job_signals.h"

namespace nsPDFData {

class CBorderCsvWriter {
public:
    CBorderCsvWriter(const std::string& outputFolder, MeasureTextFn measure, bool oneSheet,
                     bool includeText, const JobSignals& jobSignals);

    // A page of its own file is written at once; the one sheet collects every page.
    void WritePage(const CTextPage& page, int n);
    // Writes the remaining file. False, with a message and no file of this job left, when one was
    // not written.
    bool Finish();
    // Removes the files this job wrote.
    void RemoveOutputs();

    // The text a page gives.
    std::wstring PageText(const CTextPage& page) const;
    const std::string& ErrorMessage() const { return error_; }

private:
    std::wstring ItemText(const CTextBase& item, int32_t rotation) const;
    std::wstring MemberText(const std::vector<const CTextBase*>& entries, int32_t rotation) const;
    // `rotation`: of the text box the words stand in (90 or 270 when they run down the page).
    std::wstring LineText(const CTextLine& line, int32_t rotation) const;
    std::wstring TableText(const CLogicTable& table, int32_t rotation) const;
    bool WriteFile(const std::string& name, const std::wstring& text);

    std::string outputFolder_;
    JobSignals signals_;  // notes failed writes
    MeasureTextFn measure_ = nullptr;
    bool oneSheet_ = false;
    bool includeText_ = true;
    std::wstring sheetText_;  // the one-sheet mode writes every page at the finish
    int pageCount_ = 0;
    std::vector<std::string> written_;
    std::string error_;
};

// One field of a cell from its lines: quoted, quotes doubled, lines joined by line feeds; a
// lone comma when it holds no text.
std::wstring CsvCellField(const std::vector<std::wstring>& lines);

}  // namespace nsPDFData
