#include "engine/document/engine_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include "engine/document/context_locks.h"
#include "engine/document/engine_alloc.h"
#include "engine/document/engine_version.h"
#include "engine/document/page_walk.h"
#include "engine/document/pdf_converter.h"
#include "engine/document/stoppable_file.h"
#include "util/text_convert.h"

namespace {

void IgnoreEngineMessage(void*, const char*) {}

// The OpenResult of a path the system would not stat or open, by its errno.
int UnreadableInput(int error) {
    if (error == ELOOP) return kOpenLinkLoop;
    if (error == EACCES || error == EPERM) return kOpenAccessDenied;
    if (error == EMFILE || error == ENFILE) return kOpenTooManyFiles;
    return kOpenFileMissing;
}

// The input opened once, as `*fd`, and checked through that very descriptor: 0 for a readable
// regular file, else the OpenResult that says why not (nothing is then left open). What is not a
// regular file is refused before any open, and the open does not wait: a FIFO swapped in for
// the name since waits for a writer, where no stop request would reach the job.
int OpenInputFile(const std::string& path, int* fd) {
    *fd = -1;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return UnreadableInput(errno);
    if (S_ISDIR(info.st_mode)) return kOpenIsFolder;
    if (!S_ISREG(info.st_mode)) return kOpenNotRegular;
    const int opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (opened < 0) return UnreadableInput(errno);
    if (::fstat(opened, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(opened);
        return kOpenNotRegular;
    }
    *fd = opened;
    return 0;
}

// Kept in place of the engine's error code (all of which are positive) for an error that says
// the file is encrypted by a method the engine does not support.
constexpr int kCaughtUnsupportedEncryption = -1;

// The starts of 1.21's messages for an encryption dictionary it cannot use: an unknown
// security handler, algorithm version or revision, or a key length or entry it cannot take.
bool IsEncryptionMessage(const char* message) {
    static const char* const kStarts[] = {
        "unknown encryption",
        "unknown crypt",
        "invalid encryption",
        "encryption dictionary missing",
    };
    for (const char* start : kStarts)
        if (std::strncmp(message, start, std::strlen(start)) == 0) return true;
    return false;
}

// The code of the error just caught, as the opening keeps it.
int CaughtCode(fz_context* ctx) {
    const int code = fz_caught(ctx);
    if (code != FZ_ERROR_MEMORY && IsEncryptionMessage(fz_caught_message(ctx)))
        return kCaughtUnsupportedEncryption;
    return code;
}

// The result of an engine error that ended the opening.
int EngineFailure(int caught) {
    if (caught == kCaughtUnsupportedEncryption) return kOpenEncryptionUnsupported;
    return caught == FZ_ERROR_MEMORY ? kOpenOutOfMemory : kOpenFailed;
}

// Only C objects live in these functions: an engine error unwinds them with longjmp. Each keeps
// the code of the error it caught in `*caught`. A raised stop ends the open (cut short, it may
// have found the document or not): null then too.
pdf_document* OpenEngineDocument(fz_context* ctx, int fd, const StopToken& stop, int* caught) {
    fz_stream* stream = nullptr;
    pdf_document* document = nullptr;
    fz_var(stream);
    fz_var(document);
    fz_try(ctx) {
        stream = OpenStoppableFile(ctx, fd, stop);
        document = pdf_open_document_with_stream(ctx, stream);
        DisarmStop(stream);
    }
    fz_always(ctx) {
        fz_drop_stream(ctx, stream);
    }
    fz_catch(ctx) {
        *caught = CaughtCode(ctx);
        pdf_drop_document(ctx, document);
        document = nullptr;
    }
    if (document && stop.Requested()) {
        DropEngineDocument(ctx, document);
        document = nullptr;
    }
    return document;
}

// 1 password not needed, 0 needed, -1 engine error.
int NoPasswordNeeded(fz_context* ctx, pdf_document* document, int* caught) {
    int needed = 1;
    fz_var(needed);
    fz_try(ctx) {
        needed = pdf_needs_password(ctx, document);
    }
    fz_catch(ctx) {
        *caught = CaughtCode(ctx);
        return -1;
    }
    return needed ? 0 : 1;
}

// 1 accepted, 0 refused, -1 engine error.
int TryPassword(fz_context* ctx, pdf_document* document, const char* password, int* caught) {
    int accepted = 0;
    fz_var(accepted);
    fz_try(ctx) {
        accepted = pdf_authenticate_password(ctx, document, password);
    }
    fz_catch(ctx) {
        *caught = CaughtCode(ctx);
        return -1;
    }
    return accepted ? 1 : 0;
}

// The pages the engine's own lookup can reach below a page-tree node: its page kids, each
// object counted once, and those of its tree-node kids, as deep as the lookup would go. `seen`
// has one entry per object number and marks tree nodes too, so that a loop ends.
int CountReachablePages(fz_context* ctx, pdf_obj* node, int depth, std::vector<char>& seen) {
    constexpr int kMaxDepth = 64;
    if (depth > kMaxDepth) return 0;
    pdf_obj* kids = pdf_dict_get(ctx, node, PDF_NAME(Kids));
    const int n = pdf_array_len(ctx, kids);
    int pages = 0;
    for (int i = 0; i < n; ++i) {
        pdf_obj* kid = pdf_array_get(ctx, kids, i);
        const int number = pdf_to_num(ctx, kid);
        if (!pdf_is_indirect(ctx, kid) || number <= 0 ||
            static_cast<size_t>(number) >= seen.size() || seen[static_cast<size_t>(number)])
            continue;
        seen[static_cast<size_t>(number)] = 1;
        pdf_obj* type = pdf_dict_get(ctx, kid, PDF_NAME(Type));
        if (pdf_name_eq(ctx, type, PDF_NAME(Page)))
            ++pages;
        else if (pdf_name_eq(ctx, type, PDF_NAME(Pages)))
            pages += CountReachablePages(ctx, kid, depth + 1, seen);
    }
    return pages;
}

static_assert(kMaxPdfPageCount == PDF_MAX_OBJECT_NUMBER, "pages are bounded by object numbers");

// The page count, or -1 for an engine error. A tree that claims more pages than the file has
// objects (every page is an object of its own), or a negative count, is taken at the pages the
// lookup can reach.
int CountEnginePages(fz_context* ctx, pdf_document* document, int* caught) {
    int count = 0;
    int objects = 0;
    fz_var(count);
    fz_var(objects);
    fz_try(ctx) {
        count = pdf_count_pages(ctx, document);
        objects = pdf_xref_len(ctx, document);
    }
    fz_catch(ctx) {
        *caught = CaughtCode(ctx);
        return -1;
    }
    if (count >= 0 && count <= objects) return count;
    int reachable = 0;
    fz_var(reachable);
    std::vector<char> seen(static_cast<size_t>(objects), 0);
    fz_try(ctx) {
        pdf_obj* root = pdf_dict_getp(ctx, pdf_trailer(ctx, document), "Root/Pages");
        reachable = CountReachablePages(ctx, root, 0, seen);
        // The engine finds no page at all past a negative count: the root is given the count
        // of the pages it holds, in memory only.
        if (count < 0 && reachable > 0) pdf_dict_put_int(ctx, root, PDF_NAME(Count), reachable);
    }
    fz_catch(ctx) {
        *caught = CaughtCode(ctx);
        return -1;
    }
    return reachable > 0 ? reachable : -1;
}

// The engine takes the password of older encryption (revision 4 and below) as text and hands
// the file its PDFDocEncoding bytes: bytes reach it as the text those bytes encode. Empty when
// a byte has no character there (0x9F, 0xAD), so that the bytes cannot be handed over.
std::string DocEncodingText(const std::string& bytes) {
    std::wstring text;
    for (const unsigned char byte : bytes) {
        const wchar_t code = byte < 0x80 ? byte : fz_unicode_from_pdf_doc_encoding[byte];
        if (code == 0) return {};
        text += code;
    }
    return WideToUtf8(text);
}

// 1 accepted, 0 refused, -1 engine error.
int Authenticate(fz_context* ctx, pdf_document* document, const std::string& password,
                 int* caught) {
    int result = TryPassword(ctx, document, password.c_str(), caught);
    if (result != 0 || password.empty()) return result;
    // Older documents were protected with the password's code page 936 bytes.
    const std::string legacy = DocEncodingText(WideToNarrowChs(Utf8ToWide(password)));
    if (legacy.empty() || legacy == password) return 0;
    return TryPassword(ctx, document, legacy.c_str(), caught);
}

// The pages below a page-tree node, or -1 unless every node below gives its count rightly, is
// typed as a page or a tree node, and every page is an object of its own met once. With such a
// tree the engine's walk from the root (which skips whole nodes by their counts), its page map
// (which counts the pages one by one) and its reverse map agree on every page. `seen` has one
// entry per object number. Deep trees are refused rather than followed.
int CountCheckedPages(fz_context* ctx, pdf_obj* node, int depth, char* seen, int objects) {
    constexpr int kMaxDepth = 64;
    if (depth > kMaxDepth) return -1;
    pdf_obj* kids = pdf_dict_get(ctx, node, PDF_NAME(Kids));
    const int n = pdf_array_len(ctx, kids);
    int pages = 0;
    for (int i = 0; i < n; ++i) {
        pdf_obj* kid = pdf_array_get(ctx, kids, i);
        pdf_obj* type = pdf_dict_get(ctx, kid, PDF_NAME(Type));
        int below = -1;
        if (pdf_name_eq(ctx, type, PDF_NAME(Page))) {
            const int number = pdf_to_num(ctx, kid);
            if (!pdf_is_indirect(ctx, kid) || number <= 0 || number >= objects || seen[number])
                return -1;
            seen[number] = 1;
            below = 1;
        } else if (pdf_name_eq(ctx, type, PDF_NAME(Pages))) {
            below = CountCheckedPages(ctx, kid, depth + 1, seen, objects);
            if (below != pdf_dict_get_int(ctx, kid, PDF_NAME(Count))) below = -1;
        }
        if (below < 0 || below > INT_MAX - pages) return -1;
        pages += below;
    }
    return pages;
}

// 1 when the engine's page map was loaded and agrees with its walk, 0 when it was not loaded
// (an engine error), -1 when it was loaded but must be dropped.
int LoadCheckedPageTree(fz_context* ctx, pdf_document* document, char* seen, int objects) {
    int result = 0;
    fz_var(result);
    fz_try(ctx) {
        // The engine's map has an entry for every page the tree claims: a count the file
        // cannot hold is never mapped.
        const int count = pdf_count_pages(ctx, document);
        if (count >= 0 && count <= objects) {
            pdf_load_page_tree(ctx, document);
            result = -1;
        }
        pdf_obj* root = pdf_dict_getp(ctx, pdf_trailer(ctx, document), "Root/Pages");
        if (result < 0 &&
            pdf_name_eq(ctx, pdf_dict_get(ctx, root, PDF_NAME(Type)), PDF_NAME(Pages)) &&
            pdf_dict_get_int(ctx, root, PDF_NAME(Count)) == count &&
            CountCheckedPages(ctx, root, 0, seen, objects) == count)
            result = 1;
    }
    fz_catch(ctx) {
        // A failed load leaves no map.
    }
    return result;
}

int ObjectCount(fz_context* ctx, pdf_document* document) {
    int objects = 0;
    fz_var(objects);
    fz_try(ctx) objects = pdf_xref_len(ctx, document);
    fz_catch(ctx) objects = 0;
    return objects;
}

bool PageIsOpen(const pdf_document* document, int index) {
    for (const fz_page* page = document->super.open; page; page = page->next)
        if (page->chapter == 0 && page->number == index) return true;
    return false;
}

}  // namespace

bool LoadPageTree(fz_context* ctx, pdf_document* document) {
    // Relies on 1.21 counting loads of the page tree in `page_map_nesting`: the map is loaded
    // once, and dropped once by DropEngineDocument.
    if (!ctx || !document || document->page_map_nesting > 0) return false;
    const int objects = ObjectCount(ctx, document);
    if (objects <= 0) return false;
    std::vector<char> seen(static_cast<size_t>(objects), 0);
    const int result = LoadCheckedPageTree(ctx, document, seen.data(), objects);
    if (result < 0) {
        fz_try(ctx) pdf_drop_page_tree(ctx, document);
        fz_catch(ctx) {}
    }
    return result > 0;
}

namespace {

bool IsMapped(const pdf_document* document, int index) {
    // Relies on 1.21's forward map: one object number per page, `map_page_count` of them.
    return document->fwd_page_map && index >= 0 && index < document->map_page_count;
}

// How far the engine follows a page's /Parent chain when it looks up an inherited attribute:
// a page with more tree nodes above it fails in the engine's own page load.
constexpr int kEngineParentDepth = 100;

// How far a /Parent chain is followed: a loop is told apart from a deep chain by following it
// further than the engine would.
constexpr int kFollowedParents = 4 * kEngineParentDepth;

// kRootTaken and kLoopCut: readable, as mended in memory (ParentMend).
enum class ParentChain { kReadable, kLoops, kTooDeep, kBroken, kRootTaken, kLoopCut };

// What the page dictionary of a page read with the root as its parent holds in memory, so that
// each later load of it says so again.
constexpr const char* kRootTakenAsParent = "PaginorRootTakenAsParent";
// What a tree node holds in memory whose /Parent, which led back to a node of the chain, was
// replaced by the root: each page whose chain passes it says so.
constexpr const char* kLoopCutHere = "PaginorLoopCutHere";

// Whether the /Parent chain of `page` comes back to a node it passed, holds more nodes than the
// engine follows, or is broken: missing, or leading through what is no page-tree node; and
// whether it was mended. As the page tree check, by object number.
ParentChain ReadParentChain(fz_context* ctx, pdf_obj* page) {
    int seen[kFollowedParents + 1];
    int depth = 0;
    bool cut = false;
    pdf_obj* node = pdf_dict_get(ctx, page, PDF_NAME(Parent));
    if (!node) return ParentChain::kBroken;
    for (; node; node = pdf_dict_get(ctx, node, PDF_NAME(Parent))) {
        pdf_obj* type = pdf_dict_get(ctx, node, PDF_NAME(Type));
        if (!pdf_is_dict(ctx, node) || (type && !pdf_name_eq(ctx, type, PDF_NAME(Pages))))
            return ParentChain::kBroken;
        const int number = pdf_to_num(ctx, node);
        if (number <= 0) continue;
        if (depth > kFollowedParents) break;
        if (number == pdf_to_num(ctx, page) ||
            std::find(seen, seen + depth, number) != seen + depth)
            return ParentChain::kLoops;
        seen[depth++] = number;
        cut = cut || pdf_dict_gets(ctx, node, kLoopCutHere);
    }
    if (depth > kEngineParentDepth) return ParentChain::kTooDeep;
    if (pdf_dict_gets(ctx, page, kRootTakenAsParent)) return ParentChain::kRootTaken;
    return cut ? ParentChain::kLoopCut : ParentChain::kReadable;
}

// Cuts the looping /Parent chain of `page` at the last node before it comes back to one it
// passed: that node takes `root` as its parent and is marked. The nodes up to there keep what
// they give the page; every page whose chain runs into the same loop is mended with it.
void CutParentLoop(fz_context* ctx, pdf_obj* page, pdf_obj* root) {
    int seen[kFollowedParents + 1];
    int depth = 0;
    pdf_obj* node = pdf_dict_get(ctx, page, PDF_NAME(Parent));
    while (node && depth <= kFollowedParents) {
        pdf_obj* next = pdf_dict_get(ctx, node, PDF_NAME(Parent));
        const int number = pdf_to_num(ctx, next);
        seen[depth++] = pdf_to_num(ctx, node);
        if (number > 0 && (number == pdf_to_num(ctx, page) ||
                           std::find(seen, seen + depth, number) != seen + depth)) {
            pdf_dict_put(ctx, node, PDF_NAME(Parent), root);
            pdf_dict_puts(ctx, node, kLoopCutHere, PDF_TRUE);
            return;
        }
        node = next;
    }
}

// The page tree's root, or null when the file has none to take.
pdf_obj* PageTreeRoot(fz_context* ctx, pdf_document* document, pdf_obj* page) {
    pdf_obj* root = pdf_dict_getp(ctx, pdf_trailer(ctx, document), "Root/Pages");
    if (!pdf_is_indirect(ctx, root) || !pdf_is_dict(ctx, root) ||
        pdf_to_num(ctx, root) == pdf_to_num(ctx, page))
        return nullptr;
    return root;
}

// Mends the chain of `page` in memory. The root loses a parent it claims (a root has none),
// which costs no page anything; a loop below the root is cut where it closes, the root put
// there (kLoopCut); a chain broken (not looping) has the root put in place of the page's parent,
// so that the page inherits what the root gives every page (kRootTaken). The chain as it reads
// after that.
ParentChain MendParentChain(fz_context* ctx, pdf_document* document, pdf_obj* page) {
    pdf_obj* root = PageTreeRoot(ctx, document, page);
    if (!root) return ReadParentChain(ctx, page);
    pdf_dict_del(ctx, root, PDF_NAME(Parent));
    ParentChain chain = ReadParentChain(ctx, page);
    if (chain == ParentChain::kLoops) {
        CutParentLoop(ctx, page, root);
        chain = ReadParentChain(ctx, page);
    }
    if (chain != ParentChain::kBroken) return chain;
    pdf_dict_put(ctx, page, PDF_NAME(Parent), root);
    pdf_dict_puts(ctx, page, kRootTakenAsParent, PDF_TRUE);
    return ReadParentChain(ctx, page);
}

// The /Parent chain of mapped page `index` (ReadParentChain). 1.21's page load follows the
// chain for inherited attributes and fails on a loop or a deep chain after its map lookup has
// kept the page object, a reference it never gives back: a deep chain is refused before the
// load, with its own reason; a root's own parent is dropped, a loop is cut where it closes and a
// page whose chain is broken is read with the root as its parent, now and at every later load.
// Without a root to take, a broken chain is read as it stands (the engine inherits nothing
// through it) and a loop is refused.
ParentChain CheckParentChain(fz_context* ctx, pdf_document* document, int index) {
    ParentChain result = ParentChain::kReadable;
    fz_var(result);
    // Relies on 1.21's forward map holding object numbers: loading one keeps it for the caller.
    pdf_obj* page = pdf_load_object(ctx, document, document->fwd_page_map[index]);
    fz_try(ctx) {
        result = ReadParentChain(ctx, page);
        if (result == ParentChain::kLoops || result == ParentChain::kBroken)
            result = MendParentChain(ctx, document, page);
    }
    fz_always(ctx) {
        pdf_drop_obj(ctx, page);
    }
    fz_catch(ctx) {
        fz_rethrow(ctx);
    }
    return result;
}

// Set by a page load that read the page with its chain mended.
thread_local ParentMend tParentMend = ParentMend::kNone;

// Zeroed forward maps, one per thread, as long as the furthest page loaded on it: a load sets
// its page's entry and puts it back to zero.
class OnePageMaps {
public:
    OnePageMaps() = default;
    OnePageMaps(const OnePageMaps&) = delete;
    OnePageMaps& operator=(const OnePageMaps&) = delete;
    ~OnePageMaps() { std::free(entries_); }

    // Room for pages 0 to `index`, all zero; null when memory cannot be had.
    int* Room(int index) {
        const size_t needed = static_cast<size_t>(index) + 1;
        if (needed > size_) {
            const size_t size = std::max(needed, 2 * size_);
            int* grown = static_cast<int*>(std::realloc(entries_, size * sizeof(int)));
            if (!grown) return nullptr;
            std::fill(grown + size_, grown + size, 0);
            entries_ = grown;
            size_ = size;
        }
        return entries_;
    }

private:
    int* entries_ = nullptr;
    size_t size_ = 0;
};

// Loads page `index` through the document's forward map as it stands, refusing a page whose
// parent chain loops or nests too deep and cannot be mended. Relies on 1.21's map lookup
// (pdf_lookup_page_obj) checking `map_page_count` and returning a page object it kept that
// pdf_load_page never gives back, and on its reading a whole file's pages (not
// `file_reading_linearly`) through that lookup.
pdf_page* LoadThroughMap(fz_context* ctx, pdf_document* document, int index) {
    const ParentChain chain = CheckParentChain(ctx, document, index);
    if (chain == ParentChain::kLoops) fz_throw(ctx, FZ_ERROR_GENERIC, "cycle in tree (parents)");
    if (chain == ParentChain::kTooDeep)
        fz_throw(ctx, FZ_ERROR_GENERIC, "its page tree nests more than %d levels deep",
                 kEngineParentDepth);
    pdf_page* page = pdf_load_page(ctx, document, index);
    pdf_drop_obj(ctx, page->obj);
    tParentMend = chain == ParentChain::kRootTaken ? ParentMend::kRootTaken
                  : chain == ParentChain::kLoopCut ? ParentMend::kLoopCut
                                                   : ParentMend::kNone;
    return page;
}

// Loads page `index` through `map`, zero but for the page's object number, put in the
// document's place for the time of the load; the entry goes back to zero.
pdf_page* LoadThroughGivenMap(fz_context* ctx, pdf_document* document, int index, int* map) {
    int* const documentMap = document->fwd_page_map;
    const int documentCount = document->map_page_count;
    document->fwd_page_map = map;
    document->map_page_count = index + 1;
    pdf_page* page = nullptr;
    fz_var(page);
    fz_try(ctx) page = LoadThroughMap(ctx, document, index);
    fz_always(ctx) {
        document->fwd_page_map = documentMap;
        document->map_page_count = documentCount;
        map[index] = 0;
    }
    fz_catch(ctx) fz_rethrow(ctx);
    return page;
}

// Loads page `index`, object `number`, through a forward map of that page alone: the engine
// finds the page without a walk of the tree, and its look-ups of other pages (for the links it
// loads with the page, which nothing here uses) fail, past the map's end or at object 0, so
// that it keeps no reference to them. Without memory for the map the page is loaded as the
// document stands.
pdf_page* LoadThroughOnePageMap(fz_context* ctx, pdf_document* document, int index, int number) {
    thread_local OnePageMaps maps;
    int* map = maps.Room(index);
    if (!map)
        return IsMapped(document, index) ? LoadThroughMap(ctx, document, index)
                                         : pdf_load_page(ctx, document, index);
    map[index] = number;
    return LoadThroughGivenMap(ctx, document, index, map);
}

}  // namespace

ParentMend TakeParentMend() {
    const ParentMend mend = tParentMend;
    tParentMend = ParentMend::kNone;
    return mend;
}

pdf_page* LoadEnginePage(fz_context* ctx, pdf_document* document, int index) {
    // Relies on 1.21 keeping every open page on `super.open` and returning it without a lookup.
    if (!IsMapped(document, index) || PageIsOpen(document, index))
        return pdf_load_page(ctx, document, index);
    return LoadThroughOnePageMap(ctx, document, index, document->fwd_page_map[index]);
}

pdf_page* LoadFoundEnginePage(fz_context* ctx, pdf_document* document, int index, pdf_obj* found) {
    const int number = pdf_to_num(ctx, found);
    if (document->fwd_page_map || document->file_reading_linearly || index < 0 ||
        index == INT_MAX || number <= 0 || PageIsOpen(document, index))
        return LoadEnginePage(ctx, document, index);
    return LoadThroughOnePageMap(ctx, document, index, number);
}

pdf_obj* KeepPageObject(fz_context* ctx, pdf_document* document, int index) {
    // Relies on 1.21's forward map holding object numbers: loading one keeps it for the caller.
    if (IsMapped(document, index))
        return pdf_load_object(ctx, document, document->fwd_page_map[index]);
    // Without a map the tree is walked here: the engine's walk gives up on a deep tree and
    // calls that a cycle.
    return pdf_keep_obj(ctx, WalkToPage(ctx, document, index));
}

fz_context* NewEngineContext() {
    fz_context* ctx = fz_new_context(EngineAllocator(), EngineLocks(), FZ_STORE_DEFAULT);
    if (ctx) {
        fz_set_warning_callback(ctx, IgnoreEngineMessage, nullptr);
        fz_set_error_callback(ctx, IgnoreEngineMessage, nullptr);
    }
    return ctx;
}

int OpenPdfDocument(fz_context* ctx, const std::string& path, const std::string& password,
                    const StopToken& stop, pdf_document** document) {
    *document = nullptr;
    int fd = -1;
    if (const int unreadable = OpenInputFile(path, &fd)) return unreadable;
    int caught = FZ_ERROR_NONE;
    pdf_document* opened = OpenEngineDocument(ctx, fd, stop, &caught);
    if (!opened) return stop.Requested() ? kOpenStopped : EngineFailure(caught);
    int result = NoPasswordNeeded(ctx, opened, &caught);
    if (result == 0) {
        result = Authenticate(ctx, opened, password, &caught);
        if (result == 0) {
            DropEngineDocument(ctx, opened);
            return kOpenPasswordRefused;
        }
    }
    int count = result < 0 ? -1 : CountEnginePages(ctx, opened, &caught);
    if (count < 0) {
        DropEngineDocument(ctx, opened);
        return EngineFailure(caught);
    }
    *document = opened;
    return count;
}

void DropEngineDocument(fz_context* ctx, pdf_document* document) {
    if (!ctx || !document) return;
    ForgetPageWalks();
    fz_try(ctx) {
        if (document->page_map_nesting > 0) pdf_drop_page_tree(ctx, document);
        pdf_drop_document(ctx, document);
    }
    fz_catch(ctx) {}
}
