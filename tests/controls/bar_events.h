#pragma once

// Mouse events sent straight to a widget, as the window system would deliver them.

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace barevents {

inline void Send(QWidget* widget, QEvent::Type type, QPoint point, Qt::MouseButton button,
                 Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(point), QPointF(widget->mapToGlobal(point)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void Press(QWidget* widget, QPoint point) {
    Send(widget, QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton);
}

inline void Release(QWidget* widget, QPoint point) {
    Send(widget, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton);
}

inline void DoubleClick(QWidget* widget, QPoint point) {
    Send(widget, QEvent::MouseButtonDblClick, point, Qt::LeftButton, Qt::LeftButton);
}

// A move with the left button held, or with none.
inline void Move(QWidget* widget, QPoint point, bool held) {
    Send(widget, QEvent::MouseMove, point, Qt::NoButton, held ? Qt::LeftButton : Qt::NoButton);
}

inline void Click(QWidget* widget, QPoint point) {
    Press(widget, point);
    Release(widget, point);
}

}  // namespace barevents
