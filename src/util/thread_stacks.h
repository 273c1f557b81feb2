#pragma once

// Threads get the stack a page's conversion needs, whatever `ulimit -s` says: the C library sizes
// a new thread's stack by that limit (128 KB under `ulimit -s 128`), and the engine draws glyphs
// and forms nested in one another as deep as its own bound lets it, on the stack, before it
// gives up on the page. Call once at the start of a program, before its threads start.
void GiveThreadsFullStacks();
