#pragma once

// The bytes a transfer thread received and the GUI thread has not taken yet.

#include <mutex>
#include <vector>

class CReceiveBuffer {
public:
    static constexpr size_t kStep = 0x20000;

    CReceiveBuffer() { data_.reserve(kStep); }
    // False when the buffer cannot grow.
    bool Append(const char* bytes, size_t count);
    // The bytes held, which are then dropped; empty when nothing is held.
    std::vector<char> TakeData();

private:
    std::mutex lock_;
    std::vector<char> data_;
};
