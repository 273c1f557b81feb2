#include "pgconvert/line_printer.h"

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

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

struct LinePrinter::Stream {
    int fd = -1;
    // Held while the failure is reported: the printer is not gone before the report is done.
    std::mutex reportMutex;
    std::function<void(int)> onFailure;  // under reportMutex
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> queue;
    size_t queuedBytes = 0;
    bool writing = false;
    bool stopping = false;
    int error = 0;

    void Run();
};

void LinePrinter::Stream::Run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        changed.wait(lock, [this] { return stopping || !queue.empty(); });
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
        changed.notify_all();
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
    {
        std::lock_guard<std::mutex> lock(stream_->mutex);
        if (stream_->error != 0 || stream_->stopping) return;
        if (droppable && stream_->queuedBytes + text.size() > kMostQueuedBytes) return;
        stream_->queuedBytes += text.size();
        stream_->queue.push_back(std::move(text));
    }
    stream_->changed.notify_all();
}

bool LinePrinter::Flush(const std::function<bool()>& giveUp) {
    std::unique_lock<std::mutex> lock(stream_->mutex);
    while (!stream_->queue.empty() || stream_->writing) {
        if (giveUp && giveUp()) return false;
        stream_->changed.wait_for(lock, std::chrono::milliseconds(100));
    }
    return true;
}

int LinePrinter::Error() const {
    std::lock_guard<std::mutex> lock(stream_->mutex);
    return stream_->error;
}
