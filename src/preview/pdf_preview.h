#pragma once

// The page area of the main window. It shows the locked-file page (the selected file needs its
// password), the page view (the view bitmap of the file's page cache) or the welcome page
// (texts, two web links, the logo, the product icon and, when set, the advert with its close
// button). Links open through UiServices, https only. The wheel and every button press go to
// the owner's callbacks.

#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "preview/core/page_bitmap.h"

class UiServices;

struct PreviewLink {
    QRect rect;
    std::string address;
    int kind = 0;  // 0 opens the address, 1 closes the advert
};

// A picture for the welcome page with its size in pixels; a null image when the file cannot be
// read as a picture.
struct LoadedPicture {
    QImage image;
    QSize pixelSize;
};
LoadedPicture LoadPictureFile(const std::string& path);

class CPDFPreview : public QWidget {
public:
    explicit CPDFPreview(QWidget* parent = nullptr);
    ~CPDFPreview() override;

    void SetUiServices(UiServices* ui) { ui_ = ui; }
    // Takes the bitmap over (null: no page view); leaves the locked page.
    void SetViewBitmap(std::unique_ptr<PageBitmap> bitmap, int width, int height);
    // Shows the locked-file page.
    void ClearView();
    void ResetAreaEditing();
    void SetAdvertPicture(const LoadedPicture& picture);
    void SetAdvertAddress(const std::string& address) { advertAddress_ = address; }
    bool HasAdvert() const { return !advert_.image.isNull(); }
    bool HasViewBitmap() const { return bool(view_); }
    bool IsLocked() const { return locked_; }
    const std::vector<PreviewLink>& Links() const { return links_; }

    std::function<void(int delta)> onWheel;
    std::function<void()> onButtonDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void PaintLocked(QPainter& painter);
    void PaintPages(QPainter& painter);
    void PaintWelcome(QPainter& painter, QPaintDevice& device);
    void PaintAdvert(QPainter& painter);
    void CloseAdvert();

    UiServices* ui_ = nullptr;
    std::unique_ptr<PageBitmap> view_;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    bool locked_ = false;
    std::vector<PreviewLink> links_;
    LoadedPicture advert_;
    std::string advertAddress_;
    QImage hint_;
    QImage logo_;
    QImage icon_;
    QImage close_;
};
