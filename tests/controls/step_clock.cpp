/*
 * Keeps timers by id and fires them in due order as a test advances the time, each tick seeing the
 * clock at its own due time.
 */
#include "step_clock.h"

void StepClock::Start(int id, int interval, std::function<void()> tick) {
    timers_[id] = Timer{interval, now_ + interval, std::move(tick)};
}

void StepClock::Stop(int id) {
    timers_.erase(id);
}

bool StepClock::Running(int id) const {
    return timers_.count(id) != 0;
}

void StepClock::Advance(int ms) {
    const int end = now_ + ms;
    for (;;) {
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            if (it->second.due <= end &&
                (next == timers_.end() || it->second.due < next->second.due))
                next = it;
        }
        if (next == timers_.end()) break;
        now_ = next->second.due;
        // Moved on before the tick runs, because the tick may erase this entry; a 100 ms timer due
        // at 500 becomes due at 600.
        next->second.due += next->second.interval;
        // The tick may stop or restart timers, this one included.
        std::function<void()> tick = next->second.tick;
        tick();
    }
    now_ = end;
}
