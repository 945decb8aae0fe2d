// Diagnostic output goes to "stdout.txt" and "stderr.txt" in the working
// folder; each is deleted at exit when nothing was written to it. What the
// player must read even without a window goes to the terminal as well.
#pragma once

void redirectStdio();
void finishStdio();
// Prints a message on the terminal the game was started from (its standard
// error before the redirection) and into the log.
void sayOnTerminal(const char* format, ...) __attribute__((format(printf, 1, 2)));
