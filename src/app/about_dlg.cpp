/*
 * Builds the window around one label, whose pixmap is painted in code during construction and
 * placed at the picture's own pixel size.
 */
#include "app/about_dlg.h"

#include <QLabel>
#include <QPixmap>

#include "app/about_picture.h"
#include "app/dialog_units.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    SetUpDialog(this, "CAboutDlg", "About Quorvel Paginor", DialogSize(262, 168));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("id1089"));
    picture->setPixmap(QPixmap::fromImage(DrawAboutPicture()));
    picture->setGeometry(0, 0, kAboutPictureWidth, kAboutPictureHeight);
}
