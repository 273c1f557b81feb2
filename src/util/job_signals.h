#pragma once

// What a job run hands to the layers below it that loop long or write its output: its stop
// request (raised from any thread by a cancel) and the record of its first failed write. A
// layer handed nothing never stops and notes nothing.

#include <atomic>
#include <string>

#include "util/write_fault.h"

// A view of a job's stop request; a default one is never raised.
class StopToken {
public:
    StopToken() = default;
    explicit StopToken(const std::atomic<bool>* request) : request_(request) {}
    bool Requested() const { return request_ && request_->load(std::memory_order_relaxed); }

private:
    const std::atomic<bool>* request_ = nullptr;
};

struct JobSignals {
    StopToken stop;
    WriteFaultRecord* faults = nullptr;  // not owned

    bool StopRequested() const { return stop.Requested(); }
    void NoteWriteFault(const std::string& path, int error) const {
        if (faults) faults->Note(path, error);
    }
    // NoteWriteFault(path, errno) when `ok` is false; returns `ok`.
    bool NotedWrite(bool ok, const std::string& path) const;
    bool WriteFaultNoted() const { return faults && faults->First().Noted(); }
    // The job tells itself why it ends: cancelled, or by its first failed write. A writer's own
    // message would repeat it, or blame a write that the stop itself cut short.
    bool EndTold() const { return StopRequested() || WriteFaultNoted(); }
};
