/*
 * Turns laid-out pages into CSV text and writes it, one file per page or all pages in a single
 * sheet. A page goes down from PageText through ItemText and MemberText to LineText for a text
 * line or TableText for a table, and the strings are joined on the way back up. The pages come
 * before Finish, which writes what is still pending and, after a failure, removes the files listed
 * in written_. The first error stops later per-page writes, since WritePage and Finish both look
 * at error_.
 */
#include "writers/xlsx/border_csv.h"

#include <unistd.h>

#include "util/file_helpers.h"
#include "util/paths.h"
#include "writers/xlsx/border_text_run.h"
#include "writers/xlsx/border_worksheet.h"
#include "writers/xlsx/structure_csv.h"

namespace nsPDFData {

namespace {

// A table or a single line is one entry by itself; any other container is opened and its members
// are taken instead.
bool StandsAlone(const CTextLine& container) {
    return TableByKind(&container) || container.kind == kKindLine;
}

}  // namespace

std::wstring CsvCellField(const std::vector<std::wstring>& lines) {
    std::wstring text;
    // Lines a and b give one quoted field with a line feed inside, which the quotes keep from
    // ending the row. The closing comma belongs to the field, so callers join fields without
    // adding separators.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += L'\n';
        text += lines[i];
    }
    if (text.empty()) return L",";
    return L"\"" + DoubleQuotes(text) + L"\",";
}

CBorderCsvWriter::CBorderCsvWriter(const std::string& outputFolder, MeasureTextFn measure,
                                   bool oneSheet, bool includeText, const JobSignals& jobSignals)
    : outputFolder_(outputFolder),
      signals_(jobSignals),
      measure_(measure),
      oneSheet_(oneSheet),
      includeText_(includeText) {}

void CBorderCsvWriter::WritePage(const CTextPage& page, int n) {
    // Counted even when the write fails or is skipped, as Finish takes a count of zero to mean
    // that no page came.
    ++pageCount_;
    if (oneSheet_) {
        sheetText_ += PageText(page);
    } else if (error_.empty()) {
        // Each page's file is written as its page comes, so nothing of it is kept.
        WriteFile(CsvFileName(false, n), PageText(page));
    }
}

std::wstring CBorderCsvWriter::PageText(const CTextPage& page) const {
    std::wstring text;
    for (const CTextBase* item : page.items) {
        if (item) text += ItemText(*item, 0);
    }
    // The layout moves lines and tables that overlap others into text boxes.
    for (const PageTextBox* box : page.textBoxes) {
        if (box && box->item) text += ItemText(*box->item, box->rotation);
    }
    return text;
}

std::wstring CBorderCsvWriter::ItemText(const CTextBase& item, int32_t rotation) const {
    const CTextLine* container = AsContainer(&item);
    if (!container) return {};
    if (StandsAlone(*container)) return MemberText({container}, rotation);
    std::wstring text;
    for (const CTextBase* member : container->members) {
        const CTextLine* inner = AsContainer(member);
        if (!inner) continue;
        if (StandsAlone(*inner)) {
            text += MemberText({inner}, rotation);
        } else {
            // The members go over as one group, so the spacer row that MemberText adds follows the
            // whole group and not each line of it.
            text += MemberText({inner->members.begin(), inner->members.end()}, rotation);
        }
    }
    return text;
}

std::wstring CBorderCsvWriter::MemberText(const std::vector<const CTextBase*>& entries,
                                          int32_t rotation) const {
    std::wstring text;
    for (const CTextBase* entry : entries) {
        // The table test comes first because a table can also pass as a container and would then
        // be written as one line of text.
        if (const CLogicTable* table = TableByKind(entry)) {
            if (table->RowCount() >= 1 && table->ColumnCount() >= 1) {
                text += TableText(*table, rotation) + L",\n";
            }
        } else if (const CTextLine* line = AsContainer(entry)) {
            if (includeText_) text += CsvCellField({LineText(*line, rotation)}) + L"\n";
        }
    }
    // A row with one empty field sets groups apart; tables-only output leaves it out together with
    // the text rows.
    if (includeText_) text += L",\n";
    return text;
}

std::wstring CBorderCsvWriter::LineText(const CTextLine& line, int32_t rotation) const {
    std::wstring text;
    float spaceWidth = 0;
    float previousEnd = line.x;
    const CTextWord* previous = nullptr;
    for (const CTextBase* child : line.children) {
        const auto* word = AsWord(child);
        if (!word) continue;
        if (!previous) {
            // The first word's space width serves the whole line, whatever fonts follow. With a
            // width of 3, a gap of 12 gives four spaces; a gap under 3 gives one or none, as
            // CouldBeWordSpace decides.
            spaceWidth = MeasureSpaceWidth(*word, measure_);
        } else {
            const float gap = word->x - previousEnd;
            text += GapSpaces(gap, spaceWidth, CouldBeWordSpace(*previous, *word, gap, rotation));
        }
        text += word->text;
        previousEnd = word->x + word->w;
        previous = word;
    }
    return text;
}

std::wstring CBorderCsvWriter::TableText(const CLogicTable& table, int32_t rotation) const {
    const int rows = table.RowCount();
    const int columns = table.ColumnCount();
    // Each table has a grid of its own; a slot no cell covers stays an empty field.
    std::vector<std::wstring> slots(static_cast<size_t>(rows) * columns, L",");
    for (const LogicTableCell* cell : table.cells) {
        // Cell positions count from 1 and their ranges include both ends. A cell that reaches
        // outside the grid is skipped whole, as its slots would lie outside the vector.
        if (!cell || cell->firstRow < 1 || cell->firstColumn < 1 ||
            cell->lastRow < cell->firstRow || cell->lastColumn < cell->firstColumn ||
            cell->lastRow > rows || cell->lastColumn > columns) {
            continue;
        }
        std::wstring field = L",";
        if (const CTextLine* content = AsContainer(cell->content)) {
            std::vector<const CTextLine*> lines;
            CollectCellLines(*content, lines);
            std::vector<std::wstring> texts;
            for (const CTextLine* line : lines) texts.push_back(LineText(*line, rotation));
            field = CsvCellField(texts);
        }
        for (int r = cell->firstRow; r <= cell->lastRow; ++r) {
            for (int c = cell->firstColumn; c <= cell->lastColumn; ++c) {
                // A merged cell puts its text in its top left slot and leaves the others as empty
                // fields, so the columns still line up. With 4 columns, row 2 column 3 is slot (2
                // - 1) * 4 + (3 - 1) = 6. Where cells overlap, the later one overwrites the
                // earlier.
                const bool topLeft = r == cell->firstRow && c == cell->firstColumn;
                slots[static_cast<size_t>(r - 1) * columns + (c - 1)] = topLeft ? field : L",";
            }
        }
    }
    std::wstring text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) text += slots[static_cast<size_t>(r) * columns + c];
        text += L'\n';
    }
    return text;
}

bool CBorderCsvWriter::WriteFile(const std::string& name, const std::wstring& text) {
    const std::string path = JoinPath(outputFolder_, name);
    // Empty text still yields a file, holding a lone comma. Only the first failure is kept as the
    // message.
    if (!WriteNarrowTextFile(path, text.empty() ? L"," : text, signals_)) {
        if (error_.empty()) error_ = "cannot write " + path;
        return false;
    }
    written_.push_back(path);
    return true;
}

bool CBorderCsvWriter::Finish() {
    // One failed page makes this false, so nothing more is written and the files of the good pages
    // are removed as well.
    bool written = error_.empty();
    if (written && oneSheet_) {
        written = WriteFile("sheet.csv", sheetText_);
    } else if (written && pageCount_ == 0) {
        // A CSV job always leaves a file.
        written = WriteFile(CsvFileName(false, 1), L"");
    }
    if (!written) RemoveOutputs();
    return written;
}

void CBorderCsvWriter::RemoveOutputs() {
    for (const std::string& path : written_) ::unlink(path.c_str());
    written_.clear();
}

}  // namespace nsPDFData
