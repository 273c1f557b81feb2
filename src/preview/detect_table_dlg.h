#pragma once

// The small modal progress window of table detection on every page of a file, or of the
// analysis of every table area: it shows "Detecting... Page %d of %d" or "Analyzing... Page %d
// of %d", puts each page's result in place as it is reported, and can be cancelled (the page
// under way is finished). It closes itself once the run ends, or fails: the caller tells the user
// why (Failure).

#include <QDialog>

#include <memory>
#include <string>

#include "preview/core/detect_table_runner.h"

class QLabel;
class QPushButton;

class CDlgDetectTable : public QDialog {
public:
    CDlgDetectTable(int pageCount, bool detectPages, CDetectTableRunner::PageWork work,
                    QWidget* parent = nullptr);
    ~CDlgDetectTable() override;

    // Starts the thread; the caller then runs the window modally.
    void Start();
    void OnCancel();
    QString ProgressText() const;
    // Why the run ended at FailedPage without its end; empty when it did not fail.
    const std::string& Failure() const { return failure_; }
    int FailedPage() const { return failedPage_; }
    // Escape cancels too.
    void reject() override { OnCancel(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnProgress(int page, const CDetectTableRunner::ApplyStep& apply);
    void OnFailure(int page, const std::string& reason);

    const int pageCount_;
    const bool detectPages_;
    QLabel* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::unique_ptr<CDetectTableRunner> runner_;
    std::string failure_;
    int failedPage_ = 0;
};
