#include "platform/measure_text.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>

namespace {

// Dots per metre of a 72-dpi device.
constexpr int kDotsPerMeter72 = 2835;

// A 72-dpi device per thread: painting on images is allowed off the GUI thread.
const QImage& PointDevice() {
    thread_local QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(kDotsPerMeter72);
        image.setDotsPerMeterY(kDotsPerMeter72);
        return image;
    }();
    return device;
}

QString ToQString(const std::wstring& text) {
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(text.data()),
                             static_cast<qsizetype>(text.size()));
}

QFont MakeFont(const std::wstring& family, float size, bool bold, bool italic) {
    QFont font(ToQString(family));
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::ForceOutline));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

constexpr float kLargestSize = 100000;

const std::wstring kSimSun = L"\u5B8B\u4F53";

}  // namespace

bool MeasureText(const std::wstring& text, const std::wstring& family, float size, bool bold,
                 bool italic, float& width, float& height) {
    width = 0;
    height = 0;
    // Qt takes no size that is not positive, and turns sizes into whole pixels: sizes far beyond
    // any page are not measured.
    if (!(size > 0) || !(size <= kLargestSize)) return true;
    const QFontMetricsF metrics(MakeFont(family, size, bold, italic), &PointDevice());
    width = static_cast<float>(metrics.horizontalAdvance(ToQString(text)));
    height = static_cast<float>(metrics.lineSpacing());
    if (family == L"Arial Unicode MS") height += 0.4f * size;
    if (family == kSimSun) height = 1.3f * size;
    return true;
}
