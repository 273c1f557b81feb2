#pragma once

// The private file one transfer of the update writes into, and how a transfer is asked for.

#include <string>

#include "update/core/http_download.h"

struct TransferFile {
    std::string path;
    bool writeFailed = false;

    // Drops the last transfer's file and makes a new empty one; false when none could be made.
    bool Renew();
    // Appends what the download has received since the last call.
    void TakeFrom(FCHttpDownload& download);
    // Whether the server's whole answer, and nothing else, is in the file.
    bool HoldsAll(const DownloadResponse& response) const;
};

// A request for an https address, trusting only the update's authorities.
DownloadRequest TrustedRequest(const std::wstring& url, int64_t maxBytes);
