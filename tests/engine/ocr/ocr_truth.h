#pragma once

// The truth of the scanned fixtures and the measures the OCR tests hold results to.

#include <string>
#include <vector>

#include "model/page_model.h"

namespace ocrtest {

// A printed line of a fixture: its box in points and font size, from the text PDF.
struct TruthLine {
    float left = 0, top = 0, right = 0, bottom = 0;
    float size = 0;
    std::wstring text;
};

std::string FixturePath(const std::string& name);
// The words of <language>.txt in reading order.
std::vector<std::wstring> TruthWords(const std::string& language);
// <language>_lines.tsv.
std::vector<TruthLine> TruthLines(const std::string& language);

// Words split at white space.
std::vector<std::wstring> SplitWords(const std::wstring& text);

// The share of `truth` found in `read` in the same order (longest common subsequence).
double WordsInOrder(const std::vector<std::wstring>& read, const std::vector<std::wstring>& truth);

// Every word of the page in tree order: items (blocks, paragraphs, lines, words), then text
// boxes.
std::vector<const nsPDFData::CTextWord*> PageWords(const nsPDFData::CTextPage& page);
std::vector<std::wstring> WordTexts(const std::vector<const nsPDFData::CTextWord*>& words);

}  // namespace ocrtest
