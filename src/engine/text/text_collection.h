#pragma once

// Turns the structured text of a page into the page model: one word per visible span,
// words gathered into lines, each line in a paragraph in a block of its own, vertical and
// slanted text in turned text boxes, an upside-down line turned back in place to read in its
// own direction. A space glyph that leaves no room inside a word does not part it. Text the
// reader cannot see (invisible, off the page, clipped away, covered by a later image or frame,
// inside a user image area, or drawn twice) is dropped.

#include <string>
#include <vector>

#include "engine/capture/capture_state.h"
#include "engine/text/font_mapping.h"
#include "engine/text/font_side_table.h"
#include "engine/text/text_device.h"
#include "model/page_model.h"

struct TextCollectionContext {
    const CaptureState* capture = nullptr;             // clipped glyphs of the page's capture pass
    const CFontSideTable* fonts = nullptr;             // base font names of the page's fonts
    const FontSubstitutionTable* fontTable = nullptr;  // null: keep the base font names
    nsPDFData::FontName userFont;  // replaces every word's family when not empty
    MeasureTextFn measureText = nullptr;
};

// Appends the page's words, lines and text boxes; sorts `boxCandidates` and the page's
// images by node number on the way.
void CollectPageText(const CStructuredText& textPage,
                     std::vector<nsPDFData::PageGraphicGroup*>& boxCandidates,
                     const TextCollectionContext& context, nsPDFData::CTextPage& page);

bool IsInUserImageArea(const TextSpan& span, const std::vector<nsPDFData::CMarkedArea*>& areas);
bool IsCoveredByLaterObject(const TextSpan& span,
                            const std::vector<nsPDFData::PageGraphicGroup*>& candidates,
                            const nsPDFData::CTextPage& page, int32_t node);
bool IsDuplicateWord(const nsPDFData::CTextLine& line, const nsPDFData::CTextWord& word);
bool ContinuesLine(const nsPDFData::CTextWord& word, const nsPDFData::CTextWord& previous,
                   MeasureTextFn measureText);
nsPDFData::RectF ComputeChildrenBox(const nsPDFData::CTextLine& container);
// Angle of a text matrix's baseline in whole degrees, 0 to 359; a shear does not turn it.
int32_t TextAngleDegrees(float a, float b, float c, float d, float e, float f);
// A size in points rounded to whole or half points; sizes outside 5..100 take `fallback`.
float RoundFontSize(float size, float fallback);
