#pragma once

// The table-detection dialog's thread: works on every page of a file in turn and reports each
// page with the step that puts its result in place. The work runs on copies, so the file's
// areas change only where the report is handled (the window's thread). A pause request (Cancel)
// lets the page under way finish and ends the run; the end is reported as page -1. A page whose
// work fails (memory ran out) ends the run too: the failure is reported in place of the end,
// and the pages reported before it keep their results.

#include <functional>
#include <string>

#include "preview/core/thread_base.h"

class CDetectTableRunner : public CThreadBase {
public:
    using ApplyStep = std::function<void()>;
    // On the runner's thread: the page's result, ready to be put in place.
    using PageWork = std::function<ApplyStep(int page)>;
    // On the runner's thread: page 1 before the first page, each page once done (with its
    // step), then -1. The receiver hands it on to its own thread.
    using Report = std::function<void(int page, ApplyStep apply)>;
    // On the runner's thread, in place of the end: the page whose work failed and why.
    using FailureReport = std::function<void(int page, const std::string& reason)>;

    CDetectTableRunner(int pageCount, PageWork work, Report report, FailureReport failed);
    ~CDetectTableRunner() override;

    int PageCount() const { return pageCount_; }

protected:
    void Run() override;

private:
    // The runs's pages in turn; false once a page's work failed (reported).
    bool WorkPages();

    const int pageCount_;
    PageWork work_;
    Report report_;
    FailureReport failed_;
};
