#pragma once

// Shared-string items of the structure mode: one rich-text run per word, the horizontal gaps
// kept as leading blanks and the vertical gaps of a multi-line cell as line feeds.

#include <cstdint>
#include <cstdio>
#include <string>

#include "model/page_model.h"
#include "util/job_signals.h"
#include "writers/xlsx/cell_text.h"

namespace nsPDFData {

// The shared strings of one workbook, items in the order added, as UTF-8. A workbook of many
// pages holds one item per cell: once spilled, the items go on to an unnamed file in the work
// folder as they come, and only the last few are held here.
struct SharedStrings {
    std::string utf8;  // the items not in the file (all of them when there is none)
    int32_t count = 0;

    SharedStrings() = default;
    ~SharedStrings();
    SharedStrings(SharedStrings&& other) noexcept;
    SharedStrings& operator=(SharedStrings&& other) noexcept;

    // From now on the items go to a file in `folder`; false when it cannot be made. Failed
    // writes of the file are noted in `jobSignals`.
    bool SpillTo(const std::string& folder, const JobSignals& jobSignals);
    void Add(const std::wstring& item);
    // Writes every item in order, the spilled ones first; false when one could not be read or
    // written, or an earlier spill failed.
    bool CopyTo(std::FILE* out) const;

private:
    void Spill();

    std::FILE* file_ = nullptr;
    std::string spillPath_;  // for the fault record; the file itself is unnamed
    JobSignals signals_;
    bool failed_ = false;
};

// Appends the item of a cell and returns its zero-based index. x0 and y0 are where the lines
// of a multi-line item are measured from.
int32_t AddSharedString(const CTextLine& item, float x0, float y0, const CellTextOptions& options,
                        SharedStrings& strings);

// The item text of a one-line and of a multi-line cell.
std::wstring SingleLineItem(const CTextLine& line, float x, const CellTextOptions& options);
std::wstring MultiLineItem(const CTextLine& item, float x0, float y0,
                           const CellTextOptions& options);

// The runs of a line's words; with `atLeastOneBlank` the first word gets a blank at least.
std::wstring LineRuns(const CTextLine& line, float x, const CellTextOptions& options,
                      bool atLeastOneBlank = false);
std::wstring WordRun(const CTextWord& word, int32_t blanks, const CellTextOptions& options);
std::wstring BlankLinesRun(const CTextWord& firstWord, int32_t lineFeeds);

}  // namespace nsPDFData
