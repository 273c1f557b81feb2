#include "engine/capture/page_capture.h"

#include <algorithm>
#include <string>

#include "engine/capture/page_box.h"
#include "engine/document/engine_document.h"
#include "engine/text/page_fonts.h"

// Engine calls run inside the engine's try blocks in functions that hold only plain C data,
// so an engine error never unwinds through a C++ object.

namespace {

// Keeps the engine's last error message in the state; never throws.
void KeepEngineError(void* user, const char* message) {
    char* kept = static_cast<CaptureState*>(user)->engineError;
    size_t n = 0;
    for (; message && message[n] && n + 1 < kEngineMessageSize; ++n) {
        const unsigned char c = static_cast<unsigned char>(message[n]);
        kept[n] = c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    kept[n] = 0;
}

pdf_page* LoadPage(fz_context* ctx, pdf_document* document, int index) {
    pdf_page* page = nullptr;
    fz_var(page);
    fz_try(ctx) {
        page = LoadEnginePage(ctx, document, index);
    }
    fz_catch(ctx) {
        page = nullptr;
    }
    return page;
}

// 0 when the page was bounded; its bounds and user unit.
int BoundLoadedPage(fz_context* ctx, pdf_page* page, fz_rect* bounds, float* userUnit) {
    int failed = 0;
    fz_var(failed);
    fz_try(ctx) {
        *bounds = pdf_bound_page(ctx, page);
        pdf_obj* unit = pdf_dict_get(ctx, page->obj, PDF_NAME(UserUnit));
        *userUnit = pdf_is_number(ctx, unit) ? pdf_to_real(ctx, unit) : 1.0f;
    }
    fz_catch(ctx) {
        failed = 1;
    }
    return failed;
}

// 0 when the page was run into the device under `ctm`.
int RunPage(fz_context* ctx, pdf_page* page, fz_device* dev, fz_matrix ctm, fz_cookie* cookie) {
    int failed = 0;
    fz_var(failed);
    fz_try(ctx) {
        pdf_run_page(ctx, page, dev, ctm, cookie);
        fz_close_device(ctx, dev);
    }
    fz_catch(ctx) {
        failed = 1;
    }
    return failed;
}

// The most nodes a list is given room for ahead (about a megabyte): a page drawing more grows
// its list as it goes.
constexpr size_t kMostReservedNodes = 4096;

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
    }
    return failed;
}

}  // namespace

CPageCapture::CPageCapture(fz_context* ctx, pdf_document* document, CaptureState& state)
    : fonts(ctx), list(ctx), sheet(ctx), ctx_(ctx), document_(document), state_(state) {
    if (!ctx_) return;
    previousErrorCallback_ = fz_error_callback(ctx_, &previousErrorUser_);
    fz_set_error_callback(ctx_, KeepEngineError, &state_);
}

CPageCapture::~CPageCapture() {
    if (page_) fz_drop_page(ctx_, &page_->super);
    if (ctx_) fz_set_error_callback(ctx_, previousErrorCallback_, previousErrorUser_);
}

void CPageCapture::WarnOfLoss(const char* what, const char* kept) {
    if (warned_ || index_ < 0) return;
    warned_ = true;
    std::string warning = "page " + std::to_string(index_ + 1) + ": " + what;
    if (state_.engineError[0]) warning += std::string(" (") + state_.engineError + ")";
    state_.warnings.push_back(warning + "; " + kept);
}

PageRecordResult CPageCapture::Record(int index) {
    const PageRecordResult result = RecordPage(index);
    state_.pageUnread =
        result == PageRecordResult::kLoadFailed || result == PageRecordResult::kRunFailed;
    return result;
}

PageRecordResult CPageCapture::RecordPage(int index) {
    if (!ctx_ || !document_ || page_) return PageRecordResult::kLoadFailed;
    index_ = index;
    state_.engineError[0] = 0;
    state_.replayErrors = 0;
    page_ = LoadPage(ctx_, document_, index);
    if (!page_) {
        WarnOfLoss("the page cannot be read", kLeftEmpty);
        return PageRecordResult::kLoadFailed;
    }
    PreparePageFonts(ctx_, document_, page_, fonts, state_);
    fz_rect bounds{};
    float userUnit = 1;
    if (BoundLoadedPage(ctx_, page_, &bounds, &userUnit)) {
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
    if (!dev) return PageRecordResult::kRunFailed;
    list.Reserve(std::min(state_.lastPageNodes, kMostReservedNodes));
    ArmPageCookie(state_);
    const int failed = RunPage(ctx_, page_, dev, ctm, &state_.cookie);
    fz_drop_device(ctx_, dev);
    state_.lastPageNodes = list.size();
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
    if (failed)
        WarnOfLoss("part of the page cannot be read", "what was drawn before it was kept");
    else if (state_.cookie.errors > 0)
        WarnOfLoss("part of the page cannot be read", "what could be read was kept");
    return PageRecordResult::kRecorded;
}

bool CPageCapture::ExtractText() {
    BeginTextPage(text, bounds_, state_);
    fz_device* dev = NewTextDeviceGuarded(ctx_, &sheet, &text, &state_, &fonts);
    const int failed = dev ? ReplayAndClose(ctx_, &list, dev, bounds_, &state_) : 1;
    if (dev) fz_drop_device(ctx_, dev);
    if (failed || state_.replayErrors > 0)
        WarnOfLoss("the text of the page cannot be read whole", "what could be read was kept");
    return failed == 0;
}

void CPageCapture::WarnOfRender(bool rendered, const char* keptWhenNotDrawn) {
    if (!rendered)
        WarnOfLoss("the page cannot be drawn", keptWhenNotDrawn);
    else if (state_.replayErrors > 0)
        WarnOfLoss("part of the page cannot be drawn", "the rest of the page was kept");
}
