// Diagnostic output goes to "stdout.txt" and "stderr.txt" in the working
// folder; each is deleted at exit when nothing was written to it.
#pragma once

void redirectStdio();
void finishStdio();
