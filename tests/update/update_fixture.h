#pragma once

// The update dialogs against the tests' own HTTPS server, trusted as the only authority, with
// a fresh user and a program version set by the test.

#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
#include <string>

#include "core/https_test_server.h"
#include "support/recording_ui.h"
#include "support/user_profile.h"

namespace updatetest {

// Runs the event loop until the condition holds; false after the time limit.
bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 15000);

// A description with these elements ("Version", "new1", ...).
std::string Description(const std::string& version, const std::string& more = "");

class UpdateTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static testkit::HttpsTestServer& Server() { return *server_; }
    // The routes, JSON: the description route set to that body, plus more routes.
    void Serve(const std::string& description, const std::string& moreRoutes = "");
    std::wstring DescriptionUrl() const;

    testkit::TempUserProfile profile_;
    testkit::RecordingUi ui_;
    QWidget main_;

private:
    static testkit::HttpsTestServer* server_;
};

// A JSON string literal of the text.
std::string Json(const std::string& text);

}  // namespace updatetest
