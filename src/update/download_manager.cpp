/*
 * Turns the polled state of transfers into ordered calls on the GUI thread. The timers of each
 * entry call PostDownloadMessage, DrainQueue takes the messages in turn, and OnDownloadMessage
 * passes them to the virtual handlers. Messages carry ids and not pointers, so one for a download
 * removed in the meantime is simply not found. Positions shift on removal and should be looked up
 * just before use.
 */
#include "update/download_manager.h"

#include <QMetaObject>
#include <QPointer>

FCHttpDownloadManager::FCHttpDownloadManager() {
    queueTimer_.setSingleShot(true);
    queueTimer_.setInterval(50);
    QObject::connect(&queueTimer_, &QTimer::timeout, [this] { DrainQueue(); });
}

FCHttpDownloadManager::~FCHttpDownloadManager() {
    RemoveAllDownloads();
}

int FCHttpDownloadManager::AddDownload(const DownloadRequest& request) {
    const int id = ++lastId_;
    auto entry = std::make_unique<Entry>();
    entry->download = std::make_unique<FCHttpDownload>(id, request);
    Entry* raw = entry.get();
    raw->connected.setInterval(200);
    raw->finish.setInterval(200);
    raw->speed.setInterval(1000);
    // The raw pointer stays valid because the timers belong to the entry and end with it. The
    // finish timer starts only after "connected" was queued, which keeps the two events in order.
    QObject::connect(&raw->connected, &QTimer::timeout, [this, raw, id] {
        if (!raw->download->IsConnected()) return;
        raw->connected.stop();
        PostDownloadMessage(0, id);
        raw->finish.start();
    });
    QObject::connect(&raw->finish, &QTimer::timeout, [this, raw, id] {
        if (!raw->download->IsFinished()) return;
        raw->finish.stop();
        PostDownloadMessage(1, id);
    });
    QObject::connect(&raw->speed, &QTimer::timeout, [raw] {
        if (!raw->download->Speed().Sample()) raw->speed.stop();
    });
    raw->connected.start();
    raw->speed.start();
    downloads_.push_back(std::move(entry));
    return id;
}

int FCHttpDownloadManager::FindDownload(int id) const {
    for (size_t i = 0; i < downloads_.size(); ++i) {
        if (downloads_[i]->download->Id() == id) return static_cast<int>(i);
    }
    return -1;
}

FCHttpDownload* FCHttpDownloadManager::DownloadAt(int position) const {
    if (position < 0 || position >= DownloadCount()) return nullptr;
    return downloads_[static_cast<size_t>(position)]->download.get();
}

void FCHttpDownloadManager::RemoveDownload(int position) {
    if (position < 0 || position >= DownloadCount()) return;
    // Taken out of the list first, so that the list is already consistent while the deletion waits
    // for the transfer's thread.
    std::unique_ptr<Entry> entry = std::move(downloads_[static_cast<size_t>(position)]);
    downloads_.erase(downloads_.begin() + position);
    entry.reset();
}

void FCHttpDownloadManager::RemoveAllDownloads() {
    while (!downloads_.empty()) RemoveDownload(DownloadCount() - 1);
}

void FCHttpDownloadManager::PostDownloadMessage(int type, int id) {
    queue_.emplace_back(type, id);
    if (!queueTimer_.isActive()) queueTimer_.start();
}

int FCHttpDownloadManager::OnDownloadMessage(int type, int id) {
    int position = FindDownload(id);
    if (position < 0) return -1;
    if (type == 0) {
        OnDownloadConnected(*DownloadAt(position));
    } else if (type == 1) {
        OnDownloadFinished(*DownloadAt(position));
        // Looked up again: the handler may have removed this download or started another, which
        // has a new id and must not be deleted here.
        position = FindDownload(id);
        if (position >= 0) RemoveDownload(position);
    }
    return 0;
}

void FCHttpDownloadManager::DrainQueue() {
    queueTimer_.stop();
    // A handler may run a nested event loop, such as a message box, in which the timer fires
    // again. The outer loop then delivers the new messages once that handler returns.
    if (dispatching_) return;
    dispatching_ = true;
    while (!queue_.empty()) {
        const auto [type, id] = queue_.front();
        queue_.pop_front();
        OnDownloadMessage(type, id);
    }
    dispatching_ = false;
}

CDownloadMonitor::CDownloadMonitor(QObject* target, int id, std::function<void(int)> handler)
    : id_(id) {
    QPointer<QObject> guard(target);
    QObject::connect(&timer_, &QTimer::timeout, [guard, id, handler] {
        if (!guard) return;
        // Queued with its own copy of the handler, so the handler may destroy the monitor.
        QMetaObject::invokeMethod(
            guard.data(), [handler, id] { handler(id); }, Qt::QueuedConnection);
    });
    timer_.start(500);
}
