// The level editor, started with --edit FILE: the level drawn with the game's
// own pictures exactly where the game draws it, a palette of everything a
// level can hold, the level's other settings, the level checker's messages
// live, undo and redo, saving, and a play-test that can keep the winning play
// as the level's solution file.
#pragma once

// Opens FILE, or a new level with a wall border when FILE does not exist.
// The game's video, cells and sound must be up.
void startEditor(const char* path);
// True while the editor shows the level (not during a play-test).
bool editorShown();
// One pass of the editor: input, drawing, flip, events.
void editorPass();
// After each game pass of a play-test: ends the test on Esc, or when the
// level is solved (offering to keep the play) or lost.
void watchPlayTest();
// Frees what the editor holds (at shutdown).
void stopEditor();
