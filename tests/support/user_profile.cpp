/*
 * Points HOME and QSettings at a new temporary folder while the object lives; the destructor puts
 * HOME back and deletes the folder.
 */
#include "support/user_profile.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <stdlib.h>

#include <filesystem>

#include "util/paths.h"

namespace testkit {

TempUserProfile::TempUserProfile() {
    std::string pattern = JoinPath(::testing::TempDir(), "paginor_home_XXXXXX");
    // mkdtemp writes the real name over the X's in this buffer; home_ stays empty on failure.
    if (::mkdtemp(pattern.data())) home_ = pattern;
    EXPECT_FALSE(home_.empty()) << "cannot make a temporary home";
    if (const char* old = ::getenv("HOME")) {
        // Tells an unset HOME from an empty one, so the destructor restores either exactly.
        hadHome_ = true;
        oldHome_ = old;
    }
    ::setenv("HOME", home_.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    // QSettings keeps the settings folder it found first; point it at this home.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(SettingsFolder()));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(SettingsFolder()));
}

TempUserProfile::~TempUserProfile() {
    if (hadHome_) {
        ::setenv("HOME", oldHome_.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
    // With an error_code a failed removal is ignored, not thrown out of the destructor.
    std::error_code error;
    if (!home_.empty()) std::filesystem::remove_all(home_, error);
}

std::string TempUserProfile::SettingsFolder() const {
    return home_ + "/.config";
}

std::string TempUserProfile::SettingsFile() const {
    return SettingsFolder() + "/Quorvel Software/Paginor.conf";
}

}  // namespace testkit
