// Placeholder until the cell table arrives: nothing is drawn.
#include "sprites/cells.h"
#include "sprites/intro.h"

Cell g_cells[MAX_CELLS];
int loadCells(const char*) { return -1; }
int freeCells() { return 0; }
void drawCell(int, int, int, int) {}
void playIntro() {}
