/*
 * Connects a table detection run to its progress window. The runner's thread posts reports to the
 * window's event loop, where OnProgress applies a page's result and shows the count, a negative
 * page closes the window as accepted, and OnFailure keeps the reason and closes it as rejected.
 * Cancelling only requests a pause, so the window stays open until a later report closes it.
 */
#include "preview/detect_table_dlg.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>

CDlgDetectTable::CDlgDetectTable(int pageCount, bool detectPages, CDetectTableRunner::PageWork work,
                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowSystemMenuHint),
      pageCount_(pageCount),
      detectPages_(detectPages) {
    setObjectName(QStringLiteral("id284"));
    setFixedSize(389, 102);
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("id1155"));
    progress_->setGeometry(10, 36, 368, 14);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("id1156"));
    cancel_->setGeometry(156, 68, 75, 23);
    connect(cancel_, &QPushButton::clicked, this, [this] { OnCancel(); });
    // Reports come from the runner's thread; they are handled here, in order.
    QPointer<CDlgDetectTable> self(this);
    runner_ = std::make_unique<CDetectTableRunner>(
        pageCount, std::move(work),
        [self](int page, CDetectTableRunner::ApplyStep apply) {
            QMetaObject::invokeMethod(
                self.data(),
                [self, page, apply = std::move(apply)] {
                    if (self) self->OnProgress(page, apply);
                },
                Qt::QueuedConnection);
        },
        [self](int page, const std::string& reason) {
            QMetaObject::invokeMethod(
                self.data(),
                [self, page, reason] {
                    if (self) self->OnFailure(page, reason);
                },
                Qt::QueuedConnection);
        });
}

CDlgDetectTable::~CDlgDetectTable() {
    runner_.reset();  // stops and joins the thread first
}

void CDlgDetectTable::Start() {
    runner_->Resume();
}

void CDlgDetectTable::OnProgress(int page, const CDetectTableRunner::ApplyStep& apply) {
    // Applied before the checks below, so a page finished after Cancel still has its result put in
    // place.
    if (apply) apply();
    if (page < 0) {
        accept();
        return;
    }
    // With 5 pages, report 4 shows "Page 4 of 5"; report 5 leaves that text and requests the
    // pause.
    if (page == pageCount_) {
        // The last page: the run ends after it, the text stays.
        runner_->RequestPause();
        return;
    }
    // A disabled button means Cancel was pressed; without this check a late report would overwrite
    // "Canceling...".
    if (cancel_->isEnabled()) {
        const char* format =
            detectPages_ ? "Detecting... Page %1 of %2" : "Analyzing... Page %1 of %2";
        progress_->setText(QString::fromLatin1(format).arg(page).arg(pageCount_));
    }
}

void CDlgDetectTable::OnFailure(int page, const std::string& reason) {
    // Kept before done, so the caller can read them once the window closes.
    failure_ = reason;
    failedPage_ = page;
    done(QDialog::Rejected);  // reject() is a Cancel, which waits for the run's end
}

void CDlgDetectTable::OnCancel() {
    progress_->setText(QStringLiteral("Canceling..."));
    cancel_->setEnabled(false);
    runner_->RequestPause();
}

QString CDlgDetectTable::ProgressText() const {
    return progress_->text();
}

void CDlgDetectTable::closeEvent(QCloseEvent* event) {
    // Closing the window is a Cancel: the run ends after its page.
    OnCancel();
    // Accepting the event would close the window while the runner is still on its page.
    event->ignore();
}
