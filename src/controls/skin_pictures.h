#pragma once

// Every bitmap and icon of the window frame and the skinned controls, drawn by the program at
// its fixed size and layout: four state images side by side (normal, pressed, hover, disabled;
// radios: unchecked, checked, disabled unchecked, disabled checked), the scroll-bar skin's
// 9 x 3 grid of 15-pixel cells, and 1 x 1 or one-pixel-wide strips that are stretched.

#include <QIcon>
#include <QImage>

// A bitmap by its resource number (131, 145, 146, 153, 156-184, 202, 205, 217, 219, 230, 234,
// 238, 241, 242, 243, 253, 256-261, 267-271); a null image for any other number.
QImage SkinBitmap(int id);

// The check box icons 226 (unchecked), 227 (checked), 228 (disabled checked) and
// 229 (disabled unchecked), 16 x 16 with alpha; icon 128, the program's, 32 x 32. Null for any
// other number.
QImage SkinIcon(int id);

// Icon 128 at 16, 32 and 48 pixels.
QIcon ProgramIcon();

// The colour that the window-shape corner bitmap (205) gives the pixels outside the window.
inline constexpr QRgb kShapeOutside = 0xff00ffff;
