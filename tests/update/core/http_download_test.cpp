/*
 * Drives FCHttpDownload against a local HTTPS server and checks what it reports about headers,
 * body, size caps, refused peers and cancellation. One server process serves the whole suite;
 * tests set routes on it, build a request that trusts its certificate, and then either poll with
 * WaitFor or drain the body with RunToEnd. The download runs on while the test thread works, so
 * response fields are read only after one of these helpers has returned. Some tests point at a
 * closed port or a mute listener instead, to reach failures the server cannot produce.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "https_test_server.h"
#include "update/core/http_download.h"

namespace {

using Clock = std::chrono::steady_clock;

// Created before the first test of the suite and deleted after the last, so the certificates and
// the server process are made once.
testkit::HttpsTestServer* server = nullptr;

class HttpDownloadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = new testkit::HttpsTestServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    // A server that did not start has port 0; the failed ASSERT then keeps the test body from
    // running. The log is emptied per test but the routes are not, so a test that needs routes
    // sets its own.
    void SetUp() override {
        ASSERT_TRUE(server->Running());
        server->ClearLog();
    }
    DownloadRequest Request(const std::string& path) {
        DownloadRequest request;
        request.url = server->Origin() + path;
        request.caFile = server->CaFile();
        return request;
    }
};

// Polls every 5 ms, for the end of the transfer if finished is true, otherwise only until
// IsConnected. A timeout gives false, so callers assert the result.
bool WaitFor(const FCHttpDownload& download, bool finished, int seconds = 20) {
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        if (finished ? download.IsFinished() : download.IsConnected()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Runs a download to its end and returns its bytes.
std::string RunToEnd(FCHttpDownload& download) {
    std::string bytes;
    while (!download.IsFinished()) {
        const std::vector<char> taken = download.TakeData();
        bytes.append(taken.begin(), taken.end());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Bytes can arrive between the last take in the loop and the check that ends it, so one more
    // take is needed to get the tail.
    const std::vector<char> taken = download.TakeData();
    bytes.append(taken.begin(), taken.end());
    return bytes;
}

// An offset of 1000 gives the open-ended range "bytes=1000-" ahead of the caller's lines; an
// offset of 0 adds no line at all.
TEST(RequestHeaders, RangeLineGoesFirst) {
    EXPECT_EQ(RequestHeaderText(1000, "X-A: 1\r\n"), "Range: bytes=1000-\r\nX-A: 1\r\n");
    EXPECT_EQ(RequestHeaderText(0, "X-A: 1\r\n"), "X-A: 1\r\n");
}

TEST_F(HttpDownloadTest, ReadsBodyAndHeaders) {
    server->SetRoutes(R"({"/d.xml": {"body": "hello", "headers": {"Last-Modified": "Mon"}}})");
    FCHttpDownload download(1, Request("/d.xml"));
    EXPECT_EQ(RunToEnd(download), "hello");
    ASSERT_TRUE(download.IsConnected());
    EXPECT_EQ(download.Response().statusCode, 200);
    EXPECT_EQ(download.Response().contentLength, 5);
    EXPECT_EQ(download.Response().lastModified, "Mon");
    EXPECT_NE(download.Response().server.find("Python"), std::string::npos);
    // A readResult of 1 marks a body read to its proper end; the failing cases below expect 0.
    EXPECT_EQ(download.Response().readResult, 1);
    EXPECT_EQ(download.Speed().GetTotal(), 5);
}

// The route is set to answer 206 itself, so what is tested is the request: the log holds headers
// as JSON, hence the quoted names and values in the searches.
TEST_F(HttpDownloadTest, ResumeOffsetSendsRange) {
    server->SetRoutes(R"({"/r": {"status": 206, "body": "abc"}})");
    DownloadRequest request = Request("/r");
    request.resumeOffset = 1000;
    request.extraHeaders = "X-Extra: yes\r\n";
    FCHttpDownload download(1, request);
    RunToEnd(download);
    const std::string log = server->RequestLog();
    EXPECT_NE(log.find("\"Range\": \"bytes=1000-\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"X-Extra\": \"yes\""), std::string::npos) << log;
    EXPECT_EQ(download.Response().statusCode, 206);
}

// IsConnected means that the connecting phase is over, not that a peer answered. A status of 0 is
// how a caller tells that no response came.
TEST_F(HttpDownloadTest, UnreachablePortConnectsWithStatusZero) {
    DownloadRequest request = Request("/");
    request.url = "https://127.0.0.1:" + std::to_string(testkit::ClosedPort()) + "/x";
    FCHttpDownload download(1, request);
    ASSERT_TRUE(WaitFor(download, true));
    EXPECT_TRUE(download.IsConnected());
    EXPECT_EQ(download.Response().statusCode, 0);
    EXPECT_EQ(download.Response().readResult, 0);
}

// Each case must end with status 0 and no bytes. For the redirect this means that not even the 302
// is reported once it leads from https to http.
TEST_F(HttpDownloadTest, RefusedPeersGiveStatusZero) {
    server->SetRoutes(R"({"/d": {"body": "x"},
        "/to-http": {"status": 302, "headers": {"Location": "http://127.0.0.1:1/d"}}})");
    struct Case {
        std::string url;
        std::string caFile;
    } cases[] = {
        {server->Origin() + "/d", server->OtherCaFile()},  // untrusted certificate
        {server->Origin() + "/to-http", server->CaFile()},
        {"http://127.0.0.1:1/d", server->CaFile()},
        {"file:///etc/hostname", server->CaFile()},
    };
    for (const Case& c : cases) {
        DownloadRequest request = Request("/");
        request.url = c.url;
        request.caFile = c.caFile;
        FCHttpDownload download(1, request);
        ASSERT_TRUE(WaitFor(download, true));
        EXPECT_EQ(download.Response().statusCode, 0) << c.url;
        EXPECT_EQ(download.Response().readResult, 0) << c.url;
        EXPECT_TRUE(download.TakeData().empty()) << c.url;
    }
}

// The Location is relative, and the response describes the final answer: 200 rather than 301, and
// 5 for the length of "moved".
TEST_F(HttpDownloadTest, FollowsHttpsRedirects) {
    server->SetRoutes(R"({"/old": {"status": 301, "headers": {"Location": "/new"}},
        "/new": {"body": "moved"}})");
    FCHttpDownload download(1, Request("/old"));
    EXPECT_EQ(RunToEnd(download), "moved");
    EXPECT_EQ(download.Response().statusCode, 200);
    EXPECT_EQ(download.Response().contentLength, 5);
}

// A missing length is reported as 0 and still reads successfully. The declared 3221225472 is 3 <<
// 30, beyond a signed 32-bit integer, and the cap is raised to 4 << 30 so that it lies above this
// length.
TEST_F(HttpDownloadTest, ContentLengthMissingOrHuge) {
    server->SetRoutes(R"({"/none": {"body": "abcdef", "no_length": true},
        "/huge": {"body": "abc", "content_length": 3221225472}})");
    FCHttpDownload none(1, Request("/none"));
    EXPECT_EQ(RunToEnd(none), "abcdef");
    EXPECT_EQ(none.Response().contentLength, 0);
    EXPECT_EQ(none.Response().readResult, 1);

    DownloadRequest request = Request("/huge");
    request.maxBytes = int64_t{4} << 30;
    FCHttpDownload huge(2, request);
    ASSERT_TRUE(WaitFor(huge, false));
    EXPECT_EQ(huge.Response().contentLength, int64_t{3} << 30);
    // Only 3 of the declared bytes exist, so the body ends early and the read counts as failed.
    RunToEnd(huge);
    EXPECT_EQ(huge.Response().readResult, 0);
}

// The second route sends no length, so its cap can only be enforced by counting bytes as they
// arrive. Whatever was handed out before the failure must still fit in the 1000 bytes.
TEST_F(HttpDownloadTest, TransferPastItsCapFails) {
    server->SetRoutes(R"({"/big": {"body_size": 5000}, "/sneaky": {"body_size": 5000,
        "no_length": true}})");
    for (const char* path : {"/big", "/sneaky"}) {
        DownloadRequest request = Request(path);
        request.maxBytes = 1000;
        FCHttpDownload download(1, request);
        const std::string bytes = RunToEnd(download);
        EXPECT_EQ(download.Response().readResult, 0) << path;
        EXPECT_LE(bytes.size(), 1000u) << path;
    }
}

TEST_F(HttpDownloadTest, DeletingWhileConnectingAbortsAtOnce) {
    // A listener that never answers: the handshake waits for ever.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(fd, 4), 0);
    // Binding to port 0 lets the system choose a port, which is read back here. The kernel
    // completes TCP connections for a listening socket without accept, so the client gets as far
    // as its TLS handshake.
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    DownloadRequest request = Request("/");
    request.url = "https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x";
    auto download = std::make_unique<FCHttpDownload>(1, request);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(download->IsConnected());
    const auto start = Clock::now();
    // The destructor has to break off the blocked handshake; waiting for the peer would never end.
    download.reset();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
    close(fd);
}

// The route declares 100000 bytes for a body of 10, so the download is connected and still waiting
// for data when it is deleted.
TEST_F(HttpDownloadTest, DeletingWhileReadingAbortsAtOnce) {
    server->SetRoutes(R"({"/slow": {"body_size": 10, "content_length": 100000, "hold": 30}})");
    auto download = std::make_unique<FCHttpDownload>(1, Request("/slow"));
    ASSERT_TRUE(WaitFor(*download, false));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(download->IsFinished());
    const auto start = Clock::now();
    download.reset();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
}

// RunToEnd takes data every 2 ms while more is being added. The size check reveals lost or doubled
// bytes, the search reveals foreign ones, and the total must count bytes that were already taken.
TEST_F(HttpDownloadTest, TakingDataWhileTheBufferGrows) {
    server->SetRoutes(R"({"/many": {"body_size": 3000000}})");
    FCHttpDownload download(1, Request("/many"));
    const std::string bytes = RunToEnd(download);
    EXPECT_EQ(bytes.size(), 3000000u);
    EXPECT_EQ(bytes.find_first_not_of('x'), std::string::npos);
    EXPECT_EQ(download.Speed().GetTotal(), 3000000);
    EXPECT_GT(download.Speed().GetAverageSpeed(), 0);
}

}  // namespace
