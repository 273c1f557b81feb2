#include "platform/kept_font_metrics.h"

#include <QCoreApplication>
#include <QFont>
#include <QImage>
#include <QString>
#include <QThread>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>

#include "platform/installed_font_key.h"
#include "util/memory_headroom.h"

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

QFont MakeFont(const std::wstring& installedFamily, float size, bool bold, bool italic) {
    QFont font(QString::fromUcs4(reinterpret_cast<const char32_t*>(installedFamily.data()),
                                 static_cast<qsizetype>(installedFamily.size())));
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::ForceOutline));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

// A page uses a few fonts at a few sizes; a document of many sizes starts the table afresh.
constexpr size_t kMostMetrics = 256;

using MetricsMap =
    std::unordered_map<InstalledFontKey, std::unique_ptr<QFontMetricsF>, InstalledFontKeyHash>;

// One thread's metrics. Qt's fonts must not outlive the application: the application's own
// thread drops them as it goes, and a thread that ends after it leaves them be.
class ThreadMetrics {
public:
    ~ThreadMetrics() {
        if (!QCoreApplication::instance()) {
            for (auto& entry : map_) static_cast<void>(entry.second.release());
        }
    }

    MetricsMap& Map() {
        QCoreApplication* const app = QCoreApplication::instance();
        if (app != app_) {
            // Another application: what was kept belonged to the one before.
            map_.clear();
            app_ = app;
            if (app && QThread::currentThread() == app->thread()) qAddPostRoutine(DropAppThreads);
        }
        return map_;
    }

    size_t made = 0;

private:
    static void DropAppThreads();

    MetricsMap map_;
    QCoreApplication* app_ = nullptr;
};

thread_local ThreadMetrics threadMetrics;

// Called on the application's thread as the application goes.
void ThreadMetrics::DropAppThreads() {
    threadMetrics.map_.clear();
    threadMetrics.app_ = nullptr;
}

}  // namespace

const QFontMetricsF& KeptFontMetrics(const std::wstring& installedFamily, float size, bool bold,
                                     bool italic) {
    MetricsMap& map = threadMetrics.Map();
    const InstalledFontKey key{&installedFamily, SizeBits(size), bold, italic};
    const auto found = map.find(key);
    if (found != map.end()) return *found->second;
    RequireMemoryHeadroom();
    if (map.size() >= kMostMetrics) map.clear();
    auto metrics = std::make_unique<QFontMetricsF>(MakeFont(installedFamily, size, bold, italic),
                                                   &PointDevice());
    ++threadMetrics.made;
    return *map.emplace(key, std::move(metrics)).first->second;
}

size_t FontMetricsMade() {
    return threadMetrics.made;
}
