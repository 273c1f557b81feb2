#pragma once

// What decoding a page's pictures may cost: a picture's stream is inflated whole however small
// it is drawn, so a few kilobytes of file can hold gigabytes of pixels. The renders of one page
// decode pictures while their sum stays within a budget far above any scanned page; a picture
// past it is left out (the page says so), and formats whose pixels go unread decode none.

#include <cstdint>

#include <mupdf/fitz.h>

#include "engine/capture/capture_state.h"

// 1 GiB: a page scanned in colour at 1200 dpi decodes to 420 MB, and a page is drawn at most
// twice over (the capture pass and one more rendering).
constexpr double kPageDecodeBudget = double(int64_t(1) << 30);

// The bytes decoding the picture (its soft mask included) makes; 0 for one held decoded.
double DecodedImageBytes(const fz_image* image);

// True when the picture may be decoded for the page: its bytes are counted against the page's
// budget. False, and the state marked, when they would pass it.
bool TakeDecodeBudget(CaptureState& state, const fz_image* image);
