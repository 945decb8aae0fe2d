// SIGINT and SIGTERM as an orderly quit request.
#pragma once

// Installs handlers for SIGINT and SIGTERM (after SDL has installed its own).
void installQuitSignals();
// True once either signal arrived.
bool quitSignalReceived();
