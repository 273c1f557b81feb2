/*
 * Gives widgets one font, text colour and ground, and makes picture buttons that are found again
 * by number. AddStripButton and UpdateControl build the same "id" name, so the two must change
 * together.
 */
#include "update/update_look.h"

#include <QPainter>
#include <QPushButton>
#include <QWidget>

#include "update/update_pictures.h"

namespace {

const QColor kGround(244, 244, 244);
const QColor kTextColour(103, 92, 92);

}  // namespace

void ApplyUpdateFace(QWidget& widget) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(15);
    widget.setFont(font);
    QPalette colours = widget.palette();
    colours.setColor(QPalette::WindowText, kTextColour);
    widget.setPalette(colours);
}

// Call it from the widget's own paintEvent: Qt lets a painter open on a widget only there.
void PaintUpdateGround(QWidget& widget) {
    QPainter painter(&widget);
    painter.fillRect(widget.rect(), kGround);
}

QWidget* UpdateControl(const QWidget& widget, int id) {
    return widget.findChild<QWidget*>(QStringLiteral("id%1").arg(id));
}

QPushButton* AddStripButton(QWidget* parent, int id, const QString& words, int x, int y,
                            int width) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("id%1").arg(id));
    // The words are only pixels in the icon, so assistive tools read them from here.
    button->setAccessibleName(words);
    button->setFlat(true);
    const QImage face = NormalStateOf(ButtonStripPicture(width, words));
    button->setIcon(QPixmap::fromImage(face));
    button->setIconSize(face.size());
    button->setGeometry(x, y, width, 23);
    return button;
}
