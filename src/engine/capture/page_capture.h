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

class CPageCapture {
public:
    CPageCapture(fz_context* ctx, pdf_document* document, CaptureState& state);
    ~CPageCapture();
    CPageCapture(const CPageCapture&) = delete;
    CPageCapture& operator=(const CPageCapture&) = delete;

    // Loads page `index` (from 0), prepares its fonts and records its drawing into `list`.
    // A page box the page-box rule cuts down is recorded cut, and `bounds` is the cut box;
    // what the rule found is added to the state's warnings. A page that reaches the state's
    // node budget is recorded empty, with a page warning.
    PageRecordResult Record(int index);

    // Replays the list into our text device, filling `text`. Culls nodes outside the page
    // like the capture pass does. False when the engine failed (the text may be partial).
    bool ExtractText();

    fz_context* context() const { return ctx_; }
    pdf_page* page() const { return page_; }
    const fz_rect& bounds() const { return bounds_; }

    CFontSideTable fonts;
    CDisplayList list;
    CTextSheet sheet;
    CStructuredText text;

private:
    fz_context* ctx_;
    pdf_document* document_;
    CaptureState& state_;
    pdf_page* page_ = nullptr;
    fz_rect bounds_{};
};
