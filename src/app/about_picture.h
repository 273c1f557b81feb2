#pragma once

// The About window's picture, 393 x 273 pixels, drawn here: the product's name on a blue
// ground with a page turning into documents.

#include <QImage>

inline constexpr int kAboutPictureWidth = 393;
inline constexpr int kAboutPictureHeight = 273;

QImage DrawAboutPicture();
