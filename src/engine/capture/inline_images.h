#pragma once

// Inline pictures (BI ... ID ... EI in a page's content) are decoded whole by the engine while
// it reads the page, before any device sees them: a few hundred bytes declaring 50,000 x 50,000
// samples made gigabytes of pixels there. While a page is recorded under a gate, such a picture
// counts against the page's decoding budget as a picture object does (decode_budget.h), and is
// not decoded at all for a format that takes no pictures: its data is read past, and a one-pixel
// stand-in takes its place.

#include "engine/capture/capture_state.h"

// The state of the page the calling thread is reading under a gate; null between pages.
CaptureState* PageBeingRead();

// Holds the gate of `state` for the calling thread while it lives.
class CInlineImageGate {
public:
    explicit CInlineImageGate(CaptureState& state);
    ~CInlineImageGate();
    CInlineImageGate(const CInlineImageGate&) = delete;
    CInlineImageGate& operator=(const CInlineImageGate&) = delete;

private:
    CaptureState* previous_;
};
