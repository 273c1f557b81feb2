/*
 * Replaces the process with a program run without a display, and names the settings file under its
 * home.
 */
#include "headless_start.h"

#include <unistd.h>

#include <cstdlib>

// XDG_CONFIG_HOME is unset so that settings land under HOME, where WindowSettingsPath looks.
void ExecHeadless(const char* program, const std::string& home, const std::string& tmp,
                  const std::string& runtime) {
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("TMPDIR", tmp.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::execl(program, "paginor", static_cast<char*>(nullptr));
    ::_exit(127);
}

std::string WindowSettingsPath(const std::string& home) {
    return home + "/.config/Quorvel Software/Paginor.conf";
}
