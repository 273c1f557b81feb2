#pragma once

// The file list's pictures, drawn by the program: the 24 x 24 file icon (142) and lock icon
// (147), and the 1 x 32 header strips (132 right end, 133 cell face, 134 separator).

#include <QImage>
#include <QPixmap>

// The side of the file list's icons, in pixels.
constexpr int kFileListIconSize = 24;

QPixmap FileIcon24();
QPixmap LockIcon24();
// 132, 133 or 134; a null image for any other id.
QImage HeaderStrip(int id);
