#pragma once

// A scroll bar's clock that a test steps: timers fire in order of their due time as the test
// advances it, never on their own.

#include <functional>
#include <map>

#include "controls/bar_clock.h"

class StepClock : public BarClock {
public:
    void Start(int id, int interval, std::function<void()> tick) override;
    void Stop(int id) override;
    bool Running(int id) const override;

    // Moves the clock on by `ms`, firing every timer that falls due on the way.
    void Advance(int ms);
    int Now() const { return now_; }

private:
    struct Timer {
        int interval = 0;
        int due = 0;
        std::function<void()> tick;
    };
    std::map<int, Timer> timers_;
    int now_ = 0;
};
