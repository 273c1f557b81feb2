#pragma once

// Ctrl-C, a kill and a closed terminal cancel the job, so its partial output, its staging name
// and the private temporary folder go as on a cancel; the process then ends by that signal, as
// any command does, so a shell loop around it stops. A second signal while the job is still
// under way ends the process at once. A signal the process was started with ignored (SIGHUP
// under nohup, SIGINT of a background start) stays ignored, and a closed standard output is a
// cancel rather than a SIGPIPE death.

// Catches SIGTERM, SIGINT and SIGHUP (but those started ignored) and ignores SIGPIPE and
// SIGXFSZ.
void InstallInterruptHandlers();

// The first termination signal that came; 0 for none.
int FirstInterrupt();

// How many termination signals came.
int InterruptCount();

// Removes the job's staging outputs and the temporary folder, whatever the job is doing, and
// ends the process by `signal`. Touches no standard stream: a reader that does not read may
// hold one.
[[noreturn]] void EndBySignal(int signal);
