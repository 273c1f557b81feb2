#pragma once

// The state the engine devices share while a page is converted: the display-list replay
// publishes which node it hands to a device, the text device and the draw-device capture
// tag what they make with it, and text collection joins both views by those numbers.
// One instance belongs to each converter, so the worker, the preview and table detection
// never see each other's counters.

#include <mupdf/fitz.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/capture/raster_buffer.h"

// The glyphs the capture pass found cut by the clip, each named by its text node and its item
// index in that node (any number of items). A lookup costs a binary search however long the
// text run is; the table is put in order once, at the first lookup after an addition.
class ClippedGlyphTable {
public:
    void Add(int32_t node, int32_t item);
    bool Contains(int32_t node, int32_t item) const;
    // Text nodes with at least one clipped glyph.
    size_t size() const;
    bool empty() const { return keys_.empty(); }
    void clear();

private:
    void Order() const;

    // Node in the high half, item in the low half: the order of the keys is that of the glyphs.
    mutable std::vector<uint64_t> keys_;
    mutable bool ordered_ = true;
};

// The glyphs the capture pass found cut at their left or right by the clip, by text node and
// item as above, each with the clip's left and right edge in points: what of the glyph shows.
class CutGlyphTable {
public:
    struct Edges {
        float left = 0;
        float right = 0;
    };
    void Add(int32_t node, int32_t item, Edges edges);
    // Null when the glyph was not cut.
    const Edges* Find(int32_t node, int32_t item) const;
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

private:
    struct Entry {
        uint64_t key;
        Edges edges;
    };
    void Order() const;

    mutable std::vector<Entry> entries_;
    mutable bool ordered_ = true;
};

// An integer box in points (corners in any order); device pixels where a caller says so.
struct CapturedRect {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
};

enum RenderMode : int32_t { kRenderCapture = 0, kRenderPlain = 1 };

// Most display-list nodes one page may record. An ordinary page needs a few thousand, a dense
// map some hundred thousand; a page of form XObjects that fan out without end meets it after
// a bounded amount of work and memory.
constexpr size_t kPageNodeBudget = 500000;

// Room for the engine message a page warning quotes.
constexpr size_t kEngineMessageSize = 96;

// What a page's pictures may decode to (decode_budget.h), 1 GiB: a page scanned in colour at
// 1200 dpi decodes to 420 MB.
constexpr double kPageDecodeBudget = double(int64_t(1) << 30);

struct CaptureState {
    // Next draw-order stamp; never reset, so stamps only grow for the converter's life.
    // Starts at 1: a stamp of 0 marks a node that takes none.
    int32_t drawOrderCounter = 1;
    // Stamp of the last replayed node that carries one; kept across other nodes.
    int32_t replayedNodeStamp = 0;
    // Stamp of the last replayed text node: drawings of lower stamps were painted before it.
    int32_t replayedTextStamp = 0;
    // Number of the node being replayed (its position in the display list, from 1).
    int32_t replayNodeCounter = 0;
    // 1 while the node being replayed is invisible text.
    int32_t ignoreTextFlag = 0;
    // Device box of the text being replayed, holding every glyph it draws (the recorded bounds
    // grown by a pixel); infinite when the replay knows none.
    fz_rect replayTextBox = fz_infinite_rect;
    // Device box of the page being rendered; infinite when the render knows none.
    fz_rect pageBox = fz_infinite_rect;
    // Id of the next visible span; restarts with every text page.
    int32_t spanIdCounter = 0;
    // Index of the text item whose character is being added. Items are counted across all
    // spans of the node's fz_text, from 0, so (node, item) names one glyph; the draw-device
    // capture reports clipped glyphs with the same index.
    int32_t currentTextItemIndex = 0;
    // Glyph-name decision, per document.
    int32_t glyphNameScanDone = 0;
    int32_t hexGlyphNames = 0;
    // Draw-device capture: 0 capture pass, 1 plain rendering; resolution of the render.
    int32_t renderFlag = kRenderCapture;
    int32_t savedRenderFlag = 0;
    float renderDpi = 72.0f;

    // What the page-box rule found, one line per page ("page 3: ..."), for the owner to show
    // and clear.
    std::vector<std::string> warnings;
    // The engine's last error message while a page capture is alive (its error callback keeps
    // it): the cause a page warning quotes when the engine gave up on the page.
    char engineError[kEngineMessageSize] = {};
    // Errors and warnings the engine gave while the page was loaded and recorded, those it went
    // past included (a missing object, a stream cut short): any means content was lost.
    int engineComplaints = 0;
    // Nodes the replays skipped at an engine error since the page was recorded.
    int replayErrors = 0;
    // The last page recorded could not be read at all (it was not loaded, or nothing of it ran).
    bool pageUnread = false;
    // Memory ran out since the page began to be recorded, or in a replay of it: an engine error
    // caught with the engine's memory code, or an allocation of our own devices. A failure
    // while recording aborts the page's cookie too: the engine takes a failing device out of
    // use and would run the rest of the page's content into nothing, however much that is.
    // Later a failure only marks the page: an abort then would read as a stop, and the passes
    // after a failed render would drop the page's text and links.
    bool outOfMemory = false;
    // An object of the page asked for more memory than the process could ever have
    // (engine_alloc.h): that object was lost like one the engine cannot read, not the page.
    bool objectTooLarge = false;
    // Such objects the interpreter went past while the page was read (impossible_objects.h): the
    // times it met one, and their object numbers.
    int impossibleUses = 0;
    std::vector<int> impossibleObjects;
    // Objects the heap ran dry for while the engine loaded or decoded them (each smaller than
    // the process could have, but not beside what it held), each left out alone: a mask of
    // their kinds (LostObjectKind).
    unsigned objectsOutOfMemory = 0;
    // The page's embedded fonts whose glyph data is damaged: their text is read through their
    // map to Unicode, but their letters draw nothing (by base font name).
    std::vector<std::string> damagedFonts;
    // The page is being loaded and recorded.
    bool recording = false;
    // Bytes the page's pictures decoded to in its renders, what they may decode to, and whether
    // one was left out for passing that budget (decode_budget.h).
    double decodedBytes = 0;
    // What the page's inline pictures that a format without pictures reads past would decode to
    // (bytes), within the same budget: past it, their packed data is read past unpacked.
    double readPastBytes = 0;
    double decodeBudget = kPageDecodeBudget;
    bool picturesOverBudget = false;
    // The page's pictures are read (its format takes them): else an inline picture is not even
    // decoded while the page is read (inline_images.h).
    bool decodesPictures = true;
    // The pictures counted against the page's budget, inline pictures decoded while the page was
    // read among them: counted once, however often the page draws them.
    std::unordered_set<const fz_image*> picturesCounted;
    // A pattern or a path a render of the page left unpainted for passing its budget
    // (paint_budget.h).
    bool tilesOverBudget = false;
    bool pathsOverBudget = false;
    bool shadesOverBudget = false;
    bool glyphsOverBudget = false;

    // Work bound of one page: the recording stops at `nodeBudget` nodes, and the engine's cookie
    // lets another thread stop the page under way (see RequestPageStop).
    size_t nodeBudget = kPageNodeBudget;
    // Nodes the last page recorded: the next page's list gets that much room at once, pages of
    // one document being much alike.
    size_t lastPageNodes = 0;
    fz_cookie cookie{};
    std::atomic<bool> stopRequested{false};

    ClippedGlyphTable clippedGlyphs;
    // Glyphs the clip shows only part of, cut at their left or right: the clip's edge ends
    // their word (a spreadsheet cell's text cut at the next cell).
    CutGlyphTable cutGlyphs;
    std::vector<CapturedRect> capturedRects;

    // The memory every page render of this converter draws into.
    CRasterBuffer raster;

    // What a newly opened document starts from.
    void ResetForDocument() {
        glyphNameScanDone = 0;
        hexGlyphNames = 0;
        warnings.clear();
    }
};

// From any thread: the page under way stops at the engine's next check, and so does every page
// begun until ClearPageStop (called by the owner while no page is under way).
void RequestPageStop(CaptureState& state);
void ClearPageStop(CaptureState& state);
// True once the page under way was asked to stop (or stopped itself at its budget).
bool PageStopRequested(const CaptureState& state);
// Readies the cookie for a fresh page; its abort starts raised while a stop is requested.
void ArmPageCookie(CaptureState& state);
// Notes that memory ran out for the page under way, and stops its recording (see outOfMemory).
void NoteOutOfMemory(CaptureState& state);
// The kinds of object a page may lose alone when memory runs out for it.
enum class LostObjectKind : unsigned { kPicture = 1, kShading = 2, kFont = 4, kPattern = 8 };

// Notes an object asking for more memory than there can be, left out alone, with its object
// number among those the page lost (0 for one without); one not noted is only told less
// exactly. Never throws.
void NoteImpossibleObject(CaptureState& state, int number);

// Notes an object of `kind` the heap ran dry for, left out alone; never throws.
void NoteObjectOutOfMemory(CaptureState& state, LostObjectKind kind);

// What the page's warning says of the objects memory ran out for, as "memory ran out for a
// picture and a font of it".
std::string ObjectsOutOfMemoryTold(const CaptureState& state);

// Notes the engine's memory error just caught: one object's impossible request (objectTooLarge),
// or memory run out (NoteOutOfMemory).
void NoteEngineMemoryError(CaptureState& state);

// Files `itemIndex` under the node being replayed.
void AddClippedGlyph(CaptureState& state, int32_t itemIndex);
bool IsClippedGlyph(const CaptureState& state, int32_t itemIndex, int32_t node);
void AddCutGlyph(CaptureState& state, int32_t itemIndex, CutGlyphTable::Edges clipEdges);
// The clip's edges of a cut glyph; null for a glyph not cut.
const CutGlyphTable::Edges* FindCutGlyph(const CaptureState& state, int32_t itemIndex,
                                         int32_t node);

void AddCapturedRect(CaptureState& state, const CapturedRect& rect);
bool OverlapsCapturedRect(const CaptureState& state, int32_t x0, int32_t y0, int32_t x1,
                          int32_t y1);

// True when the two boxes share an area of positive width and height.
bool IntBoxesOverlap(int32_t ax0, int32_t ay0, int32_t ax1, int32_t ay1, int32_t bx0, int32_t by0,
                     int32_t bx1, int32_t by1);
