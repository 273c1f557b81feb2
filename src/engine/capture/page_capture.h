#pragma once

// The engine objects of one page while it is converted: the loaded page, its fonts, its
// display list and its structured text, released together.

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include "engine/capture/capture_state.h"
#include "engine/capture/display_list.h"
#include "engine/text/font_side_table.h"
#include "engine/text/text_device.h"

// kBoxUnusable: the page box is not one a page can have (see page_box.h); nothing was run.
// kStopped: the page was asked to stop (RequestPageStop); what it recorded is not the page.
enum class PageRecordResult { kRecorded, kLoadFailed, kRunFailed, kBoxUnusable, kStopped };

// What a page warning says is left of a page the engine could not read at all.
constexpr const char kLeftEmpty[] = "the page is left empty";

// Where a page capture's engine callbacks note what the engine tells of its errors.
struct EngineMessageSink {
    fz_context* ctx;
    CaptureState* state;
};

class CPageCapture {
public:
    CPageCapture(fz_context* ctx, pdf_document* document, CaptureState& state);
    ~CPageCapture();
    CPageCapture(const CPageCapture&) = delete;
    CPageCapture& operator=(const CPageCapture&) = delete;

    // Loads page `index` (from 0), prepares its fonts and records its drawing into `list`.
    // A page box the page-box rule cuts down is recorded cut, and `bounds` is the cut box;
    // what the rule found is added to the state's warnings. A page that reaches the state's
    // node budget is recorded empty, with a page warning. A page the engine gives up on gets a
    // page warning that quotes the engine's error: unread (kLoadFailed, kRunFailed), or recorded
    // up to the error, or past the content errors the interpreter skipped or only warned of (an
    // object or a stream missing or cut short). A stopped page gets no warning. The state's
    // `pageUnread` tells whether the page was unread: not loaded, not run, or run to nothing
    // drawn past the engine's complaints.
    PageRecordResult Record(int index);

    // Replays the list into our text device, filling `text`. Culls nodes outside the page
    // like the capture pass does. False when the engine failed (the text may be partial); a
    // failure or a skipped node gives the page warning.
    bool ExtractText();

    // The page warning after a render of the list: `keptWhenNotDrawn` says what the page keeps
    // when the render failed; a render that skipped nodes kept the rest. At most one engine
    // warning is given per page. Pictures left out for passing the page's decoding budget, and
    // patterns and paths left unpainted for passing a render's painting budgets, give warnings
    // of their own.
    void WarnOfRender(bool rendered, const char* keptWhenNotDrawn);

    fz_context* context() const { return ctx_; }
    pdf_page* page() const { return page_; }
    const fz_rect& bounds() const { return bounds_; }

    CFontSideTable fonts;
    CDisplayList list;
    CTextSheet sheet;
    CStructuredText text;

private:
    PageRecordResult RecordPage(int index);
    // Runs the page again into a fresh `list` after it failed at an object asking for more
    // memory than there can be, dropping such objects; as RunPage, 0 when the run ended well.
    int RunDroppingObjects(fz_matrix ctm);
    // Adds "page N: WHAT (the engine's error); KEPT" to the state's warnings, once per page; none
    // for a page asked to stop, whose failures are the stop's own.
    void WarnOfLoss(const char* what, const char* kept);
    // A page that ran but drew nothing past the engine's complaints: it was not read, however
    // it was loaded, and says so.
    void LeaveUnread();

    fz_context* ctx_;
    pdf_document* document_;
    CaptureState& state_;
    pdf_page* page_ = nullptr;
    fz_rect bounds_{};
    int index_ = -1;
    bool warned_ = false;
    bool leftUnread_ = false;
    bool warnedOfPictures_ = false;
    bool warnedOfTiles_ = false;
    bool warnedOfPaths_ = false;
    bool warnedOfShades_ = false;
    bool warnedOfGlyphs_ = false;
    EngineMessageSink sink_;
    // The context's error and warning callbacks before this capture, given back when it goes.
    fz_error_cb* previousErrorCallback_ = nullptr;
    void* previousErrorUser_ = nullptr;
    fz_warning_cb* previousWarningCallback_ = nullptr;
    void* previousWarningUser_ = nullptr;
};
