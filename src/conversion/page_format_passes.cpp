#include "conversion/page_format_passes.h"

#include <vector>

#include "layout/beside_text.h"
#include "layout/consumed_rulings.h"
#include "layout/flow_layout.h"
#include "layout/graphics_grouping.h"
#include "layout/layout_pipelines.h"
#include "layout/reflow_blocks.h"
#include "layout/reflow_ordering.h"
#include "layout/run_gaps.h"
#include "layout/seated_initials.h"
#include "layout/table_detection.h"
#include "layout/text_decorations.h"
#include "model/output_format.h"

using nsPDFData::CTextPage;

namespace {

bool IsFlowingWordFormat(OutputFormat format) {
    return format == kFormatDocx || format == kFormatRtf || format == kFormatDoc;
}

bool IsPositionedFormat(OutputFormat format) {
    return format == kFormatPptx || format == kFormatXlsx || format == kFormatCsv;
}

// Most drawings a slide holds as shapes of their own. Each is a shape of a couple of kilobytes
// that a reader lays out one by one: a page of hundreds of thousands of separate strokes made a
// slide of hundreds of megabytes that took minutes to write and more to open. Past this, the
// page's drawings are shown as one picture of them, as a page of too many pictures is.
constexpr size_t kMostSlideDrawings = 10000;

}  // namespace

bool FormatGetsDecorationsAndTables(const ConvertOptions& options) {
    const OutputFormat format = options.format;
    if (format == kFormatEpub) return options.tableAsImage;
    return IsFlowingWordFormat(format) || IsPositionedFormat(format) || format == kFormatHtml;
}

void ApplyDecorationsAndTables(const ConvertOptions& options, const PageInputs& inputs,
                               CTextPage& page, PageCandidates& candidates) {
    nsPDFData::ApplyTextDecorations(page, candidates.lines, candidates.boxes, false);
    if (options.tableDetection) {
        if (inputs.useUserTableAreas) {
            nsPDFData::DetectTablesInAreas(inputs.tableAreas, page, candidates.boxes, 0);
        } else {
            nsPDFData::DetectTables(page, candidates.boxes, options.detectOption1 != 0,
                                    options.detectOption2 != 0);
        }
    }
    candidates.lines.clear();
    candidates.boxes.clear();
    nsPDFData::RemoveConsumedGraphics(page.graphics);
}

void GroupTextPage(const ConvertOptions& options, CTextPage& page) {
    if (options.format != kFormatEpub) {
        nsPDFData::GroupPageGraphics(page);
        if (options.format == kFormatPptx && page.graphics.size() > kMostSlideDrawings)
            nsPDFData::ReplaceImagesWithPageImage(page);
        return;
    }
    if (!options.keepImages) return;
    nsPDFData::GroupPageImages(page);
    page.images.sort(
        [](const nsPDFData::PageImage* a, const nsPDFData::PageImage* b) { return a->y < b->y; });
}

void LayoutTextPage(const ConvertOptions& options, CTextPage& page) {
    const OutputFormat format = options.format;
    if (IsFlowingWordFormat(format)) {
        if (options.layoutMode == 1 || options.layoutMode == 2) {
            nsPDFData::LayoutFlowPage(page);
            // The flow analysis counts each line's blanks: the runs set apart must be known
            // before it (a cell's text set right after the cell before it).
            nsPDFData::PartRunsSetApart(page);
            nsPDFData::AnalyzeFlowLayout(page);
            nsPDFData::SeatInitialsInParagraphs(page);
            nsPDFData::AnchorMarksBesideText(page);
        }
    } else if (format == kFormatPptx) {
        nsPDFData::LayoutSlidePage(page);
        nsPDFData::SeatInitialsInSlideLines(page);
    } else if (IsPositionedFormat(format)) {
        nsPDFData::LayoutTextBoxPage(page);
    } else if (format == kFormatText) {
        nsPDFData::LayoutPlainTextPage(page);
    } else if (format == kFormatEpub || format == kFormatHtml) {
        nsPDFData::OrderBlocksForReflow(page);
        nsPDFData::BuildReflowBlocks(page);
    }
}

void DetectOcrPageTables(const ConvertOptions& options, const PageInputs& inputs, CTextPage& page) {
    const OutputFormat format = options.format;
    const bool keepsTables = IsFlowingWordFormat(format) || IsPositionedFormat(format) ||
                             format == kFormatEpub || format == kFormatHtml;
    if (!options.tableDetection || inputs.tableAreas.empty() || !keepsTables) return;
    std::vector<nsPDFData::PageGraphicGroup*> noBoxes;
    nsPDFData::DetectTablesInAreas(inputs.tableAreas, page, noBoxes, inputs.rotation);
}

void LayoutOcrPage(const ConvertOptions& options, CTextPage& page) {
    if (IsPositionedFormat(options.format)) {
        nsPDFData::LayoutOcrTextBoxPage(page);
    } else if (IsFlowingWordFormat(options.format)) {
        nsPDFData::LayoutOcrFlowPage(page);
    }
}
