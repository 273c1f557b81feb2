#include "pgconvert/line_printer.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// Progress waiting beyond this is dropped: a reader this far behind has stopped reading.
constexpr size_t kMostQueuedBytes = 64 * 1024;

// The most a caller writes itself: a pipe that polls writable takes this much without waiting.
constexpr size_t kMostDirectBytes = 512;

// A stream that says when it takes a short write without waiting: anything but a terminal,
// whose output may be held (a reader's Ctrl-S) while it still polls writable.
bool PollsHonestly(int fd) {
    return !::isatty(fd);
}

bool WritableNow(int fd) {
    pollfd poller{fd, POLLOUT, 0};
    int ready;
    do {
        ready = ::poll(&poller, 1, 0);
    } while (ready < 0 && errno == EINTR);
    return ready == 1 && poller.revents == POLLOUT;
}

// What one write took of the text from `from` on, an interrupted write asked again; 0 when it
// failed (errno says why; EIO for a write that took nothing).
size_t WriteOnce(int fd, const std::string& text, size_t from = 0) {
    ssize_t n;
    do {
        n = ::write(fd, text.data() + from, text.size() - from);
    } while (n < 0 && errno == EINTR);
    if (n == 0) errno = EIO;
    return n > 0 ? static_cast<size_t>(n) : 0;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const size_t n = WriteOnce(fd, text, done);
        if (n == 0) return false;
        done += n;
    }
    return true;
}

}  // namespace

struct LinePrinter::Stream {
    int fd = -1;
    bool direct = false;  // a caller may write a short text itself
    // Held while the failure is reported: the printer is not gone before the report is done.
    std::mutex reportMutex;
    std::function<void(int)> onFailure;  // under reportMutex
    std::mutex mutex;
    std::condition_variable changed;  // work for the thread, or its end
    std::condition_variable drained;  // a write ended, for Flush
    std::deque<std::string> queue;
    size_t queuedBytes = 0;
    bool writing = false;  // by the thread, or by a caller writing directly
    bool stopping = false;
    int error = 0;

    void Run();
};

void LinePrinter::Stream::Run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || (!queue.empty() && !writing); });
        if (queue.empty()) return;
        const std::string text = std::move(queue.front());
        queue.pop_front();
        queuedBytes -= text.size();
        writing = true;
        lock.unlock();
        const bool written = WriteAll(fd, text);
        const int failure = written ? 0 : errno;
        lock.lock();
        writing = false;
        drained.notify_all();
        if (written) continue;
        error = failure;
        queue.clear();
        queuedBytes = 0;
        lock.unlock();
        const std::lock_guard<std::mutex> reporting(reportMutex);
        if (onFailure) onFailure(failure);
        return;
    }
}

LinePrinter::LinePrinter(int fd, std::function<void(int)> onFailure)
    : stream_(std::make_shared<Stream>()) {
    stream_->fd = fd;
    stream_->direct = PollsHonestly(fd);
    stream_->onFailure = std::move(onFailure);
    std::thread([stream = stream_] { stream->Run(); }).detach();
}

LinePrinter::~LinePrinter() {
    {
        std::lock_guard<std::mutex> lock(stream_->mutex);
        stream_->stopping = true;
        stream_->queue.clear();
    }
    stream_->changed.notify_all();
    // A report under way may reach what the owner hands it: it ends before the printer does.
    const std::lock_guard<std::mutex> reporting(stream_->reportMutex);
    stream_->onFailure = nullptr;
}

void LinePrinter::Print(std::string text, bool droppable) {
    const std::shared_ptr<Stream> held = stream_;  // a write under way outlives its printer
    Stream& stream = *held;
    std::unique_lock<std::mutex> lock(stream.mutex);
    if (stream.error != 0 || stream.stopping) return;
    if (droppable && stream.queuedBytes + text.size() > kMostQueuedBytes) return;
    // A short text with nothing before it goes out at once when the stream takes it without
    // waiting: waking the thread for each progress line cost the job two switches of its
    // processor a line. What the write leaves, and any failure, is the thread's.
    if (stream.direct && stream.queue.empty() && !stream.writing &&
        text.size() <= kMostDirectBytes && WritableNow(stream.fd)) {
        stream.writing = true;
        lock.unlock();
        const size_t written = WriteOnce(stream.fd, text);
        lock.lock();
        stream.writing = false;
        stream.drained.notify_all();
        if (written < text.size()) {
            text.erase(0, written);
            stream.queuedBytes += text.size();
            stream.queue.push_front(std::move(text));
        }
        // The thread sleeps through a write that took the whole text with nothing queued
        // meanwhile: waking it would cost the switches this write saves.
        if (stream.queue.empty()) return;
    } else {
        stream.queuedBytes += text.size();
        stream.queue.push_back(std::move(text));
    }
    lock.unlock();
    stream.changed.notify_all();
}

bool LinePrinter::Flush(const std::function<bool()>& giveUp) {
    std::unique_lock<std::mutex> lock(stream_->mutex);
    while (!stream_->queue.empty() || stream_->writing) {
        if (giveUp && giveUp()) return false;
        stream_->drained.wait_for(lock, std::chrono::milliseconds(100));
    }
    return true;
}

int LinePrinter::Error() const {
    std::lock_guard<std::mutex> lock(stream_->mutex);
    return stream_->error;
}
