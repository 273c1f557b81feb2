#pragma once

// The table-detection dialog's thread: works on every page of a file in turn and reports each
// page with the step that puts its result in place. The work runs on copies, so the file's
// areas change only where the report is handled (the window's thread). A pause request (Cancel)
// lets the page under way finish and ends the run; the end is reported as page -1.

#include <functional>

#include "preview/core/thread_base.h"

class CDetectTableRunner : public CThreadBase {
public:
    using ApplyStep = std::function<void()>;
    // On the runner's thread: the page's result, ready to be put in place.
    using PageWork = std::function<ApplyStep(int page)>;
    // On the runner's thread: page 1 before the first page, each page once done (with its
    // step), then -1. The receiver hands it on to its own thread.
    using Report = std::function<void(int page, ApplyStep apply)>;

    CDetectTableRunner(int pageCount, PageWork work, Report report);
    ~CDetectTableRunner() override;

    int PageCount() const { return pageCount_; }

protected:
    void Run() override;

private:
    const int pageCount_;
    PageWork work_;
    Report report_;
};
