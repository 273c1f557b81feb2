#pragma once

// The preview's pictures, drawn here at their fixed sizes: the locked-file hint (306 x 370 on
// RGB(149, 39, 37)), the maker's logo (180 x 55), the product icon (128 x 128) and the advert's
// close button (20 x 20, a grey cross).

#include <QColor>
#include <QImage>

inline const QColor kLockedGround(149, 39, 37);

QImage LockedHintPicture();
QImage MakerLogoPicture();
QImage ProductIconPicture();
QImage CloseButtonPicture();
