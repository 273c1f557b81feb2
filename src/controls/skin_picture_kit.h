#pragma once

// Shared drawing for the skin's bitmaps: blank images, four-state strips and the button faces.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include <functional>

namespace skinkit {

enum State { kNormal = 0, kPressed = 1, kHover = 2, kDisabled = 3 };

inline const QColor kGround(244, 244, 244);
inline const QColor kBandDark(28, 64, 116);
inline const QColor kBandLight(56, 108, 172);

QFont Arial(int pixels, bool bold = false);
QImage Blank(int width, int height, const QColor& ground);
QColor Mix(const QColor& a, const QColor& b, double t);
// The outline of a sheet in `rect` whose top-right corner is folded by `fold`.
QPainterPath FoldedSheet(const QRectF& rect, qreal fold);

// The top band's colour at a row (0 to 31), shared by the band, its corners and the window
// buttons drawn on it.
QColor TopBandColour(int y);
// The preview tool bar's colour at a row (0 to 31).
QColor ToolbarColour(int y);

// Four cells of this size side by side; `draw` paints cell `state` inside `cell`.
using CellPainter = std::function<void(QPainter& painter, const QRectF& cell, int state)>;
QImage FourStates(int cellWidth, int cellHeight, const std::function<QColor(int y)>& ground,
                  const CellPainter& draw);

// A rounded button body in the look of a state.
void ButtonBody(QPainter& painter, const QRectF& rect, int state, double radius);
// The colour of a glyph or caption on a button body in a state.
QColor InkFor(int state);

// The families of bitmaps, each null for a number it does not hold.
QImage ButtonPicture(int id);
QImage ToolPicture(int id);
QImage FramePicture(int id);
QImage ControlPicture(int id);

}  // namespace skinkit
