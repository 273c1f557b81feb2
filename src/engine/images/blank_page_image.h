#pragma once

// The picture of a page that could not be rendered: a white page, so a JPEG page job still has
// one image per page, as the other formats keep an empty page.

#include <string>

#include "util/job_signals.h"

// A white JPEG of a `width` x `height` point page at `dpi` (an A4 page when the size is not
// known) in the temporary root; its path, or empty when it cannot be written (noted in
// `jobSignals`).
std::string WriteBlankPageImage(float width, float height, int dpi, const JobSignals& jobSignals);
