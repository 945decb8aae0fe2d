// Opening the manual and the home page with the desktop's opener (xdg-open),
// started directly, never through a shell.
#pragma once
#include <cstddef>

constexpr const char* MANUAL_FILE = "doc/index.html";
constexpr const char* HOMEPAGE_FILE = "doc/homepage.url";
constexpr const char* OPENER_PROGRAM = "xdg-open";

// True for an http or https address that cannot be taken for an option and
// holds no blanks or control characters.
bool isSafeWebAddress(const char* url);
// Reads the URL= line of an internet shortcut file into url; false when the
// file is missing or holds no safe address (a message says which).
bool readShortcutAddress(const char* path, char* url, size_t size);
// True when program is an executable file in one of the folders of PATH.
bool programOnPath(const char* program);
// Starts the opener on target without waiting for it; false (with a message)
// when it is not installed or cannot be started.
bool startOpener(const char* target);

// The main menu's manual and home-page entries: leave full screen, open the
// document, then wait and drop the Enter and mouse presses that started it.
void openManual();
void openHomePage();
