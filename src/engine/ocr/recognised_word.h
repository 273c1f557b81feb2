#pragma once

// One word as the OCR engine's result iterator reports it, in the order of its page: what the
// page fillers need, read once so that filling never touches the engine.

#include <string>
#include <vector>

struct RecognisedWord {
    // Box in image pixels.
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    std::string text;   // UTF-8, gathered symbol by symbol
    bool blank = true;  // no symbol other than single spaces
    // Font attributes; LSTM-only language data gives no font: an empty name and no italic.
    std::string fontName;
    bool italic = false;
    int pointSize = 0;  // from the row height at the image's resolution
    bool beginsBlock = false;
    bool beginsParagraph = false;
    bool beginsLine = false;
    bool lastInLine = false;
    bool lastInParagraph = false;
    bool lastInBlock = false;
};

using RecognisedWords = std::vector<RecognisedWord>;
