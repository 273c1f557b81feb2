#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "model/font_name.h"
#include "model/rect.h"

namespace nsPDFData {

// Font record of one word (also held by spreadsheet cell formats).
struct FontAttr {
    FontName sourceName;  // the PDF's font name (or the user's font); text is measured in it
    FontName familyName;  // output family chosen by font mapping
    std::wstring altName;
    float size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int32_t underlineKind = 0;  // 1 single, 2 double, 3 single from a dashed line
    double decorationRed = 0;
    double decorationGreen = 0;
    double decorationBlue = 0;
    double decorationValue = 0;
    bool strike = false;
    int32_t strikeKind = 0;  // 1 single, 2 double
};

struct PageGraphic;

// Working data of ruling-line detection.
struct RulingRecord {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    std::vector<PageGraphic*> pieces;  // further pieces merged into this ruling; not owned
    std::vector<int32_t> marks;
    bool merged = false;
    bool horizontal = false;
};

// A covered stretch along a piece, in the piece's direction.
struct CutPoint {
    float start = 0;
    float end = 0;
};

enum DashStyle : int32_t {
    kDashSolid = 0,
    kDashDashed = 1,
    kDashDotted = 2,
    kDashDot = 3,
    kDashDotDot = 4
};

// One piece of a captured path: a line, curve or rectangle side.
struct PageGraphic {
    std::array<PointF, 4> points{};
    double red = 0;
    double green = 0;
    double blue = 0;
    double lineValue = 1.0;  // 255 stroked, 0 filled
    float width = 0;
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    bool curve = false;
    bool stroked = true;
    bool usedByTable = false;
    int32_t dashStyle = kDashSolid;
    int32_t stamp = 0;
    RulingRecord ruling;
    std::list<CutPoint> cutPoints;

    PageGraphic() = default;
    PageGraphic(const PageGraphic&) = delete;
    PageGraphic& operator=(const PageGraphic&) = delete;

    // A new piece with everything of `src` but its cut points.
    static PageGraphic* CopyFrom(const PageGraphic& src);
};

void DeletePageGraphic(PageGraphic* piece);

// One captured path of a page; owns its pieces.
struct PageGraphicGroup {
    std::vector<PageGraphic*> pieces;
    double red = 0;
    double green = 0;
    double blue = 0;
    double lineValue = 1.0;  // 255 filled, else 0
    bool filled = true;
    bool translucent = false;  // filled with partial opacity: text under it shows through
    bool clipped = false;
    bool decoration = false;  // used as underline, strike, highlight or cell fill
    bool visible = true;
    bool besideText = false;  // a mark beside a line, written with that line's paragraph
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    float clipX = 0;
    float clipY = 0;
    float clipW = 0;
    float clipH = 0;
    int32_t stamp = 0;
    int32_t linkKind = -1;
    std::wstring linkTarget;
    int32_t nodeCounter = 0;

    PageGraphicGroup() = default;
    PageGraphicGroup(const PageGraphicGroup&) = delete;
    PageGraphicGroup& operator=(const PageGraphicGroup&) = delete;
    ~PageGraphicGroup();
};

// One image of a page. After JPEG writing, `pixels` holds the whole JPEG file.
struct PageImage {
    float pixelWidth = 0;
    float pixelHeight = 0;
    int64_t byteCount = 0;  // 64-bit: a page render passes 2 GiB long before its pixel count does
    std::unique_ptr<uint8_t[]> pixels;
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    int32_t stamp = 0;
    int32_t linkKind = -1;
    std::wstring linkTarget;
    int32_t nodeCounter = 0;
    int32_t inGroup = 0;
    int32_t fileNumber = 0;
};

enum LinkKind : int32_t { kLinkNone = -1, kLinkWeb = 1, kLinkMail = 2, kLinkPage = 3 };

// One link of a page.
struct PageLink {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    float targetY = 0;
    int32_t kind = 0;
    int32_t targetPage = 0;
    std::wstring target;
    int32_t anchor = 0;
    bool used = false;
};

// A page link to a page of the document; its target text is the page number.
PageLink* MakePageLink(float x, float y, float w, float h, int32_t targetPage, float targetY);

}  // namespace nsPDFData
