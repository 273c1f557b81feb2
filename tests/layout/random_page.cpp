/*
 * Builds a random but plausible page for layout tests: columns of text lines, then up to two
 * tables, sometimes a rotated text box, and on request graphics and images. Lines start out alone
 * in their own paragraph and block, so all grouping is left to the passes under test. A running
 * order key passes from line to line, while a page-wide counter tags the words. The tags come back
 * beside the page, letting a check find lost or repeated words. The random choices all come from
 * the caller's Entropy, so adding or moving a draw changes what later draws produce.
 */
#include "random_page.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/fake_measure.h"
#include "support/page_builder.h"

namespace layouttest {

namespace {

using namespace testkit;

// Many entries sit inside others ("he" in "the" and "then", "ell" in "Hello"), which tempts
// duplicate removal into partial matches. Token() draws an index below 14, so that bound must
// follow the length of this list.
const wchar_t* const kVocabulary[] = {L"a",    L"ab", L"abc",   L"b",   L"ba",    L"c",  L"the",
                                      L"then", L"he", L"Hello", L"ell", L"world", L"or", L"x"};

class PageMaker {
public:
    PageMaker(Entropy& entropy, const PageOptions& options)
        : e_(entropy), options_(options), page_(new CTextPage) {
        page_->w = 612;
        page_->h = 792;
        // The same measure sizes the boxes in Word(), so what a pass measures later agrees with
        // the boxes it finds.
        page_->measureText = &FakeMeasure;
    }

    // Works once per PageMaker: the page and tags are moved out, leaving page_ null.
    RandomPage Make() {
        MakeText();
        const uint32_t tables = e_.Below(3);
        for (uint32_t k = 0; k < tables; ++k) MakeTable();
        if (e_.Chance(10)) MakeRotatedTextBox();
        if (options_.graphics) MakeGraphics();
        RandomPage result;
        result.page = std::move(page_);
        result.tags = std::move(tags_);
        return result;
    }

private:
    float FontSize() {
        // The option is tested first, so pages without extremes spend no draw here. Zero,
        // negative, NaN and infinite sizes flow on into word boxes and the cursor in Line(), which
        // makes the unions of such boxes meaningless.
        if (options_.extremes && e_.Chance(8)) {
            const float odd[] = {0,
                                 -4,
                                 1e30f,
                                 std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::infinity(),
                                 0.01f,
                                 400};
            return odd[e_.Below(7)];
        }
        // 12 is listed three times to make it three times as likely as any other size here.
        const float sizes[] = {6, 8, 9, 10, 11, 12, 12, 12, 14, 18, 20, 30, 40};
        return sizes[e_.Below(13)];
    }

    std::wstring Token() {
        if (options_.duplicates && e_.Chance(70)) return kVocabulary[e_.Below(14)];
        // Unique and never part of another token: no pass can take one for a duplicate.
        std::wstring digits = std::to_wstring(nextToken_++);
        // Pads to five digits: 42 gives "w00042z". The min keeps the unsigned subtraction from
        // wrapping once the counter has more than five digits.
        return L"w" + std::wstring(5 - std::min<size_t>(5, digits.size()), L'0') + digits + L"z";
    }

    CTextWord* Word(float x, float y, float size, int key) {
        FontSpec font;
        font.size = size;
        const std::wstring text = Token();
        float w = 0, h = 0;
        FakeMeasure(text, font.name, size, false, false, w, h);
        CTextWord* word = MakeWord(text, x, y, w, h, font, {}, key);
        // The tag travels in linkAnchor and is recorded in tags_ at the same moment, so the set
        // matches the words placed on the page.
        word->linkAnchor = nextTag_;
        tags_.insert(nextTag_++);
        return word;
    }

    // A collected line of `count` words from x, with consecutive keys from `key`.
    CTextLine* Line(float x, float y, float size, int count, int& key) {
        auto* line = new CTextLine(kKindLine);
        float cursor = x;
        const float blank = 0.5f * size;
        for (int k = 0; k < count; ++k) {
            CTextWord* word = Word(cursor, y, size, key++);
            line->children.push_back(word);
            // Usually leaves a gap of half the font size, 6 at size 12. Now and then the gap is
            // drawn from -2 to 3 instead, so neighbours may overlap, touch or nearly touch.
            cursor = word->x + word->w + (e_.Chance(10) ? e_.Between(-2, 3) : blank);
        }
        FitBoxToChildren(*line);
        line->firstWordIndex = AsFirstKey(*line);
        return line;
    }

    // Expects the first child to be a word, as Line() guarantees; the cast is not checked.
    static int AsFirstKey(const CTextLine& line) {
        return line.children.empty() ? 0
                                     : dynamic_cast<CTextWord*>(line.children.front())->orderKey;
    }

    void AddBlock(CTextLine* line) {
        CTextLine* para = MakeContainer(kKindParagraph, {line});
        page_->items.push_back(MakeContainer(kKindBlock, {para}));
    }

    void MakeText() {
        const int columns = 1 + static_cast<int>(e_.Below(3));
        const float gutter = 20;
        // Columns and gutters fill 512 of the 612 page width, leaving 50 on each side. Three
        // columns are (512 - 40) / 3 = 157.3 wide and start at 50, 227.3 and 404.7.
        const float width = (512 - gutter * static_cast<float>(columns - 1)) / columns;
        const int rows = static_cast<int>(e_.Below(16));
        // From 12 to 25. At the smallest step, lines of size 12, which are 14.4 high, already
        // overlap their neighbours by 2.4.
        const float step = 12 + static_cast<float>(e_.Below(14));
        // Decides whether keys run across the columns row by row or down one column after another;
        // the positions follow the same grid either way.
        const bool rowMajor = e_.Chance(30);
        int key = 0;
        auto slot = [&](int c, int r) {
            const float x = 50 + static_cast<float>(c) * (width + gutter);
            float y = 60 + static_cast<float>(r) * step;
            if (e_.Chance(20)) y += e_.Between(-8, 8);
            // Both places lie wholly off the 792 high page.
            if (options_.extremes && e_.Chance(3)) y = e_.Chance(50) ? -500 : 5000;
            MakeSlot(x, y, width, key);
        };
        if (rowMajor) {
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c) slot(c, r);
        } else {
            for (int c = 0; c < columns; ++c)
                for (int r = 0; r < rows; ++r) slot(c, r);
        }
        // Shuffle the page's item order: the passes sort by key and position themselves.
        std::vector<CTextBase*> items(page_->items.begin(), page_->items.end());
        // Each k swaps the last unsettled item with one at 0 to k - 1, possibly itself, so no item
        // is lost or repeated.
        for (size_t k = items.size(); k > 1; --k) std::swap(items[k - 1], items[e_.Below(k)]);
        page_->items.assign(items.begin(), items.end());
    }

    void MakeSlot(float x, float y, float width, int& key) {
        if (e_.Chance(8)) return;  // an empty slot
        const float size = FontSize();
        if (e_.Chance(6)) {  // big initial letter before the line
            FontSpec big;
            big.size = 30 + static_cast<float>(e_.Below(15));
            AddBlock(Line(x, y, big.size, 1, key));
            // Makes room for one character and 4 more: at size 30 the line starts 19 further
            // right.
            x += 0.5f * big.size + 4;
        }
        const int words = 1 + static_cast<int>(e_.Below(6));
        if (e_.Chance(15) && words > 1) {  // two runs of one line with consecutive keys
            // Needs words > 1, or the bound would be zero. Six words split into 1 to 5 and the
            // rest, so neither run is empty.
            const int first = 1 + static_cast<int>(e_.Below(static_cast<uint32_t>(words - 1)));
            CTextLine* a = Line(x, y, size, first, key);
            const float gap = e_.Between(0, 25);
            AddBlock(a);
            AddBlock(Line(a->x + a->w + gap, y + (e_.Chance(20) ? e_.Between(-3, 3) : 0), size,
                          words - first, key));
            return;
        }
        CTextLine* line =
            Line(x + (e_.Chance(20) ? e_.Between(0, width / 2) : 0), y, size, words, key);
        AddBlock(line);
        // Twins keep the text and size but take fresh keys and tags. A pass that drops them as
        // duplicates therefore loses tags, and such pages cannot demand that all words survive.
        if (options_.duplicates && e_.Chance(15)) {  // shadow: the same text drawn again
            auto* copy = new CTextLine(kKindLine);
            for (CTextBase* child : line->children) {
                auto* word = dynamic_cast<CTextWord*>(child);
                CTextWord* twin = MakeWord(word->text, word->x + 0.5f, word->y + 0.5f, word->w,
                                           word->h, FontSpec{L"Arial", word->font.size}, {}, key++);
                twin->linkAnchor = nextTag_;
                tags_.insert(nextTag_++);
                copy->children.push_back(twin);
            }
            FitBoxToChildren(*copy);
            AddBlock(copy);
        }
        if (e_.Chance(10)) {  // a second line overlapping this one vertically
            AddBlock(Line(x + e_.Between(-10, width / 2), y + e_.Between(-10, 10), FontSize(),
                          1 + static_cast<int>(e_.Below(3)), key));
        }
    }

    // Table words are not made by Word(), so they get their tags here, from the same counter.
    // Cells whose content is null or not a text line are skipped.
    void TagTableWords(CLogicTable& table) {
        for (LogicTableCell* cell : table.cells) {
            auto* line = dynamic_cast<CTextLine*>(cell->content);
            if (!line) continue;
            for (CTextBase* child : line->children) {
                auto* word = dynamic_cast<CTextWord*>(child);
                word->linkAnchor = nextTag_;
                tags_.insert(nextTag_++);
            }
        }
    }

    void MakeTable() {
        const float x = e_.Between(0, 450);
        const float y = e_.Between(0, 700);
        // Holds borders, not sizes: n rows need n + 1 values, each added to the one before. The
        // position ignores the text, so a table may cover lines or run past the page edge.
        std::vector<float> rows{y}, cols{x};
        const uint32_t nr = 1 + e_.Below(4), nc = 1 + e_.Below(4);
        for (uint32_t k = 0; k < nr; ++k) rows.push_back(rows.back() + e_.Between(10, 30));
        for (uint32_t k = 0; k < nc; ++k) cols.push_back(cols.back() + e_.Between(20, 60));
        CLogicTable* table = MakeGridTable(rows, cols, true);
        TagTableWords(*table);
        auto* area = new CMarkedArea;
        area->x = table->x;
        area->y = table->y;
        area->w = table->w;
        area->h = table->h;
        area->table = table;
        // The table is handed over as a detected area, not as a page item, so a pass still has to
        // place it.
        page_->tableAreas.push_back(area);
    }

    void MakeRotatedTextBox() {
        // Far above any key of the text, which has at most 45 slots of 16 words, or 720 keys.
        int key = 90000;
        CTextLine* line = Line(e_.Between(0, 500), e_.Between(0, 700), 10, 2, key);
        page_->textBoxes.push_back(MakeTextBox(line, 90));
    }

    void MakeGraphics() {
        const uint32_t count = e_.Below(12);
        for (uint32_t k = 0; k < count; ++k) {
            const float x = e_.Between(0, 600), y = e_.Between(0, 780);
            const float w = e_.Between(0, 120), h = e_.Between(0, 20);
            const int stamp = static_cast<int>(e_.Below(1000));
            switch (e_.Below(5)) {
                case 0:
                    page_->graphics.push_back(
                        MakeLinePath(x, y, x + w, y, e_.Between(0.5f, 2), {}, stamp));
                    break;
                case 1:
                    page_->graphics.push_back(
                        MakeFilledRect(x, y, w, h, {255, 255, e_.Between(0, 255)}, stamp));
                    break;
                case 2: {
                    // The line is four times as long as the clip rectangle below is high, so when
                    // clipped only its first quarter lies inside.
                    PageGraphicGroup* group = MakeLinePath(x, y, x, y + h * 4, 1, {}, stamp);
                    group->clipped = e_.Chance(50);
                    group->clipX = x;
                    group->clipY = y;
                    group->clipW = w;
                    group->clipH = h;
                    page_->graphics.push_back(group);
                    break;
                }
                case 3: {
                    auto* image = new PageImage;
                    // May start up to 20 left of the page.
                    image->x = x - 20;
                    image->y = y;
                    image->w = w;
                    image->h = h * 3;
                    image->stamp = stamp;
                    page_->images.push_back(image);
                    break;
                }
                default:
                    // Six short slanted strokes, 1 apart and with consecutive stamps, form one
                    // dense cluster.
                    for (int s = 0; s < 6; ++s) {
                        page_->graphics.push_back(
                            MakeLinePath(x + s, y, x + s + 3, y + 4, 1, {}, stamp + s));
                    }
                    break;
            }
        }
    }

    // A reference, so the caller's source moves on and its next page continues from there.
    Entropy& e_;
    PageOptions options_;
    std::unique_ptr<CTextPage> page_;
    std::set<int32_t> tags_;
    // Shared by text, shadow, table and text box words, which keeps tags unique across the page.
    int32_t nextTag_ = 1;
    int nextToken_ = 0;
};

}  // namespace

RandomPage MakeRandomPage(Entropy& entropy, const PageOptions& options) {
    return PageMaker(entropy, options).Make();
}

PageOptions DrawOptions(Entropy& entropy) {
    // One draw covers all eight combinations: 5 turns on duplicates and graphics but not extremes.
    const uint32_t bits = entropy.Below(8);
    PageOptions options;
    options.duplicates = (bits & 1u) != 0;
    options.extremes = (bits & 2u) != 0;
    options.graphics = (bits & 4u) != 0;
    return options;
}

}  // namespace layouttest
