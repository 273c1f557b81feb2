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

// How far below the baseline the text reaches in the font that reaches lowest of those it is
// shown in (the fonts' descent). A word processor sets a line of several fonts as tall as the
// tallest part above the baseline and the deepest below it, not as its tallest font's line.
using MeasureLineDepthFn = bool (*)(const std::wstring& text, const std::wstring& family,
                                    float size, bool bold, bool italic, float& depth);

// Text-measure callback: called like an extent measure. A measure that knows its line heights
// cheaply carries a line-height function too; without one, LineHeight asks the extent measure.
class MeasureTextFn {
public:
    MeasureTextFn() = default;
    MeasureTextFn(std::nullptr_t) {}
    // Any extent function, captureless lambdas included.
    template <typename F, typename = std::enable_if_t<std::is_convertible_v<F, MeasureExtentFn>>>
    MeasureTextFn(F extent, MeasureLineHeightFn lineHeight = nullptr,
                  MeasureLineDepthFn lineDepth = nullptr)
        : extent_(extent), lineHeight_(lineHeight), lineDepth_(lineDepth) {}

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

    // The depth below the baseline; false (depth 0) for a measure that knows none.
    bool LineDepth(const std::wstring& text, const std::wstring& family, float size, bool bold,
                   bool italic, float& depth) const {
        depth = 0;
        return lineDepth_ && lineDepth_(text, family, size, bold, italic, depth);
    }

    friend bool operator==(const MeasureTextFn& a, const MeasureTextFn& b) {
        return a.extent_ == b.extent_ && a.lineHeight_ == b.lineHeight_ &&
               a.lineDepth_ == b.lineDepth_;
    }
    friend bool operator!=(const MeasureTextFn& a, const MeasureTextFn& b) { return !(a == b); }

private:
    MeasureExtentFn extent_ = nullptr;
    MeasureLineHeightFn lineHeight_ = nullptr;
    MeasureLineDepthFn lineDepth_ = nullptr;
};
