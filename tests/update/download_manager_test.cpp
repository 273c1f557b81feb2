// The download manager: ids, and each download's "connected" and "finished" events on the GUI
// thread, after which it is gone.

#include <vector>

#include "update/download_manager.h"
#include "update_fixture.h"

using namespace updatetest;

namespace {

// type is 0 for a connected event and 1 for a finished one. The fields are copied out as plain
// values because the download itself is gone soon after it finishes.
struct Event {
    int type;
    int id;
    int status;
    int64_t length;
    int readResult;
};

class RecordingManager : public FCHttpDownloadManager {
public:
    std::vector<Event> events;

protected:
    void OnDownloadConnected(FCHttpDownload& d) override {
        // No body has been read when the connection is reported, so readResult is filled with -1
        // here.
        events.push_back({0, d.Id(), d.Response().statusCode, d.Response().contentLength, -1});
    }
    void OnDownloadFinished(FCHttpDownload& d) override {
        events.push_back({1, d.Id(), d.Response().statusCode, d.Response().contentLength,
                          d.Response().readResult});
    }
};

class DownloadManagerTest : public UpdateTest {
protected:
    DownloadRequest Request(const std::string& url) {
        DownloadRequest request;
        request.url = url;
        request.caFile = Server().CaFile();
        return request;
    }
    RecordingManager manager_;
};

// Two downloads with two events each give the four expected events, and the length of 3 is that of
// the body "abc".
TEST_F(DownloadManagerTest, IdsCountOnAndFinishedDownloadsGo) {
    Server().SetRoutes(R"({"/a": {"body": "abc"}})");
    EXPECT_EQ(manager_.AddDownload(Request(Server().Origin() + "/a")), 1);
    EXPECT_EQ(manager_.AddDownload(Request(Server().Origin() + "/a")), 2);
    ASSERT_TRUE(WaitUntil([&] { return manager_.DownloadCount() == 0; }));
    ASSERT_EQ(manager_.events.size(), 4u);
    for (const Event& event : manager_.events) {
        EXPECT_EQ(event.status, 200);
        EXPECT_EQ(event.length, 3);
    }
    // The list is empty again by now, yet the id goes on to 3 instead of starting over at 1.
    EXPECT_EQ(manager_.AddDownload(Request(Server().Origin() + "/a")), 3);
    // The result is a position, not an id: download 3 is alone in the list and so at 0, while the
    // finished download 1 gives -1.
    EXPECT_EQ(manager_.FindDownload(3), 0);
    EXPECT_EQ(manager_.FindDownload(1), -1);
    manager_.RemoveAllDownloads();
    EXPECT_EQ(manager_.OnDownloadMessage(1, 3), -1);
}

// A failed connection still yields both events in order, with status 0 in place of an HTTP code.
TEST_F(DownloadManagerTest, UnreachableHostConnectsWithZeroThenFinishesWithZero) {
    const int id = manager_.AddDownload(
        Request("https://127.0.0.1:" + std::to_string(testkit::ClosedPort()) + "/x"));
    ASSERT_TRUE(WaitUntil([&] { return manager_.DownloadCount() == 0; }));
    ASSERT_EQ(manager_.events.size(), 2u);
    EXPECT_EQ(manager_.events[0].type, 0);
    EXPECT_EQ(manager_.events[0].id, id);
    EXPECT_EQ(manager_.events[0].status, 0);
    EXPECT_EQ(manager_.events[1].type, 1);
    EXPECT_EQ(manager_.events[1].readResult, 0);
}

}  // namespace
