#pragma once

// How a piece of text was drawn, and what a second draw of it at nearly the same place means.
// Only a copy painted in the same colour a little off its first draw thickens the letters (fake
// bold); the text a clip or an invisible draw repeats, a copy at the very same place and a
// shadow in another colour change nothing the reader sees of the word's weight.

#include <cmath>
#include <cstdint>

enum class TextDraw : uint8_t { kFill, kStroke, kClip, kInvisible };

struct TextPaint {
    TextDraw draw = TextDraw::kFill;
    float red = 0;  // the colour it paints with, fill or stroke, as drawn
    float green = 0;
    float blue = 0;

    bool paints() const { return draw == TextDraw::kFill || draw == TextDraw::kStroke; }
    bool sameColourAs(const TextPaint& other) const {
        constexpr float kSame = 0.002f;
        return std::fabs(red - other.red) < kSame && std::fabs(green - other.green) < kSame &&
               std::fabs(blue - other.blue) < kSame;
    }
};

// Copies nearer than this many ems are at the same place (rounding of the text position).
constexpr float kSamePlaceEm = 0.005f;

// A second draw of a glyph or word `distance` away from the first, at `size`, is a fake-bold
// copy (else it is only a repeat, dropped without making the word bold).
inline bool IsFakeBoldCopy(const TextPaint& first, const TextPaint& second, float distance,
                           float size) {
    return first.paints() && second.paints() && first.sameColourAs(second) &&
           distance > kSamePlaceEm * std::fabs(size);
}
