// sfxgen: synthesises every sound effect of the game.
// Usage: sfxgen PACK_DIR  -- writes PACK_DIR/data/sound/*.wav and
// PACK_DIR/data/sound.txt, which lists them in the order of their numbers.
//        sfxgen --ids OUT.h  -- writes the header of sample numbers: the
// constant SAMPLE_KNOCK for knock.wav, in the order of the recipes.
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/sfxgen/recipes.h"

static bool writeFile(const std::string& path, const std::string& text) {
  FILE* file = fopen(path.c_str(), "w");
  bool written = file && fputs(text.c_str(), file) >= 0;
  if (file && fclose(file) != 0) written = false;
  if (!written) printf("sfxgen: cannot write %s\n", path.c_str());
  return written;
}

// A sample's constant: SAMPLE_ and its file name without ".wav", upper case.
static std::string sampleConstant(const char* file) {
  std::string name = "SAMPLE_";
  for (const char* c = file; *c && *c != '.'; c++)
    name += static_cast<char>(toupper(static_cast<unsigned char>(*c)));
  return name;
}

static int writeIds(const std::string& path) {
  std::string text =
      "// The sample numbers, written by sfxgen from its recipe list (tools/sfxgen/recipes.cpp):\n"
      "// a sample's number is its place in \"data/sound.txt\".\n"
      "#pragma once\n\n";
  for (int k = 0; k < RECIPE_COUNT; k++)
    text += "constexpr int " + sampleConstant(RECIPES[k].file) + " = " + std::to_string(k) + ";  // " +
            RECIPES[k].description + "\n";
  return writeFile(path, text) ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc == 3 && strcmp(argv[1], "--ids") == 0) return writeIds(argv[2]);
  if (argc != 2) {
    printf(
        "usage: sfxgen PACK_DIR\n"
        "       sfxgen --ids OUT.h\n");
    return 2;
  }
  std::string data = std::string(argv[1]) + "/data";
  mkdir(argv[1], 0755);
  mkdir(data.c_str(), 0755);
  mkdir((data + "/sound").c_str(), 0755);

  std::string list = "SAMPLES " + std::to_string(RECIPE_COUNT) + "\n";
  for (int k = 0; k < RECIPE_COUNT; k++) {
    const Recipe& recipe = RECIPES[k];
    Sound sound(recipe.seconds);
    recipe.build(sound);
    if (recipe.loudness > 0) levelLoudness(sound, recipe.loudness, !recipe.loops);
    std::string name = std::string("data/sound/") + recipe.file;
    if (!writeWav(std::string(argv[1]) + "/" + name, sound)) {
      printf("sfxgen: cannot write %s\n", name.c_str());
      return 1;
    }
    list += std::to_string(k) + " " + name + " 0\n";
  }
  return writeFile(data + "/sound.txt", list) ? 0 : 1;
}
