// A QApplication for the whole test binary, on the offscreen platform unless told otherwise.
// The plain offscreen platform gets a desktop-sized screen (its own is 800 x 800, smaller than
// the main window, which would then start smaller); a test that wants another screen names its
// platform in full.

#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>
#include <memory>

#include "support/checkout_paths.h"

namespace {

class QtWidgetsApplication : public ::testing::Environment {
public:
    void SetUp() override {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        if (platform.isEmpty() || platform == "offscreen") {
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QByteArray(PAGINOR_TEST_DATA) +
                                           "/screens/desktop.json");
        }
        app_ = std::make_unique<QApplication>(argc_, argv_);
        std::setlocale(LC_NUMERIC, "C");
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[16] = "paginor_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new QtWidgetsApplication);

}  // namespace
