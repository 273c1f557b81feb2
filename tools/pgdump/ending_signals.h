#pragma once

// pgdump ended by a signal (a kill, Ctrl+C, a timeout) removes its private temporary folder
// first, then dies of that signal as a shell expects: the folder is otherwise left for the next
// process of this user to sweep.

// Call first in main, before any thread starts: the signals are held in every thread and taken
// by a watcher of their own. Signals the process was started ignoring stay ignored.
void CleanUpOnEndingSignals();
