/*
 * Loads the expected text of OCR fixtures and scores recognised words against it. Fixture files
 * are read whole, widened from UTF-8 and cut into words or boxed lines. On the result side, the
 * page's tree is flattened to word pointers, then to their texts, which go with the expected words
 * into the ordered comparison.
 */
#include "ocr/ocr_truth.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "support/checkout_paths.h"
#include "util/text_convert.h"

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace ocrtest {

namespace {

// A file that can't be opened gives an empty string, so callers see no words or lines rather than
// an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Recursion stops at words; a null item matches neither cast and adds nothing. The pointers
// collected still belong to the page.
void CollectWords(const CTextBase* item, std::vector<const CTextWord*>& out) {
    if (const auto* word = dynamic_cast<const CTextWord*>(item)) {
        out.push_back(word);
        return;
    }
    if (const auto* line = dynamic_cast<const CTextLine*>(item)) {
        for (const CTextBase* child : line->children) CollectWords(child, out);
        for (const CTextBase* member : line->members) CollectWords(member, out);
    }
}

}  // namespace

std::string FixturePath(const std::string& name) {
    return std::string(PAGINOR_TEST_DATA) + "/ocr/" + name;
}

std::vector<std::wstring> SplitWords(const std::wstring& text) {
    std::vector<std::wstring> words;
    std::wstring current;
    for (wchar_t c : text) {
        if (c == L' ' || c == L'\n' || c == L'\t' || c == L'\r') {
            // Runs of blanks add no empty words.
            if (!current.empty()) words.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // Text that doesn't end in a blank still holds its last word here.
    if (!current.empty()) words.push_back(current);
    return words;
}

std::vector<std::wstring> TruthWords(const std::string& language) {
    return SplitWords(Utf8ToWide(ReadFile(FixturePath(language + ".txt"))));
}

std::vector<TruthLine> TruthLines(const std::string& language) {
    std::vector<TruthLine> lines;
    std::istringstream in(ReadFile(FixturePath(language + "_lines.tsv")));
    std::string row;
    while (std::getline(in, row)) {
        std::istringstream fields(row);
        TruthLine line;
        std::string text;
        fields >> line.left >> line.top >> line.right >> line.bottom >> line.size;
        // Skips the separator after the size, then takes the rest of the row, so the text keeps
        // its inner blanks.
        std::getline(fields >> std::ws, text);
        line.text = Utf8ToWide(text);
        // Drops blank rows, where both the numbers and the text fail to read.
        if (fields || !text.empty()) lines.push_back(line);
    }
    return lines;
}

double WordsInOrder(const std::vector<std::wstring>& read, const std::vector<std::wstring>& truth) {
    if (truth.empty()) return 0;
    // Two rows replace the full table; column 0 stays 0 as the empty prefix.
    std::vector<size_t> previous(truth.size() + 1, 0), current(truth.size() + 1, 0);
    for (const std::wstring& word : read) {
        for (size_t j = 1; j <= truth.size(); ++j) {
            current[j] =
                word == truth[j - 1] ? previous[j - 1] + 1 : std::max(previous[j], current[j - 1]);
        }
        // The newest row is now in `previous`, which also holds the zeros returned when `read` is
        // empty. Reading "a x c" against "a b c" ends at 2, a share of 2/3; extra words cost
        // nothing.
        std::swap(previous, current);
    }
    return static_cast<double>(previous[truth.size()]) / static_cast<double>(truth.size());
}

std::vector<const CTextWord*> PageWords(const nsPDFData::CTextPage& page) {
    std::vector<const CTextWord*> words;
    for (const CTextBase* item : page.items) CollectWords(item, words);
    for (const nsPDFData::PageTextBox* box : page.textBoxes) CollectWords(box->item, words);
    return words;
}

std::vector<std::wstring> WordTexts(const std::vector<const CTextWord*>& words) {
    std::vector<std::wstring> texts;
    for (const CTextWord* word : words) texts.push_back(word->text);
    return texts;
}

}  // namespace ocrtest
