#include "engine/capture/page_capture.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/capture/decode_budget.h"
#include "engine/capture/inline_images.h"
#include "engine/capture/object_dropping_run.h"
#include "engine/capture/page_box.h"
#include "engine/document/engine_alloc.h"
#include "engine/document/engine_document.h"
#include "engine/text/page_fonts.h"

// Engine calls run inside the engine's try blocks in functions that hold only plain C data,
// so an engine error never unwinds through a C++ object.

namespace {

void KeepMessage(char* kept, const char* message) {
    size_t n = 0;
    for (; message && message[n] && n + 1 < kEngineMessageSize; ++n) {
        const unsigned char c = static_cast<unsigned char>(message[n]);
        kept[n] = c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    kept[n] = 0;
}

// Warnings of a sound page: a font the engine substitutes or reads by assumption, nothing lost.
// A repeat was counted at its first telling.
bool IsEngineNote(const char* message) {
    static const char* const kNotes[] = {
        "... repeated",
        "non-embedded font using identity encoding",
        "CIDFont is missing CIDSystemInfo",
        "unknown cid collection",
        "ignoring CMap range",
        "ignoring one to many mapping",
        "unknown font format, guessing",
        "ICC support is not available",
    };
    for (const char* note : kNotes) {
        if (std::strncmp(message, note, std::strlen(note)) == 0) return true;
    }
    return false;
}

// What a page warning says of the objects that asked for more memory than there can be: how many
// and, where one was met more than once, how often.
std::string ImpossibleObjectsTold(const CaptureState& state) {
    const size_t objects = state.impossibleObjects.size();
    std::string told = objects > 1 ? std::to_string(objects) +
                                         " objects of it ask for more memory than there can be"
                                   : "an object of it asks for more memory than there can be";
    if (state.impossibleUses > int(std::max<size_t>(objects, 1)))
        told += " (met " + std::to_string(state.impossibleUses) + " times; each was left out)";
    return told;
}

// Notes running out of memory, or one object's impossible request, when the engine error just
// caught is the engine's memory error.
void NoteCaughtError(fz_context* ctx, CaptureState& state) {
    if (fz_caught(ctx) == FZ_ERROR_MEMORY) NoteEngineMemoryError(state);
}

// Keeps the engine's last error message in the state and counts it; never throws. The engine
// tells an error as it throws it, before its code is known: whether it was memory is read where
// it is caught.
void KeepEngineError(void* user, const char* message) {
    CaptureState* state = static_cast<EngineMessageSink*>(user)->state;
    KeepMessage(state->engineError, message);
    ++state->engineComplaints;
}

// Counts an engine warning, and quotes it when no error is kept: the engine only warns of an
// object it cannot find or a stream cut short, and goes on without them. It warns of an error it
// goes past from within its catch, where the caught code says whether memory ran out (after any
// try that ended without an error the code is none).
void KeepEngineWarning(void* user, const char* message) {
    const EngineMessageSink* sink = static_cast<EngineMessageSink*>(user);
    if (!message || IsEngineNote(message)) return;
    NoteCaughtError(sink->ctx, *sink->state);
    if (!sink->state->engineError[0]) KeepMessage(sink->state->engineError, message);
    ++sink->state->engineComplaints;
}

// What the engine says while it loads a page's links: neither counted nor quoted, but running
// out of memory is still noted.
void IgnoreLinkMessage(void* user, const char*) {
    const EngineMessageSink* sink = static_cast<EngineMessageSink*>(user);
    NoteCaughtError(sink->ctx, *sink->state);
}

// The object of page `index` in the page tree, kept for the caller; null when it is not there.
pdf_obj* FindPage(fz_context* ctx, pdf_document* document, int index, CaptureState* state) {
    pdf_obj* found = nullptr;
    fz_var(found);
    fz_try(ctx) {
        found = KeepPageObject(ctx, document, index);
    }
    fz_catch(ctx) {
        found = nullptr;
        NoteCaughtError(ctx, *state);
    }
    return found;
}

// Loads the page `found` in the tree, without looking it up again. The engine reads the page's
// links with it and says what it cannot resolve (a destination page it cannot find): a dropped
// link loses nothing drawn, so what it says then is neither counted nor quoted; the error a
// failed load ends with is.
pdf_page* LoadFoundPage(fz_context* ctx, pdf_document* document, int index, pdf_obj* found,
                        EngineMessageSink* sink) {
    fz_flush_warnings(ctx);
    void* errorUser = nullptr;
    void* warningUser = nullptr;
    fz_error_cb* errorCallback = fz_error_callback(ctx, &errorUser);
    fz_warning_cb* warningCallback = fz_warning_callback(ctx, &warningUser);
    fz_set_error_callback(ctx, IgnoreLinkMessage, sink);
    fz_set_warning_callback(ctx, IgnoreLinkMessage, sink);
    pdf_page* page = nullptr;
    fz_var(page);
    fz_try(ctx) {
        page = LoadFoundEnginePage(ctx, document, index, found);
    }
    fz_always(ctx) {
        pdf_drop_obj(ctx, found);
    }
    fz_catch(ctx) {
        page = nullptr;
        NoteCaughtError(ctx, *sink->state);
        KeepMessage(sink->state->engineError, fz_caught_message(ctx));
    }
    fz_flush_warnings(ctx);
    fz_set_error_callback(ctx, errorCallback, errorUser);
    fz_set_warning_callback(ctx, warningCallback, warningUser);
    return page;
}

// 0 when the page was bounded; its bounds and user unit.
int BoundLoadedPage(fz_context* ctx, pdf_page* page, fz_rect* bounds, float* userUnit,
                    CaptureState* state) {
    int failed = 0;
    fz_var(failed);
    fz_try(ctx) {
        *bounds = pdf_bound_page(ctx, page);
        pdf_obj* unit = pdf_dict_get(ctx, page->obj, PDF_NAME(UserUnit));
        *userUnit = pdf_is_number(ctx, unit) ? pdf_to_real(ctx, unit) : 1.0f;
    }
    fz_catch(ctx) {
        failed = 1;
        NoteCaughtError(ctx, *state);
    }
    return failed;
}

// A run that failed (1), or failed at an object asking for more memory than there can be.
constexpr int kObjectImpossible = 2;

// The failure of the run just caught.
int RunFailure(fz_context* ctx, CaptureState* state) {
    if (fz_caught(ctx) == FZ_ERROR_MEMORY && TakeOversizedRefusal()) {
        state->objectTooLarge = true;
        return kObjectImpossible;
    }
    NoteCaughtError(ctx, *state);
    return 1;
}

// 0 when the page was run into the device under `ctm`.
int RunPage(fz_context* ctx, pdf_page* page, fz_device* dev, fz_matrix ctm, CaptureState* state) {
    int failed = 0;
    fz_var(failed);
    fz_try(ctx) {
        pdf_run_page(ctx, page, dev, ctm, &state->cookie);
        fz_close_device(ctx, dev);
    }
    fz_catch(ctx) {
        failed = RunFailure(ctx, state);
    }
    return failed;
}

// RunPage, dropping the objects that ask for more memory than there can be as `plan` says.
int RunPageDropping(fz_context* ctx, pdf_page* page, fz_device* dev, fz_matrix ctm,
                    CaptureState* state, ObjectDropPlan* plan) {
    int failed = 0;
    fz_var(failed);
    fz_try(ctx) {
        RunPageDroppingObjects(ctx, page, dev, ctm, &state->cookie, plan);
        fz_close_device(ctx, dev);
    }
    fz_catch(ctx) {
        failed = plan->impossible ? kObjectImpossible : RunFailure(ctx, state);
    }
    return failed;
}

bool Planned(const ObjectDropPlan& plan, int position) {
    for (int i = 0; i < plan.skips; ++i) {
        if (plan.skipAt[i] == position) return true;
    }
    return false;
}

// The most nodes a list is given room for ahead (about a megabyte): a page drawing more grows
// its list as it goes.
constexpr size_t kMostReservedNodes = 4096;

// The list draws nothing: only the settings a run records before any content.
bool DrawsNothing(const CDisplayList& list) {
    for (size_t i = 0; i < list.size(); ++i) {
        const NodeCommand command = list.node(i).command;
        if (command != NodeCommand::DefaultColorspaces && command != NodeCommand::RenderFlags)
            return false;
    }
    return true;
}

// A page cut to the largest size keeps the part at the origin of its own coordinates, its
// bottom left, where the content of an ordinary page sits when its box was made larger.
fz_matrix ClampShift(const fz_rect& bounds, const fz_rect& clamped) {
    return fz_translate(0, clamped.y1 - bounds.y1);
}

fz_device* NewListDeviceGuarded(fz_context* ctx, CDisplayList* list, CaptureState* state) {
    fz_device* dev = nullptr;
    fz_var(dev);
    fz_try(ctx) {
        dev = NewListDevice(ctx, *list, *state);
    }
    fz_catch(ctx) {
        dev = nullptr;
        NoteCaughtError(ctx, *state);
    }
    return dev;
}

fz_device* NewTextDeviceGuarded(fz_context* ctx, CTextSheet* sheet, CStructuredText* text,
                                CaptureState* state, const CFontSideTable* fonts) {
    fz_device* dev = nullptr;
    fz_var(dev);
    fz_try(ctx) {
        dev = NewTextDevice(ctx, *sheet, *text, *state, fonts);
    }
    fz_catch(ctx) {
        dev = nullptr;
        NoteCaughtError(ctx, *state);
    }
    return dev;
}

// 0 when the list was replayed and the device closed.
int ReplayAndClose(fz_context* ctx, const CDisplayList* list, fz_device* dev, fz_rect scissor,
                   CaptureState* state) {
    int failed = 0;
    fz_var(failed);
    fz_try(ctx) {
        RunDisplayList(ctx, *list, dev, fz_identity, scissor, *state);
        fz_close_device(ctx, dev);
    }
    fz_catch(ctx) {
        failed = 1;
        NoteCaughtError(ctx, *state);
    }
    return failed;
}

// The state's recording phase, ended however the recording ends (its font filing may throw).
class RecordingPhase {
public:
    explicit RecordingPhase(CaptureState& state) : state_(state) { state_.recording = true; }
    ~RecordingPhase() { state_.recording = false; }
    RecordingPhase(const RecordingPhase&) = delete;
    RecordingPhase& operator=(const RecordingPhase&) = delete;

private:
    CaptureState& state_;
};

// The page warning of a page read with its /Parent chain mended; empty for none.
std::string ParentMendTold(ParentMend mend, int index) {
    const std::string page = "page " + std::to_string(index + 1) + ": ";
    if (mend == ParentMend::kRootTaken)
        return page +
               "its place in the page tree is broken (its /Parent is missing or leads to what is "
               "no page-tree node); it was read with what the document gives every page";
    if (mend == ParentMend::kLoopCut)
        return page +
               "its place in the page tree is broken (its /Parent chain comes back to a node it "
               "passed); it was read with what the nodes up to there and the document give it";
    return {};
}

}  // namespace

CPageCapture::CPageCapture(fz_context* ctx, pdf_document* document, CaptureState& state)
    : fonts(ctx),
      list(ctx),
      sheet(ctx),
      ctx_(ctx),
      document_(document),
      state_(state),
      sink_{ctx, &state} {
    if (!ctx_) return;
    previousErrorCallback_ = fz_error_callback(ctx_, &previousErrorUser_);
    previousWarningCallback_ = fz_warning_callback(ctx_, &previousWarningUser_);
    fz_set_error_callback(ctx_, KeepEngineError, &sink_);
    fz_set_warning_callback(ctx_, KeepEngineWarning, &sink_);
}

CPageCapture::~CPageCapture() {
    if (page_) fz_drop_page(ctx_, &page_->super);
    if (!ctx_) return;
    fz_flush_warnings(ctx_);
    fz_set_error_callback(ctx_, previousErrorCallback_, previousErrorUser_);
    fz_set_warning_callback(ctx_, previousWarningCallback_, previousWarningUser_);
}

void CPageCapture::WarnOfLoss(const char* what, const char* kept) {
    // Only a stop asked for: the page's own budget aborts its cookie too.
    if (warned_ || index_ < 0 || state_.stopRequested) return;
    warned_ = true;
    std::string warning = "page " + std::to_string(index_ + 1) + ": " + what;
    if (state_.outOfMemory)
        warning += ": memory ran out";
    else if (state_.objectTooLarge)
        warning += ": " + ImpossibleObjectsTold(state_);
    else if (state_.objectsOutOfMemory)
        warning += ": " + ObjectsOutOfMemoryTold(state_);
    else if (state_.engineError[0])
        warning += std::string(" (") + state_.engineError + ")";
    state_.warnings.push_back(warning + "; " + kept);
}

void CPageCapture::LeaveUnread() {
    leftUnread_ = true;
    WarnOfLoss("the page cannot be read", kLeftEmpty);
}

PageRecordResult CPageCapture::Record(int index) {
    const RecordingPhase phase(state_);
    const CInlineImageGate gate(state_);
    leftUnread_ = false;
    const PageRecordResult result = RecordPage(index);
    state_.pageUnread = leftUnread_ || result == PageRecordResult::kLoadFailed ||
                        result == PageRecordResult::kRunFailed;
    return result;
}

PageRecordResult CPageCapture::RecordPage(int index) {
    if (!ctx_ || !document_ || page_) return PageRecordResult::kLoadFailed;
    index_ = index;
    state_.engineError[0] = 0;
    state_.replayErrors = 0;
    state_.outOfMemory = false;
    state_.objectTooLarge = false;
    state_.impossibleUses = 0;
    state_.impossibleObjects.clear();
    state_.objectsOutOfMemory = 0;
    TakeOversizedRefusal();  // one of an earlier page is not this page's
    state_.decodedBytes = 0;
    state_.readPastBytes = 0;
    state_.decodeBudget = PageDecodeBudget();
    state_.picturesCounted.clear();
    state_.picturesOverBudget = false;
    state_.tilesOverBudget = false;
    state_.pathsOverBudget = false;
    state_.shadesOverBudget = false;
    state_.glyphsOverBudget = false;
    // What the engine went past while finding the page may be a fault elsewhere in the page
    // tree: it is the page's only when the page then draws nothing.
    TakeParentMend();  // a load before this one is not this page's
    pdf_obj* found = FindPage(ctx_, document_, index, &state_);
    page_ = found ? LoadFoundPage(ctx_, document_, index, found, &sink_) : nullptr;
    if (!page_) {
        WarnOfLoss("the page cannot be read", kLeftEmpty);
        return PageRecordResult::kLoadFailed;
    }
    const std::string mended = ParentMendTold(TakeParentMend(), index);
    if (!mended.empty()) state_.warnings.push_back(mended);
    const int loadComplaints = state_.engineComplaints;
    state_.engineComplaints = 0;
    PreparePageFonts(ctx_, document_, page_, fonts, state_);
    for (const std::string& font : state_.damagedFonts)
        state_.warnings.push_back("page " + std::to_string(index + 1) +
                                  ": the glyph data of its font " + font +
                                  " is damaged and draws nothing; its text was kept where the "
                                  "font's widths place it, but is missing from the page's "
                                  "pictures");
    fz_rect bounds{};
    float userUnit = 1;
    if (BoundLoadedPage(ctx_, page_, &bounds, &userUnit, &state_)) {
        WarnOfLoss("the page cannot be read", kLeftEmpty);
        return PageRecordResult::kRunFailed;
    }
    const PageBoxCheck box = CheckPageBox(bounds, userUnit);
    if (!box.warning.empty())
        state_.warnings.push_back("page " + std::to_string(index + 1) + ": " + box.warning);
    if (box.verdict == PageBoxVerdict::kUnusable) return PageRecordResult::kBoxUnusable;
    bounds_ = box.box;
    const fz_matrix ctm =
        box.verdict == PageBoxVerdict::kClamped ? ClampShift(bounds, box.box) : fz_identity;
    fz_device* dev = NewListDeviceGuarded(ctx_, &list, &state_);
    if (!dev) {
        WarnOfLoss("the page cannot be read", kLeftEmpty);
        return PageRecordResult::kRunFailed;
    }
    list.Reserve(std::min(state_.lastPageNodes, kMostReservedNodes));
    ArmPageCookie(state_);
    int failed = RunPage(ctx_, page_, dev, ctm, &state_);
    fz_drop_device(ctx_, dev);
    if (failed == kObjectImpossible && !PageStopRequested(state_)) failed = RunDroppingObjects(ctm);
    fz_flush_warnings(ctx_);  // a warning repeated on this page is counted here
    state_.lastPageNodes = list.size();
    if (state_.outOfMemory && !state_.stopRequested) {
        warned_ = true;  // the replays of the empty page fail for the same want
        state_.warnings.push_back("page " + std::to_string(index + 1) +
                                  ": memory ran out while the page was read; its drawing was "
                                  "stopped and the page is left empty");
        list.Clear();
        ArmPageCookie(state_);
        return PageRecordResult::kRecorded;
    }
    if (list.overBudget()) {
        state_.warnings.push_back("page " + std::to_string(index + 1) +
                                  ": the page draws more than " +
                                  std::to_string(state_.nodeBudget) +
                                  " items; its drawing was stopped and the page is left empty");
        list.Clear();
        ArmPageCookie(state_);  // the replays of the empty page run as usual
        return PageRecordResult::kRecorded;
    }
    // The interpreter may end a stopped page quietly: what it recorded is not the page.
    if (PageStopRequested(state_)) return PageRecordResult::kStopped;
    // An engine error ends the drawing there, what came before it stays; content errors the
    // interpreter went past are counted in the cookie.
    if (failed && list.size() == 0) {
        WarnOfLoss("the page cannot be read", kLeftEmpty);
        return PageRecordResult::kRunFailed;
    }
    if (failed) {
        WarnOfLoss("part of the page cannot be read", "what was drawn before it was kept");
    } else if (state_.objectTooLarge || state_.objectsOutOfMemory) {
        WarnOfLoss("part of the page cannot be read", "the rest of the page was kept");
    } else if (state_.cookie.errors > 0 || state_.engineComplaints > 0) {
        // Content the engine could not load and went past: a page left with nothing says so.
        if (DrawsNothing(list))
            LeaveUnread();
        else
            WarnOfLoss("part of the page cannot be read", "what could be read was kept");
    } else if (loadComplaints > 0 && DrawsNothing(list)) {
        LeaveUnread();
    }
    return PageRecordResult::kRecorded;
}

int CPageCapture::RunDroppingObjects(fz_matrix ctm) {
    ObjectDropPlan plan;
    for (;;) {
        list.Clear();
        state_.decodedBytes = 0;
        state_.readPastBytes = 0;
        state_.picturesCounted.clear();
        fz_device* dev = NewListDeviceGuarded(ctx_, &list, &state_);
        if (!dev) return 1;
        ArmPageCookie(state_);
        const int failed = RunPageDropping(ctx_, page_, dev, ctm, &state_, &plan);
        fz_drop_device(ctx_, dev);
        if (failed != kObjectImpossible || PageStopRequested(state_)) return failed;
        // An object the interpreter loads failed right after the operators handed so far: the
        // next run skips it, unless it was skipped already and the failure is another's.
        if (plan.skips == kMostDroppedObjects || Planned(plan, plan.handed)) return 1;
        plan.skipAt[plan.skips++] = plan.handed;
    }
}

bool CPageCapture::ExtractText() {
    BeginTextPage(text, bounds_, state_);
    fz_device* dev = NewTextDeviceGuarded(ctx_, &sheet, &text, &state_, &fonts);
    if (!dev) {
        WarnOfLoss("the text of the page cannot be read", "the page is left without text");
        return false;
    }
    // The engine measures glyphs only now, and says so when it cannot (memory that ran out
    // inside the font library comes out as such a complaint): the words then lose their places.
    const int complaints = state_.engineComplaints;
    const int failed = ReplayAndClose(ctx_, &list, dev, bounds_, &state_);
    fz_drop_device(ctx_, dev);
    if (failed || state_.replayErrors > 0 || state_.engineComplaints > complaints)
        WarnOfLoss("the text of the page cannot be read whole", "what could be read was kept");
    return failed == 0;
}

void CPageCapture::WarnOfRender(bool rendered, const char* keptWhenNotDrawn) {
    if (state_.picturesOverBudget && !warnedOfPictures_ && index_ >= 0) {
        warnedOfPictures_ = true;
        state_.warnings.push_back("page " + std::to_string(index_ + 1) + ": " +
                                  DecodeBudgetWarning(state_));
    }
    if (state_.tilesOverBudget && !warnedOfTiles_ && index_ >= 0) {
        warnedOfTiles_ = true;
        state_.warnings.push_back("page " + std::to_string(index_ + 1) +
                                  ": a pattern repeats its tile too many times to be painted; it "
                                  "was left blank in the page's pictures");
    }
    if (state_.pathsOverBudget && !warnedOfPaths_ && index_ >= 0) {
        warnedOfPaths_ = true;
        state_.warnings.push_back("page " + std::to_string(index_ + 1) +
                                  ": its paths hold too many edges to be painted; those past that "
                                  "were left blank in the page's pictures");
    }
    if (state_.shadesOverBudget && !warnedOfShades_ && index_ >= 0) {
        warnedOfShades_ = true;
        state_.warnings.push_back("page " + std::to_string(index_ + 1) +
                                  ": its shadings hold too many triangles to be painted; those "
                                  "past that were left blank in the page's pictures");
    }
    if (state_.glyphsOverBudget && !warnedOfGlyphs_ && index_ >= 0) {
        warnedOfGlyphs_ = true;
        state_.warnings.push_back("page " + std::to_string(index_ + 1) +
                                  ": its text draws too many edges to be painted; the text past "
                                  "that was left out of the page's pictures");
    }
    if (!rendered)
        WarnOfLoss("the page cannot be drawn", keptWhenNotDrawn);
    else if (state_.replayErrors > 0)
        WarnOfLoss("part of the page cannot be drawn", "the rest of the page was kept");
}
