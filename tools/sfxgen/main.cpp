// sfxgen: synthesises every sound effect of the game.
// Usage: sfxgen PACK_DIR  -- writes PACK_DIR/data/sound/*.wav and
// PACK_DIR/data/sound.txt, which lists them in the order of their numbers.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "tools/sfxgen/recipes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    printf("usage: sfxgen PACK_DIR\n");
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
  FILE* file = fopen((data + "/sound.txt").c_str(), "w");
  bool written = file && fputs(list.c_str(), file) >= 0;
  if (file && fclose(file) != 0) written = false;
  if (!written) {
    printf("sfxgen: cannot write %s/sound.txt\n", data.c_str());
    return 1;
  }
  return 0;
}
