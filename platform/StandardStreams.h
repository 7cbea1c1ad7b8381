#pragma once

// The program's standard streams as whatever started it hands them over: a launcher may close
// them, a pipe's reader may go, a terminal may belong to another job. Called on the main thread
// at the start, before any other thread exists.

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null, so that no file or
// connection of the program's own ever takes its number and passes for a standard stream.
// First thing in main, before anything else opens a descriptor.
void OpenStandardDescriptors();

// A console that can no longer be written to never ends the program: SIGPIPE is ignored, so
// that a line written into a pipe whose reader has gone fails (EPIPE) and is dropped. The
// programs started from this one get the default back (HandPageToBrowser).
void IgnoreConsoleSignals();
