/*
 * Turns the engine's result iterator into a flat list of words with box, font, text and flags for
 * the lines, paragraphs and blocks they begin or end. A word's box, font and flags are read while
 * the iterator stands on it; gathering its symbols then carries the iterator on to the next word.
 */
#include "engine/ocr/module/result_walk.h"

#include <tesseract/resultiterator.h>

#include <memory>

using tesseract::ResultIterator;

namespace {

constexpr auto kBlock = tesseract::RIL_BLOCK;
constexpr auto kParagraph = tesseract::RIL_PARA;
constexpr auto kLine = tesseract::RIL_TEXTLINE;
constexpr auto kWord = tesseract::RIL_WORD;
constexpr auto kSymbol = tesseract::RIL_SYMBOL;

void ReadFont(const ResultIterator& it, RecognisedWord& word) {
    bool bold = false, italic = false, underlined = false, monospace = false, serif = false,
         smallCaps = false;
    int pointSize = 0, fontId = 0;
    const char* name = it.WordFontAttributes(&bold, &italic, &underlined, &monospace, &serif,
                                             &smallCaps, &pointSize, &fontId);
    word.fontName = name ? name : "";
    // Without a font name the italic flag is dropped, while the point size is kept as given.
    word.italic = name && italic;
    word.pointSize = pointSize;
}

// Gathers the word's symbols, leaving the iterator on the next word (or the page's end).
void GatherSymbols(ResultIterator& it, RecognisedWord& word) {
    do {
        // The engine's strings are new[] arrays the caller frees.
        const std::unique_ptr<char[]> symbol(it.GetUTF8Text(kSymbol));
        const char* g = symbol.get();
        if (g && *g) {
            word.text += g;
            // A lone space leaves the blank flag as it was, and any other symbol clears it.
            // Reading g[1] stays in bounds because g[0] was just found to be non-zero.
            if (g[1] != '\0' || g[0] != ' ') word.blank = false;
        }
        it.Next(kSymbol);
    } while (!it.Empty(kBlock) && !it.IsAtBeginningOf(kWord));
}

}  // namespace

RecognisedWords ReadRecognisedWords(ResultIterator& it) {
    RecognisedWords words;
    while (!it.Empty(kBlock)) {
        if (it.Empty(kWord)) {
            it.Next(kWord);
            continue;
        }
        RecognisedWord word;
        word.beginsBlock = it.IsAtBeginningOf(kBlock);
        word.beginsParagraph = it.IsAtBeginningOf(kParagraph);
        word.beginsLine = it.IsAtBeginningOf(kLine);
        it.BoundingBox(kWord, &word.left, &word.top, &word.right, &word.bottom);
        ReadFont(it, word);
        word.lastInLine = it.IsAtFinalElement(kLine, kWord);
        word.lastInParagraph = it.IsAtFinalElement(kParagraph, kWord);
        word.lastInBlock = it.IsAtFinalElement(kBlock, kWord);
        // Has to come last: it moves the iterator, after which the box and flags would be those of
        // another word.
        GatherSymbols(it, word);
        words.push_back(std::move(word));
    }
    return words;
}
