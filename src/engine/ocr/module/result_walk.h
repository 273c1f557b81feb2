#pragma once

// Reads the words of a recognised page from the engine's public result iterator.

#include "engine/ocr/recognised_word.h"

namespace tesseract {
class ResultIterator;
}

// Walks the iterator from where it stands to the end of the page. Blank words are kept (marked
// blank) because they still end their lines, paragraphs and blocks.
RecognisedWords ReadRecognisedWords(tesseract::ResultIterator& it);
