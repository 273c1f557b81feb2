/*
 * Runs a real CCalyxoDlg in a test and works it the way a user does, with button clicks, mouse
 * clicks on cells and drag events. SetUp makes the folders, Open builds the core and the window,
 * and the helpers that reach dialog_ need Open to have run first. Pages pass through a hook that
 * notes the call and then hands on to ConvertPage; its notes sit behind mutex_, so a test can read
 * them while a batch runs. Questions the window asks go to ui_, which is scripted beforehand and
 * read back afterwards.
 */
#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/core/slow_job.h"
#include "conversion/page_conversion.h"
#include "support/checkout_paths.h"

namespace apptest {

QString Q(const char* text) {
    return QString::fromUtf8(text);
}

void WindowFixture::SetUp() {
    in_ = profile_.Home() + "/in";
    out_ = profile_.Home() + "/out";
    std::filesystem::create_directories(in_);
    std::filesystem::create_directories(out_);
}

void WindowFixture::TearDown() {
    // The window goes before the fixture's members do: mutex_ and pageCalls_ are declared after
    // dialog_, so they would otherwise be destroyed first, while the page hook can still use them.
    dialog_.reset();
    QApplication::processEvents();
}

CCalyxoDlg& WindowFixture::Open(JobWriterSet writers) {
    auto core = std::make_unique<CCalyxoCore>(std::move(writers));
    // The hook has to be set here, before the core is moved into the window.
    core->Worker().SetPageConverter(
        [this](CPdfConverter& converter, int page, const PageInputs& inputs) {
            {
                // Held just for the note, not for the sleep or the conversion, so PageCalls does
                // not wait for a slow page.
                std::lock_guard<std::mutex> lock(mutex_);
                pageCalls_.push_back({converter.documentPath, page, converter.options.ocr});
            }
            // Atomic, so a test can change the pace while pages are being converted; 0 means no
            // delay.
            if (millisecondsPerPage_ > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(millisecondsPerPage_.load()));
            }
            return ConvertPage(converter, page, inputs);
        });
    dialog_ = std::make_unique<CCalyxoDlg>(ui_, std::move(core));
    static_cast<QLineEdit*>(dialog_->Control(1020))->setText(QString::fromStdString(out_));
    dialog_->show();
    QApplication::processEvents();
    return *dialog_;
}

CCalyxoDlg& WindowFixture::Open() {
    return Open(QuietWriters());
}

std::string WindowFixture::Input(const std::string& fixture, const std::string& name) {
    const std::string path = in_ + "/" + name;
    std::filesystem::copy_file(std::string(PAGINOR_TEST_DATA) + "/" + fixture, path,
                               std::filesystem::copy_options::overwrite_existing);
    return path;
}

std::string WindowFixture::WriteInput(const std::string& name, const std::string& bytes) {
    const std::string path = in_ + "/" + name;
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned. Binary mode keeps line ends as given.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

void WindowFixture::AddByDialog(const std::vector<std::string>& paths,
                                const std::vector<testkit::UiAnswer>& then) {
    testkit::UiAnswer answer;
    answer.kind = UiKind::kOpenFiles;
    answer.paths = paths;
    // The answers are queued before the click, because click() runs the handler at once; the file
    // chooser's answer goes first, then those in `then`.
    ui_.Script(answer);
    for (const testkit::UiAnswer& next : then) ui_.Script(next);
    Click(1000);
}

WindowFixture::DropAnswer WindowFixture::Drop(const std::vector<std::string>& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const std::string& path : paths) urls << QUrl::fromLocalFile(QString::fromStdString(path));
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(List().viewport(), &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(List().viewport(), &drop);
    // The source hears the answer here, when the drop event has been handled.
    const DropAnswer answer{drop.isAccepted(), ui_.Calls().size()};
    // Runs the calls queued on the list during the drop, which the answer above must not include.
    // Posted events of other kinds or for other objects stay queued.
    QCoreApplication::sendPostedEvents(&List(), QEvent::MetaCall);
    return answer;
}

void WindowFixture::Click(int id) {
    static_cast<QAbstractButton*>(dialog_->Control(id))->click();
}

void WindowFixture::ClickCell(int row, int column) {
    CListCtrlEx& list = List();
    const QRect cell = list.visualItemRect(list.topLevelItem(row));
    // The header gives the column's place with sideways scrolling counted in; a column starting at
    // 100 is clicked at x = 106. The row must exist, as its item is used unchecked.
    const int left = list.header()->sectionViewportPosition(column);
    const QPoint at(left + 6, cell.center().y());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Returns true at once if no batch is running, so start the batch first. Events are processed here
// because the window needs them to make progress.
bool WindowFixture::WaitUntilIdle(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (dialog_->Converting && std::chrono::steady_clock::now() < end) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return !dialog_->Converting;
}

CListCtrlEx& WindowFixture::List() {
    return *dialog_->FileListCtrl();
}

std::vector<QString> WindowFixture::Column(int column) {
    std::vector<QString> texts;
    for (int row = 0; row < List().RowCount(); ++row) texts.push_back(List().CellText(row, column));
    return texts;
}

std::vector<PageCall> WindowFixture::PageCalls() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy made under the lock, so the caller can walk it while more pages are noted.
    return pageCalls_;
}

std::vector<std::string> WindowFixture::Asked() const {
    std::vector<std::string> asked;
    for (const testkit::UiCall& call : ui_.Calls()) {
        // Other kinds, such as the file chooser, are left out; the rest keep the order in which
        // they were asked.
        if (call.kind != UiKind::kMessageBox && call.kind != UiKind::kModalDialog) continue;
        if (call.kind == UiKind::kModalDialog) {
            asked.push_back("dialog:" + call.dialogName);
        } else {
            asked.push_back("box:" + QString::fromStdWString(call.caption).toStdString());
        }
    }
    return asked;
}

}  // namespace apptest
