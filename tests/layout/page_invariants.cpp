/*
 * Walks a laid-out page and returns a text for each broken rule it finds; an empty list means none
 * was found. Checker goes down from blocks and text boxes through paragraphs, layout groups and
 * tables to the words, checking kinds, emptiness and boxes on the way and counting each word's tag
 * in seen_. Only after the walk are the counts compared with the tags the caller expects.
 * CheckFlowMeasures is a separate walk over the layout groups that looks at their spacing and
 * indents instead. Both cap their result at 20 entries.
 */
#include "page_invariants.h"

#include <cmath>
#include <map>
#include <sstream>

namespace layouttest {

namespace {

using namespace nsPDFData;

// Good for a single Run: the counts and problems are not reset, so a second walk would report each
// word as owned twice.
class Checker {
public:
    Checker(const std::set<int32_t>& tags, const InvariantOptions& options)
        : tags_(tags), options_(options) {}

    // All walks that reach words must come before the loop over seen_. For tags 1 and 2 and a page
    // holding words 1, 1 and 3, the result is "word 1 owned 2 times", "unknown word 3" and, with
    // allWords, "word 2 lost".
    std::vector<std::string> Run(const CTextPage& page) {
        for (const CTextBase* item : page.items) Block(item);
        // A null box is passed on as a null item, so it is reported instead of dereferenced.
        for (const PageTextBox* box : page.textBoxes) TextBoxItem(box ? box->item : nullptr);
        if (!page.tableAreas.empty() && !options_.tableAreasStay)
            Problem("table areas left on the page");
        // Tables still in their areas own words too. Without this walk those words would be
        // reported as lost.
        if (options_.tableAreasStay) {
            for (const CMarkedArea* area : page.tableAreas) {
                if (area && area->table) Table(*area->table);
            }
        }
        for (const auto& [tag, count] : seen_) {
            if (count > 1)
                Problem("word " + std::to_string(tag) + " owned " + std::to_string(count) +
                        " times");
            if (!tags_.count(tag)) Problem("unknown word " + std::to_string(tag));
        }
        // Off when words may rightly disappear, such as dropped duplicates; double and unknown
        // words are reported either way.
        if (options_.allWords) {
            for (int32_t tag : tags_) {
                if (!seen_.count(tag)) Problem("word " + std::to_string(tag) + " lost");
            }
        }
        return problems_;
    }

private:
    void Problem(const std::string& text) {
        // Later problems are dropped without notice, so a list of 20 may be incomplete, but an
        // empty list still means that nothing was reported.
        if (problems_.size() < 20) problems_.push_back(text);
    }

    // Degenerate boxes (negative sizes count as empty, non-finite values) hold nothing.
    static bool Usable(const CTextBase& b) {
        // Written as a negated >= so that a NaN size fails as well, since every such comparison
        // with NaN is false. Infinity passes here and is caught below.
        if (!(b.w >= 0 && b.h >= 0)) return false;
        for (float v : {b.x, b.y, b.w, b.h}) {
            // Above 1e6 neighbouring floats are at least 0.0625 apart, coarser than the 0.01
            // tolerance in Contains, so a comparison there would mean little.
            if (!std::isfinite(v) || std::fabs(v) > 1e6f) return false;
        }
        return true;
    }

    // Compares the four edges with a tolerance for rounding. With an outer right edge of 100, an
    // inner edge of 100.005 passes and 100.02 is reported. A pair with an unusable box is skipped,
    // not reported.
    void Contains(const CTextBase& outer, const CTextBase& inner, const char* what) {
        if (!options_.checkBoxes || !Usable(outer) || !Usable(inner)) return;
        const float tol = 0.01f;
        if (inner.x < outer.x - tol || inner.y < outer.y - tol ||
            inner.x + inner.w > outer.x + outer.w + tol ||
            inner.y + inner.h > outer.y + outer.h + tol) {
            std::ostringstream s;
            s << what << " box (" << outer.x << "," << outer.y << "," << outer.w << "," << outer.h
              << ") does not hold (" << inner.x << "," << inner.y << "," << inner.w << ","
              << inner.h << ")";
            Problem(s.str());
        }
    }

    // The tag that identifies a word is read from linkAnchor, so each word of the page needs its
    // own value there; two words sharing one would look like a single word owned twice.
    void Word(const CTextBase* item) {
        const auto* word = dynamic_cast<const CTextWord*>(item);
        if (!word) return Problem("a line child that is not a word");
        ++seen_[word->linkAnchor];
    }

    void Line(const CTextLine& line) {
        if (line.kind != kKindLine) Problem("line of kind " + std::to_string(line.kind));
        if (line.children.empty()) Problem("line without words");
        if (!line.members.empty()) Problem("line with members");
        for (const CTextBase* child : line.children) {
            Word(child);
            // A null child has already been reported by Word and must not be dereferenced here.
            if (child) Contains(line, *child, "line");
        }
    }

    // Only counts the words in the cells; cell boxes are not compared. Null cells and cells whose
    // content is no line are accepted, but words hung directly on the table are a problem.
    void Table(const CLogicTable& table) {
        for (const LogicTableCell* cell : table.cells) {
            const auto* content = cell ? dynamic_cast<const CTextLine*>(cell->content) : nullptr;
            if (!content) continue;
            for (const CTextBase* child : content->children) Word(child);
            for (const CTextBase* member : content->members) CellMember(member);
        }
        if (!table.children.empty()) Problem("table holding words of its own");
    }

    // A cell's content holds lines, or layout groups of lines, and spacers.
    void CellMember(const CTextBase* member) {
        // Members that are no lines are passed over silently. Only groups are descended into, to
        // any depth, so words nested in a member of another kind would show up as lost.
        const auto* line = dynamic_cast<const CTextLine*>(member);
        if (!line) return;
        for (const CTextBase* child : line->children) Word(child);
        if (line->kind == kKindGroup) {
            for (const CTextBase* inner : line->members) CellMember(inner);
        }
    }

    // A group with a paragraph format but no content. It has to be recognised before Group or the
    // block checks see it, as those would call it empty or of the wrong kind.
    static bool IsSpacer(const CTextLine& item) {
        return item.kind == kKindGroup && item.paragraphFormat && item.members.empty() &&
               item.children.empty();
    }

    // A layout group: lines (or one table) that make one output paragraph.
    void Group(const CTextLine& group) {
        if (group.members.empty()) return Problem("empty layout group");
        if (!group.children.empty()) Problem("layout group holding words");
        for (const CTextBase* member : group.members) {
            // The table is tried first because a CLogicTable also passes the cast to CTextLine and
            // would otherwise be checked as a plain line.
            if (const auto* table = dynamic_cast<const CLogicTable*>(member)) {
                Table(*table);
            } else if (const auto* line = dynamic_cast<const CTextLine*>(member)) {
                Line(*line);
            } else {
                Problem("layout group member that is neither line nor table");
            }
            if (member) Contains(group, *member, "layout group");
        }
    }

    // A group is checked against its own members only; its box is not compared with the
    // paragraph's, as the branch returns before Contains. Spacers are accepted as they are.
    void ParagraphMember(const CTextBase* item, const CTextLine& para) {
        const auto* container = dynamic_cast<const CTextLine*>(item);
        if (container && container->kind == kKindGroup) {
            if (!IsSpacer(*container)) Group(*container);
            return;
        }
        if (const auto* table = dynamic_cast<const CLogicTable*>(item)) {
            Table(*table);
        } else if (const auto* line = dynamic_cast<const CTextLine*>(item)) {
            Line(*line);
        } else {
            return Problem("paragraph member that is neither line nor table");
        }
        // The item is not null here: the branch for anything but a table or line, null included,
        // has returned.
        Contains(para, *item, "paragraph");
    }

    void Paragraph(const CTextBase* item, const CTextLine& block) {
        const auto* para = dynamic_cast<const CTextLine*>(item);
        // The second test is needed because a table passes the cast to CTextLine, yet may not
        // stand directly in a block.
        if (!para || dynamic_cast<const CLogicTable*>(item))
            return Problem("block member that is no paragraph");
        if (para->kind != kKindParagraph)
            Problem("paragraph of kind " + std::to_string(para->kind));
        if (para->members.empty() && !options_.allowEmpty) Problem("empty paragraph");
        for (const CTextBase* member : para->members) ParagraphMember(member, *para);
        // A paragraph without members has no content its box could stand for, so it is not held
        // against the block.
        if (!para->members.empty()) Contains(block, *para, "block");
    }

    void Block(const CTextBase* item) {
        const auto* block = dynamic_cast<const CTextLine*>(item);
        // Spacers may stand between blocks at the top level.
        if (block && IsSpacer(*block)) return;
        if (!block || dynamic_cast<const CLogicTable*>(item))
            return Problem("top-level item that is no block");
        if (block->kind != kKindBlock) Problem("block of kind " + std::to_string(block->kind));
        if (block->members.empty() && !options_.allowEmpty) Problem("empty block");
        for (const CTextBase* member : block->members) Paragraph(member, *block);
    }

    // A text box may hold a table, a bare line or a container of paragraph members. The
    // container's kind is not checked, and an empty one is a problem even with allowEmpty.
    void TextBoxItem(const CTextBase* item) {
        if (!item) return Problem("text box without item");
        if (const auto* table = dynamic_cast<const CLogicTable*>(item)) return Table(*table);
        const auto* line = dynamic_cast<const CTextLine*>(item);
        if (!line) return Problem("text box holding a word");
        if (line->kind == kKindLine) return Line(*line);
        if (line->members.empty()) Problem("empty paragraph in a text box");
        for (const CTextBase* member : line->members) ParagraphMember(member, *line);
    }

    // Held by reference: the caller's set has to outlive the checker, as it does in
    // CheckLaidOutPage.
    const std::set<int32_t>& tags_;
    InvariantOptions options_;
    // Words found per tag. Being ordered, the map makes the problems come out in rising tag order,
    // the same on each run.
    std::map<int32_t, int> seen_;
    std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> CheckLaidOutPage(const CTextPage& page, const std::set<int32_t>& tags,
                                          const InvariantOptions& options) {
    return Checker(tags, options).Run(page);
}

namespace {

// The range test relies on the spacing rules being numbered without a break from single to
// multiple. Measures need only be finite, so negative indents pass.
void CheckGroupMeasures(const CTextLine& group, std::vector<std::string>& problems) {
    if (group.lineSpacingRule < kSpacingSingle || group.lineSpacingRule > kSpacingMultiple)
        problems.push_back("layout group without a line spacing rule");
    for (float v : {group.lineSpacing, group.spaceBefore, group.leftIndent, group.rightIndent,
                    group.firstLineIndent}) {
        if (!std::isfinite(v)) problems.push_back("layout group measure that is not finite");
    }
    for (const CTextBase* member : group.members) {
        const auto* line = dynamic_cast<const CTextLine*>(member);
        // Other members carry no word spacing to look at.
        if (!line) continue;
        for (const CTextBase* child : line->children) {
            const auto* word = dynamic_cast<const CTextWord*>(child);
            if (word && !(std::isfinite(word->letterSpacing) && std::isfinite(word->blankSpacing)))
                problems.push_back("word spacing that is not finite");
        }
    }
}

// A null item or one that is no container ends here quietly, since structure is CheckLaidOutPage's
// concern. Lines directly in the paragraph, outside a group, are not measured.
void CheckParagraphMeasures(const CTextBase* item, std::vector<std::string>& problems) {
    const auto* para = dynamic_cast<const CTextLine*>(item);
    if (!para) return;
    for (const CTextBase* member : para->members) {
        const auto* group = dynamic_cast<const CTextLine*>(member);
        if (group && group->kind == kKindGroup) CheckGroupMeasures(*group, problems);
    }
}

}  // namespace

std::vector<std::string> CheckFlowMeasures(const CTextPage& page) {
    std::vector<std::string> problems;
    for (const CTextBase* item : page.items) {
        const auto* block = dynamic_cast<const CTextLine*>(item);
        if (!block) continue;
        // A group directly on the page, such as a spacer, has no paragraphs below it and is
        // measured itself.
        if (block->kind == kKindGroup) {
            CheckGroupMeasures(*block, problems);
            continue;
        }
        for (const CTextBase* para : block->members) CheckParagraphMeasures(para, problems);
    }
    // Only groups one level below the box's item are reached; a box holding a bare line or a table
    // gives nothing to measure.
    for (const PageTextBox* box : page.textBoxes) {
        if (box) CheckParagraphMeasures(box->item, problems);
    }
    // The cap comes after the walk here, so the first 20 problems in page order remain, items
    // before text boxes.
    if (problems.size() > 20) problems.resize(20);
    return problems;
}

}  // namespace layouttest
