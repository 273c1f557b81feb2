#pragma once

// One HTTPS download on a transfer thread of its own (libcurl): the response is ready once its
// headers are complete ("connected"), the bytes pile up in a receive buffer until taken, and
// the end is "finished". Only https is spoken, redirects included, with the peer's certificate
// and host checked. Deleting a download aborts its transfer and joins the thread.

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "update/core/download_request.h"
#include "update/core/receive_buffer.h"
#include "update/core/speed_counter.h"

class FCHttpDownload {
public:
    FCHttpDownload(int id, DownloadRequest request);
    ~FCHttpDownload();

    FCHttpDownload(const FCHttpDownload&) = delete;
    FCHttpDownload& operator=(const FCHttpDownload&) = delete;

    int Id() const { return id_; }
    const DownloadRequest& Request() const { return request_; }
    // Read the response only once IsConnected() and the read result once IsFinished().
    const DownloadResponse& Response() const { return response_; }
    bool IsConnected() const { return connected_.load(std::memory_order_acquire); }
    bool IsFinished() const { return finished_.load(std::memory_order_acquire); }

    std::vector<char> TakeData() { return buffer_.TakeData(); }
    CCalculateSpeed& Speed() { return speed_; }

private:
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    void Run();
    void HeaderLine(const std::string& line);
    void MarkConnected(int status);

    const int id_;
    const DownloadRequest request_;
    DownloadResponse response_;
    CCalculateSpeed speed_;
    CReceiveBuffer buffer_;
    int64_t received_ = 0;      // transfer thread only
    bool overCap_ = false;      // transfer thread only
    bool sawLocation_ = false;  // transfer thread only
    void* easy_ = nullptr;      // transfer thread only
    void* multi_ = nullptr;
    std::atomic<bool> abort_{false};
    std::atomic<bool> connected_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

// The "Range: bytes=N-\r\n" line for an offset above 0, then the extra headers.
std::string RequestHeaderText(int64_t resumeOffset, const std::string& extraHeaders);
