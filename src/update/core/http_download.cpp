/*
 * Runs one libcurl transfer on its own thread and hands the results to the owner through atomics
 * and a locked buffer. The constructor starts the thread; Run sets up the handle and drives it,
 * while libcurl calls OnHeader and OnBody from inside that loop. The first final response
 * publishes "connected", body bytes go to the buffer and the speed counter, and "finished" is
 * stored last. Since both ways out of Run mark the connection first, a finished download is also a
 * connected one.
 */
#include "update/core/http_download.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>
#include <sstream>

namespace {

// curl_global_init has to come before other libcurl use, and downloads may be created on different
// threads, so call_once makes it run a single time per process.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Only the line is lowered before comparing, so name must be given in lower case. Header names are
// case-insensitive, hence "Content-Length:" matches "content-length:".
bool StartsWithName(const std::string& line, const char* name) {
    size_t i = 0;
    for (; name[i]; ++i) {
        if (i >= line.size() || std::tolower(static_cast<unsigned char>(line[i])) != name[i]) {
            return false;
        }
    }
    return true;
}

// Cuts the blanks after the colon and the line ending: "Content-Length: 1024\r\n" gives "1024".
std::string HeaderValue(const std::string& line) {
    const size_t colon = line.find(':');
    size_t first = line.find_first_not_of(" \t", colon + 1);
    if (first == std::string::npos) return {};
    size_t last = line.find_last_not_of(" \t\r\n");
    return line.substr(first, last - first + 1);
}

// Splits at line feeds, strips the carriage returns and skips empty lines. libcurl copies each
// string, so the local line may be reused; the caller frees the list.
curl_slist* HeaderList(const std::string& text) {
    curl_slist* list = nullptr;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        if (!line.empty()) list = curl_slist_append(list, line.c_str());
    }
    return list;
}

}  // namespace

// An offset of 4096 asks for everything from byte 4096 to the end; zero or a negative offset sends
// no Range line.
std::string RequestHeaderText(int64_t resumeOffset, const std::string& extraHeaders) {
    if (resumeOffset <= 0) return extraHeaders;
    return "Range: bytes=" + std::to_string(resumeOffset) + "-\r\n" + extraHeaders;
}

FCHttpDownload::FCHttpDownload(int id, DownloadRequest request)
    : id_(id), request_(std::move(request)) {
    GlobalInit();
    multi_ = curl_multi_init();
    // The thread starts last because Run uses multi_ and the other members at once.
    thread_ = std::thread([this] { Run(); });
}

// The order matters: the flag is set before the wakeup, so a thread sleeping in curl_multi_poll
// sees it on waking instead of after up to a second. The multi handle is freed only after the
// join, because the thread uses it until then.
FCHttpDownload::~FCHttpDownload() {
    abort_.store(true);
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    if (thread_.joinable()) thread_.join();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// The first call wins. The status and the header fields written earlier become visible to a reader
// whose acquire load sees connected_ as true; the relaxed load suffices because only the transfer
// thread stores the flag.
void FCHttpDownload::MarkConnected(int status) {
    if (connected_.load(std::memory_order_relaxed)) return;
    response_.statusCode = status;
    connected_.store(true, std::memory_order_release);
}

void FCHttpDownload::HeaderLine(const std::string& line) {
    if (StartsWithName(line, "http/")) {
        // A new response (after a redirect or an interim one): its own headers follow.
        response_.server.clear();
        response_.lastModified.clear();
        response_.contentLength = 0;
        sawLocation_ = false;
    } else if (StartsWithName(line, "location:")) {
        sawLocation_ = true;
    } else if (StartsWithName(line, "server:")) {
        response_.server = HeaderValue(line);
    } else if (StartsWithName(line, "last-modified:")) {
        response_.lastModified = HeaderValue(line);
    } else if (StartsWithName(line, "content-length:")) {
        const std::string value = HeaderValue(line);
        int64_t length = 0;
        // At most 18 digits always fit in int64_t, so stoll cannot throw. Anything else counts as
        // a missing length, 0.
        bool digits = !value.empty() && value.size() <= 18;
        for (char c : value) {
            if (c < '0' || c > '9') digits = false;
        }
        if (digits) length = std::stoll(value);
        response_.contentLength = length;
    }
}

// libcurl passes one header line per call. Returning a count other than the one received makes it
// abort the transfer.
size_t FCHttpDownload::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* download = static_cast<FCHttpDownload*>(self);
    const std::string line(data, size * count);
    if (line != "\r\n" && line != "\n") {
        download->HeaderLine(line);
        return size * count;
    }
    // The end of one response's headers: the final one is neither interim nor a redirect
    // that will be followed.
    long status = 0;
    curl_easy_getinfo(static_cast<CURL*>(download->easy_), CURLINFO_RESPONSE_CODE, &status);
    // A 302 with a Location is skipped, as its successor is the response that counts. A 304 or
    // another 3xx without Location is not followed, so it is final.
    if (status < 200 || (status >= 300 && status < 400 && download->sawLocation_)) {
        return size * count;
    }
    download->MarkConnected(static_cast<int>(status));
    // The response is already published here, so the owner still sees the status of a download
    // refused for its announced size.
    if (download->response_.contentLength > download->request_.maxBytes) {
        download->overCap_ = true;
        return 0;
    }
    return size * count;
}

// Returning 0 for a non-empty block ends the transfer as failed. The cap counts bytes of this
// transfer without resumeOffset and is tested before storing; exactly maxBytes still passes.
size_t FCHttpDownload::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* download = static_cast<FCHttpDownload*>(self);
    const size_t bytes = size * count;
    if (download->abort_.load()) return 0;
    download->received_ += static_cast<int64_t>(bytes);
    if (download->received_ > download->request_.maxBytes) {
        download->overCap_ = true;
        return 0;
    }
    download->speed_.AddBytes(static_cast<int64_t>(bytes));
    if (!download->buffer_.Append(data, bytes)) return 0;
    return bytes;
}

void FCHttpDownload::Run() {
    CURL* easy = curl_easy_init();
    auto* multi = static_cast<CURLM*>(multi_);
    if (!easy || !multi) {
        if (easy) curl_easy_cleanup(easy);
        // Without handles the download still reports itself connected and finished, with status 0
        // and readResult 0, so a polling owner does not wait for ever.
        MarkConnected(0);
        speed_.Finish();
        finished_.store(true, std::memory_order_release);
        return;
    }
    easy_ = easy;
    curl_slist* headers =
        HeaderList(RequestHeaderText(request_.resumeOffset, request_.extraHeaders));
    curl_easy_setopt(easy, CURLOPT_URL, request_.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, request_.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_USERAGENT, request_.userAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    // Keeps libcurl from using signals for timeouts, which would be unsuitable in a threaded
    // program.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 30L);
    // A stalled server ends the read as a failed one instead of holding it for ever.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &FCHttpDownload::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &FCHttpDownload::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_multi_add_handle(multi, easy);

    // Stays a failure unless a DONE message replaces it, so leaving the loop by abort or by a
    // multi error is not taken for success.
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    int running = 1;
    while (running && !abort_.load()) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) break;
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE) result = message->data.result;
        }
        // Sleeps until there is socket activity, a wakeup or one second has passed.
        if (running) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    if (!connected_.load(std::memory_order_relaxed)) {
        // No final response: no connection, a refused redirect or a failed handshake.
        long status = 0;
        if (result == CURLE_OK) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        MarkConnected(static_cast<int>(status));
    }
    // An HTTP error such as 404 also ends with CURLE_OK here, so a 1 says the body was read to its
    // end, not that the status was good.
    response_.readResult = (result == CURLE_OK && !overCap_ && !abort_.load()) ? 1 : 0;
    // The easy handle leaves the multi before it is cleaned up, and the header list is freed after
    // the handle that refers to it.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    easy_ = nullptr;
    curl_slist_free_all(headers);
    speed_.Finish();
    // Must stay the last store: its release makes readResult and the ended speed count visible to
    // whoever sees IsFinished().
    finished_.store(true, std::memory_order_release);
}
