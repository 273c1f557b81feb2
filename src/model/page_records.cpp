/*
 * Copies, creates and frees page records held by raw pointer: a group deletes its pieces, while
 * the results of CopyFrom and MakePageLink are allocated with new and left to the caller.
 */
#include "model/page_records.h"

namespace nsPDFData {

PageGraphic* PageGraphic::CopyFrom(const PageGraphic& src) {
    auto* copy = new PageGraphic;
    copy->points = src.points;
    copy->red = src.red;
    copy->green = src.green;
    copy->blue = src.blue;
    copy->lineValue = src.lineValue;
    copy->width = src.width;
    copy->x = src.x;
    copy->y = src.y;
    copy->w = src.w;
    copy->h = src.h;
    copy->curve = src.curve;
    copy->stroked = src.stroked;
    copy->usedByTable = src.usedByTable;
    copy->dashStyle = src.dashStyle;
    copy->stamp = src.stamp;
    // The ruling's piece pointers are copied as they stand, so both records refer to the same
    // pieces.
    copy->ruling = src.ruling;
    return copy;
}

void DeletePageGraphic(PageGraphic* piece) {
    delete piece;
}

PageGraphicGroup::~PageGraphicGroup() {
    // A piece may sit in one group only, or it would be deleted twice.
    for (PageGraphic* piece : pieces) delete piece;
}

PageLink* MakePageLink(float x, float y, float w, float h, int32_t targetPage, float targetY) {
    auto* link = new PageLink;
    link->x = x;
    link->y = y;
    link->w = w;
    link->h = h;
    link->kind = kLinkPage;
    link->targetPage = targetPage;
    link->targetY = targetY;
    link->target = std::to_wstring(targetPage);
    return link;
}

}  // namespace nsPDFData
