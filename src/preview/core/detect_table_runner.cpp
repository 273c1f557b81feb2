#include "preview/core/detect_table_runner.h"

#include <utility>

CDetectTableRunner::CDetectTableRunner(int pageCount, PageWork work, Report report)
    : pageCount_(pageCount), work_(std::move(work)), report_(std::move(report)) {}

CDetectTableRunner::~CDetectTableRunner() {
    // Run reads the members: the thread ends before they go.
    StopThread();
}

void CDetectTableRunner::Run() {
    report_(1, {});
    for (int page = 1; page <= pageCount_ && !StopRequested(); ++page) {
        ApplyStep apply = work_(page);
        report_(page, std::move(apply));
        if (CheckPause()) break;
    }
    if (!StopRequested()) report_(-1, {});
    WaitForStop();
}
