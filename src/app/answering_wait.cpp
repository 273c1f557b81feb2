#include "app/answering_wait.h"

#include <QEventLoop>
#include <QMetaObject>

#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

void RunWhileAnswering(const std::function<void()>& work) {
    std::exception_ptr failure;
    std::atomic<bool> done{false};
    QEventLoop loop;
    const auto run = [&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    };
    std::thread worker;
    try {
        worker = std::thread(run);
    } catch (const std::system_error&) {
        run();
    }
    // A quit posted before the loop runs ends it at once. The application's end ends it too:
    // the work, stopped by the window's end, is then waited for here.
    if (worker.joinable()) {
        if (!done) loop.exec(QEventLoop::AllEvents);
        worker.join();
    }
    if (failure) std::rethrow_exception(failure);
}
