#include "engine/links/page_links.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

extern "C" {
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>
}

#include "engine/document/engine_document.h"
#include "model/geometry.h"
#include "util/text_convert.h"

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;
using nsPDFData::PageImage;
using nsPDFData::PageLink;

namespace {

// Fills `out` from one annotation dictionary; false when it is no link we keep.
bool ReadLinkAnnot(fz_context* ctx, pdf_document* doc, pdf_obj* annot, fz_matrix pageCtm,
                   EngineLink& out) {
    if (!pdf_name_eq(ctx, pdf_dict_get(ctx, annot, PDF_NAME(Subtype)), PDF_NAME(Link)))
        return false;
    const fz_rect box = fz_transform_rect(pdf_dict_get_rect(ctx, annot, PDF_NAME(Rect)), pageCtm);
    out.x0 = box.x0;
    out.y0 = box.y0;
    out.x1 = box.x1;
    out.y1 = box.y1;

    pdf_obj* dest = pdf_dict_get(ctx, annot, PDF_NAME(Dest));
    if (!dest) {
        pdf_obj* action = pdf_dict_get(ctx, annot, PDF_NAME(A));
        pdf_obj* kind = pdf_dict_get(ctx, action, PDF_NAME(S));
        if (pdf_name_eq(ctx, kind, PDF_NAME(URI))) {
            out.isUri = true;
            out.uri = pdf_dict_get_text_string(ctx, action, PDF_NAME(URI));
            return true;
        }
        if (!pdf_name_eq(ctx, kind, PDF_NAME(GoTo))) return false;
        dest = pdf_dict_get(ctx, action, PDF_NAME(D));
    }
    out.isUri = false;
    out.destPage = -1;
    char* uri = pdf_parse_link_dest(ctx, doc, dest);
    if (!uri) return true;
    fz_try(ctx) {
        const fz_link_dest resolved = pdf_resolve_link_dest(ctx, doc, uri);
        if (resolved.loc.page >= 0 && resolved.loc.page < pdf_count_pages(ctx, doc)) {
            out.destPage = resolved.loc.page;
            out.destY = std::isnan(resolved.y) ? 0 : resolved.y;
        }
    }
    fz_always(ctx) fz_free(ctx, uri);
    fz_catch(ctx) out.destPage = -1;
    return true;
}

// One annotation of the array; an engine error drops that annotation only.
bool TryReadLinkAnnot(fz_context* ctx, pdf_document* doc, pdf_obj* annots, int index,
                      fz_matrix pageCtm, EngineLink& out) {
    bool keep = false;
    fz_var(keep);
    int* const map = SetPageMapAside(doc);
    fz_try(ctx) keep = ReadLinkAnnot(ctx, doc, pdf_array_get(ctx, annots, index), pageCtm, out);
    fz_always(ctx) PutPageMapBack(doc, map);
    fz_catch(ctx) keep = false;
    return keep;
}

// The boxes share an area of positive width and height.
bool BoxesMeet(const CTextBase& item, const PageLink& link) {
    const nsPDFData::RectF i =
        nsPDFData::RectIntersection(nsPDFData::RectOf(item), nsPDFData::RectOf(link));
    return i.w > 0 && i.h > 0;
}

// A word takes a link when nearly all of it lies in the link's rectangle. Printed rectangles
// are often drawn a little tighter than their words: a trailing full stop sticks out, and the
// rectangle spans the line's leading while the word's box spans its font's full height. So a
// tenth of the width may lie outside, the height counts against the lower of the two boxes,
// and rounding is allowed for; a word only half inside takes nothing.
constexpr float kLinkShare = 0.9f;
constexpr float kLinkRounding = 0.01f;

bool WordUnderLink(const CTextWord& w, const PageLink& l) {
    const float left = std::max(w.x, l.x);
    const float right = std::min(w.x + w.w, l.x + l.w);
    if (right - left < kLinkShare * w.w - kLinkRounding) return false;
    const float top = std::max(w.y, l.y);
    const float bottom = std::min(w.y + w.h, l.y + l.h);
    return bottom - top >= kLinkShare * std::min(w.h, l.h) - kLinkRounding;
}

void TakeLink(CTextWord& word, PageLink& link, int32_t& linkCounter) {
    link.used = true;
    word.linkKind = link.kind;
    word.linkTarget = link.target;
    if (link.kind == nsPDFData::kLinkPage) {
        if (link.anchor == 0) link.anchor = linkCounter++;
        word.linkAnchor = link.anchor;
    }
}

void LinkWordsOfLine(const CTextBase* item, PageLink& link, int32_t& linkCounter, int depth = 0) {
    const auto* line = AsLine(item);
    if (!line || !BoxesMeet(*line, link)) return;
    // The words of a ruled table live in its cells' lines.
    if (const auto* table = AsTable(line)) {
        if (depth > 8) return;
        for (const nsPDFData::LogicTableCell* cell : table->cells) {
            const auto* content = cell ? AsLine(cell->content) : nullptr;
            if (!content) continue;
            if (content->members.empty()) LinkWordsOfLine(content, link, linkCounter, depth + 1);
            for (CTextBase* member : content->members)
                LinkWordsOfLine(member, link, linkCounter, depth + 1);
        }
        return;
    }
    for (CTextBase* child : line->children) {
        auto* word = AsWord(child);
        if (word && WordUnderLink(*word, link)) TakeLink(*word, link, linkCounter);
    }
}

void LinkWords(CTextPage& page, PageLink& link, int32_t& linkCounter) {
    for (CTextBase* blockItem : page.items) {
        const auto* block = AsLine(blockItem);
        if (!block) continue;
        for (CTextBase* paraItem : block->members) {
            const auto* para = AsLine(paraItem);
            if (!para) continue;
            for (CTextBase* line : para->members) LinkWordsOfLine(line, link, linkCounter);
        }
    }
    for (const nsPDFData::PageTextBox* box : page.textBoxes)
        if (box->item) LinkWordsOfLine(box->item, link, linkCounter);
    // Tables found on the page wait in their areas until the layout places them.
    for (const nsPDFData::CMarkedArea* area : page.tableAreas)
        if (area && area->table) LinkWordsOfLine(area->table, link, linkCounter);
}

void LinkImages(CTextPage& page, const PageLink& link) {
    for (PageImage* image : page.images) {
        if (image->x >= link.x && image->y >= link.y && image->x + image->w <= link.x + link.w &&
            image->y + image->h <= link.y + link.h) {
            image->linkKind = link.kind;
            image->linkTarget = link.target;
        }
    }
}

// "scheme://" at the start: the target already names its own protocol.
bool HasOwnScheme(const std::wstring& t) {
    const size_t colon = t.find(L"://");
    if (colon == std::wstring::npos || colon == 0) return false;
    if (!std::iswalpha(t[0])) return false;
    for (size_t i = 1; i < colon; ++i) {
        const wchar_t c = t[i];
        if (!(c < 128 && (std::iswalnum(c) || c == L'+' || c == L'-' || c == L'.'))) return false;
    }
    return true;
}

}  // namespace

std::vector<EngineLink> ReadEngineLinks(fz_context* ctx, fz_page* page) {
    std::vector<EngineLink> links;
    pdf_page* pdfPage = ctx && page ? pdf_page_from_fz_page(ctx, page) : nullptr;
    if (!pdfPage) return links;
    pdf_obj* annots = nullptr;
    fz_matrix pageCtm = fz_identity;
    int count = 0;
    fz_var(annots);
    fz_var(count);
    fz_try(ctx) {
        pdf_page_transform(ctx, pdfPage, nullptr, &pageCtm);
        annots = pdf_dict_get(ctx, pdfPage->obj, PDF_NAME(Annots));
        count = pdf_array_len(ctx, annots);
    }
    fz_catch(ctx) return links;

    links.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        links.emplace_back();
        if (!TryReadLinkAnnot(ctx, pdfPage->doc, annots, i, pageCtm, links.back()))
            links.pop_back();
    }
    return links;
}

std::unique_ptr<PageLink> MakeUriLink(const EngineLink& link) {
    auto made = std::make_unique<PageLink>();
    made->x = link.x0;
    made->y = link.y0;
    made->w = link.x1 - link.x0;
    made->h = link.y1 - link.y0;
    std::wstring target;
    CharsToWide(link.uri.c_str(), target, static_cast<int32_t>(link.uri.size()));
    if (target.find(L' ') != std::wstring::npos) return nullptr;

    const size_t mail = target.find(L"mailto:");
    if (mail != std::wstring::npos) {
        made->kind = nsPDFData::kLinkMail;
        made->target = target.substr(mail + 7);
        return made;
    }
    made->kind = nsPDFData::kLinkWeb;
    if (target.size() < 8) {
        target = L"http://" + target;
    } else if (target.compare(0, 7, L"http://") != 0 && !HasOwnScheme(target)) {
        const size_t http = target.find(L"http://");
        target = http != std::wstring::npos ? target.substr(http) : L"http://" + target;
    }
    made->target = target;
    return made;
}

std::unique_ptr<PageLink> MakeGotoLink(const EngineLink& link) {
    // The engine counts pages from 0; an unresolved destination (-1) leads nowhere.
    const int32_t page = link.destPage + 1;
    if (page <= 0) return nullptr;
    return std::unique_ptr<PageLink>(nsPDFData::MakePageLink(link.x0, link.y0, link.x1 - link.x0,
                                                             link.y1 - link.y0, page, link.destY));
}

void AssignPageLinks(std::vector<std::unique_ptr<PageLink>> links, PageLinkLists& pageLinks,
                     int32_t& linkCounter, CTextPage& page) {
    for (auto& link : links) LinkWords(page, *link, linkCounter);
    for (auto& link : links)
        if (!link->used) LinkImages(page, *link);
    for (auto& link : links) {
        const int32_t p = link->targetPage;
        if (link->kind == nsPDFData::kLinkPage && p >= 1 &&
            static_cast<size_t>(p) <= pageLinks.size())
            pageLinks[static_cast<size_t>(p) - 1].push_back(std::move(link));
    }
}

void CollectPageLinks(PageLinkLists& pageLinks, int32_t& linkCounter, fz_context* ctx,
                      fz_page* loadedPage, CTextPage& page) {
    std::vector<std::unique_ptr<PageLink>> links;
    for (const EngineLink& raw : ReadEngineLinks(ctx, loadedPage)) {
        auto link = raw.isUri ? MakeUriLink(raw) : MakeGotoLink(raw);
        if (link) links.push_back(std::move(link));
    }
    AssignPageLinks(std::move(links), pageLinks, linkCounter, page);
}
