#pragma once

// A progress bar painted from two bitmaps: the empty bar over the whole control, then the
// filled bar's left part as wide as the position's share of the range.

#include <QImage>
#include <QProgressBar>

class CBmpProgCtrl : public QProgressBar {
public:
    explicit CBmpProgCtrl(QWidget* parent = nullptr);

    void SetBitmaps(const QImage& background, const QImage& bar);
    // Stores a position within minimum .. maximum and answers true; any other is refused and
    // the bar is left as it was. The owner repaints.
    bool SetPos(int position);
    int GetPos() const;
    // The width the filled bar covers now.
    int FilledWidth() const;

    int step = 1;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage background_;
    QImage bar_;
};
