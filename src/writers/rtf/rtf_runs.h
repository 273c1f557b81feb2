#pragma once

// One run of a line: character properties written when they change, and the underline, strike,
// highlight and link groups opened and closed around runs. Shared by both variants.

#include <string>

#include "model/text_items.h"
#include "writers/rtf/rtf_writer_state.h"

struct RtfRunValues {
    std::string text;  // escaped
    int font = 0;
    float size = 0;
    int color = -1;
    bool bold = false;
    bool italic = false;
    bool outline = false;
    int linkKind = -1;
    std::wstring linkTarget;
    int wordsInLine = 1;
    bool underline = false;
    int underlineKind = 0;
    int underlineColor = 0;
    bool strike = false;
    int strikeKind = 0;
    bool highlight = false;
    int highlightColor = 0;
    bool complexScript = false;  // the text holds complex-script characters
    bool eastAsian = false;      // East Asian text, or marks and digits only
};

// The RTF of one run. `lead` goes before the character properties (the OCR word gap); `body`
// follows the group openings. In the OCR form a blank separates written control words from
// the body.
std::string WriteRtfRun(RtfRunState& state, RtfRunValues values, const std::string& lead,
                        const std::string& body, bool ocrForm);

// The run values of a word: font and colour numbers (looked up in the document, adding
// entries), escaped text, link, underline, strike and highlight.
RtfRunValues WordRunValues(CRtfDocument& document, const nsPDFData::CTextWord& word,
                           int wordsInLine);

// Appends a word's escaped text, raised (+) or lowered (-) by `raise` points in a group of its
// own (\up, \dn in half-points): the blanks after it, and the runs after it, stand on the line's
// baseline.
void AppendRaisedText(std::string& out, const std::string& text, float raise);

// The link field's opening text.
std::string FormatRtfLinkOpen(int linkKind, const std::wstring& target);
