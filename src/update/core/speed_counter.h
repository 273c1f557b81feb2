#pragma once

// Bytes received and the transfer speed: the transfer thread counts, the GUI thread samples
// once a second.

#include <cstdint>
#include <mutex>

class CCalculateSpeed {
public:
    CCalculateSpeed();

    void AddBytes(int64_t count);
    // The GUI thread's sample; false once the transfer has ended (the timer stops).
    bool Sample();
    // The transfer ended: a last sample when none was taken yet.
    void Finish();

    int64_t GetSpeed();  // bytes per second, last sample
    int64_t GetTotal();
    int64_t GetAverageSpeed();

private:
    static int64_t Now();
    int64_t Rate(int64_t now) const;

    std::mutex lock_;
    int64_t speed_ = 0;
    int64_t sinceSample_ = 0;
    int64_t total_ = 0;
    int64_t start_;
    int64_t end_ = -1;
    int64_t lastSample_;
};
