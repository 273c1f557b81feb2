// Which words a link rectangle takes when it is drawn a little tighter or looser than them.

#include <gtest/gtest.h>

#include <memory>

#include "engine/links/page_links.h"
#include "support/page_builder.h"

using namespace testkit;

namespace {

struct Box {
    float x0, y0, x1, y1;
};

// Whether a web link over `link` gives the one word at `word` its target.
bool Takes(const Box& word, const Box& link) {
    PageBuilder builder;
    CTextLine* line =
        MakeLine({MakeWord(L"word", word.x0, word.y0, word.x1 - word.x0, word.y1 - word.y0)});
    builder.AddItem(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {line})}));
    auto page = builder.Release();
    EngineLink raw;
    raw.isUri = true;
    raw.uri = "http://www.example.org/";
    raw.x0 = link.x0, raw.y0 = link.y0, raw.x1 = link.x1, raw.y1 = link.y1;
    std::vector<std::unique_ptr<PageLink>> links;
    links.push_back(MakeUriLink(raw));
    PageLinkLists lists;
    int32_t counter = 1;
    AssignPageLinks(std::move(links), lists, counter, *page);
    auto* block = dynamic_cast<CTextLine*>(page->items.front());
    auto* para = dynamic_cast<CTextLine*>(block->members.front());
    auto* taken = dynamic_cast<CTextLine*>(para->members.front());
    return dynamic_cast<CTextWord*>(taken->children.front())->linkKind == kLinkWeb;
}

}  // namespace

TEST(LinkCover, WordsNearlyInsideTheRectangleTakeTheLink) {
    struct Case {
        const char* what;
        Box word;
        Box link;
        bool takes;
    };
    const Case cases[] = {
        {"wholly inside", {100, 100, 150, 112}, {99, 99, 151, 113}, true},
        // "www.reportlab.com." sticks out 2.45 points with its full stop.
        {"full stop outside",
         {230.52f, 285.49f, 312.47f, 297.7f},
         {230.52f, 285, 309.97f, 297},
         true},
        {"a tenth outside", {100, 100, 200, 112}, {110, 99, 220, 113}, true},
        {"an eighth outside", {100, 100, 200, 112}, {112.5f, 99, 220, 113}, false},
        {"half inside", {100, 100, 200, 112}, {150, 99, 250, 113}, false},
        // The rectangle spans the line's leading; the font box is taller.
        {"leading inside a tall word", {78, 174.1f, 218, 190.588f}, {78, 175, 218, 189.4f}, true},
        {"page number under a short link",
         {510.6f, 174.1f, 517.27f, 190.588f},
         {510.6f, 175, 517.28f, 187},
         true},
        // 12 of 13.34 points: nine tenths but for rounding.
        {"height short by rounding",
         {352.85f, 739.47f, 370.06f, 752.81f},
         {352.85f, 740, 370.06f, 752},
         true},
        {"the next line's link", {78, 174.1f, 218, 190.588f}, {78, 193, 218, 207.4f}, false},
        {"half the height", {100, 100, 200, 114.4f}, {100, 107.2f, 200, 121.6f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Takes(c.word, c.link), c.takes) << c.what;
}
