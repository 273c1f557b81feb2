/*
 * Gathers a line's words into one string with a box; without a line or words, the path returns
 * unfilled.
 */
#include "writers/common/slanted_text_path.h"

#include <algorithm>

#include "model/page_walk.h"

using nsPDFData::CTextWord;

SlantedTextPath MakeSlantedTextPath(const nsPDFData::CTextBase* item) {
    SlantedTextPath path;
    const auto* line = AsLine(item);
    if (!line) return path;
    nsPDFData::PageWalker walker;
    walker.word = [&](const CTextWord& word) {
        if (path.lead) path.text += L' ';
        if (!path.lead) path.lead = &word;
        path.text += word.text;
    };
    nsPDFData::WalkItem(item, walker);
    if (!path.lead) return path;
    // Caps the height and centres it: height 20 at size 12 gives 9, moved down 5.5.
    const float h = std::min(line->h, 0.75f * path.lead->font.size);
    path.box = {line->x, line->y + (line->h - h) / 2, line->w, h};
    return path;
}
