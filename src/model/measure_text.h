#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

// Width and line height of a text in a font, in points. Returns false when the text could not be
// measured.
using MeasureExtentFn = bool (*)(const std::wstring& text, const std::wstring& family, float size,
                                 bool bold, bool italic, float& width, float& height);

// The line height alone that the extent measure gives the same text: the line spacing of every
// font the text is shown in, without laying the text out.
using MeasureLineHeightFn = bool (*)(const std::wstring& text, const std::wstring& family,
                                     float size, bool bold, bool italic, float& height);

// Text-measure callback: called like an extent measure. A measure that knows its line heights
// cheaply carries a line-height function too; without one, LineHeight asks the extent measure.
class MeasureTextFn {
public:
    MeasureTextFn() = default;
    MeasureTextFn(std::nullptr_t) {}
    // Any extent function, captureless lambdas included.
    template <typename F, typename = std::enable_if_t<std::is_convertible_v<F, MeasureExtentFn>>>
    MeasureTextFn(F extent, MeasureLineHeightFn lineHeight = nullptr)
        : extent_(extent), lineHeight_(lineHeight) {}

    explicit operator bool() const { return extent_ != nullptr; }

    bool operator()(const std::wstring& text, const std::wstring& family, float size, bool bold,
                    bool italic, float& width, float& height) const {
        return extent_(text, family, size, bold, italic, width, height);
    }

    bool MeasuresLineHeight() const { return lineHeight_ != nullptr; }
    // The same measure without its line-height function.
    MeasureTextFn ExtentOnly() const { return MeasureTextFn(extent_); }

    bool LineHeight(const std::wstring& text, const std::wstring& family, float size, bool bold,
                    bool italic, float& height) const {
        if (lineHeight_) return lineHeight_(text, family, size, bold, italic, height);
        float width = 0;
        return extent_(text, family, size, bold, italic, width, height);
    }

    friend bool operator==(const MeasureTextFn& a, const MeasureTextFn& b) {
        return a.extent_ == b.extent_ && a.lineHeight_ == b.lineHeight_;
    }
    friend bool operator!=(const MeasureTextFn& a, const MeasureTextFn& b) { return !(a == b); }

private:
    MeasureExtentFn extent_ = nullptr;
    MeasureLineHeightFn lineHeight_ = nullptr;
};
