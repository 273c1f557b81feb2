/*
 * Runs the update dialogs against one local HTTPS server that the tests of a suite share. Before
 * each test the log is cleared and the server's certificate authority and the program version are
 * set; Serve then installs the routes, and WaitUntil keeps Qt's events flowing until a result
 * appears.
 */
#include "update_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "update/core/update_rules.h"
#include "util/text_convert.h"

namespace updatetest {

testkit::HttpsTestServer* UpdateTest::server_ = nullptr;

bool WaitUntil(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        // The condition is tested before the time, so one that already holds succeeds without
        // running any events.
        if (timer.elapsed() > milliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

std::string Json(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            // The line end is already written as two characters; adding the raw one as well would
            // break the JSON string.
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string Description(const std::string& version, const std::string& more) {
    return "<?xml version=\"1.0\"?><Update><Version>" + version +
           "</Version><Product>Paginor</Product>" + more + "</Update>";
}

void UpdateTest::SetUpTestSuite() {
    server_ = new testkit::HttpsTestServer();
}

void UpdateTest::TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
}

void UpdateTest::SetUp() {
    ASSERT_TRUE(server_->Running());
    server_->ClearLog();
    SetTrustedCaFile(server_->CaFile());
    SetProgramVersion(L"5.2.0.0");
    main_.resize(800, 600);
}

void UpdateTest::TearDown() {
    SetTrustedCaFile("");
    // A scripted answer that no dialog asked for fails the test.
    EXPECT_EQ(ui_.Unused(), 0u);
}

void UpdateTest::Serve(const std::string& description, const std::string& moreRoutes) {
    std::string routes = "{\"/xml/Paginor_Win.xml\": {\"body\": " + Json(description) + "}";
    if (!moreRoutes.empty()) routes += ", " + moreRoutes;
    server_->SetRoutes(routes + "}");
}

std::wstring UpdateTest::DescriptionUrl() const {
    return Utf8ToWide(server_->Origin() + "/xml/Paginor_Win.xml");
}

}  // namespace updatetest
