/*
 * Picks, by the converter's output format, which layout passes a page goes through, and leaves the
 * work itself to those passes. The flowing and positioned format groups are shared by the text and
 * OCR functions, while EPUB, HTML and plain text are tested on their own. A text page takes
 * decorations and tables, then grouping, then layout; an OCR page has its own table and layout
 * functions. Results stay in the page.
 */
#include "engine/page_format_passes.h"

#include <vector>

#include "engine/pdf_converter.h"
#include "layout/consumed_rulings.h"
#include "layout/flow_layout.h"
#include "layout/graphics_grouping.h"
#include "layout/layout_pipelines.h"
#include "layout/reflow_blocks.h"
#include "layout/reflow_ordering.h"
#include "layout/table_detection.h"
#include "layout/text_decorations.h"
#include "model/output_format.h"

using nsPDFData::CTextPage;

namespace {

bool IsFlowingWordFormat(int32_t format) {
    return format == kFormatDocx || format == kFormatRtf || format == kFormatDoc;
}

bool IsPositionedFormat(int32_t format) {
    return format == kFormatPptx || format == kFormatXlsx || format == kFormatCsv;
}

}  // namespace

// EPUB follows tableAsImage alone; plain text is in no group here and gets false.
bool FormatGetsDecorationsAndTables(const CPdfConverter& converter) {
    const int32_t format = converter.format;
    if (format == kFormatEpub) return converter.tableAsImage;
    return IsFlowingWordFormat(format) || IsPositionedFormat(format) || format == kFormatHtml;
}

void ApplyDecorationsAndTables(CPdfConverter& converter, CTextPage& page,
                               PageCandidates& candidates, bool tableFlag, uint8_t detectOption1,
                               uint8_t detectOption2) {
    // Decorations go first because they mark the graphics they use, and the removal at the end
    // takes out what both steps consumed.
    nsPDFData::ApplyTextDecorations(page, candidates.lines, candidates.boxes, false);
    if (tableFlag) {
        // The flag alone chooses: when it is set with an empty area list, automatic detection
        // still does not run.
        if (converter.useUserTableAreas) {
            nsPDFData::DetectTablesInAreas(converter.userTableAreas, page, candidates.boxes, 0);
        } else {
            nsPDFData::DetectTables(page, candidates.boxes, detectOption1 != 0, detectOption2 != 0);
        }
    }
    candidates.lines.clear();
    candidates.boxes.clear();
    nsPDFData::RemoveConsumedGraphics(page.graphics);
}

void GroupTextPage(const CPdfConverter& converter, CTextPage& page) {
    if (converter.format != kFormatEpub) {
        nsPDFData::GroupPageGraphics(page);
        return;
    }
    if (!converter.keepImages) return;
    nsPDFData::GroupPageImages(page);
    // Only y is compared, so images side by side are not put in left-to-right order.
    page.images.sort(
        [](const nsPDFData::PageImage* a, const nsPDFData::PageImage* b) { return a->y < b->y; });
}

void LayoutTextPage(const CPdfConverter& converter, CTextPage& page) {
    const int32_t format = converter.format;
    if (IsFlowingWordFormat(format)) {
        // Any other layout mode leaves the page without a layout pass; plain text below runs the
        // flow layout whatever the mode.
        if (converter.layoutMode == 1 || converter.layoutMode == 2) {
            nsPDFData::LayoutFlowPage(page);
            nsPDFData::AnalyzeFlowLayout(page);
        }
    } else if (IsPositionedFormat(format)) {
        nsPDFData::LayoutTextBoxPage(page);
    } else if (format == kFormatText) {
        nsPDFData::LayoutFlowPage(page);
    } else if (format == kFormatEpub || format == kFormatHtml) {
        nsPDFData::OrderBlocksForReflow(page);
        nsPDFData::BuildReflowBlocks(page);
    }
}

void DetectOcrPageTables(CPdfConverter& converter, CTextPage& page, bool tableFlag) {
    const int32_t format = converter.format;
    // EPUB counts here whatever tableAsImage says, unlike on text pages.
    const bool keepsTables = IsFlowingWordFormat(format) || IsPositionedFormat(format) ||
                             format == kFormatEpub || format == kFormatHtml;
    if (!tableFlag || converter.userTableAreas.empty() || !keepsTables) return;
    std::vector<nsPDFData::PageGraphicGroup*> noBoxes;
    nsPDFData::DetectTablesInAreas(converter.userTableAreas, page, noBoxes, converter.rotation);
}

void LayoutOcrPage(const CPdfConverter& converter, CTextPage& page) {
    if (IsPositionedFormat(converter.format)) {
        nsPDFData::LayoutOcrTextBoxPage(page);
    } else if (IsFlowingWordFormat(converter.format)) {
        nsPDFData::LayoutOcrFlowPage(page);
    }
}
