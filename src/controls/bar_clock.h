#pragma once

// The timers of a skinned scroll bar, by id as a window has them. The bars run on real Qt
// timers; a test hands a bar a clock it steps itself, so that no test waits on the wall clock.

#include <QObject>

#include <functional>
#include <map>
#include <memory>

class QTimer;

class BarClock {
public:
    virtual ~BarClock() = default;
    // Starts timer `id` (restarting it when it runs) to call `tick` every `interval` ms.
    virtual void Start(int id, int interval, std::function<void()> tick) = 0;
    virtual void Stop(int id) = 0;
    virtual bool Running(int id) const = 0;
};

class QtBarClock : public BarClock {
public:
    QtBarClock();
    ~QtBarClock() override;

    void Start(int id, int interval, std::function<void()> tick) override;
    void Stop(int id) override;
    bool Running(int id) const override;

private:
    std::map<int, std::unique_ptr<QTimer>> timers_;
};
