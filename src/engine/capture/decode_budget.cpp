#include "engine/capture/decode_budget.h"

#include <algorithm>

double DecodedImageBytes(const fz_image* image) {
    double bytes = 0;
    for (int depth = 0; image && depth < 2; image = image->mask, ++depth) {
        if (image->decoded || image->w <= 0 || image->h <= 0) continue;
        const double bits = double(image->w) * image->h * (image->n > 0 ? image->n : 1) *
                            (image->bpc > 0 ? image->bpc : 8);
        bytes += bits / 8;
    }
    return bytes;
}

bool TakeDecodeBudget(CaptureState& state, const fz_image* image) {
    const std::vector<const fz_image*>& read = state.picturesDecodedWhileRead;
    if (std::find(read.begin(), read.end(), image) != read.end()) return true;
    const double bytes = DecodedImageBytes(image);
    if (state.decodedBytes + bytes > kPageDecodeBudget) {
        state.picturesOverBudget = true;
        return false;
    }
    state.decodedBytes += bytes;
    return true;
}
