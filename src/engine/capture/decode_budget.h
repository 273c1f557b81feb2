#pragma once

// What decoding a page's pictures may cost: a picture's stream is inflated whole however small
// it is drawn, so a few kilobytes of file can hold gigabytes of pixels. The renders of one page
// decode pictures while their sum stays within a budget far above any scanned page; a picture
// past it is left out (the page says so), and formats whose pixels go unread decode none.
// Each picture counts once per page however often the page draws it: the engine keeps what it
// decoded for the next draw, and the page's renders hold one picture's pixels at a time.

#include <cstdint>

#include <mupdf/fitz.h>

#include "engine/capture/capture_state.h"

// The budget of a page begun now: kPageDecodeBudget (capture_state.h), or less where the process's
// address-space limit leaves less room than that beside what it uses already.
double PageDecodeBudget();

// The bytes decoding the picture (its soft mask included) makes: the engine unpacks every
// sample to a byte at least, so a 1-bit mask costs a byte a pixel. 0 for one held decoded.
double DecodedImageBytes(const fz_image* image);

// True when the picture may be decoded for the page: its bytes are counted against the page's
// budget, once. False, and the state marked, when they would pass it.
bool TakeDecodeBudget(CaptureState& state, const fz_image* image);

// The page warning of pictures left blank past the budget of `state`.
std::string DecodeBudgetWarning(const CaptureState& state);
