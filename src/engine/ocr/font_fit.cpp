/*
 * Walks a page's blocks, paragraphs and lines down to their words, renames each word's font and
 * asks the caller's function for a size.
 */
#include "engine/ocr/font_fit.h"

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

template <typename Visit>
void ForEachMember(const CTextBase* item, const Visit& visit) {
    if (const auto* container = AsLine(item)) {
        for (CTextBase* member : container->members) visit(member);
    }
}

void FitLineWords(const CTextBase* item, const FitWordSizeFn& fit) {
    const auto* line = AsLine(item);
    if (!line) return;
    for (CTextBase* child : line->children) {
        auto* word = AsWord(child);
        if (!word) continue;
        // Set before the call below, because fit receives the word itself and so sees this font
        // name.
        word->font.sourceName = L"Times New Roman";
        const float size = fit(*word);
        // A result of 0 or less keeps the old size, though the font name has changed by then.
        if (size > 0) word->font.size = size;
    }
}

}  // namespace

void FitRecognisedFontSizes(nsPDFData::CTextPage& page, const FitWordSizeFn& fit) {
    for (const CTextBase* block : page.items) {
        ForEachMember(block, [&](const CTextBase* paragraph) {
            ForEachMember(paragraph, [&](const CTextBase* line) { FitLineWords(line, fit); });
        });
    }
}
