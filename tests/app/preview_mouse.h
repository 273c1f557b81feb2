#pragma once

// The left mouse button on the main window's preview, aimed at points of the first page: the
// events go to the preview as a hand on the mouse would make them.

#include <QApplication>
#include <QMouseEvent>

#include "app/calyxo_dlg.h"
#include "preview/pdf_preview.h"

namespace apptest {

class PreviewMouse {
public:
    explicit PreviewMouse(CCalyxoDlg& dialog) : dialog_(dialog), preview_(*dialog.Preview()) {}
    // The preview's point over the page point (x, y) of page 1, at the present zoom and scroll.
    QPoint At(float x, float y) {
        const ViewPoint view = dialog_.PageToView({x, y}, 1);
        return {view.x, view.y};
    }
    void Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(p), QPointF(preview_.mapToGlobal(p)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&preview_, &event);
    }
    void Drag(QPoint from, QPoint to) {
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void Click(QPoint p) {
        Send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    }

private:
    CCalyxoDlg& dialog_;
    CPDFPreview& preview_;
};

}  // namespace apptest
