#pragma once

#include <string>

namespace testkit {

// A fixed measure for core tests: width = 0.5 × size per character, height = 1.2 × size.
bool FakeMeasure(const std::wstring& text, const std::wstring& family, float size, bool bold,
                 bool italic, float& width, float& height);

// While an instance lives, FakeMeasure reports failure (outputs 0, result false).
class FakeMeasureFailure {
public:
    FakeMeasureFailure();
    ~FakeMeasureFailure();
    FakeMeasureFailure(const FakeMeasureFailure&) = delete;
    FakeMeasureFailure& operator=(const FakeMeasureFailure&) = delete;
};

}  // namespace testkit
