#pragma once

// The program's standard streams as whatever started it hands them over: a launcher may close
// them, a pipe's reader may go, a terminal may belong to another job. Called on the main thread
// at the start, before any other thread exists.

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null, so that no file or
// connection of the program's own ever takes its number and passes for a standard stream.
// First thing in main, before anything else opens a descriptor.
void OpenStandardDescriptors();

// A console that can no longer be written to never ends the program, and a terminal on which
// another job is in front never stops it: SIGPIPE, SIGTTIN and SIGTTOU are ignored. A line
// written into a pipe whose reader has gone then fails (EPIPE) and is dropped, a read of the
// terminal from the background fails (EIO), and a write to it goes through even with
// `stty tostop`. The programs started from this one get the defaults back (HandPageToBrowser).
void IgnoreConsoleSignals();
