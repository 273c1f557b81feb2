#pragma once

// What the update dialog and its download panel share on screen: the Arial 15 px face in the
// grey-brown text colour on a light grey ground, children found by their "id<number>" names
// and flat buttons drawn as picture strips.

#include <QString>

class QPushButton;
class QWidget;

void ApplyUpdateFace(QWidget& widget);
void PaintUpdateGround(QWidget& widget);
QWidget* UpdateControl(const QWidget& widget, int id);
// A flat button showing the normal state of its strip, 23 pixels high.
QPushButton* AddStripButton(QWidget* parent, int id, const QString& words, int x, int y, int width);
