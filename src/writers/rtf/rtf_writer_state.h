#pragma once

// What the page writers of both variants share while one job is written.

#include <memory>
#include <string>

#include "model/measure_text.h"
#include "model/text_items.h"
#include "writers/rtf/rtf_document.h"

enum class RtfVariant { kText, kOcr };

// A length as the variant writes it: OCR pages truncate, text pages round with the nudge.
std::string RtfVariantTwips(RtfVariant variant, float points);

// Attributes of the previous run of a line.
struct RtfRunAttributes {
    int font = 0;
    std::wstring linkTarget;
    float size = 0;
    int color = 0;
    bool bold = false;
    bool italic = false;
    bool outline = false;
    bool strike = false;
    bool link = false;
    bool underline = false;
    int strikeKind = 0;
    int underlineKind = 0;
    int underlineColor = 0;
    bool highlight = false;
    int highlightColor = 0;
    int eastAsianFont = -1;  // the associated East Asian font last written; -1: none yet
};

struct RtfRunState {
    std::unique_ptr<RtfRunAttributes> last;
    int runCounter = 1;
    bool firstRun = false;
    bool newLine = true;
    float previousWordEnd = -1.0f;
    bool pendingSpacer = false;
    float pendingSpacerHeight = 0;
    std::string tabStops;  // stops of the OCR line's word gaps, for its paragraph properties

    // At the end of every line: the next run writes every property again.
    void Reset() {
        last.reset();
        runCounter = 1;
        newLine = true;
        tabStops.clear();
    }
};

// The shape ids of one document, counted up from 1: none repeats within the file, and the same
// pages give the same ids whatever else the process has written.
struct RtfShapeIds {
    int last = 0;
    int Next() { return ++last; }
};

struct RtfWriterState {
    RtfVariant variant = RtfVariant::kText;
    // Text pages laid out by position (layout mode 3): no flow pass grouped the page, so every
    // block is a frame at its own place rather than a paragraph of the flow.
    bool positioned = false;
    float pageHeight = 0;
    float pageWidth = 0;
    bool multiColumn = false;
    int pagePosition = 0;
    float blockBottom = 0;
    float carried = 0;            // fraction of a twip carried to the next spacing (OCR pages)
    bool footerSet = false;       // an earlier page set a first-page footer
    bool headerSet = false;       // an earlier page set a first-page header
    bool behindInHeader = false;  // the page's drawings behind its text go in its header
    const nsPDFData::CTextBase* nextItem = nullptr;
    MeasureTextFn measure = nullptr;
    CRtfDocument* document = nullptr;  // not owned
    RtfRunState run;
    RtfShapeIds shapeIds;

    // A length in twips: with the 0.0001 nudge on text pages, truncated on OCR pages.
    std::string Twips(float points) const;
};
