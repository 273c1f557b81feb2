/*
 * Makes page model objects by hand, so that a test can state the exact geometry it needs. Words
 * are gathered into lines, lines into containers or table cells, and strokes into graphic groups
 * or table areas; PageBuilder then collects the results on one page. Outer boxes are worked out
 * from the parts at the moment of the call, so a part moved later leaves the outer box behind
 * until it is fitted again. Objects are made with new and handed on as plain pointers.
 */
#include "support/page_builder.h"

#include <algorithm>
#include <cstring>

#include "support/fake_measure.h"
#include "support/sample_jpeg.h"

namespace testkit {

RectF BoxOf(const std::list<CTextBase*>& items) {
    if (items.empty()) return RectF{0, 0, -1, 0};
    float left = items.front()->x, top = items.front()->y;
    float right = left + items.front()->w, bottom = top + items.front()->h;
    for (const CTextBase* item : items) {
        left = std::min(left, item->x);
        top = std::min(top, item->y);
        right = std::max(right, item->x + item->w);
        bottom = std::max(bottom, item->y + item->h);
    }
    return RectF{left, top, right - left, bottom - top};
}

// Members count only when there are no children, so one function serves text lines and containers.
// With neither, the line gets BoxOf's empty box of width -1.
void FitBoxToChildren(CTextLine& line) {
    RectF box = BoxOf(line.children.empty() ? line.members : line.children);
    line.x = box.x;
    line.y = box.y;
    line.w = box.w;
    line.h = box.h;
}

CTextWord* MakeWord(const std::wstring& text, float x, float y, float w, float h,
                    const FontSpec& font, Color color, int orderKey) {
    auto* word = new CTextWord;
    word->text = text;
    word->x = x;
    word->y = y;
    word->w = w;
    word->h = h;
    word->font.sourceName = font.name;
    word->font.familyName = font.name;
    word->font.size = font.size;
    word->font.bold = font.bold;
    word->font.italic = font.italic;
    word->red = color.red;
    word->green = color.green;
    word->blue = color.blue;
    word->orderKey = orderKey;
    // Each character gets an equal share: four characters across 40 units give boxes 10 wide at x,
    // x + 10, x + 20 and x + 30. Empty text gets none, which also avoids dividing by a length of
    // 0.
    if (!text.empty()) {
        float step = w / static_cast<float>(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            word->charBoxes.push_back(RectF{x + step * static_cast<float>(i), y, step, h});
        }
    }
    return word;
}

CTextLine* MakeLine(std::initializer_list<CTextWord*> words) {
    auto* line = new CTextLine(kKindLine);
    for (CTextWord* word : words) line->children.push_back(word);
    FitBoxToChildren(*line);
    if (words.size() > 0) line->firstWordIndex = (*words.begin())->orderKey;
    return line;
}

// Lays the words out from x with a moving cursor. "ab cd" at x 0 and size 12 gives a blank of 6
// and words 12 wide, so the words start at 0 and 18 and the line is 30 wide and 14.4 high. While a
// FakeMeasureFailure lives, the measured sizes are 0 and the words all land on x.
CTextLine* MakeTextLine(const std::wstring& text, float x, float y, const FontSpec& font,
                        int firstOrderKey) {
    auto* line = new CTextLine(kKindLine);
    float cursor = x;
    int key = firstOrderKey;
    float blank = 0, height = 0;
    FakeMeasure(L" ", font.name, font.size, font.bold, font.italic, blank, height);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(L' ', start);
        if (end == std::wstring::npos) end = text.size();
        // A run of blanks yields empty pieces that are skipped without moving the cursor, so it
        // takes the room of one blank, and leading blanks take none.
        if (end > start) {
            std::wstring piece = text.substr(start, end - start);
            float width = 0;
            FakeMeasure(piece, font.name, font.size, font.bold, font.italic, width, height);
            line->children.push_back(MakeWord(piece, cursor, y, width, height, font, {}, key++));
            cursor += width + blank;
        }
        start = end + 1;
    }
    FitBoxToChildren(*line);
    line->firstWordIndex = firstOrderKey;
    return line;
}

CTextLine* MakeContainer(int kind, std::initializer_list<CTextBase*> members) {
    auto* container = new CTextLine(kind);
    for (CTextBase* member : members) container->members.push_back(member);
    FitBoxToChildren(*container);
    return container;
}

// Rows and columns count from 1 and the last ones are included, so a single cell has equal first
// and last values.
LogicTableCell* AddCell(CLogicTable& table, int r1, int c1, int r2, int c2) {
    auto* cell = new LogicTableCell;
    cell->firstRow = r1;
    cell->firstColumn = c1;
    cell->lastRow = r2;
    cell->lastColumn = c2;
    table.cells.push_back(cell);
    return cell;
}

CLogicTable* MakeGridTable(const std::vector<float>& rowEdges,
                           const std::vector<float>& columnEdges, bool withText) {
    auto* table = new CLogicTable;
    table->rowEdges = rowEdges;
    table->columnEdges = columnEdges;
    // Fewer than two edges enclose no slot, and an empty list has no front or back to read. The
    // table then keeps its edges but gets no box and no cells.
    if (rowEdges.size() < 2 || columnEdges.size() < 2) return table;
    table->x = columnEdges.front();
    table->y = rowEdges.front();
    table->w = columnEdges.back() - columnEdges.front();
    table->h = rowEdges.back() - rowEdges.front();
    for (int r = 1; r < static_cast<int>(rowEdges.size()); ++r) {
        for (int c = 1; c < static_cast<int>(columnEdges.size()); ++c) {
            // Slot r lies between edges r - 1 and r: three row edges and four column edges make 2
            // by 3 = 6 cells.
            LogicTableCell* cell = AddCell(*table, r, c, r, c);
            if (withText) {
                std::wstring text = L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c);
                cell->content = MakeTextLine(text, columnEdges[c - 1] + 2, rowEdges[r - 1] + 2);
            }
        }
    }
    return table;
}

PageGraphic* MakeLinePiece(float x1, float y1, float x2, float y2, float width, Color color) {
    auto* piece = new PageGraphic;
    piece->points = {PointF{x1, y1}, PointF{x2, y2}, PointF{x2, y2}, PointF{x1, y1}};
    piece->red = color.red;
    piece->green = color.green;
    piece->blue = color.blue;
    piece->lineValue = 255;
    piece->width = width;
    piece->x = std::min(x1, x2);
    piece->y = std::min(y1, y2);
    piece->w = std::max(x1, x2) - piece->x;
    piece->h = std::max(y1, y2) - piece->y;
    piece->ruling.x = piece->x;
    piece->ruling.y = piece->y;
    piece->ruling.w = piece->w;
    piece->ruling.h = piece->h;
    // A tie counts as horizontal, so a single point and an exact diagonal do too.
    piece->ruling.horizontal = piece->h <= piece->w;
    return piece;
}

namespace {

// An empty group of one colour, stroked or filled, drawn at `stamp` over the box.
PageGraphicGroup* NewGroup(Color color, bool filled, int stamp, float x, float y, float w,
                           float h) {
    auto* group = new PageGraphicGroup;
    group->red = color.red;
    group->green = color.green;
    group->blue = color.blue;
    // The group's value is the reverse of its pieces' value: a filled group has 255 and its sides
    // 0, a stroked group 0 and its piece 255.
    group->lineValue = filled ? 255 : 0;
    group->filled = filled;
    group->stamp = stamp;
    group->x = x;
    group->y = y;
    group->w = w;
    group->h = h;
    return group;
}

}  // namespace

PageGraphicGroup* MakeLinePath(float x1, float y1, float x2, float y2, float width, Color color,
                               int stamp) {
    PageGraphic* piece = MakeLinePiece(x1, y1, x2, y2, width, color);
    piece->stamp = stamp;
    auto* group = NewGroup(color, false, stamp, piece->x - width / 2, piece->y - width / 2,
                           piece->w + width / 2, piece->h + width / 2);
    group->pieces.push_back(piece);
    return group;
}

PageGraphicGroup* MakeFilledRect(float x, float y, float w, float h, Color color, int stamp) {
    auto* group = NewGroup(color, true, stamp, x, y, w, h);
    const float r = x + w, b = y + h;
    const float sides[4][4] = {{x, y, r, y}, {r, y, r, b}, {r, b, x, b}, {x, b, x, y}};
    // The sides run once round the rectangle, so the bottom and left ones go backwards;
    // MakeLinePiece sorts the ends, which keeps their boxes positive.
    for (const auto& side : sides) {
        PageGraphic* piece = MakeLinePiece(side[0], side[1], side[2], side[3], 0, color);
        piece->stroked = false;
        piece->lineValue = 0;
        piece->stamp = stamp;
        group->pieces.push_back(piece);
    }
    return group;
}

PageImage* MakeJpegImage(float x, float y, float w, float h, int stamp) {
    const std::vector<uint8_t>& jpeg = SampleJpeg();
    auto* image = new PageImage;
    // The pixel size is written by hand and must match the picture in SampleJpeg. The byte count
    // is the length of the compressed file, not of 2 by 2 decoded pixels.
    image->pixelWidth = 2;
    image->pixelHeight = 2;
    image->byteCount = static_cast<int32_t>(jpeg.size());
    image->pixels.reset(new uint8_t[jpeg.size()]);
    std::memcpy(image->pixels.get(), jpeg.data(), jpeg.size());
    image->x = x;
    image->y = y;
    image->w = w;
    image->h = h;
    image->stamp = stamp;
    return image;
}

PageLink* MakeWebLink(float x, float y, float w, float h, const std::wstring& target) {
    auto* link = new PageLink;
    link->x = x;
    link->y = y;
    link->w = w;
    link->h = h;
    link->kind = kLinkWeb;
    link->target = target;
    return link;
}

PageTextBox* MakeTextBox(CTextBase* item, int rotation) {
    auto* box = new PageTextBox;
    box->item = item;
    box->x = item->x;
    box->y = item->y;
    box->w = item->w;
    box->h = item->h;
    box->rotation = rotation;
    return box;
}

CMarkedArea* MakeTableArea(const std::vector<float>& rowEdges,
                           const std::vector<float>& columnEdges, int page) {
    auto* area = new CMarkedArea;
    area->page = page;
    if (rowEdges.size() < 2 || columnEdges.size() < 2) return area;
    const float left = columnEdges.front(), right = columnEdges.back();
    const float top = rowEdges.front(), bottom = rowEdges.back();
    area->x = left;
    area->y = top;
    area->w = right - left;
    area->h = bottom - top;
    for (float y : rowEdges) {
        PageGraphic* line = MakeLinePiece(left, y, right, y);
        area->horizontalLines.push_back(line);
    }
    for (float x : columnEdges) {
        PageGraphic* line = MakeLinePiece(x, top, x, bottom);
        area->verticalLines.push_back(line);
    }
    // The frame points at lines already in the lists and adds none of its own. Lines were pushed
    // in edge order, so the first and last are the outer ones only if the edges are given in
    // ascending order.
    area->topLine = area->horizontalLines.front();
    area->bottomLine = area->horizontalLines.back();
    area->leftLine = area->verticalLines.front();
    area->rightLine = area->verticalLines.back();
    return area;
}

// The page measures text with the same fake as MakeTextLine, so later measurements agree with the
// words laid out here. After Release the builder holds no page, and neither page() nor an Add call
// may follow.
PageBuilder::PageBuilder(float width, float height) : page_(new CTextPage) {
    page_->w = width;
    page_->h = height;
    page_->measureText = &FakeMeasure;
}

PageGraphicGroup* PageBuilder::AddGraphic(PageGraphicGroup* group) {
    page_->graphics.push_back(group);
    return group;
}

PageImage* PageBuilder::AddImage(PageImage* image) {
    page_->images.push_back(image);
    return image;
}

PageTextBox* PageBuilder::AddTextBox(PageTextBox* box) {
    page_->textBoxes.push_back(box);
    return box;
}

}  // namespace testkit
