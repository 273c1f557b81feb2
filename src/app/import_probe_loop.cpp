#include "app/import_probe_loop.h"

#include <QEventLoop>
#include <QMetaObject>

#include <exception>
#include <system_error>
#include <thread>

#include "util/job_signals.h"

ImportProbe ProbeWhileAnswering(const std::string& path, const std::atomic<bool>& stop) {
    ImportProbe probe;
    std::exception_ptr failure;
    std::atomic<bool> done{false};
    QEventLoop loop;
    const auto read = [&] {
        try {
            probe = ProbePdfFile(path, StopToken(&stop));
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    };
    std::thread reader;
    try {
        reader = std::thread(read);
    } catch (const std::system_error&) {
        // No thread to spare: the probe runs here, as it did before.
        read();
    }
    // A quit posted before the loop runs ends it at once. One the application asked for (it
    // ends) ends it too: the probe is then waited for, its stop raised by the window's end.
    if (reader.joinable()) {
        if (!done) loop.exec(QEventLoop::ExcludeUserInputEvents);
        reader.join();
    }
    if (failure) std::rethrow_exception(failure);
    return probe;
}
