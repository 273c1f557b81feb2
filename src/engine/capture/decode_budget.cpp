/*
 * Holds a page's pictures to a budget of decoded bytes. The budget is the fixed page limit or the
 * address space still free, whichever is smaller. A picture's cost is worked out from its size
 * fields before any decoding, then charged to the capture state, which remembers the picture by
 * address.
 */
#include "engine/capture/decode_budget.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <new>

namespace {

// The address space the process uses now (bytes); 0 when it cannot be read.
double AddressSpaceInUse() {
    std::FILE* statm = std::fopen("/proc/self/statm", "re");
    if (!statm) return 0;
    unsigned long pages = 0;
    const bool read = std::fscanf(statm, "%lu", &pages) == 1;
    std::fclose(statm);
    return read ? double(pages) * double(::sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace

double PageDecodeBudget() {
    struct rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return kPageDecodeBudget;
    // With a limit of 2 GiB and 1.5 GiB in use, 512 MiB is left and becomes the budget; a negative
    // rest is held at 0.
    const double left = double(limit.rlim_cur) - AddressSpaceInUse();
    return std::max(0.0, std::min(kPageDecodeBudget, left));
}

double DecodedImageBytes(const fz_image* image) {
    double bytes = 0;
    // Two rounds at most: the picture, then its mask.
    for (int depth = 0; image && depth < 2; image = image->mask, ++depth) {
        if (image->decoded || image->w <= 0 || image->h <= 0) continue;
        const double bytesPerSample = image->bpc > 8 ? double(image->bpc) / 8 : 1;
        // 1000 by 1000 pixels of 3 components make 3,000,000 bytes at 8 bits, twice that at 16.
        bytes += double(image->w) * image->h * (image->n > 0 ? image->n : 1) * bytesPerSample;
    }
    return bytes;
}

bool TakeDecodeBudget(CaptureState& state, const fz_image* image) {
    if (state.picturesCounted.count(image) != 0) return true;
    const double bytes = DecodedImageBytes(image);
    // A refused picture is not charged, so a smaller one after it may still fit.
    if (state.decodedBytes + bytes > state.decodeBudget) {
        state.picturesOverBudget = true;
        return false;
    }
    state.decodedBytes += bytes;
    try {
        state.picturesCounted.insert(image);
    } catch (const std::bad_alloc&) {
        // Not noted: the picture is only counted again at its next draw.
    }
    return true;
}

std::string DecodeBudgetWarning(const CaptureState& state) {
    const std::string megabytes = std::to_string(int64_t(state.decodeBudget) >> 20);
    const std::string why =
        state.decodeBudget < kPageDecodeBudget ? " (what the address-space limit leaves)" : "";
    return "its pictures decode to more than " + megabytes + " MB" + why +
           "; the pictures past that were left blank";
}
