#pragma once

// The Qt set-up of a command-line tool that measures text with Qt's fonts and never shows a
// window, started over ssh, from cron or by a script as often as from a desktop.

// Sets the environment the QGuiApplication made next reads: the offscreen platform whatever the
// environment names (a desktop's xcb or wayland without a display would abort the process),
// Qt's plain event dispatcher, and without a desktop login the process's private temporary
// folder as Qt's runtime folder (Qt would print a notice and leave a folder of its own in the
// temporary folder). Throws std::bad_alloc where too little memory is left for Qt to start.
void PrepareHeadlessQt();
