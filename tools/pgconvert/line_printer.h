#pragma once

// One of pgconvert's standard streams, written by a thread of its own: the job and the main
// thread hand it text and never wait on a reader that does not read (`pgconvert ... | less`
// left on its first screen). A write that fails ends the stream's writing for good: what was
// not written yet, and what comes later, is dropped.

#include <functional>
#include <memory>
#include <string>

class LinePrinter {
public:
    // `onFailure` runs once, on the printer's thread, with the errno of the write that failed,
    // and never after the printer is gone.
    explicit LinePrinter(int fd, std::function<void(int error)> onFailure = {});
    // Drops what was not written yet and waits for a failure report under way; a thread
    // blocked in a write is left to the process's end.
    ~LinePrinter();

    LinePrinter(const LinePrinter&) = delete;
    LinePrinter& operator=(const LinePrinter&) = delete;

    // Queues `text`. A `droppable` text (a progress line) is dropped instead while the reader is
    // far behind, so a reader that stopped reading costs no memory.
    void Print(std::string text, bool droppable = false);
    // Waits until everything queued was written or given up on (true), or until `giveUp`
    // answers true (it is asked every tenth of a second; false then).
    bool Flush(const std::function<bool()>& giveUp);
    // errno of the write that failed (EPIPE: the reader went away); 0 while none did.
    int Error() const;

private:
    struct Stream;
    std::shared_ptr<Stream> stream_;  // shared with the thread, which may outlive this
};
