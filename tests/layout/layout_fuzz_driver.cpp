#include "layout_fuzz_driver.h"

#include <functional>

#include "layout/graphics_grouping.h"
#include "layout/layout_pipelines.h"
#include "layout/text_decorations.h"
#include "page_invariants.h"

namespace layouttest {

namespace {

using namespace nsPDFData;

struct NamedPipeline {
    const char* name;
    void (*run)(CTextPage&);
    bool cleansUp;  // leaves no empty container
};

const NamedPipeline kPipelines[] = {
    {"flow", &LayoutFlowPage, true},
    {"text boxes", &LayoutTextBoxPage, true},
    {"OCR text boxes", &LayoutOcrTextBoxPage, true},
    {"OCR flow", &LayoutOcrFlowPage, false},
};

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
        RandomPage random = make();
        if (options.graphics) RunPrePasses(*random.page);
        pipeline.run(*random.page);
        InvariantOptions check;
        check.allWords = !options.duplicates;
        check.allowEmpty = !pipeline.cleansUp;
        check.checkBoxes = !options.extremes;
        for (const std::string& problem : CheckLaidOutPage(*random.page, random.tags, check)) {
            problems.push_back(std::string(pipeline.name) + ": " + problem);
        }
    }
    return problems;
}

}  // namespace

std::vector<std::string> RunPipelinesOnSeed(uint32_t seed, const PageOptions& options) {
    return RunAll(
        [&] {
            SeededEntropy entropy(seed);
            return MakeRandomPage(entropy, options);
        },
        options);
}

std::vector<std::string> RunPipelinesOnBytes(const uint8_t* data, size_t size) {
    ByteEntropy probe(data, size);
    const PageOptions options = DrawOptions(probe);
    return RunAll(
        [&] {
            ByteEntropy entropy(data, size);
            DrawOptions(entropy);
            return MakeRandomPage(entropy, options);
        },
        options);
}

}  // namespace layouttest
