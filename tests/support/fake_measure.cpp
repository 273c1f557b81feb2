/*
 * Measures text by plain arithmetic, so results do not depend on the fonts installed.
 */
#include "support/fake_measure.h"

#include <atomic>

namespace testkit {

namespace {
// A count and not a flag, so nested failure scopes end only with the last one.
std::atomic<int> g_failing{0};
}

bool FakeMeasure(const std::wstring& text, const std::wstring&, float size, bool, bool,
                 float& width, float& height) {
    width = 0;
    height = 0;
    if (g_failing.load() > 0) return false;
    width = 0.5f * size * static_cast<float>(text.size());
    height = 1.2f * size;
    return true;
}

FakeMeasureFailure::FakeMeasureFailure() {
    ++g_failing;
}
FakeMeasureFailure::~FakeMeasureFailure() {
    --g_failing;
}

}  // namespace testkit
