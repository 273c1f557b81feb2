/*
 * Turns the words of a cell into a rich-text item of the workbook's shared strings and stores the
 * items in the order added. AddSharedString picks the one-line or the multi-line form, LineRuns
 * and AppendWordRun build one run per word, and SharedStrings::Add converts the finished item to
 * UTF-8. Once SpillTo has made a file, the held bytes move there whenever they reach kHeldBytes;
 * CopyTo later writes the file and then the held rest, so the indexes handed out stay right.
 */
#include "writers/xlsx/shared_strings.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "util/number_format.h"
#include "util/paths.h"
#include "util/safe_numbers.h"
#include "util/text_convert.h"
#include "util/xml_escape.h"
#include "writers/common/kept_font_element.h"

namespace nsPDFData {

namespace {

// Spilled items are held until there are this many bytes of them.
constexpr size_t kHeldBytes = 256 << 10;

// The leading FF is the alpha byte, fully opaque. Components are truncated, not rounded: 0.5 gives
// 127.5 and so 127.
std::wstring ColourValue(double red, double green, double blue) {
    return L"FF" + RgbToHex(TruncateToInt(red * 255), TruncateToInt(green * 255),
                            TruncateToInt(blue * 255));
}

std::wstring FontElement(const std::wstring& name) {
    return L"<rFont val=\"" + EscapeXmlText(name) + L"\"/>";
}

// Closes the `<r>` its caller opened, and takes text that needs no escaping. Without
// xml:space="preserve" a reader may drop leading blanks and line feeds.
std::wstring TextElement(const std::wstring& text) {
    return L"\n\t\t\t<t xml:space=\"preserve\">" + text + L"</t>\n\t\t</r>";
}

std::wstring Item(const std::wstring& runs) {
    return L"\n\t<si>" + runs + L"\n\t</si>";
}

}  // namespace

SharedStrings::~SharedStrings() {
    if (file_) std::fclose(file_);
}

SharedStrings::SharedStrings(SharedStrings&& other) noexcept
    : utf8(std::move(other.utf8)),
      count(other.count),
      file_(other.file_),
      spillPath_(std::move(other.spillPath_)),
      signals_(other.signals_),
      failed_(other.failed_) {
    // Leaves one owner of the stream; otherwise both destructors would close it.
    other.file_ = nullptr;
}

SharedStrings& SharedStrings::operator=(SharedStrings&& other) noexcept {
    if (this != &other) {
        // This object's own stream is closed before it is replaced, so assigning an empty object
        // ends a spill. The self-check above keeps a live stream from being closed here.
        if (file_) std::fclose(file_);
        utf8 = std::move(other.utf8);
        count = other.count;
        file_ = other.file_;
        spillPath_ = std::move(other.spillPath_);
        signals_ = other.signals_;
        failed_ = other.failed_;
        other.file_ = nullptr;
    }
    return *this;
}

bool SharedStrings::SpillTo(const std::string& folder, const JobSignals& jobSignals) {
    if (file_) return true;
    signals_ = jobSignals;
    std::string path = JoinPath(folder, "sharedStringsXXXXXX");
    // mkstemp reads a C string, so a NUL in the folder name would make the file under a shortened
    // path.
    const int descriptor = path.find('\0') == std::string::npos ? ::mkstemp(path.data()) : -1;
    if (!signals_.NotedWrite(descriptor >= 0, path)) return false;
    // Unnamed at once: the file goes with the job, however it ends.
    ::unlink(path.c_str());
    spillPath_ = path;
    file_ = ::fdopen(descriptor, "w+b");
    // fdopen takes over the descriptor only when it succeeds.
    if (!file_) ::close(descriptor);
    return file_ != nullptr;
}

void SharedStrings::Add(const std::wstring& item) {
    utf8 += WideToUtf8(item);
    ++count;
    // Items held from before SpillTo go out with the first spill, ahead of later ones. An item is
    // never split between file and memory.
    if (file_ && utf8.size() >= kHeldBytes) Spill();
}

void SharedStrings::Spill() {
    if (!signals_.NotedWrite(std::fwrite(utf8.data(), 1, utf8.size(), file_) == utf8.size(),
                             spillPath_))
        failed_ = true;
    utf8.clear();
}

bool SharedStrings::CopyTo(std::FILE* out) const {
    if (failed_) return false;
    if (file_) {
        if (!signals_.NotedWrite(std::fflush(file_) == 0, spillPath_) ||
            std::fseek(file_, 0, SEEK_SET) != 0)
            return false;
        std::vector<char> buffer(1 << 16);
        size_t read = 0;
        while ((read = std::fread(buffer.data(), 1, buffer.size(), file_)) > 0) {
            if (std::fwrite(buffer.data(), 1, read, out) != read) return false;
        }
        // fread returns 0 at the end and on an error alike, so ferror tells them apart. Seeking
        // back to the end lets later spills append after the copied items.
        if (std::ferror(file_) || std::fseek(file_, 0, SEEK_END) != 0) return false;
    }
    return std::fwrite(utf8.data(), 1, utf8.size(), out) == utf8.size();
}

namespace {

void AppendFontElement(std::wstring& out, const FontName& name) {
    thread_local CKeptFontElement kept(FontElement);
    out += kept.For(name);
}

// Appended where the item is built: a word's run took a dozen strings of its own.
void AppendWordRun(std::wstring& out, const CTextWord& word, int32_t blanks,
                   const CellTextOptions& options) {
    // The font name is written whatever the options; style, size and colour only with
    // keepFormatting.
    out += L"\n\t\t<r>\n\t\t\t<rPr>";
    if (options.keepFormatting) {
        if (word.font.bold) out += L"\n\t\t\t\t<b/>";
        if (word.font.italic) out += L"\n\t\t\t\t<i/>";
        // Underline; "outline" would draw hollow letters.
        if (word.font.underline) out += L"\n\t\t\t\t<u/>";
        out += L"\n\t\t\t\t<sz val=\"";
        out += IntToText(10, TruncateToInt(word.font.size));
        out += L"\"/>\n\t\t\t\t<color rgb=\"";
        out += ColourValue(word.red, word.green, word.blue);
        out += L"\"/>";
    }
    AppendFontElement(out, word.font.sourceName);
    out += L"\n\t\t\t</rPr>\n\t\t\t<t xml:space=\"preserve\">";
    // A negative count cast to size_t would ask for a huge string.
    out.append(static_cast<size_t>(std::max(blanks, 0)), L' ');
    AppendEscapedXmlText(out, word.text);
    out += L"</t>\n\t\t</r>";
}

}  // namespace

std::wstring WordRun(const CTextWord& word, int32_t blanks, const CellTextOptions& options) {
    std::wstring run;
    AppendWordRun(run, word, blanks, options);
    return run;
}

std::wstring BlankLinesRun(const CTextWord& firstWord, int32_t lineFeeds) {
    return L"\n\t\t<r>\n\t\t\t<rPr>\n\t\t\t\t<sz val=\"10\"/>\n\t\t\t\t<color rgb=\"FF000000\"/>" +
           FontElement(firstWord.font.sourceName) + L"\n\t\t\t</rPr>" +
           TextElement(std::wstring(static_cast<size_t>(std::max(lineFeeds, 0)), L'\n'));
}

// Each gap runs from the right edge of the word before, the first from x. With x = 10, a word at
// 30 of width 20 has a gap of 20; a next word at 48 overlaps it by 2 and counts as gap 0.
std::wstring LineRuns(const CTextLine& line, float x, const CellTextOptions& options,
                      bool atLeastOneBlank) {
    std::wstring runs;
    float previousRight = x;
    bool first = true;
    for (const CTextWord* word : LineWords(&line)) {
        const float gap = std::max(word->x - previousRight, 0.0f);
        int32_t blanks = BlanksForGap(gap, SpaceWidth(*word, options));
        // A blank the page put between two words stays, however tight it is set.
        if (first ? atLeastOneBlank : word->followsSpace) blanks = std::max(blanks, 1);
        AppendWordRun(runs, *word, blanks, options);
        previousRight = word->x + word->w;
        first = false;
    }
    return runs;
}

std::wstring SingleLineItem(const CTextLine& line, float x, const CellTextOptions& options) {
    return Item(LineRuns(line, x, options));
}

// Gaps are measured from the bottom of the line before, the first from y0. Each line's words are
// indented from the same x0, which keeps the lines aligned with each other.
std::wstring MultiLineItem(const CTextLine& item, float x0, float y0,
                           const CellTextOptions& options) {
    std::wstring runs;
    float reference = y0;
    bool first = true;
    // Lines without words give nothing: there is no font to write their line feeds in.
    for (const CTextLine* line : WordLines(item)) {
        const float gap = line->y - reference;
        const int32_t steps = LineFeedsForGap(gap);
        if (steps > 0) {
            // After a line of text the first feed only ends that line, so 2 steps give 2 feeds
            // before the first line but 3 between later ones.
            runs += BlankLinesRun(*LineWords(line).front(), first ? steps : steps + 1);
        }
        // Lines joined without a line feed still need a blank between their words.
        runs += LineRuns(*line, x0, options, !first && steps <= 0);
        reference = line->y + line->h;
        first = false;
    }
    return Item(runs);
}

// A one-line item is measured from its own x, so x0 and y0 matter only when there are members.
// Equal texts are not merged: each call adds an item, and its index is the count after adding,
// less one.
int32_t AddSharedString(const CTextLine& item, float x0, float y0, const CellTextOptions& options,
                        SharedStrings& strings) {
    strings.Add(item.members.empty() ? SingleLineItem(item, item.x, options)
                                     : MultiLineItem(item, x0, y0, options));
    return strings.count - 1;
}

}  // namespace nsPDFData
