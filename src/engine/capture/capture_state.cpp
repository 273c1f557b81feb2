/*
 * Holds what a page capture notes while the engine replays the page: stop requests, memory
 * failures, clipped and cut glyphs, and captured rectangles. A stop lives in two places,
 * stopRequested and the cookie's abort, and a memory failure during recording raises the abort as
 * well. The glyph tables append during replay and put themselves in order when first queried,
 * under a key made of node and item.
 */
#include "engine/capture/capture_state.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/document/engine_alloc.h"

// The engine reads the cookie's abort as a plain int while another thread may set it: both
// sides go through atomic access.
void RequestPageStop(CaptureState& state) {
    state.stopRequested = true;
    __atomic_store_n(&state.cookie.abort, 1, __ATOMIC_RELAXED);
}

void ClearPageStop(CaptureState& state) {
    state.stopRequested = false;
    __atomic_store_n(&state.cookie.abort, 0, __ATOMIC_RELAXED);
}

// True does not prove that somebody asked for a stop: NoteOutOfMemory raises the same abort during
// recording.
bool PageStopRequested(const CaptureState& state) {
    return state.stopRequested || __atomic_load_n(&state.cookie.abort, __ATOMIC_RELAXED) != 0;
}

// Resets the cookie but leaves stopRequested and outOfMemory alone, so an earlier stop still holds
// for the next run.
void ArmPageCookie(CaptureState& state) {
    state.cookie.progress = 0;
    state.cookie.errors = 0;
    state.cookie.incomplete = 0;
    __atomic_store_n(&state.cookie.abort, 0, __ATOMIC_RELAXED);
    // A stop asked for while the abort was being cleared is not lost: the request is raised
    // before the abort.
    if (state.stopRequested) __atomic_store_n(&state.cookie.abort, 1, __ATOMIC_RELAXED);
}

// Outside recording only the flag is set, and the cookie keeps its value.
void NoteOutOfMemory(CaptureState& state) {
    state.outOfMemory = true;
    if (state.recording) __atomic_store_n(&state.cookie.abort, 1, __ATOMIC_RELAXED);
}

// An oversized refusal concerns one object, so it is flagged without raising the abort; other
// memory errors may end the replay.
void NoteEngineMemoryError(CaptureState& state) {
    if (TakeOversizedRefusal())
        state.objectTooLarge = true;
    else
        NoteOutOfMemory(state);
}

namespace {

// Node 2 with item 5 gives 0x0000000200000005, so sorting goes by node first, then item. The
// unsigned casts keep a negative item from spreading its sign into the node half.
uint64_t GlyphKey(int32_t node, int32_t item) {
    return (uint64_t{static_cast<uint32_t>(node)} << 32) | static_cast<uint32_t>(item);
}

}  // namespace

void ClippedGlyphTable::Add(int32_t node, int32_t item) {
    const uint64_t key = GlyphKey(node, item);
    // Keys that arrive in rising order need no sorting later. A repeat of the last key is dropped
    // at once; a smaller key is stored and leaves the clean-up to Order.
    if (!keys_.empty() && key <= keys_.back()) {
        if (key == keys_.back()) return;
        ordered_ = false;
    }
    keys_.push_back(key);
}

bool ClippedGlyphTable::Contains(int32_t node, int32_t item) const {
    Order();
    return std::binary_search(keys_.begin(), keys_.end(), GlyphKey(node, item));
}

// Counts distinct nodes, not glyphs: keys (1,3), (1,7) and (4,0) give 2. Comparing neighbours
// works only on ordered keys.
size_t ClippedGlyphTable::size() const {
    Order();
    size_t nodes = 0;
    for (size_t i = 0; i < keys_.size(); ++i)
        if (i == 0 || (keys_[i] >> 32) != (keys_[i - 1] >> 32)) ++nodes;
    return nodes;
}

void ClippedGlyphTable::clear() {
    keys_.clear();
    ordered_ = true;
}

// A node replayed again (a tile, a pattern) may report its glyphs out of order or twice.
void ClippedGlyphTable::Order() const {
    // Const lookups may sort the table here, so threads must not query an unordered table at the
    // same time.
    if (ordered_) return;
    std::sort(keys_.begin(), keys_.end());
    keys_.erase(std::unique(keys_.begin(), keys_.end()), keys_.end());
    ordered_ = true;
}

void AddClippedGlyph(CaptureState& state, int32_t itemIndex) {
    state.clippedGlyphs.Add(state.replayNodeCounter, itemIndex);
}

bool IsClippedGlyph(const CaptureState& state, int32_t itemIndex, int32_t node) {
    return state.clippedGlyphs.Contains(node, itemIndex);
}

void CutGlyphTable::Add(int32_t node, int32_t item, Edges edges) {
    const uint64_t key = GlyphKey(node, item);
    // An equal key also clears the flag, since the repeated entry is stored and has to be removed
    // before a lookup.
    if (!entries_.empty() && entries_.back().key >= key) ordered_ = false;
    entries_.push_back({key, edges});
}

// A node replayed again reports its glyphs again: the first report stands.
void CutGlyphTable::Order() const {
    if (ordered_) return;
    // The sort must be stable: unique keeps the first entry of each run, which is the earliest
    // report only if equal keys stay in arrival order.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.key < b.key; });
    entries_.erase(std::unique(entries_.begin(), entries_.end(),
                               [](const Entry& a, const Entry& b) { return a.key == b.key; }),
                   entries_.end());
    ordered_ = true;
}

// Returns null for a glyph that was not reported as cut. The pointer leads into the table itself,
// so use it before the table is added to or cleared.
const CutGlyphTable::Edges* CutGlyphTable::Find(int32_t node, int32_t item) const {
    Order();
    const uint64_t key = GlyphKey(node, item);
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), key,
                                     [](const Entry& e, uint64_t k) { return e.key < k; });
    return at != entries_.end() && at->key == key ? &at->edges : nullptr;
}

void AddCutGlyph(CaptureState& state, int32_t itemIndex, CutGlyphTable::Edges clipEdges) {
    state.cutGlyphs.Add(state.replayNodeCounter, itemIndex, clipEdges);
}

const CutGlyphTable::Edges* FindCutGlyph(const CaptureState& state, int32_t itemIndex,
                                         int32_t node) {
    return state.cutGlyphs.Find(node, itemIndex);
}

void AddCapturedRect(CaptureState& state, const CapturedRect& rect) {
    state.capturedRects.push_back(rect);
}

bool OverlapsCapturedRect(const CaptureState& state, int32_t x0, int32_t y0, int32_t x1,
                          int32_t y1) {
    return std::any_of(state.capturedRects.begin(), state.capturedRects.end(),
                       [&](const CapturedRect& r) {
                           return IntBoxesOverlap(r.x0, r.y0, r.x1, r.y1, x0, y0, x1, y1);
                       });
}

// Boxes that only touch do not overlap: spans 0 to 10 and 10 to 20 give 10 - 10 = 0, and a box
// without width or height overlaps nothing.
bool IntBoxesOverlap(int32_t ax0, int32_t ay0, int32_t ax1, int32_t ay1, int32_t bx0, int32_t by0,
                     int32_t bx1, int32_t by1) {
    // Corners may come in any order; work on widened values so extreme inputs cannot overflow.
    const int64_t left = std::max<int64_t>(std::min(ax0, ax1), std::min(bx0, bx1));
    const int64_t top = std::max<int64_t>(std::min(ay0, ay1), std::min(by0, by1));
    const int64_t right = std::min<int64_t>(std::max(ax0, ax1), std::max(bx0, bx1));
    const int64_t bottom = std::min<int64_t>(std::max(ay0, ay1), std::max(by0, by1));
    return right - left > 0 && bottom - top > 0;
}

void NoteObjectOutOfMemory(CaptureState& state, LostObjectKind kind) {
    state.objectsOutOfMemory |= static_cast<unsigned>(kind);
}

// With the picture and font bits set, the list reads "a picture and a font". With no bit set it is
// empty and the sentence has a gap, so check objectsOutOfMemory first.
std::string ObjectsOutOfMemoryTold(const CaptureState& state) {
    static const std::pair<LostObjectKind, const char*> kNames[] = {
        {LostObjectKind::kPicture, "a picture"},
        {LostObjectKind::kShading, "a shading"},
        {LostObjectKind::kFont, "a font"},
        {LostObjectKind::kPattern, "a pattern"}};
    std::string kinds;
    int count = 0;
    for (const auto& [kind, name] : kNames) {
        if ((state.objectsOutOfMemory & static_cast<unsigned>(kind)) == 0) continue;
        kinds += (count++ == 0 ? "" : " and ") + std::string(name);
    }
    return "memory ran out for " + kinds + " of it, left out";
}

// Each call counts as a use, while a number is listed once and only when positive.
void NoteImpossibleObject(CaptureState& state, int number) {
    state.objectTooLarge = true;
    ++state.impossibleUses;
    // Growing the list can itself run out of memory. The exception stops here, and the flag and
    // count set above still stand without the number.
    try {
        if (number > 0 && std::find(state.impossibleObjects.begin(), state.impossibleObjects.end(),
                                    number) == state.impossibleObjects.end())
            state.impossibleObjects.push_back(number);
    } catch (...) {
    }
}
