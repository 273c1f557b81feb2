#pragma once

// What one download asks for and what its server answered.

#include <cstdint>
#include <string>

struct DownloadRequest {
    std::string url;
    int64_t resumeOffset = 0;  // bytes; a Range header when above 0
    std::string userAgent = "Mozilla/5.0 (X11; Linux x86_64) Paginor";
    std::string extraHeaders;  // "Name: value\r\n" lines
    // A transfer past this many bytes, or announcing more, is aborted and fails.
    int64_t maxBytes = int64_t{1} << 30;
    // The only trusted authorities (a PEM file); empty: the system's store.
    std::string caFile;
};

struct DownloadResponse {
    int statusCode = 0;         // 0 when no connection was made
    int64_t contentLength = 0;  // 0 when the header is missing
    std::string lastModified;
    std::string server;
    int readResult = 0;  // 1 when reading ended at the end of data, 0 after a failure
};
