#pragma once

// The engine's console: it writes to standard output and polls standard input for
// commands while it searches.

// True when standard input is not a terminal; set by PrepareInput.
extern bool g_pipedInput;

// Sets up the standard streams; called at every engine start. Also forgets an end of input
// seen earlier, so that a new standard input is polled again.
void PrepareInput();

// 1 when a line can be read from standard input without waiting, else 0. A terminal is read
// only while this process's group is in its foreground. Once standard input has ended it
// answers 0 for good.
int PollInput();

// Reads one line into buffer (size bytes, at least 1) without its line end (LF or CR LF)
// and returns buffer. At the end of input, and for a line too long for the buffer (which is
// discarded whole), the result is the empty line.
char* ReadInputLine(char* buffer, int size);

void SleepMs(int milliseconds);

// Ends the process with `status` for the console (a "quit", or a console that has gone),
// from whichever thread reads it, at once and without the static destructors; so does the
// game when its display has gone.
[[noreturn]] void EndProcessForConsole(int status);

// Bold console text on (1) or off (anything else); nothing when input is piped.
void HighlightConsole(int on);
