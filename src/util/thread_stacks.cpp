#include "util/thread_stacks.h"

#include <pthread.h>

#include <cstddef>

namespace {

// The usual limit's size, with which every page's deepest drawing has room.
constexpr size_t kThreadStackBytes = size_t{8} << 20;

}  // namespace

void GiveThreadsFullStacks() {
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) != 0) return;
    size_t size = 0;
    // A larger stack, as a larger limit gives, stays.
    if (pthread_attr_getstacksize(&attributes, &size) == 0 && size < kThreadStackBytes &&
        pthread_attr_setstacksize(&attributes, kThreadStackBytes) == 0)
        pthread_setattr_default_np(&attributes);
    pthread_attr_destroy(&attributes);
}
