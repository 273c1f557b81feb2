#include "preview/core/detect_table_runner.h"

#include <exception>
#include <new>
#include <utility>

CDetectTableRunner::CDetectTableRunner(int pageCount, PageWork work, Report report,
                                       FailureReport failed)
    : pageCount_(pageCount),
      work_(std::move(work)),
      report_(std::move(report)),
      failed_(std::move(failed)) {}

CDetectTableRunner::~CDetectTableRunner() {
    // Run reads the members: the thread ends before they go.
    StopThread();
}

bool CDetectTableRunner::WorkPages() {
    for (int page = 1; page <= pageCount_ && !StopRequested(); ++page) {
        // The thread's boundary: what a page's build throws ends the run with its reason, and
        // never the program.
        ApplyStep apply;
        std::string failure;
        try {
            apply = work_(page);
        } catch (const std::bad_alloc&) {
            failure = "memory ran out";
        } catch (const std::exception& error) {
            failure = std::string("the page could not be built: ") + error.what();
        }
        if (!failure.empty()) {
            if (failed_) failed_(page, failure);
            return false;
        }
        report_(page, std::move(apply));
        if (CheckPause()) break;
    }
    return true;
}

void CDetectTableRunner::Run() {
    report_(1, {});
    if (WorkPages() && !StopRequested()) report_(-1, {});
    WaitForStop();
}
