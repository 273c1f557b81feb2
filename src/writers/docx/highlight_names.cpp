/*
 * Turns a colour into a highlight name by truncating its channels, trying the greys, then the
 * first box that holds all three. Pure red (255, 0, 0) is no grey and falls through to the red
 * box; white is too light for the greys, fits no box and ends as yellow.
 */
#include "writers/docx/highlight_names.h"

#include <cmath>
#include <cstdlib>

namespace {

// Both ends of each range belong to the box. (0, 200, 190) lies in the cyan and the green box and
// gets cyan, which stands earlier.
struct ColorBox {
    int rLow, rHigh, gLow, gHigh, bLow, bHigh;
    const wchar_t* name;
};

// Tested top to bottom: where boxes overlap, the first one wins.
constexpr ColorBox kBoxes[] = {
    {0, 55, 41, 199, 41, 199, L"darkCyan"},       {20, 75, 31, 128, 31, 128, L"darkCyan"},
    {0, 220, 190, 255, 180, 255, L"cyan"},        {0, 55, 41, 191, 0, 55, L"darkGreen"},
    {55, 90, 41, 191, 55, 100, L"darkGreen"},     {0, 200, 170, 255, 0, 200, L"green"},
    {41, 190, 0, 90, 41, 190, L"darkMagenta"},    {180, 255, 0, 220, 120, 255, L"magenta"},
    {200, 255, 0, 220, 0, 220, L"red"},           {41, 229, 0, 41, 0, 41, L"darkRed"},
    {170, 255, 170, 255, 0, 190, L"yellow"},      {46, 190, 46, 190, 0, 50, L"darkYellow"},
    {150, 190, 150, 190, 41, 149, L"darkYellow"}, {0, 180, 0, 180, 140, 255, L"blue"},
    {0, 65, 0, 100, 41, 179, L"darkBlue"},
};

// Truncation toward zero, kept inside int for out-of-range or NaN channels.
long Channel(double value) {
    // NaN and huge values are caught first, because converting a double that does not fit the
    // integer type is undefined.
    if (std::isnan(value)) return 0;
    if (value > 1e6) return 1000000;
    if (value < -1e6) return -1000000;
    return static_cast<long>(value);
}

bool In(long v, long low, long high) {
    return low <= v && v <= high;
}

bool AllIn(long r, long g, long b, long low, long high) {
    return In(r, low, high) && In(g, low, high) && In(b, low, high);
}

const wchar_t* GreyName(long r, long g, long b) {
    if (r == g && g == b) {
        // The bands overlap at 150 and 151, where the earlier test wins and gives darkGray; 152 is
        // the first lightGray.
        if (In(r, 41, 151)) return L"darkGray";
        if (In(r, 150, 240)) return L"lightGray";
        if (In(r, 0, 40)) return L"black";
        return nullptr;
    }
    // Red and blue are not compared directly, so they may lie 40 apart: (100, 120, 140) still
    // counts as darkGray. A near grey that straddles two bands, such as (35, 45, 50), gets no name
    // here and goes on to the boxes.
    if (std::labs(r - g) > 20 || std::labs(g - b) > 20) return nullptr;
    if (AllIn(r, g, b, 0, 40)) return L"black";
    if (AllIn(r, g, b, 41, 151)) return L"darkGray";
    if (AllIn(r, g, b, 150, 240)) return L"lightGray";
    return nullptr;
}

}  // namespace

// The upper limit comes before the lower one in the parameters. 40.9 truncates to 40 and so lies
// within 0 to 40.
bool TruncatedInRange(double value, double high, double low) {
    const long v = Channel(value);
    return low <= static_cast<double>(v) && static_cast<double>(v) <= high;
}

std::wstring HighlightColorName(double red, double green, double blue) {
    const long r = Channel(red);
    const long g = Channel(green);
    const long b = Channel(blue);
    if (const wchar_t* grey = GreyName(r, g, b)) return grey;
    for (const ColorBox& box : kBoxes) {
        if (In(r, box.rLow, box.rHigh) && In(g, box.gLow, box.gHigh) && In(b, box.bLow, box.bHigh))
            return box.name;
    }
    return L"yellow";
}
