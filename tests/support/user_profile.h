#pragma once

// A fresh user for one test: a temporary home folder (HOME) whose settings folder the
// program's settings use. Removed again when the test ends.

#include <string>

namespace testkit {

class TempUserProfile {
public:
    TempUserProfile();
    ~TempUserProfile();

    TempUserProfile(const TempUserProfile&) = delete;
    TempUserProfile& operator=(const TempUserProfile&) = delete;

    const std::string& Home() const { return home_; }
    // Where the settings live, and their file.
    std::string SettingsFolder() const;
    std::string SettingsFile() const;

private:
    std::string home_;
    std::string oldHome_;
    bool hadHome_ = false;
};

}  // namespace testkit
