#include "writers/docx/plain_text_output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "layout/entry_numbers.h"
#include "layout/reflow_blocks.h"
#include "model/blank_gap.h"
#include "util/file_cuts.h"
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

// A digit 0 to 9 (a number's, not any script's digit).
bool IsMarkDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// Plain text writes a script flat beside its base, but a raised mark after a number's closing
// point or comma would make one longer number of the two ("9." and a mark 1 read "9.1"): the
// mark goes apart, as a token of its own. `written` ends with the text before the mark.
bool MarkWouldJoinNumber(const std::wstring& written, const CTextWord& previous,
                         const CTextWord& word) {
    if (!(word.raise > previous.raise) || word.text.empty() || !IsMarkDigit(word.text.front()))
        return false;
    const size_t n = written.size();
    return n >= 2 && (written[n - 1] == L'.' || written[n - 1] == L',') &&
           IsMarkDigit(written[n - 2]);
}

// A script stacked on or following another script of the base would join their digits.
bool StackWouldJoinNumber(const std::wstring& written, const CTextWord& previous,
                          const CTextWord& word) {
    if (written.empty() || word.text.empty()) return false;
    return nsPDFData::ScriptsWouldJoinNumber(
        written.back(), {previous.raise, previous.x, previous.x + previous.w, previous.font.size},
        word.text.front(), {word.raise, word.x, word.x + word.w, word.font.size});
}

// Appends the words' texts of a line, blank separated where the page separates them.
void AppendLineText(const CTextLine& line, std::wstring& out, int32_t rotation = 0) {
    const CTextWord* previous = nullptr;
    for (const CTextBase* child : line.children) {
        const auto* word = AsWord(child);
        if (!word) continue;
        if (previous && (BlankBetween(*previous, *word, rotation) ||
                         MarkWouldJoinNumber(out, *previous, *word) ||
                         StackWouldJoinNumber(out, *previous, *word)))
            out += L' ';
        out += word->text;
        previous = word;
    }
}

// Appends the lines of a paragraph, a blank between two unless a word broken at the line's end
// runs on, or a line break after a line that ends in a number after leaders; `hyphens` receives
// the places in `out` of the joining hyphens that may go (between two letters). The page's text
// is built in one string: each line's and paragraph's own string was copied again into the next.
void AppendMemberText(const CTextLine& member, std::wstring& out,
                      std::vector<JoinedHyphen>& hyphens) {
    size_t memberStart = out.size();
    bool first = true;
    bool entryEnded = false;
    for (const CTextBase* item : member.members) {
        const CTextLine* line = AsLine(item);
        if (!line) continue;
        if (entryEnded) {
            out += L"\r\n";
            memberStart = out.size();
            first = true;
        }
        const std::wstring_view before(out.data() + memberStart, out.size() - memberStart);
        const bool runsOn = !first && JoinsNextLine(before);
        if (!first && !runsOn) out += L' ';
        const size_t lineStart = out.size();
        AppendLineText(*line, out);
        if (runsOn) {
            const std::wstring_view lineEnd(out.data() + memberStart, lineStart - memberStart);
            const std::wstring_view words(out.data() + lineStart, out.size() - lineStart);
            std::wstring whole = DroppableBrokenWord(lineEnd, words);
            if (!whole.empty()) hyphens.push_back({lineStart - 1, 1, std::move(whole)});
        }
        first = false;
        entryEnded = nsPDFData::EndsInEntryNumber(*line);
    }
}

}  // namespace

std::wstring PageNumberLine(int n) {
    const std::wstring stars(28, L'*');
    return stars + L" Page " + std::to_wstring(n) + stars + L"\r\n";
}

std::wstring WriteOcrTextPage(const nsPDFData::CTextPage& page, int n, bool showPageNumber,
                              std::vector<JoinedHyphen>* hyphens) {
    std::wstring out;
    if (showPageNumber) out += PageNumberLine(n);
    std::vector<JoinedHyphen> unwanted;
    std::vector<JoinedHyphen>& found = hyphens ? *hyphens : unwanted;
    for (const CTextBase* top : page.items) {
        const CTextLine* item = AsLine(top);
        if (!item) continue;
        for (const CTextBase* m : item->members) {
            const CTextLine* member = AsLine(m);
            if (!member) continue;
            AppendMemberText(*member, out, found);
            out += L"\r\n";
        }
        out += L"\r\n";
    }
    for (const nsPDFData::PageTextBox* box : page.textBoxes) {
        const CTextLine* content = box ? AsLine(box->item) : nullptr;
        if (!content) continue;
        AppendLineText(*content, out, box->rotation);
        out += L"\r\n";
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
    written_ = 0;
    words_.Clear();
}

void CPlainTextFile::Append(const std::wstring& text, const std::vector<JoinedHyphen>& hyphens,
                            size_t ownLength) {
    if (text.empty() || ended_ || failed_) return;
    if (!made_) {
        // A NUL inside the path would name another file. Read back at the finish, where
        // hyphens are cut out.
        file_ = OpenOutputFile(path_, true);
        made_ = signals_.NotedWrite(file_ != nullptr, path_);
        failed_ = !made_ || !signals_.NotedWrite(std::fputs("\xEF\xBB\xBF", file_) != EOF, path_);
        if (failed_) return;
        written_ = 3;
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
        return;
    }
    NoteHyphens(text, hyphens, ownLength);
    written_ += bytes.size();
}

void CPlainTextFile::NoteHyphens(const std::wstring& text, const std::vector<JoinedHyphen>& hyphens,
                                 size_t ownLength) {
    const size_t end = std::min(text.find(L'\0'), text.size());
    // Only the document's own words tell that it holds a word whole, not a line written here.
    if (ownLength < end) words_.NoteText(text.substr(ownLength, end - ownLength));
    uint64_t offset = written_;
    size_t done = 0;
    for (const JoinedHyphen& hyphen : hyphens) {
        if (hyphen.at < done || hyphen.at >= end) continue;
        offset += WideToUtf8(text.substr(done, hyphen.at - done)).size();
        done = hyphen.at;
        words_.NoteHyphen({0, offset, WideToUtf8(text.substr(hyphen.at, 1)).size(), hyphen.word});
    }
}

bool CPlainTextFile::DropHyphens() {
    std::vector<ByteSpan> spans;
    for (const WrittenHyphen& hyphen : words_.HyphensToDrop())
        spans.push_back({hyphen.offset, hyphen.bytes});
    if (spans.empty()) return true;
    return signals_.NotedWrite(std::fflush(file_) == 0 && CutFileSpans(::fileno(file_), spans),
                               path_);
}

void CPlainTextFile::Close() {
    if (file_ && !signals_.NotedWrite(std::fclose(file_) == 0, path_)) failed_ = true;
    file_ = nullptr;
}

bool CPlainTextFile::Finish() {
    if (file_ && !failed_ && !DropHyphens()) failed_ = true;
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
