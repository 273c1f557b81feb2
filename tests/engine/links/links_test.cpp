// Page links: URI rules, words and images under links, page links kept for their pages, and
// the raw link annotations of a PDF page.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "capture_pdf.h"
#include "engine/links/page_links.h"
#include "support/page_builder.h"

using namespace testkit;

namespace {

// The default box serves tests that look only at the target; tests that place links over words
// pass their own corners.
EngineLink Uri(const std::string& uri, float x0 = 0, float y0 = 0, float x1 = 10, float y1 = 10) {
    EngineLink link;
    link.isUri = true;
    link.uri = uri;
    link.x0 = x0, link.y0 = y0, link.x1 = x1, link.y1 = y1;
    return link;
}

// enginePage counts from 0, and -1 stands for a destination that was not resolved. isUri keeps its
// default, which Links() relies on to choose MakeGotoLink.
EngineLink Goto(int enginePage, float x0, float y0, float x1, float y1) {
    EngineLink link;
    link.destPage = enginePage;
    link.destY = 50;
    link.x0 = x0, link.y0 = y0, link.x1 = x1, link.y1 = y1;
    return link;
}

TEST(LinksUri, TargetRules) {
    struct Case {
        const char* uri;
        int kind;  // 0: dropped
        const wchar_t* target;
    };
    const Case cases[] = {
        {"mailto:someone@example.com", kLinkMail, L"someone@example.com"},
        {"contact:mailto:a@b.org", kLinkMail, L"a@b.org"},
        {"abc.com", kLinkWeb, L"http://abc.com"},      // shorter than 8
        {"http:/x", kLinkWeb, L"http://http:/x"},      // short, even with part of the prefix
        {"www.a.com", kLinkWeb, L"http://www.a.com"},  // 9 characters, no prefix
        {"http://example.com/a", kLinkWeb, L"http://example.com/a"},
        {"see:http://example.com", kLinkWeb, L"http://example.com"},
        {"https://example.com/x", kLinkWeb, L"https://example.com/x"},  // own scheme kept
        {"ftp://files.example.org/f", kLinkWeb, L"ftp://files.example.org/f"},
        {"HTTPS://EXAMPLE.COM", kLinkWeb, L"HTTPS://EXAMPLE.COM"},
        {"a link", 0, L""},  // a space drops the link
        {"mailto:a b@c.d", 0, L""},
        // A scheme of its own stays, short or without "//"; scripts and inline data go.
        {"ftp:x", kLinkWeb, L"ftp:x"},
        {"file:///usr/share/doc/a.html", kLinkWeb, L"file:///usr/share/doc/a.html"},
        {"news:comp.lang.c", kLinkWeb, L"news:comp.lang.c"},
        {"https://a.example/?next=http://b.example", kLinkWeb,
         L"https://a.example/?next=http://b.example"},
        {"C:\\docs\\a.pdf", kLinkWeb, L"http://C:\\docs\\a.pdf"},  // a drive, no scheme
        {"javascript:openAllFlips()", 0, L""},
        {"JavaScript:void(0)", 0, L""},
        {"\tjava\nscript:x()", 0, L""},
        {"vbscript:msgbox(1)", 0, L""},
        {"data:text/html;base64,PGI+", 0, L""},
        {"javascript:location='mailto:a@b.org'", 0, L""},
        {"ftp://files.example.org/javascript:x", kLinkWeb, L"ftp://files.example.org/javascript:x"},
    };
    for (const Case& c : cases) {
        const auto link = MakeUriLink(Uri(c.uri));
        // A dropped link is a null pointer, so the loop must go on to the next case before the
        // fields are read.
        if (c.kind == 0) {
            EXPECT_EQ(link, nullptr) << c.uri;
            continue;
        }
        // A null here ends the whole table, as the checks below would read through it.
        ASSERT_NE(link, nullptr) << c.uri;
        EXPECT_EQ(link->kind, c.kind) << c.uri;
        EXPECT_EQ(link->target, c.target) << c.uri;
    }
}

// Page 0 of the engine becomes page 1, both as a number and as the target text. The corners (1, 2)
// and (11, 22) become a width of 10 and a height of 20, and a page of -1 gives no link at all.
TEST(LinksGoto, EnginePagesCountFromZero) {
    const auto first = MakeGotoLink(Goto(0, 1, 2, 11, 22));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind, kLinkPage);
    EXPECT_EQ(first->targetPage, 1);
    EXPECT_EQ(first->target, L"1");
    EXPECT_FLOAT_EQ(first->w, 10);
    EXPECT_FLOAT_EQ(first->h, 20);
    EXPECT_FLOAT_EQ(first->targetY, 50);
    EXPECT_EQ(MakeGotoLink(Goto(4, 0, 0, 1, 1))->targetPage, 5);
    EXPECT_EQ(MakeGotoLink(Goto(-1, 0, 0, 1, 1)), nullptr);  // unresolved
}

// A page of one block holding "alpha beta gamma" at (100, 100): words 100-130, 136-160,
// 166-196, 14.4 points tall.
std::unique_ptr<CTextPage> WordPage() {
    // The nesting is block, paragraph, line, word. WordAt goes down the same steps, so a change
    // here must be made there too.
    PageBuilder builder;
    CTextLine* line = MakeTextLine(L"alpha beta gamma", 100, 100);
    builder.AddItem(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {line})}));
    return builder.Release();
}

// Takes the first item at each level and then the word at index, counted from 0. The index must be
// below the number of words in the line, as nothing checks it.
CTextWord* WordAt(CTextPage& page, int index) {
    auto* block = dynamic_cast<CTextLine*>(page.items.front());
    auto* para = dynamic_cast<CTextLine*>(block->members.front());
    auto* line = dynamic_cast<CTextLine*>(para->members.front());
    auto it = line->children.begin();
    std::advance(it, index);
    return dynamic_cast<CTextWord*>(*it);
}

// Keeps the order given, which decides the anchor numbers. A link that its maker refuses goes into
// the list as a null entry.
std::vector<std::unique_ptr<PageLink>> Links(std::initializer_list<EngineLink> raw) {
    std::vector<std::unique_ptr<PageLink>> links;
    for (const EngineLink& r : raw) links.push_back(r.isUri ? MakeUriLink(r) : MakeGotoLink(r));
    return links;
}

TEST(LinksWords, WordsWhollyAcrossTheLinkTakeIt) {
    auto page = WordPage();
    // One list per page of the document. The lists hold only links to pages, so a web link must
    // leave all three empty.
    PageLinkLists lists(3);
    int32_t counter = 1;
    // Covers alpha and beta fully, gamma only half.
    AssignPageLinks(Links({Uri("http://example.com", 99, 99, 181, 116)}), lists, counter, *page);
    EXPECT_EQ(WordAt(*page, 0)->linkKind, kLinkWeb);
    EXPECT_EQ(WordAt(*page, 0)->linkTarget, L"http://example.com");
    EXPECT_EQ(WordAt(*page, 1)->linkKind, kLinkWeb);
    EXPECT_EQ(WordAt(*page, 2)->linkKind, kLinkNone);
    EXPECT_EQ(counter, 1);  // web links take no anchor
    for (const auto& list : lists) EXPECT_TRUE(list.empty());
}

// The rectangle covers 29.89 of the 30 points of "alpha", well above nine tenths. "beta" starts at
// 136, past the rectangle's end, and stays without a link.
TEST(LinksWords, RoundingOverhangStillTakesTheLink) {
    auto page = WordPage();
    PageLinkLists lists;
    int32_t counter = 1;
    // "alpha" ends at 130; the printed rectangle ends a hair before it.
    AssignPageLinks(Links({Uri("http://a.example", 100.1f, 99, 129.99f, 116)}), lists, counter,
                    *page);
    EXPECT_EQ(WordAt(*page, 0)->linkKind, kLinkWeb);
    EXPECT_EQ(WordAt(*page, 1)->linkKind, kLinkNone);
}

// The words stand from 100 to 114.4. The first rectangle starts at 102.4 and shares 12 points with
// them, which is 0.83 of the word and 0.71 of the link, so neither share is enough.
TEST(LinksWords, WordNeedsNinetyPercentOfTheLowerHeight) {
    auto page = WordPage();
    PageLinkLists lists(1);
    int32_t counter = 1;
    // 12 of 14.4 points, and 12 of the link's 17: neither box lies nine tenths in the other.
    AssignPageLinks(Links({Uri("http://a.example", 90, 102.4f, 200, 119.4f)}), lists, counter,
                    *page);
    EXPECT_EQ(WordAt(*page, 0)->linkKind, kLinkNone);
    // The same page can be used again because the first call left its words without a link. This
    // rectangle shares 13.4 of the word's 14.4 points, or 0.93.
    AssignPageLinks(Links({Uri("http://a.example", 90, 101, 200, 114.4f)}), lists, counter, *page);
    EXPECT_EQ(WordAt(*page, 0)->linkKind, kLinkWeb);
}

// Words in tables are reached by two ways, through the page's table areas and through the
// paragraph a table was placed in. A search that followed only the page's items would miss the
// first.
TEST(LinksWords, WordsOfTableCellsTakeLinks) {
    // One table still in its area, one placed in the flow; each has a cell "alpha beta".
    PageBuilder builder;
    // The page is used while the builder still holds it, without Release(), so the builder must
    // stay alive to the end of the test.
    CTextPage& page = builder.page();
    auto* placed = testkit::MakeGridTable({200, 220}, {100, 300});
    placed->cells.front()->content =
        MakeContainer(kKindParagraph, {MakeTextLine(L"alpha beta", 100, 200)});
    builder.AddItem(MakeContainer(kKindBlock, {MakeContainer(kKindParagraph, {placed})}));
    auto* area = new CMarkedArea;
    area->table = testkit::MakeGridTable({100, 120}, {100, 300});
    area->table->cells.front()->content =
        MakeContainer(kKindParagraph, {MakeTextLine(L"alpha beta", 100, 100)});
    page.tableAreas.push_back(area);
    PageLinkLists lists;
    int32_t counter = 1;
    // Each rectangle ends at 131 and so covers just "alpha", the first word of one cell. The
    // tables lie 100 points apart, so neither link reaches the other's words.
    AssignPageLinks(Links({Uri("http://area.example", 99, 99, 131, 116),
                           Uri("http://flow.example", 99, 199, 131, 216)}),
                    lists, counter, page);
    // Goes from the first cell's content to its first line and that line's first word, the one the
    // rectangles cover.
    auto firstWord = [](const CLogicTable& table) {
        auto* content = dynamic_cast<CTextLine*>(table.cells.front()->content);
        auto* line = dynamic_cast<CTextLine*>(content->members.front());
        return dynamic_cast<CTextWord*>(line->children.front());
    };
    // Different targets show that each table took its own link; a shared address would hide a
    // mix-up.
    EXPECT_EQ(firstWord(*area->table)->linkTarget, L"http://area.example");
    EXPECT_EQ(firstWord(*placed)->linkTarget, L"http://flow.example");
}

// A page link takes one number from counter and gives it to each word it covers: "alpha" and
// "beta" share 1, and "gamma" gets 2 from the next link. The kept link carries the same number,
// which ties the words to their place on the target page.
TEST(LinksWords, PageLinksShareAnAnchorPerLinkAndAreKeptForTheirPage) {
    auto page = WordPage();
    // Four lists stand for a document of four pages, which makes engine page 9 lie outside it.
    PageLinkLists lists(4);
    int32_t counter = 1;
    AssignPageLinks(Links({Goto(2, 99, 99, 161, 116), Goto(3, 165, 99, 197, 116),
                           Goto(9, 0, 0, 5, 5), Uri("http://example.com", 300, 300, 310, 310)}),
                    lists, counter, *page);
    EXPECT_EQ(WordAt(*page, 0)->linkKind, kLinkPage);
    EXPECT_EQ(WordAt(*page, 0)->linkTarget, L"3");
    EXPECT_EQ(WordAt(*page, 0)->linkAnchor, 1);
    EXPECT_EQ(WordAt(*page, 1)->linkAnchor, 1);
    EXPECT_EQ(WordAt(*page, 2)->linkAnchor, 2);
    EXPECT_EQ(WordAt(*page, 2)->linkTarget, L"4");
    // Two numbers were used, starting from 1. The link past the document and the web link took
    // none, so the numbering has no gap.
    EXPECT_EQ(counter, 3);
    // The lists are indexed from 0, so the link whose target text is "3" is kept in lists[2].
    ASSERT_EQ(lists[2].size(), 1u);
    EXPECT_EQ(lists[2].front()->anchor, 1);
    ASSERT_EQ(lists[3].size(), 1u);
    EXPECT_TRUE(lists[0].empty());  // page 10 lies past the document: dropped
}

// Text boxes are kept apart from the page's items and have to be searched as well. The mail target
// also shows that the "mailto:" prefix is gone by the time a word gets it.
TEST(LinksWords, TextBoxWordsTakeLinksToo) {
    PageBuilder builder;
    builder.AddTextBox(MakeTextBox(MakeTextLine(L"turned", 100, 300)));
    auto page = builder.Release();
    PageLinkLists lists;
    int32_t counter = 1;
    AssignPageLinks(Links({Uri("mailto:x@example.org", 99, 299, 200, 316)}), lists, counter, *page);
    auto* line = dynamic_cast<CTextLine*>(page->textBoxes.front()->item);
    auto* word = dynamic_cast<CTextWord*>(line->children.front());
    EXPECT_EQ(word->linkKind, kLinkMail);
    EXPECT_EQ(word->linkTarget, L"x@example.org");
}

// Words are served before images. The first image lies wholly inside the first link yet gets
// nothing, because the words under that link took it.
TEST(LinksImages, ImageTakesOnlyALinkThatNoWordTook) {
    auto page = WordPage();
    page->images.push_back(MakeJpegImage(110, 98, 20, 10));   // under the words' link
    page->images.push_back(MakeJpegImage(400, 400, 50, 50));  // under a link of its own
    // It spans 490 to 540 while the link ends at 500, so only 10 of its 50 points are covered.
    page->images.push_back(MakeJpegImage(490, 400, 50, 50));  // sticks out of that link
    PageLinkLists lists;
    int32_t counter = 1;
    AssignPageLinks(Links({Uri("http://words.example", 95, 95, 200, 120),
                           Uri("http://image.example", 390, 390, 500, 500)}),
                    lists, counter, *page);
    auto it = page->images.begin();
    EXPECT_EQ((*it)->linkKind, kLinkNone);
    ++it;
    EXPECT_EQ((*it)->linkKind, kLinkWeb);
    EXPECT_EQ((*it)->linkTarget, L"http://image.example");
    ++it;
    EXPECT_EQ((*it)->linkKind, kLinkNone);
}

// The annotations are numbered from object 7, the place where this relies on BuildPdf to put
// spec.objects. The resources string closes its own dictionary before /Annots, so that the array
// becomes an entry of the page and not of the resources.
std::string PdfWithAnnots(const std::vector<std::string>& annots) {
    capture_test::PdfSpec spec;
    std::string refs;
    for (size_t i = 0; i < annots.size(); ++i) refs += std::to_string(7 + i) + " 0 R ";
    spec.resources = "<< /Font << /F1 5 0 R >> >> /Annots [" + refs + "]";
    spec.objects = annots;
    spec.content = "BT /F1 12 Tf 100 700 Td (linked words) Tj ET";
    return capture_test::BuildPdf(spec);
}

// Seven annotations give five links: the named action and the text annotation are passed over, and
// the rest keep their order. The link to an unknown name stays in the list with page -1; leaving
// it out is up to MakeGotoLink.
TEST(LinksEngine, RawUrisAndResolvedPagesInAnnotationOrder) {
    capture_test::Engine engine;
    ASSERT_TRUE(engine.OpenBytes(PdfWithAnnots({
        "<< /Type /Annot /Subtype /Link /Rect [100 690 200 710] /A << /S /URI /URI "
        "(docs/guide.html) >> >>",
        "<< /Type /Annot /Subtype /Link /Rect [100 600 200 620] /A << /S /URI /URI "
        "(https://example.com/a) >> >>",
        "<< /Type /Annot /Subtype /Link /Rect [100 500 200 520] /Dest [3 0 R /XYZ 0 700 0] >>",
        "<< /Type /Annot /Subtype /Link /Rect [100 400 200 420] /A << /S /GoTo /D [3 0 R /Fit] "
        ">> >>",
        "<< /Type /Annot /Subtype /Link /Rect [100 300 200 320] /A << /S /Named /N /NextPage "
        ">> >>",
        "<< /Type /Annot /Subtype /Text /Rect [100 200 200 220] >>",
        "<< /Type /Annot /Subtype /Link /Rect [100 100 200 120] /Dest (nowhere) >>",
    })));
    std::unique_ptr<CPageCapture> page = engine.Record(0);
    ASSERT_NE(page, nullptr);
    const std::vector<EngineLink> links = ReadEngineLinks(engine.ctx, &page->page()->super);
    // Stops the test here if the count is wrong, since the checks below index up to links[4].
    ASSERT_EQ(links.size(), 5u);
    EXPECT_TRUE(links[0].isUri);
    EXPECT_EQ(links[0].uri, "docs/guide.html");  // not turned into a file address
    EXPECT_FLOAT_EQ(links[0].x0, 100);
    EXPECT_FLOAT_EQ(links[0].y0, 82);  // 792 - 710: page space, y downwards
    EXPECT_FLOAT_EQ(links[0].y1, 102);
    EXPECT_EQ(links[1].uri, "https://example.com/a");
    EXPECT_FALSE(links[2].isUri);
    EXPECT_EQ(links[2].destPage, 0);
    // The destination's height is turned over like the rectangles: 792 - 700 = 92 from the top of
    // the page.
    EXPECT_NEAR(links[2].destY, 92, 0.01);
    EXPECT_EQ(links[3].destPage, 0);
    EXPECT_EQ(links[4].destPage, -1);  // a named destination that does not exist

    // The document has one page, hence one list. The model holds no words or images, so the links
    // to pages are all that can leave a trace.
    PageLinkLists lists(1);
    int32_t counter = 1;
    CTextPage model;
    // Does in one call what the tests above do in steps: reads the raw links, makes page links of
    // them and assigns them to the model. The two links to engine page 0 end up in lists[0], while
    // the unresolved one is dropped.
    CollectPageLinks(lists, counter, engine.ctx, &page->page()->super, model);
    ASSERT_EQ(lists[0].size(), 2u);  // both links to page 1 are kept
    EXPECT_EQ(lists[0].front()->targetPage, 1);
}

// An empty /Annots array and a null page both give an empty list, so a caller needs no check of
// its own before asking.
TEST(LinksEngine, PageWithoutLinksOrPageGivesNothing) {
    capture_test::Engine engine;
    ASSERT_TRUE(engine.OpenBytes(PdfWithAnnots({})));
    std::unique_ptr<CPageCapture> page = engine.Record(0);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(ReadEngineLinks(engine.ctx, &page->page()->super).empty());
    EXPECT_TRUE(ReadEngineLinks(engine.ctx, nullptr).empty());
}

}  // namespace
