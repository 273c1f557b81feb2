#pragma once

// How the command-line tools end by a signal: what the process made that no one else will
// remove (the job's staging outputs, the private temporary folder) goes first, then the
// process dies of that signal, as a shell expects of any command ended so.

// Whether `signal` was ignored when the process started (as under nohup): it stays ignored.
bool StartedIgnored(int signal);

// Removes the live staging outputs and the temporary folder, then ends the process by `signal`
// with its default action and no core image. Touches no standard stream: a reader that does not
// read may hold one.
[[noreturn]] void CleanUpAndEndBy(int signal);
