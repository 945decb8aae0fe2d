// Keyword tables of the line-based text readers (level files, menu files):
// the first word of a line, compared whole and with case, picks the handler
// that reads the line. A word no table knows makes the line a comment.
#pragma once
#include <cstddef>
#include <cstring>

template <typename Reader>
struct Keyword {
  const char* word;
  // `line` is the whole line, `args` the text after the word.
  void (*read)(Reader& reader, const char* line, const char* args);
};

// Runs the handler of `word`, which was read from the start of `line`;
// false when the table has no such word.
template <typename Reader, size_t N>
bool runKeyword(const Keyword<Reader> (&table)[N], Reader& reader, const char* word, const char* line) {
  for (const Keyword<Reader>& keyword : table) {
    if (strcmp(keyword.word, word) != 0) continue;
    keyword.read(reader, line, strstr(line, word) + strlen(word));
    return true;
  }
  return false;
}
