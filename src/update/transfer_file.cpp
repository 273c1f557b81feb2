/*
 * Collects one transfer in a private file: Renew first, TakeFrom repeatedly, then HoldsAll as the
 * verdict. It also builds the requests, each with a size limit and a CA file.
 */
#include "update/transfer_file.h"

#include <cstdio>

#include "update/core/private_files.h"
#include "update/core/update_rules.h"
#include "util/text_convert.h"

bool TransferFile::Renew() {
    if (!path.empty()) std::remove(path.c_str());
    path = CreatePrivateFile("t");
    writeFailed = false;
    return !path.empty();
}

void TransferFile::TakeFrom(FCHttpDownload& download) {
    const std::vector<char> bytes = download.TakeData();
    // Stays set until Renew: the bytes have already left the download and cannot be appended
    // again.
    if (!bytes.empty() && !AppendToFile(path, bytes)) writeFailed = true;
}

bool TransferFile::HoldsAll(const DownloadResponse& response) const {
    return !writeFailed && DownloadSucceeded(response.statusCode, response.contentLength,
                                             PrivateFileSize(path), response.readResult);
}

DownloadRequest TrustedRequest(const std::wstring& url, int64_t maxBytes) {
    DownloadRequest request;
    request.url = WideToUtf8(url);
    request.maxBytes = maxBytes;
    request.caFile = TrustedCaFile();
    return request;
}
