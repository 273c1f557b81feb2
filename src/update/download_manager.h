#pragma once

// Owns downloads, numbers them from 1 and reports their "connected" (0) and "finished" (1)
// events on the GUI thread: timers watch each transfer (200 ms), sample its speed (1000 ms) and
// queue the events, which a 50 ms timer hands to the handlers. A download is deleted after its
// "finished" handler.

#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "update/core/http_download.h"

class QObject;

class FCHttpDownloadManager {
public:
    FCHttpDownloadManager();
    virtual ~FCHttpDownloadManager();

    FCHttpDownloadManager(const FCHttpDownloadManager&) = delete;
    FCHttpDownloadManager& operator=(const FCHttpDownloadManager&) = delete;

    int AddDownload(const DownloadRequest& request);
    // The position of the download, or -1.
    int FindDownload(int id) const;
    FCHttpDownload* DownloadAt(int position) const;
    void RemoveDownload(int position);
    void RemoveAllDownloads();
    int DownloadCount() const { return static_cast<int>(downloads_.size()); }

    void PostDownloadMessage(int type, int id);
    // -1 when the download is gone.
    virtual int OnDownloadMessage(int type, int id);

protected:
    virtual void OnDownloadConnected(FCHttpDownload&) {}
    virtual void OnDownloadFinished(FCHttpDownload&) {}

private:
    struct Entry {
        // The timers go before the download, whose deletion joins its thread.
        std::unique_ptr<FCHttpDownload> download;
        QTimer connected;
        QTimer finish;
        QTimer speed;
    };
    void DrainQueue();

    int lastId_ = 0;
    std::deque<std::unique_ptr<Entry>> downloads_;
    std::deque<std::pair<int, int>> queue_;
    QTimer queueTimer_;
    bool dispatching_ = false;
};

// Every 500 ms hands the download's id to the handler, queued on the target's thread.
class CDownloadMonitor {
public:
    CDownloadMonitor(QObject* target, int id, std::function<void(int)> handler);
    int Id() const { return id_; }

private:
    int id_;
    QTimer timer_;
};
