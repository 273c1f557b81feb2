#pragma once

// The update dialogs' pictures, drawn here: the product's box above its name (150 x 280) and
// the button strips: four state images side by side (normal, hover, pressed, disabled), 23
// pixels high, each a grey button with its words.

#include <QImage>

QImage ProductBoxPicture();

// Cells of 56 pixels: "Update" (224 x 23), "Cancel" (224 x 23); of 86 pixels: "Skip this
// version" and "Remind me later" (344 x 23).
QImage ButtonStripPicture(int cellWidth, const QString& words);
// The strip's first (normal) state image.
QImage NormalStateOf(const QImage& strip);
