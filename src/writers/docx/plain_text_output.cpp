#include "writers/docx/plain_text_output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "model/blank_gap.h"
#include "util/file_helpers.h"
#include "util/output_file.h"
#include "util/paths.h"
#include "util/text_convert.h"
#include "writers/common/line_join.h"

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

// The room between two neighbouring words along their line: across the page, or down it in
// a vertical text box.
float GapBetween(const CTextWord& previous, const CTextWord& word, int32_t rotation) {
    if (rotation == 90) return previous.y - (word.y + word.h);
    if (rotation == 270) return word.y - (previous.y + previous.h);
    return word.x - (previous.x + previous.w);
}

// A word is a span of one font and colour, and a word of the page may be several. A blank
// goes where the page has one: a blank before the word (unless the word was set back over the
// one before, as an accent is), or a gap a blank would leave.
bool BlankBetween(const CTextWord& previous, const CTextWord& word, int32_t rotation) {
    return nsPDFData::PageHasBlank(GapBetween(previous, word, rotation), word.followsSpace,
                                   word.font.size, previous.font.size);
}

// The words' texts of a line, blank separated where the page separates them.
std::wstring LineWords(const CTextLine& line, int32_t rotation = 0) {
    std::wstring out;
    const CTextWord* previous = nullptr;
    for (const CTextBase* child : line.children) {
        const auto* word = AsWord(child);
        if (!word) continue;
        if (previous && BlankBetween(*previous, *word, rotation)) out += L' ';
        out += word->text;
        previous = word;
    }
    return out;
}

std::wstring MemberText(const CTextLine& member) {
    std::wstring out;
    bool first = true;
    for (const CTextBase* item : member.members) {
        const CTextLine* line = AsLine(item);
        if (!line) continue;
        if (!first && !JoinsNextLine(out)) out += L' ';
        out += LineWords(*line);
        first = false;
    }
    return out;
}

}  // namespace

std::wstring WriteOcrTextPage(const nsPDFData::CTextPage& page, int n, bool showPageNumber) {
    const std::wstring stars(28, L'*');
    std::wstring out;
    if (showPageNumber) out += stars + L" Page " + std::to_wstring(n) + stars + L"\r\n";
    for (const CTextBase* top : page.items) {
        const CTextLine* item = AsLine(top);
        if (!item) continue;
        for (const CTextBase* m : item->members) {
            if (const CTextLine* member = AsLine(m)) out += MemberText(*member) + L"\r\n";
        }
        out += L"\r\n";
    }
    for (const nsPDFData::PageTextBox* box : page.textBoxes) {
        const CTextLine* content = box ? AsLine(box->item) : nullptr;
        if (content) out += LineWords(*content, box->rotation) + L"\r\n";
    }
    return out;
}

bool WritePageImage(const std::string& outputFolder, int n, nsPDFData::CTextPage& page,
                    const JobSignals& jobSignals) {
    if (page.imagePath.empty()) return false;
    const std::string target = JoinPath(outputFolder, std::to_string(n) + ".jpeg");
    // A copy made anew: the page's temporary file is private, the output is not.
    const bool copied = CopyIntoNewFile(page.imagePath, target);
    if (!copied) jobSignals.NoteWriteFault(target, errno);
    ::unlink(page.imagePath.c_str());
    page.imagePath.clear();
    return copied;
}

CPlainTextFile::~CPlainTextFile() {
    Close();
}

void CPlainTextFile::Start(const std::string& path, const JobSignals& jobSignals) {
    Close();
    path_ = path;
    signals_ = jobSignals;
    made_ = false;
    failed_ = false;
    ended_ = false;
}

void CPlainTextFile::Append(const std::wstring& text) {
    if (text.empty() || ended_ || failed_) return;
    if (!made_) {
        // A NUL inside the path would name another file.
        file_ = OpenOutputFile(path_);
        made_ = signals_.NotedWrite(file_ != nullptr, path_);
        failed_ = !made_ || !signals_.NotedWrite(std::fputs("\xEF\xBB\xBF", file_) != EOF, path_);
        if (failed_) return;
    }
    // The UTF-8 of a text ends at its first NUL, and so does the file.
    ended_ = text.find(L'\0') != std::wstring::npos;
    const std::string bytes = WideToUtf8(text);
    // Each page is in the file once written.
    // A lost page fails the file for good, whatever the later pages do.
    if (!signals_.NotedWrite(std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size() &&
                                 std::fflush(file_) == 0,
                             path_)) {
        failed_ = true;
    }
}

void CPlainTextFile::Close() {
    if (file_ && !signals_.NotedWrite(std::fclose(file_) == 0, path_)) failed_ = true;
    file_ = nullptr;
}

bool CPlainTextFile::Finish() {
    Close();
    if (!failed_) return true;
    Abort();
    return false;
}

void CPlainTextFile::Abort() {
    Close();
    if (made_) ::unlink(path_.c_str());
    made_ = false;
}
