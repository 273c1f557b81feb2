#pragma once

// Ctrl-C, Ctrl+\ (SIGQUIT), a kill, a closed terminal, a CPU-time limit or any other signal
// whose default action ends the process (but for the signals of a fault) cancel the job, so
// its partial output, its staging name and the private temporary folder go as on a cancel; the
// process then ends by that signal, as any command does, so a shell loop around it stops. A
// second signal while the job is still under way (the input still opening included) ends the
// process at once, and so does a first one the job has not answered within a short grace. A signal
// the process was started with ignored (SIGHUP under nohup, SIGINT of a background start) stays
// ignored, and a closed standard output is a cancel rather than a SIGPIPE death.

#include "util/job_signals.h"

// Catches the termination signals and SIGQUIT (but those started ignored, SIGTERM apart),
// ignores SIGPIPE and SIGXFSZ, and starts the thread that ends the process on a second signal.
// Throws std::system_error when that thread cannot start.
void InstallInterruptHandlers();

// The first termination signal that came; 0 for none.
int FirstInterrupt();

// How many termination signals came.
int InterruptCount();

// Raised by the first termination signal: the input's open reads it.
StopToken InterruptStop();

// The process answers the first signal itself (its last line is on its way): the grace no
// longer ends it, a second signal still does.
void MarkStopAnswered();

// From here a second signal no longer ends the process at once: the job has its result, which
// stands whenever the signal came. Where a second signal came first and the process is ending,
// never returns.
void KeepProcessOnSecondSignal();

// Removes the job's staging outputs and the temporary folder, whatever the job is doing, and
// ends the process by `signal`; a thread that calls it while another does waits for that end.
// Touches no standard stream: a reader that does not read may hold one.
[[noreturn]] void EndBySignal(int signal);
