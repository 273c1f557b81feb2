#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "model/page_model.h"

namespace testkit {

using namespace nsPDFData;

struct FontSpec {
    std::wstring name = L"Arial";
    float size = 12;
    bool bold = false;
    bool italic = false;
};

struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// Smallest box holding all the given items (the model's empty box when there are none).
RectF BoxOf(const std::list<CTextBase*>& items);
void FitBoxToChildren(CTextLine& line);

// A word with even per-character boxes across its box; colour is 0..1 as in the model.
CTextWord* MakeWord(const std::wstring& text, float x, float y, float w, float h,
                    const FontSpec& font = {}, Color color = {}, int orderKey = 0);

// A line of the given words, in order, boxed around them.
CTextLine* MakeLine(std::initializer_list<CTextWord*> words);

// A line whose words are cut from `text` at blanks and laid out with the fake measure.
CTextLine* MakeTextLine(const std::wstring& text, float x, float y, const FontSpec& font = {},
                        int firstOrderKey = 0);

// A paragraph (4), block (5) or group (2) holding the given members, boxed around them.
CTextLine* MakeContainer(int kind, std::initializer_list<CTextBase*> members);

// A table with the given edges and one single cell per slot, each with a text line when
// `withText` (the text is "r<row>c<column>").
CLogicTable* MakeGridTable(const std::vector<float>& rowEdges,
                           const std::vector<float>& columnEdges, bool withText = false);

// A cell of rows r1..r2 and columns c1..c2, appended to the table.
LogicTableCell* AddCell(CLogicTable& table, int r1, int c1, int r2, int c2);

// A straight stroked piece from (x1, y1) to (x2, y2).
PageGraphic* MakeLinePiece(float x1, float y1, float x2, float y2, float width = 1,
                           Color color = {});

// A path of one stroked line piece, or a filled rectangle of four sides.
PageGraphicGroup* MakeLinePath(float x1, float y1, float x2, float y2, float width = 1,
                               Color color = {}, int stamp = 0);
PageGraphicGroup* MakeFilledRect(float x, float y, float w, float h, Color color = {},
                                 int stamp = 0);

// An image whose buffer holds a real JPEG file.
PageImage* MakeJpegImage(float x, float y, float w, float h, int stamp = 0);

PageLink* MakeWebLink(float x, float y, float w, float h, const std::wstring& target);

PageTextBox* MakeTextBox(CTextBase* item, int rotation = 0);

// A table area with a frame and grid lines at the given edges, frame references set.
CMarkedArea* MakeTableArea(const std::vector<float>& rowEdges,
                           const std::vector<float>& columnEdges, int page = 1);

// Owns a page under construction; every Add* hands the item to the page.
class PageBuilder {
public:
    explicit PageBuilder(float width = 612, float height = 792);

    CTextPage& page() { return *page_; }
    std::unique_ptr<CTextPage> Release() { return std::move(page_); }

    template <typename T>
    T* AddItem(T* item) {
        page_->items.push_back(item);
        return item;
    }
    PageGraphicGroup* AddGraphic(PageGraphicGroup* group);
    PageImage* AddImage(PageImage* image);
    PageTextBox* AddTextBox(PageTextBox* box);

private:
    std::unique_ptr<CTextPage> page_;
};

}  // namespace testkit
