#include "engine/document/page_walk.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>
#include <unordered_map>
#include <vector>

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

// Engine calls here throw only by the engine's own errors, and no C++ object that needs its
// destructor lives across one: what is measured is kept between calls, per thread.

namespace {

std::atomic<uint64_t> dropCount{0};

// What one thread measured of one document.
struct WalkCache {
    const pdf_document* document = nullptr;
    uint64_t drops = 0;
    // Per tree node (by object number): where each kid's pages end, counted from the node's first.
    std::unordered_map<int, std::vector<int64_t>> ends;
    // Per object number: the walk that last passed it (a node met twice in one walk is a cycle).
    std::vector<uint32_t> passed;
    uint32_t walk = 0;
};
thread_local WalkCache cache;

// Whether a kid of the page tree is a node of it rather than a page: as the engine's walk
// tells them apart, by its type or, without one, by kids and no page box.
bool IsNode(fz_context* ctx, pdf_obj* kid) {
    pdf_obj* type = pdf_dict_get(ctx, kid, PDF_NAME(Type));
    if (type) return pdf_name_eq(ctx, type, PDF_NAME(Pages));
    return pdf_dict_get(ctx, kid, PDF_NAME(Kids)) && !pdf_dict_get(ctx, kid, PDF_NAME(MediaBox));
}

// The pages kid `kid` stands for in the walk: its count for a node (a negative count is none),
// one for a page.
int64_t KidPages(fz_context* ctx, pdf_obj* kid) {
    if (!IsNode(ctx, kid)) return 1;
    return std::max(pdf_dict_get_int(ctx, kid, PDF_NAME(Count)), 0);
}

// The cache, made fresh for `document` when it was made for another or a document was dropped
// since; null without memory for it.
WalkCache* CacheFor(const pdf_document* document, int objects) {
    const uint64_t drops = dropCount.load(std::memory_order_acquire);
    try {
        if (cache.document != document || cache.drops != drops) {
            cache.ends.clear();
            cache.passed.assign(static_cast<size_t>(std::max(objects, 1)), 0);
            cache.walk = 0;
            cache.document = document;
            cache.drops = drops;
        } else if (cache.passed.size() < static_cast<size_t>(objects)) {
            cache.passed.resize(static_cast<size_t>(objects), 0);
        }
    } catch (const std::bad_alloc&) {
        cache.document = nullptr;
        return nullptr;
    }
    if (++cache.walk == 0) {
        std::fill(cache.passed.begin(), cache.passed.end(), 0);
        cache.walk = 1;
    }
    return &cache;
}

// Where the kids of `node` (object `number`) end, measured on first use; null without memory.
const std::vector<int64_t>* KidEnds(fz_context* ctx, WalkCache& walk, pdf_obj* node, int number) {
    const auto found = walk.ends.find(number);
    if (found != walk.ends.end()) return &found->second;
    pdf_obj* kids = pdf_dict_get(ctx, node, PDF_NAME(Kids));
    const int n = pdf_array_len(ctx, kids);
    std::vector<int64_t>* ends = nullptr;
    try {
        ends = &walk.ends[number];
        ends->reserve(static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
        walk.ends.erase(number);
        return nullptr;
    }
    // Room is made: the pushes below cannot throw, whatever the engine's calls do.
    int64_t end = 0;
    for (int i = 0; i < n; ++i) {
        end += KidPages(ctx, pdf_array_get(ctx, kids, i));
        ends->push_back(end);
    }
    return ends;
}

// The kid at `skip` pages into `node`, found kid by kid as the engine's walk does; `skip`
// becomes the pages to skip inside it. Null when the node's kids end first.
pdf_obj* ScanKids(fz_context* ctx, pdf_obj* node, int64_t& skip) {
    pdf_obj* kids = pdf_dict_get(ctx, node, PDF_NAME(Kids));
    const int n = pdf_array_len(ctx, kids);
    for (int i = 0; i < n; ++i) {
        pdf_obj* kid = pdf_array_get(ctx, kids, i);
        const int64_t pages = KidPages(ctx, kid);
        if (skip < pages) return kid;
        skip -= pages;
    }
    return nullptr;
}

// As ScanKids, through the node's measured kids.
pdf_obj* SearchKids(fz_context* ctx, pdf_obj* node, const std::vector<int64_t>& ends,
                    int64_t& skip) {
    const auto at = std::upper_bound(ends.begin(), ends.end(), skip);
    if (at == ends.end()) return nullptr;
    const int i = static_cast<int>(at - ends.begin());
    if (i > 0) skip -= ends[static_cast<size_t>(i) - 1];
    return pdf_array_get(ctx, pdf_dict_get(ctx, node, PDF_NAME(Kids)), i);
}

}  // namespace

pdf_obj* WalkToPage(fz_context* ctx, pdf_document* document, int index) {
    const int objects = pdf_xref_len(ctx, document);
    // Without its marks a walk could not tell a cycle.
    WalkCache* walk = CacheFor(document, objects);
    if (!walk) fz_throw(ctx, FZ_ERROR_MEMORY, "no memory to walk the page tree");
    pdf_obj* node = pdf_dict_getp(ctx, pdf_trailer(ctx, document), "Root/Pages");
    int64_t skip = index;
    while (node) {
        const int number = pdf_to_num(ctx, node);
        const bool numbered = number > 0 && number < objects;
        if (numbered) {
            uint32_t& passed = walk->passed[static_cast<size_t>(number)];
            if (passed == walk->walk) fz_throw(ctx, FZ_ERROR_GENERIC, "cycle in page tree");
            passed = walk->walk;
        }
        const std::vector<int64_t>* ends = numbered ? KidEnds(ctx, *walk, node, number) : nullptr;
        pdf_obj* kid = ends ? SearchKids(ctx, node, *ends, skip) : ScanKids(ctx, node, skip);
        if (kid && !IsNode(ctx, kid)) return kid;
        node = kid;
    }
    fz_throw(ctx, FZ_ERROR_GENERIC, "cannot find page %d in page tree", index + 1);
}

void ForgetPageWalks() {
    dropCount.fetch_add(1, std::memory_order_acq_rel);
}
