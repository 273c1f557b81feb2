#include "engine/document/context_locks.h"

#include <mutex>

#include <mupdf/fitz.h>

namespace {

std::mutex& LockFor(void*, int lock) {
    // Never destroyed: a context may still be dropped while the process ends.
    static std::mutex* const mutexes = new std::mutex[FZ_LOCK_MAX];
    return mutexes[lock];
}

void Lock(void* user, int lock) {
    LockFor(user, lock).lock();
}

void Unlock(void* user, int lock) {
    LockFor(user, lock).unlock();
}

}  // namespace

const fz_locks_context* EngineLocks() {
    static const fz_locks_context locks{nullptr, Lock, Unlock};
    return &locks;
}
