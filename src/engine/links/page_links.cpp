#include "engine/links/page_links.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwctype>

extern "C" {
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>
}

#include "engine/capture/capture_state.h"
#include "engine/document/engine_document.h"
#include "engine/links/uri_scheme.h"
#include "model/geometry.h"
#include "util/text_convert.h"

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;
using nsPDFData::PageImage;
using nsPDFData::PageLink;

namespace {

// The destination array a /Dest or a go-to action names: names and strings through the
// document's name tree, dictionaries through their /D, a few steps deep at most.
pdf_obj* DestinationArray(fz_context* ctx, pdf_document* doc, pdf_obj* dest) {
    constexpr int kMostSteps = 10;
    for (int step = 0; step <= kMostSteps && dest; ++step) {
        if (pdf_is_array(ctx, dest)) return dest;
        if (pdf_is_name(ctx, dest) || pdf_is_string(ctx, dest))
            dest = pdf_lookup_dest(ctx, doc, dest);
        else if (pdf_is_dict(ctx, dest))
            dest = pdf_dict_get(ctx, dest, PDF_NAME(D));
        else
            return nullptr;
    }
    return nullptr;
}

// The top the destination scrolls to, in the page's space with y downwards; NaN for none.
float DestinationTop(fz_context* ctx, pdf_obj* dest, pdf_obj* pageObject) {
    fz_matrix ctm = fz_identity;
    if (pdf_is_dict(ctx, pageObject)) pdf_page_obj_transform(ctx, pageObject, nullptr, &ctm);
    pdf_obj* kind = pdf_array_get(ctx, dest, 1);
    pdf_obj* first = pdf_array_get(ctx, dest, 2);
    pdf_obj* second = pdf_array_get(ctx, dest, 3);
    const float a = pdf_to_real(ctx, first);
    const float b = pdf_to_real(ctx, second);
    if (pdf_name_eq(ctx, kind, PDF_NAME(FitH)) || pdf_name_eq(ctx, kind, PDF_NAME(FitBH)))
        return first ? fz_transform_point_xy(0, a, ctm).y : NAN;
    if (pdf_name_eq(ctx, kind, PDF_NAME(FitR))) {
        const fz_rect box =
            fz_transform_rect(fz_make_rect(a, b, pdf_to_real(ctx, pdf_array_get(ctx, dest, 4)),
                                           pdf_to_real(ctx, pdf_array_get(ctx, dest, 5))),
                              ctm);
        return std::min(box.y0, box.y1);
    }
    const bool xyz =
        pdf_name_eq(ctx, kind, PDF_NAME(XYZ)) ||
        !(pdf_name_eq(ctx, kind, PDF_NAME(Fit)) || pdf_name_eq(ctx, kind, PDF_NAME(FitB)) ||
          pdf_name_eq(ctx, kind, PDF_NAME(FitV)) || pdf_name_eq(ctx, kind, PDF_NAME(FitBV)));
    return xyz && second ? fz_transform_point_xy(a, b, ctm).y : NAN;
}

// Resolves a destination to its page (from 0) and top through the document's page table, once
// per link: the engine's own resolution walks the page tree from its root for each link.
void ResolveDestination(fz_context* ctx, pdf_document* doc, pdf_obj* dest, EngineLink& out) {
    dest = DestinationArray(ctx, doc, dest);
    if (!dest || pdf_array_len(ctx, dest) < 1) return;
    pdf_obj* target = pdf_array_get(ctx, dest, 0);
    const int pages = pdf_count_pages(ctx, doc);
    const int page = pdf_is_int(ctx, target) ? pdf_to_int(ctx, target)
                                             : pdf_lookup_page_number(ctx, doc, target);
    if (page < 0 || page >= pages) return;
    pdf_obj* pageObject =
        pdf_is_int(ctx, target) ? KeepPageObject(ctx, doc, page) : pdf_keep_obj(ctx, target);
    float top = NAN;
    fz_var(top);
    fz_try(ctx) top = DestinationTop(ctx, dest, pageObject);
    fz_always(ctx) pdf_drop_obj(ctx, pageObject);
    fz_catch(ctx) fz_rethrow(ctx);
    out.destPage = page;
    out.destY = std::isnan(top) ? 0 : top;
}

// Fills `out` from one annotation dictionary, but for its URI, left in `*uri` (the string
// is assigned outside the engine's try, where its allocation may throw); false when it is no
// link we keep.
bool ReadLinkAnnot(fz_context* ctx, pdf_document* doc, pdf_obj* annot, fz_matrix pageCtm,
                   EngineLink& out, const char** uri) {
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
            *uri = pdf_dict_get_text_string(ctx, action, PDF_NAME(URI));
            return true;
        }
        if (!pdf_name_eq(ctx, kind, PDF_NAME(GoTo))) return false;
        dest = pdf_dict_get(ctx, action, PDF_NAME(D));
    }
    out.isUri = false;
    out.destPage = -1;
    fz_try(ctx) ResolveDestination(ctx, doc, dest, out);
    fz_catch(ctx) out.destPage = -1;
    return true;
}

// One annotation of the array; an engine error drops that annotation only.
bool TryReadLinkAnnot(fz_context* ctx, pdf_document* doc, pdf_obj* annots, int index,
                      fz_matrix pageCtm, EngineLink& out) {
    bool keep = false;
    const char* uri = nullptr;
    fz_var(keep);
    fz_var(uri);
    fz_try(ctx) {
        keep = ReadLinkAnnot(ctx, doc, pdf_array_get(ctx, annots, index), pageCtm, out, &uri);
    }
    fz_catch(ctx) keep = false;
    if (keep && uri) out.uri = uri;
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

// A target of a scheme other than the web's ("ftp:", "file:", "news:") stays as it is, unless
// it leads into a web address after some other text ("see:http://...").
bool KeepsOwnScheme(const std::wstring& t) {
    const std::wstring scheme = UriScheme(t);
    if (scheme.empty() || scheme == L"http") return false;
    return HasOwnScheme(t) || t.find(L"http://") == std::wstring::npos;
}

constexpr int kLinksBetweenStopChecks = 256;

// The links a page may keep: what its drawing left of the page's budget, and one at least.
size_t LinkBudget(const CaptureState& state) {
    const size_t used = std::min(state.lastPageNodes, state.nodeBudget);
    return std::max<size_t>(state.nodeBudget - used, 1);
}

}  // namespace

std::vector<EngineLink> ReadEngineLinks(fz_context* ctx, fz_page* page, CaptureState* state) {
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

    // Links are work of the page: they share its budget with what its drawing recorded.
    const size_t budget = state ? LinkBudget(*state) : SIZE_MAX;
    links.reserve(std::min(static_cast<size_t>(count), budget));
    for (int i = 0; i < count; ++i) {
        if (state && i % kLinksBetweenStopChecks == 0 && PageStopRequested(*state)) break;
        links.emplace_back();
        if (!TryReadLinkAnnot(ctx, pdfPage->doc, annots, i, pageCtm, links.back())) {
            links.pop_back();
        } else if (links.size() > budget) {
            links.pop_back();
            state->warnings.push_back("page " + std::to_string(page->number + 1) +
                                      ": the page has more than " + std::to_string(budget) +
                                      " links; only the first " + std::to_string(budget) +
                                      " were kept");
            break;
        }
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
    if (target.find(L' ') != std::wstring::npos || IsActiveTarget(target)) return nullptr;

    const size_t mail = target.find(L"mailto:");
    if (mail != std::wstring::npos) {
        made->kind = nsPDFData::kLinkMail;
        made->target = target.substr(mail + 7);
        return made;
    }
    made->kind = nsPDFData::kLinkWeb;
    if (KeepsOwnScheme(target)) {
        made->target = target;
        return made;
    }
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
                      fz_page* loadedPage, CTextPage& page, CaptureState* state) {
    std::vector<std::unique_ptr<PageLink>> links;
    for (const EngineLink& raw : ReadEngineLinks(ctx, loadedPage, state)) {
        auto link = raw.isUri ? MakeUriLink(raw) : MakeGotoLink(raw);
        if (link) links.push_back(std::move(link));
    }
    AssignPageLinks(std::move(links), pageLinks, linkCounter, page);
}
