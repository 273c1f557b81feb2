#pragma once

// Takes every descriptor the process may still open but `spare`, under a lowered limit of open
// files, for a scope, and gives them back (with the limit) afterwards: what runs meanwhile is
// near its limit, as under a tight `ulimit -n`. Nothing that needs descriptors of its own should
// run in between (the sanitizers' checks of a stream among them): look at results afterwards.

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace testkit {

class TakenDescriptors {
public:
    TakenDescriptors(rlim_t most, size_t spare) {
        ::getrlimit(RLIMIT_NOFILE, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = std::min(old_.rlim_cur, most);
        if (::setrlimit(RLIMIT_NOFILE, &lowered) != 0) return;
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) taken_.push_back(fd);
        full_ = errno == EMFILE && taken_.size() >= spare;
        for (size_t i = 0; i < spare && !taken_.empty(); ++i) {
            ::close(taken_.back());
            taken_.pop_back();
        }
    }
    ~TakenDescriptors() { GiveBack(); }
    TakenDescriptors(const TakenDescriptors&) = delete;
    TakenDescriptors& operator=(const TakenDescriptors&) = delete;

    // Whether the limit was met: every descriptor but the spare ones was taken.
    bool full() const { return full_; }
    void GiveBack() {
        for (const int fd : taken_) ::close(fd);
        taken_.clear();
        ::setrlimit(RLIMIT_NOFILE, &old_);
    }

private:
    rlimit old_{};
    std::vector<int> taken_;
    bool full_ = false;
};

}  // namespace testkit
