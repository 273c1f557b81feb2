#pragma once

// The file list's header: every section painted from the header strips, its title centred in
// Arial 16 in RGB(10, 65, 122), on a white ground; 1.35 times the default height.

#include <QFont>
#include <QHeaderView>
#include <QImage>

class CSkinHeaderCtrl : public QHeaderView {
public:
    explicit CSkinHeaderCtrl(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QFont font_;
    QImage rightEnd_;
    QImage face_;
    QImage separator_;
};
