/*
 * Runs random pages through the layout pipelines and reports broken invariants as text. A seed or
 * a byte string is turned into page options and a page, and the shared loop builds that page
 * afresh for each pipeline, applies the passes that come before layout, runs the pipeline and
 * checks the result. The flags in the pipeline table relax the checks a pipeline is not expected
 * to meet. An empty result means that no problem was found.
 */
#include "layout_fuzz_driver.h"

#include <functional>

#include "layout/flow_layout.h"
#include "layout/graphics_grouping.h"
#include "layout/layout_pipelines.h"
#include "layout/reflow_blocks.h"
#include "layout/reflow_ordering.h"
#include "layout/seated_initials.h"
#include "layout/text_decorations.h"
#include "page_invariants.h"

namespace layouttest {

namespace {

using namespace nsPDFData;

// One row of the table below. The flags feed the invariant options in RunAll, so a new pipeline
// needs only a row with the right flags.
struct NamedPipeline {
    const char* name;
    void (*run)(CTextPage&);
    bool cleansUp;    // leaves no empty container
    bool keepsBoxes;  // containers hold their children (flow analysis re-sets boxes to the
                      // extent of the flowed text instead)
    bool reflow;      // tables stay in the page's table areas
};

void FlowWithAnalysis(CTextPage& page) {
    LayoutFlowPage(page);
    AnalyzeFlowLayout(page);
}

// Slides seat a drop capital in the line it begins after their layout.
void SlidesWithInitials(CTextPage& page) {
    LayoutSlidePage(page);
    SeatInitialsInSlideLines(page);
}

// The blocks are built from the order set by the first call, so the two cannot be swapped.
void Reflow(CTextPage& page) {
    OrderBlocksForReflow(page);
    BuildReflowBlocks(page);
}

const NamedPipeline kPipelines[] = {
    {"flow", &LayoutFlowPage, true, true, false},
    {"text boxes", &LayoutTextBoxPage, true, true, false},
    {"slides", &SlidesWithInitials, true, true, false},
    {"OCR text boxes", &LayoutOcrTextBoxPage, true, true, false},
    {"OCR flow", &LayoutOcrFlowPage, false, true, false},
    {"flow analysis", &FlowWithAnalysis, true, false, false},
    {"reflow", &Reflow, true, true, true},
};

// Decorations come first because grouping drops paths or turns them into images, and an underline
// lost that way could no longer be matched to its word.
void RunPrePasses(CTextPage& page) {
    GroupList lines, boxes;
    CollectLineCandidates(page, lines, boxes, false);
    ApplyTextDecorations(page, lines, boxes, false);
    GroupPageGraphics(page);
}

std::vector<std::string> RunAll(const std::function<RandomPage()>& make,
                                const PageOptions& options) {
    std::vector<std::string> problems;
    for (const NamedPipeline& pipeline : kPipelines) {
        // A pipeline changes its page in place, so each one gets a new page. `make` therefore has
        // to return the same page every time, or the pipelines would be tested on different input.
        RandomPage random = make();
        if (options.graphics) RunPrePasses(*random.page);
        pipeline.run(*random.page);
        InvariantOptions check;
        // The options of the page loosen the checks too: word completeness is not demanded when
        // duplicates were asked for, nor boxes when extremes were.
        check.allWords = !options.duplicates;
        check.allowEmpty = !pipeline.cleansUp;
        check.checkBoxes = !options.extremes && pipeline.keepsBoxes;
        check.tableAreasStay = pipeline.reflow;
        std::vector<std::string> found = CheckLaidOutPage(*random.page, random.tags, check);
        // The measures exist only after flow analysis, which is recognised by its function
        // pointer, not by its name.
        if (pipeline.run == &FlowWithAnalysis && !options.extremes) {
            for (const std::string& problem : CheckFlowMeasures(*random.page))
                found.push_back(problem);
        }
        for (const std::string& problem : found) {
            problems.push_back(std::string(pipeline.name) + ": " + problem);
        }
    }
    return problems;
}

}  // namespace

std::vector<std::string> RunPipelinesOnSeed(uint32_t seed, const PageOptions& options) {
    return RunAll(
        [&] {
            // Seeding inside the lambda restarts the sequence at each call, so that every pipeline
            // sees the same page.
            SeededEntropy entropy(seed);
            return MakeRandomPage(entropy, options);
        },
        options);
}

std::vector<std::string> RunPipelinesOnBytes(const uint8_t* data, size_t size) {
    // The probe is used up only to learn the options, which RunAll needs before the first page is
    // made.
    ByteEntropy probe(data, size);
    const PageOptions options = DrawOptions(probe);
    return RunAll(
        [&] {
            ByteEntropy entropy(data, size);
            // The result is ignored on purpose. The call consumes the same bytes as the probe did,
            // so that the page is drawn from what follows the options and not from the option
            // bytes again.
            DrawOptions(entropy);
            return MakeRandomPage(entropy, options);
        },
        options);
}

}  // namespace layouttest
