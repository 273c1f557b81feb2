#include "controls/bar_clock.h"

#include <QTimer>

QtBarClock::QtBarClock() = default;
QtBarClock::~QtBarClock() = default;

void QtBarClock::Start(int id, int interval, std::function<void()> tick) {
    Stop(id);
    auto& timer = timers_[id];
    timer = std::make_unique<QTimer>();
    timer->setInterval(interval);
    QObject::connect(timer.get(), &QTimer::timeout, std::move(tick));
    timer->start();
}

void QtBarClock::Stop(int id) {
    auto found = timers_.find(id);
    if (found == timers_.end()) return;
    // A tick may stop its own timer: let it go once control is back in the event loop.
    found->second->stop();
    found->second.release()->deleteLater();
    timers_.erase(found);
}

bool QtBarClock::Running(int id) const {
    auto found = timers_.find(id);
    return found != timers_.end() && found->second->isActive();
}
