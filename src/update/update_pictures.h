#pragma once

// The update dialogs' pictures, drawn here: the product's box above its name (150 x 280).

#include <QImage>

QImage ProductBoxPicture();
