#include "engine/text/text_collection.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <memory_resource>
#include <string_view>
#include <unordered_map>

#include "engine/capture/capture_geometry.h"
#include "engine/text/slanted_text.h"
#include "engine/text/span_geometry.h"
#include "model/geometry.h"
#include "model/script_raise.h"
#include "util/font_names.h"
#include "util/recycling_resource.h"
#include "util/text_convert.h"

using nsPDFData::CMarkedArea;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;
using nsPDFData::PageGraphicGroup;
using nsPDFData::PageImage;
using nsPDFData::PageTextBox;
using nsPDFData::RectF;
using nsPDFData::RectIntersection;
using nsPDFData::RectOf;
using nsPDFData::RectUnion;
using nsPDFData::SetRect;

namespace {

// `word` covers more than half of `other` (a word of the same text) each way.
bool IsCopyOf(const CTextWord& other, const CTextWord& word) {
    const RectF i = RectIntersection(RectOf(other), RectOf(word));
    return i.w > 0.5f * word.w && i.h > 0.5f * word.h;
}

// The word of `line` that `word` copies, or null; the line's own constness.
template <typename Line>
auto* CopyIn(Line& line, const CTextWord& word) {
    decltype(AsWord(line.children.front())) found = nullptr;
    for (auto* child : line.children) {
        auto* other = AsWord(child);
        if (other && other->text == word.text && IsCopyOf(*other, word)) return other;
    }
    return found;
}

// Buckets of the table of a line's words kept from line to line: a line rarely has more words.
constexpr size_t kUsualLineBuckets = 64;

// How far the next glyph may start past the end of the glyph before a blank, and past the
// blank's own start, in font sizes, for the blank to part nothing.
constexpr float kLeastBlankRoomEm = 0.02f;
constexpr float kLeastBlankStepEm = 0.03f;

// A blank leaves no room between the words around it. Some typesetters (groff through ps2pdf)
// draw a space glyph inside a word, set back over the letter before it and overlapped by the
// letter after it: the page shows one word ("leg" " " "acy").
bool BlankInsideWord(const TextSpan& before, const TextSpan& blank, const TextSpan& next) {
    if (before.text.empty() || blank.text.empty() || next.text.empty() || !next.style) return false;
    const float size = next.style->size;
    if (!(size > 0) || !std::isfinite(size)) return false;
    const fz_point along = LineDirection(next);
    const float start = ReachAlong(next.text.front().bbox, along).first;
    const float room = start - ReachAlong(before.text.back().bbox, along).last;
    const float step = start - ReachAlong(blank.text.back().bbox, along).first;
    return room < kLeastBlankRoomEm * size || step < kLeastBlankStepEm * size;
}

// Level text read left to right: the text a clip cuts at its side, whose box the clip's edges
// bound.
bool ReadsLeftToRight(const TextSpan& span) {
    if (!span.hasTransform) return true;
    const fz_matrix& m = span.transform;
    return m.a > 0 && std::fabs(m.b) < 0.01f * m.a && std::fabs(m.c) < 0.01f * m.a;
}

// The part of a glyph's box between the edges of the clip that cut it: its word ends where the
// reader sees it end. A box the clip's edges would leave empty (ink beyond the advance) stays.
fz_rect ShownPart(fz_rect box, const CutGlyphTable::Edges& clip) {
    const float x0 = std::max(box.x0, clip.left);
    const float x1 = std::min(box.x1, clip.right);
    if (x1 > x0) {
        box.x0 = x0;
        box.x1 = x1;
    }
    return box;
}

// The span runs left to right along the page's x axis, its baselines level.
bool RunsLevel(const TextSpan& span) {
    const fz_point d = LineDirection(span);
    return d.x > 0.999f;
}

// A Type 3 glyph under a text matrix turned upside down (bitmaps a PostScript interpreter
// re-wrapped, stored upside down so that they print upright) hangs from its origin: the
// origin is its picture's top, which the page gives in place of the baseline.
bool HangsFromOrigin(const TextSpan& span) {
    if (!span.hasTransform || !span.style || !span.style->font || !span.style->font->t3procs)
        return false;
    const fz_matrix& m = span.transform;
    // Page space runs downwards: an upright glyph's matrix turns its space over.
    return m.a * m.d - m.b * m.c > 0;
}

RectF SpanBox(const TextSpan& span) {
    return {span.bbox.x0, span.bbox.y0, span.bbox.x1 - span.bbox.x0, span.bbox.y1 - span.bbox.y0};
}

// What a word takes from its font: the same for every word set in it.
struct WordFont {
    nsPDFData::FontName sourceName;
    bool bold = false;
    bool italic = false;
    const FontSubstitutionRow* row = nullptr;  // its row of the substitution table, if any
};

// How a word stands: level, slanted or upside down (a vertical word counts as level here: its
// angle tells it apart).
enum class WordTurn { kLevel, kSlanted, kUpsideDown };

// What one engine line is being turned into.
struct LineWork {
    CTextLine* current = nullptr;   // M: the horizontal line being filled
    CTextLine* vertical = nullptr;  // V: the vertical text of the engine line
    PageTextBox* verticalBox = nullptr;
    CTextLine* slanted = nullptr;  // the slanted text of the engine line
    PageTextBox* slantedBox = nullptr;
    std::vector<float> slantedHeights;  // the glyph height of each slanted word
    CTextLine* upsideDown = nullptr;    // the upside-down text of the engine line
    int32_t upsideDownAngle = 180;
    std::vector<float> upsideDownHeights;
    CTextWord* previous = nullptr;  // P
    bool rotationFixed = false;
};

class Collector {
public:
    Collector(const TextCollectionContext& context, CTextPage& page,
              std::vector<PageGraphicGroup*>& candidates)
        : context_(context), page_(page), candidates_(candidates) {}

    void CollectLine(const TextLine& engineLine) {
        LineWork work;
        // The line being filled is the page's once closed; a measure that throws (memory ran
        // out) on the way leaves nothing behind.
        const OpenLine open(work);
        work.current = NewLine(-1);
        const TextSpan* blank = nullptr;   // the last blank since the last word
        const TextSpan* before = nullptr;  // the span of the last word
        for (const TextSpan& span : engineLine.spans) {
            if (Stopped()) break;
            // Blank spans carry no id: they only mark that the next word stands apart.
            if (span.id < 0) blank = &span;
            if (!Passes(span)) continue;
            int32_t angle = 0;
            WordTurn turn = WordTurn::kLevel;
            bool endsAtClip = false;
            std::unique_ptr<CTextWord> word = BuildWord(span, work, angle, turn, endsAtClip);
            if (!word) continue;
            NotePaint(*word, span.paint);
            word->followsSpace = blank && !(before && BlankInsideWord(*before, *blank, span));
            word->startsRun = span.startsRun || !before;
            if (StartsBeyondClipEdge(*word, span)) word->followsSpace = true;
            clipEnd_ = {endsAtClip, span.node, RectOf(*word), word->font.size};
            blank = nullptr;
            before = &span;
            if (turn == WordTurn::kSlanted) {
                work.slantedHeights.push_back(span.glyphHeight);
                AttachSlanted(word, angle, work);
            } else if (turn == WordTurn::kUpsideDown) {
                work.upsideDownHeights.push_back(span.glyphHeight);
                AttachUpsideDown(word, angle, work);
            } else {
                Attach(word, angle, work);
            }
        }
        if (work.vertical) {
            SetRect(*work.vertical, ComputeChildrenBox(*work.vertical));
            SetRect(*work.verticalBox, RectOf(*work.vertical));
        }
        if (work.slanted) {
            UnturnSlantedLine(*work.slanted, work.slantedBox->rotation, work.slantedHeights);
            SetRect(*work.slantedBox, RectOf(*work.slanted));
        }
        if (work.upsideDown) {
            UnturnSlantedLine(*work.upsideDown, work.upsideDownAngle, work.upsideDownHeights);
            CTextLine* turned = work.upsideDown;
            work.upsideDown = nullptr;
            CloseLine(turned);
        }
        CTextLine* line = work.current;
        work.current = nullptr;
        if (line->children.empty())
            delete line;
        else
            CloseLine(line);
    }

    // A page asked to stop (a cancel) collects no more.
    bool Stopped() const { return context_.capture && PageStopRequested(*context_.capture); }

private:
    // Deletes the lines being filled unless they were closed (their work's pointers cleared).
    class OpenLine {
    public:
        explicit OpenLine(LineWork& work) : work_(work) {}
        ~OpenLine() {
            delete work_.current;
            delete work_.upsideDown;
        }
        OpenLine(const OpenLine&) = delete;
        OpenLine& operator=(const OpenLine&) = delete;

    private:
        LineWork& work_;
    };

    static CTextLine* NewLine(int32_t firstWordIndex) {
        auto* line = new CTextLine(nsPDFData::kKindLine);
        line->firstWordIndex = firstWordIndex;
        return line;
    }

    // Text drawn beyond the edge of the clip that cut the word before it, on its line (the
    // pen may have jumped back over the hidden glyphs), begins a word of its own: the next
    // cell of a spreadsheet, however close it stands.
    bool StartsBeyondClipEdge(const CTextWord& word, const TextSpan& span) const {
        if (!clipEnd_.cut || clipEnd_.node == span.node) return false;
        const RectF& end = clipEnd_.box;
        const float shared = std::min(end.y + end.h, word.y + word.h) - std::max(end.y, word.y);
        const float gap = word.x - (end.x + end.w);
        return shared > 0.5f * std::min(end.h, word.h) && std::fabs(gap) < clipEnd_.size;
    }

    bool Passes(const TextSpan& span) const {
        if (span.id < 0 || span.ignored > 0) return false;
        if (span.bbox.x1 < 0 || span.bbox.y1 < 0) return false;
        if (span.bbox.x0 > page_.w || span.bbox.y0 > page_.h) return false;
        if (std::fabs(span.bbox.x1 - span.bbox.x0) < 0.1f) return false;
        if (IsInUserImageArea(span, page_.imageAreas)) return false;
        return !IsCoveredByLaterObject(span, candidates_, page_, span.node);
    }

    // `endsAtClip`: a clip hid the glyphs after the word's last one, or cut that glyph at its
    // side.
    std::unique_ptr<CTextWord> BuildWord(const TextSpan& span, LineWork& work, int32_t& angle,
                                         WordTurn& turn, bool& endsAtClip) {
        auto word = std::make_unique<CTextWord>();
        word->w = -1;
        word->text.reserve(span.text.size());
        word->charBoxes.reserve(span.text.size());
        bool clipped = false;
        RectF box;
        size_t looked = 0;
        // Most pages clip no glyph: their words ask the table nothing.
        const bool anyClipped = context_.capture && !context_.capture->clippedGlyphs.empty();
        const bool anyCut =
            context_.capture && !context_.capture->cutGlyphs.empty() && ReadsLeftToRight(span);
        endsAtClip = false;
        for (const TextChar& ch : span.text) {
            if ((++looked & 0xFFF) == 0 && Stopped()) break;
            if (anyClipped && IsClippedGlyph(*context_.capture, ch.item, span.node)) {
                clipped = true;
                endsAtClip = !word->text.empty();
                continue;
            }
            wchar_t c = static_cast<wchar_t>(ch.c);
            if (ch.c > 0x10FFFF || ch.c < 0 || (ch.c >= 0xD800 && ch.c <= 0xDFFF)) c = 0xFFFD;
            word->text.push_back(c == 0xAD ? L'-' : c);
            fz_rect shown = ch.bbox;
            const CutGlyphTable::Edges* cut =
                anyCut ? FindCutGlyph(*context_.capture, ch.item, span.node) : nullptr;
            endsAtClip = cut != nullptr;
            if (cut) shown = ShownPart(shown, *cut);
            const RectF charBox{shown.x0, shown.y0, shown.x1 - shown.x0, shown.y1 - shown.y0};
            word->charBoxes.push_back(charBox);
            box = word->charBoxes.size() == 1 ? charBox : RectUnion(box, charBox);
        }
        if (clipped && word->text.empty()) return nullptr;
        if (!word->charBoxes.empty()) SetRect(*word, box);

        const TextStyle& style = *span.style;
        const WordFont& wordFont = WordFontOf(style.font);

        // Text that no fill has given a transform (stroked or clipping only) reads as
        // horizontal at its style's size.
        angle = 0;
        bool vertical = false;
        turn = WordTurn::kLevel;
        if (span.hasTransform) {
            const fz_matrix& m = span.transform;
            angle = TextAngleDegrees(m.a, -m.b, -m.c, m.d, m.e, m.f);
            vertical = std::abs(angle - 90) < 10 || std::abs(angle - 270) < 10;
            if (!vertical && IsSlantedTextAngle(angle)) turn = WordTurn::kSlanted;
            if (!vertical && IsUpsideDownTextAngle(angle)) turn = WordTurn::kUpsideDown;
            // The matrix's angle runs clockwise on the page; a box turns counter-clockwise.
            if (turn != WordTurn::kLevel) angle = (360 - angle) % 360;
        }
        const bool slanted = turn == WordTurn::kSlanted;
        if (vertical && !work.rotationFixed && span.text.size() > 1) {
            angle = span.text[1].bbox.y0 < span.text[0].bbox.y0 ? 90 : 270;
            work.rotationFixed = true;
        }
        float size = style.size;
        const fz_matrix* sized = span.outline()       ? &span.transform
                                 : style.hasTransform ? &style.transform
                                                      : nullptr;
        if (slanted) {
            size = fz_matrix_expansion(span.transform);
        } else if (sized) {
            size = std::fabs(vertical ? sized->c : sized->d);
        }
        word->font.size = RoundFontSize(size, style.size);

        // Outline letters take the stroke's colour: they have no fill.
        word->outline = span.outline();
        const TextPaint& ink = span.paint;
        word->red = std::clamp(word->outline ? ink.red : style.red, 0.0, 255.0);
        word->green = std::clamp(word->outline ? ink.green : style.green, 0.0, 255.0);
        word->blue = std::clamp(word->outline ? ink.blue : style.blue, 0.0, 255.0);

        word->orderKey = span.id;
        word->paintStamp = span.stamp;
        if (work.current->firstWordIndex < 0) work.current->firstWordIndex = span.id;

        word->font.bold = wordFont.bold || span.drawnTwice;
        word->font.italic = wordFont.italic;

        if (!context_.fontTable) {
            word->font.sourceName = wordFont.sourceName;
        } else if (!context_.userFont.empty()) {
            word->font.sourceName = context_.userFont;
            word->font.familyName = context_.userFont;
            word->font.bold = false;
            word->font.italic = false;
        } else {
            word->font.sourceName =
                MapFontRow(*context_.fontTable, wordFont.row, word->text, word->font.familyName,
                           word->font.bold, word->font.italic);
        }

        if (word->h < 0.1f && context_.measureText) {
            float height = 0;
            context_.measureText.LineHeight(word->text, word->font.sourceName, word->font.size,
                                            word->font.bold, word->font.italic, height);
            word->h = height;
        }
        if (!vertical && turn == WordTurn::kLevel) angle = 0;
        if (angle == 0 && turn == WordTurn::kLevel && RunsLevel(span) && !HangsFromOrigin(span))
            word->baseline = span.baseline;
        return word;
    }

    // The lines take the word over once it is in their list.
    static void Adopt(CTextLine& line, std::unique_ptr<CTextWord>& word) {
        line.children.push_back(word.get());
        word.release();
    }

    void Attach(std::unique_ptr<CTextWord>& word, int32_t angle, LineWork& work) {
        if (angle != 0) {
            AttachVertical(word, angle, work);
            return;
        }
        if (work.vertical) {
            Adopt(*work.vertical, word);
            return;
        }
        CTextLine*& line = work.current;
        // The engine breaks its line when the pen jumps back to draw a word a second time
        // (faked bold), so the copy is also looked for in the line collected last.
        if (lastClosed_ && line->children.empty() && DropCopy(CopyIn(*lastClosed_, *word), word))
            return;
        if (!line->children.empty()) {
            if (DropCopy(CopyInLine(*word), word)) return;
            if (!work.previous || !ContinuesLine(*word, *work.previous, context_.measureText)) {
                CTextLine* done = line;
                line = nullptr;
                CloseLine(done);
                line = NewLine(word->orderKey);
            }
        }
        if (line->children.empty()) StartLineWords();
        CTextWord* added = word.get();
        Adopt(*line, word);
        lineWords_.emplace(added->text, added);
        work.previous = added;
    }

    // A line's words by text start empty. Clearing empties every bucket: those a long line
    // made would be emptied again for each short line after it.
    void StartLineWords() {
        lineWords_.clear();
        if (lineWords_.bucket_count() > kUsualLineBuckets) lineWords_.rehash(kUsualLineBuckets);
    }

    // The word of the line being filled that `word` copies, through its words by text: a long
    // line costs no more per word than a short one.
    CTextWord* CopyInLine(const CTextWord& word) const {
        const auto same = lineWords_.equal_range(word.text);
        const auto found = std::find_if(same.first, same.second, [&](const auto& other) {
            return IsCopyOf(*other.second, word);
        });
        return found == same.second ? nullptr : found->second;
    }

    // A word drawn again over `original` goes. A copy painted as it was a little off it fakes
    // bold: the original is bold (unless the user's font replaces every style). Any other
    // repeat (a clip or invisible draw, the very same place, a shadow in another colour) leaves
    // its weight; the word takes the colour of the draw on top.
    bool DropCopy(CTextWord* original, std::unique_ptr<CTextWord>& copy) {
        if (!original) return false;
        const TextPaint first = PaintOf(*original);
        const TextPaint second = PaintOf(*copy);
        const RectF from = RectOf(*original);
        const RectF to = RectOf(*copy);
        const float distance = std::hypot(to.x - from.x, to.y - from.y);
        if (IsFakeBoldCopy(first, second, distance, copy->font.size)) {
            if (context_.userFont.empty() || !context_.fontTable) original->font.bold = true;
        } else if (second.paints() && (!first.paints() || !first.sameColourAs(second))) {
            original->red = copy->red;
            original->green = copy->green;
            original->blue = copy->blue;
            NotePaint(*original, second);
        }
        copy.reset();
        return true;
    }

    // How the span of each word (by its order key, the span's id) was drawn.
    void NotePaint(const CTextWord& word, const TextPaint& paint) {
        if (word.orderKey < 0) return;
        const auto at = static_cast<size_t>(word.orderKey);
        if (paints_.size() <= at) paints_.resize(at + 1);
        paints_[at] = paint;
    }
    TextPaint PaintOf(const CTextWord& word) const {
        if (word.orderKey < 0) return TextPaint();
        const auto at = static_cast<size_t>(word.orderKey);
        return at < paints_.size() ? paints_[at] : TextPaint();
    }

    // A page has few fonts and many words: what a font gives its words is worked out once.
    const WordFont& WordFontOf(fz_font* font) {
        auto found = wordFonts_.find(font);
        if (found != wordFonts_.end()) return found->second;
        const FontExtras* extras = context_.fonts ? context_.fonts->Find(font) : nullptr;
        const std::string baseName = extras ? extras->baseFontName : std::string();
        const char* engineName = font ? font->name : "";
        WordFont facts;
        facts.sourceName = NarrowToWide(baseName);
        facts.bold = (font && font->flags.fake_bold) || IsBoldFontName(engineName) ||
                     IsBoldFontName(baseName.c_str());
        facts.italic = (font && font->flags.fake_italic) || IsItalicFontName(engineName) ||
                       IsItalicFontName(baseName.c_str());
        if (context_.fontTable) facts.row = FindFontRow(*context_.fontTable, facts.sourceName);
        return wordFonts_.emplace(font, std::move(facts)).first->second;
    }

    // A box of the page holding a new line of text turned by `rotation`.
    PageTextBox* NewTextBox(int32_t rotation) {
        auto box = std::make_unique<PageTextBox>();
        box->item = new CTextLine(nsPDFData::kKindLine);
        box->rotation = rotation;
        page_.textBoxes.push_back(box.get());
        return box.release();
    }

    void AttachVertical(std::unique_ptr<CTextWord>& word, int32_t angle, LineWork& work) {
        if (work.vertical) {
            const float y = word->y;
            Adopt(*work.vertical, word);
            if (!work.rotationFixed) {
                const CTextBase* first = work.vertical->children.front();
                work.verticalBox->rotation = first->y > y ? 90 : 270;
                work.rotationFixed = true;
            }
            return;
        }
        // Vertical text turns by a quarter either way.
        work.verticalBox = NewTextBox(std::abs(angle - 90) <= std::abs(angle - 270) ? 90 : 270);
        work.vertical = work.verticalBox->item->LineSelf();
        Adopt(*work.vertical, word);
    }

    // Slanted text stands in a box of its own, which writers turn about its centre.
    void AttachSlanted(std::unique_ptr<CTextWord>& word, int32_t angle, LineWork& work) {
        if (!work.slanted) {
            work.slantedBox = NewTextBox(angle);
            work.slanted = work.slantedBox->item->LineSelf();
        }
        Adopt(*work.slanted, word);
    }

    // A line turned upside down reads in its own direction: its words are turned back about
    // the line's centre, where the page has it, and go to the page as a level line.
    void AttachUpsideDown(std::unique_ptr<CTextWord>& word, int32_t angle, LineWork& work) {
        if (!work.upsideDown) {
            work.upsideDown = NewLine(word->orderKey);
            work.upsideDownAngle = angle;
        }
        Adopt(*work.upsideDown, word);
    }

    // The line goes to the page in a paragraph of a block. The line is taken over even when that
    // fails (memory ran out): the caller holds it no more.
    void CloseLine(CTextLine* line) {
        std::unique_ptr<CTextLine> owned(line);
        auto block = std::make_unique<CTextLine>(nsPDFData::kKindBlock);
        auto paragraph = std::make_unique<CTextLine>(nsPDFData::kKindParagraph);
        paragraph->members.push_back(line);
        owned.release();
        block->members.push_back(paragraph.get());
        paragraph.release();
        const RectF box = ComputeChildrenBox(*line);
        SetRect(*line, box);
        nsPDFData::MarkLineScripts(*line);
        SetRect(*block->members.front()->LineSelf(), box);
        SetRect(*block, box);
        page_.items.push_back(block.get());
        block.release();
        lastClosed_ = line;
    }

    const TextCollectionContext& context_;
    std::unordered_map<const fz_font*, WordFont> wordFonts_;
    // The words of the horizontal line being filled, by text (the words own the texts). Their
    // entries are kept from the lines done for the lines to come.
    CRecyclingResource lineWordsPool_;
    std::pmr::unordered_multimap<std::wstring_view, CTextWord*> lineWords_{&lineWordsPool_};
    CTextPage& page_;
    std::vector<PageGraphicGroup*>& candidates_;
    CTextLine* lastClosed_ = nullptr;
    std::vector<TextPaint> paints_;  // by span id
    // The word collected last, and whether a clip cut it at its end.
    struct ClipEnd {
        bool cut = false;
        int32_t node = -1;
        RectF box;
        float size = 0;
    } clipEnd_;
};

}  // namespace

void CollectPageText(const CStructuredText& textPage, std::vector<PageGraphicGroup*>& boxCandidates,
                     const TextCollectionContext& context, CTextPage& page) {
    std::stable_sort(boxCandidates.begin(), boxCandidates.end(), CompareGroupsByNode);
    page.images.sort(CompareImagesByNode);
    Collector collector(context, page, boxCandidates);
    for (const TextBlock& block : textPage.blocks) {
        for (const TextLine& line : block.lines) {
            if (collector.Stopped()) return;
            collector.CollectLine(line);
        }
    }
}

bool IsInUserImageArea(const TextSpan& span, const std::vector<CMarkedArea*>& areas) {
    const RectF box = SpanBox(span);
    return std::any_of(areas.begin(), areas.end(), [&](const CMarkedArea* area) {
        return area && nsPDFData::IsNearlyInside(box, RectOf(*area));
    });
}

bool IsCoveredByLaterObject(const TextSpan& span, const std::vector<PageGraphicGroup*>& candidates,
                            const CTextPage& page, int32_t node) {
    const RectF box = SpanBox(span);
    for (const PageImage* image : page.images) {
        if (image->nodeCounter > node && image->inGroup == 0 &&
            nsPDFData::IsNearlyInside(box, RectOf(*image)))
            return true;
    }
    return std::any_of(candidates.begin(), candidates.end(), [&](const PageGraphicGroup* group) {
        // Text under a translucent fill shows through it.
        return group->nodeCounter > node && !group->clipped && !group->translucent &&
               nsPDFData::IsNearlyInside(box, RectOf(*group));
    });
}

bool IsDuplicateWord(const CTextLine& line, const CTextWord& word) {
    return CopyIn(line, word) != nullptr;
}

bool ContinuesLine(const CTextWord& word, const CTextWord& previous, MeasureTextFn measureText) {
    // A raised or lowered script (a footnote mark after a full stop, a word after it) stays in
    // the line it was raised from, however much smaller it is; the blank after it is one of its
    // line's text (a justified line's blank after a small mark is many of the mark's wide).
    const bool script =
        nsPDFData::IsScriptOf(word, previous) || nsPDFData::IsScriptOf(previous, word);
    const nsPDFData::FontAttr& font =
        script && word.font.size > previous.font.size ? word.font : previous.font;
    const float gap = word.x - (previous.x + previous.w);
    if (gap > font.size || nsPDFData::StandsUnderAsLine(word, previous)) return false;
    if (!script && (previous.h > 1.8f * word.h || word.h > 1.8f * previous.h)) return false;
    if (!measureText) return false;
    float width = 0;
    float height = 0;
    if (!measureText(L" ", font.sourceName, font.size, font.bold, font.italic, width, height))
        return false;
    return 2 * width > gap;
}

RectF ComputeChildrenBox(const CTextLine& container) {
    RectF box;
    bool first = true;
    for (const CTextBase* child : container.children) {
        box = first ? RectOf(*child) : RectUnion(box, RectOf(*child));
        first = false;
    }
    return box;
}

int32_t TextAngleDegrees(float a, float b, float, float, float, float) {
    constexpr float kTwoPi = 6.2831855f;
    // Only the baseline (a, b) tells the turn: a sheared up vector (synthetic italic) leaves
    // the line level.
    const float ab = std::sqrt(a * a + b * b);
    if (!(ab > 0) || !std::isfinite(ab)) return 0;
    const float cosine = std::clamp(a / ab, -1.0f, 1.0f);
    float theta = std::acos(cosine);
    if (!(b >= 0)) theta = kTwoPi - theta;
    const float degrees = 360 - theta * 360 / kTwoPi;
    if (!std::isfinite(degrees)) return 0;
    int32_t result = static_cast<int32_t>(degrees);
    if (result >= 360) result -= 360;
    return result;
}

float RoundFontSize(float size, float fallback) {
    if (!std::isfinite(size) || size < 5 || size > 100) size = fallback;
    // Sizes that came from the document are bounded before they become integers.
    if (!std::isfinite(size) || size < 0) size = 0;
    size = std::min(size, 100000.0f);
    const int whole = static_cast<int>(size);
    const float fraction = size - whole;
    if (fraction < 0.3f) return static_cast<float>(whole);
    if (fraction < 0.8f) return whole + 0.5f;
    return static_cast<float>(whole + 1);
}
