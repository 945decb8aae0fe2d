// Loading the cell table from "data/cells.txt": sheet lines cut a sprite
// sheet into a run of cells, ANIMATION and ANIM lines make a cell play other
// cells as its frames.
#include "sprites/cells.h"

#include <cstdio>
#include <cstring>

#include "archive/pak.h"
#include "platform/bitmap.h"

Cell g_cells[MAX_CELLS];

const char* const CELLS_FILE = "data/cells.txt";

constexpr int LINE_LENGTH = 80;
constexpr int FRAME_LINE_LENGTH = 16;

static bool isCellNumber(int id) { return id >= 0 && id < MAX_CELLS; }

static void resetCells() {
  freeCellPieces();
  for (int i = 0; i < MAX_CELLS; i++) {
    Cell& cell = g_cells[i];
    memset(&cell, 0, sizeof cell);
    cell.id = i;
    cell.frameMs = DEFAULT_FRAME_MS;
  }
}

// "first file width height [count]": loads the sheet and cuts it row by row.
static void readSheetLine(const char* line) {
  int first = 0, cellW = 0, cellH = 0, count = 0;
  char name[LINE_LENGTH] = "";
  int fields = sscanf(line, "%d %79s %d %d %d", &first, name, &cellW, &cellH, &count);
  if (fields < 4) {
    printf("ERROR: sheet line needs a cell, a file, a width and a height: %s", line);
    return;
  }
  if (fields == 4) count = 0;
  if (!isCellNumber(first) || cellW < 0 || cellH < 0 || count < 0) {
    printf("ERROR: sheet line out of range (cells are 0..%d): %s", MAX_CELLS - 1, line);
    return;
  }
  Cell& head = g_cells[first];
  snprintf(head.name, sizeof head.name, "%s", name);
  head.sheet = findOrLoadSheet(head.name);
  const Bitmap& sheet = g_bitmaps[head.sheet];
  printf("New bitmap loaded %d ( %s )\n", first, head.name);
  if (cellW == 0 || cellH == 0) {
    head.x = head.y = 0;
    head.w = sheet.width;
    head.h = sheet.height;
    return;
  }
  int cols = sheet.width / cellW;
  int rows = sheet.height / cellH;
  int k = 0;
  for (int row = 0; row < rows; row++) {
    for (int col = 0; col < cols; col++) {
      if (count != 0 && k == count) return;
      int id = first + k;
      if (!isCellNumber(id)) {
        printf("ERROR: sheet %s cut past cell %d; the rest is dropped\n", head.name, MAX_CELLS - 1);
        return;
      }
      Cell& cell = g_cells[id];
      cell.sheet = head.sheet;
      cell.x = col * cellW;
      cell.y = row * cellH;
      cell.w = cellW;
      cell.h = cellH;
      printf("... added cell %d\n", id);  // the number: as a character it wrote raw bytes into the log
      k++;
    }
  }
}

// Checks an animation header; returns the usable frame count or -1 to reject the line.
static int checkAnimation(int cell, int frames) {
  if (!isCellNumber(cell) || frames < 0) {
    printf("ERROR: animation of cell %d with %d frames rejected\n", cell, frames);
    return -1;
  }
  printf("Readed animation %d with %d frames\n", cell, frames);
  if (frames > MAX_FRAMES) {
    printf("ERROR: more animation frames than you can get in cell %d (%d frames)!\n", cell, frames);
    frames = MAX_FRAMES;
  }
  return frames;
}

static void readAnimationLine(int first, int frames, int ms) {
  frames = checkAnimation(first, frames);
  if (frames < 0) return;
  if (first + frames > MAX_CELLS) {
    printf("ERROR: animation of cell %d runs past cell %d; cut short\n", first, MAX_CELLS - 1);
    frames = MAX_CELLS - first;
  }
  Cell& cell = g_cells[first];
  for (int i = 0; i < frames; i++) cell.frames[i] = first + i;
  cell.frameCount = frames;
  cell.frameMs = ms;
}

// Passes over frame lines that are not used, so that they are not read as lines of their own.
static void skipFrameLines(PakFile* file, int count) {
  char line[FRAME_LINE_LENGTH];
  for (int i = 0; i < count && pak_fgets(line, sizeof line, file); i++) {
  }
}

// The frame list follows the ANIM line, one cell number a line. The frame
// lines of a rejected line, and those beyond the 24 kept, are passed over.
static void readFrameList(PakFile* file, int id, int frames, int ms) {
  int usable = checkAnimation(id, frames);
  if (usable < 0) {
    skipFrameLines(file, frames);
    return;
  }
  Cell& cell = g_cells[id];
  int count = 0;
  for (; count < usable; count++) {
    char line[FRAME_LINE_LENGTH];
    if (!pak_fgets(line, sizeof line, file)) break;
    int frame = 0;
    if (sscanf(line, "%d", &frame) != 1 || !isCellNumber(frame)) {
      printf("ERROR: bad frame in the list of cell %d: %s", id, line);
      frame = 0;
    }
    cell.frames[count] = frame;
  }
  cell.frameCount = count;
  cell.frameMs = ms;
  skipFrameLines(file, frames - usable);
}

int loadCells(const char* fileName) {
  resetCells();
  PakFile* file = pak_fopen(fileName, "r");
  if (!file) {
    printf("ERROR: No such file %s!\n", fileName);
    return -1;
  }
  char line[LINE_LENGTH];
  while (pak_fgets(line, sizeof line, file)) {
    char word[LINE_LENGTH];
    if (sscanf(line, "%79s", word) != 1) continue;  // blank line
    if (strcmp(word, "END") == 0) break;
    int number = 0, a = 0, f = 0, t = 0;
    if (sscanf(line, "%d", &number) == 1) {
      readSheetLine(line);
    } else if (sscanf(line, "ANIMATION %d %d %d", &a, &f, &t) == 3) {
      readAnimationLine(a, f, t);
    } else if (sscanf(line, "ANIM %d %d %d", &a, &f, &t) == 3) {
      readFrameList(file, a, f, t);
    }
  }
  pak_fclose(file);
  return 0;
}

int freeCells() {
  freeCellPieces();
  freeSheets();
  return 0;
}
