// Opening the manual and the home page with the desktop's opener (xdg-open),
// started directly, never through a shell.
#pragma once
#include <cstddef>

constexpr const char* MANUAL_FILE = "doc/index.html";
constexpr const char* HOMEPAGE_FILE = "doc/homepage.url";
constexpr const char* OPENER_PROGRAM = "xdg-open";
// How long the game waits to hear whether the opener failed (the menu waits
// about as long after starting it anyway); a slower opener counts as working.
constexpr int OPENER_VERDICT_MS = 1000;

// True for an http or https address that cannot be taken for an option and
// holds no blanks or control characters.
bool isSafeWebAddress(const char* url);
// Reads the URL= line of an internet shortcut file into url; false when the
// file is missing or holds no safe address (a message says which).
bool readShortcutAddress(const char* path, char* url, size_t size);
// True when program is an executable file in one of the folders of PATH.
bool programOnPath(const char* program);
// Starts the opener on target without waiting for the program it opens;
// false (with a message) when it is not installed, cannot be started or
// says within OPENER_VERDICT_MS that it failed.
bool startOpener(const char* target);

// The main menu's manual and home-page entries: leave full screen, open the
// document (a failure is said on the screen), then wait and drop the Enter
// and mouse presses that started it.
void openManual();
void openHomePage();
