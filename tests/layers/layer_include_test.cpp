// The layers link one way: every `#include "folder/..."` of every source file
// of a layer names a folder of that layer or of a layer it uses, directly or
// through the layers below. The graph comes from brindlemoor_layer() in the
// top CMakeLists.txt as BRINDLEMOOR_LAYER_GRAPH, "name=folder,...:used,...",
// one layer after another, separated by '|'.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/game_runner.h"

namespace {

struct Layer {
  std::string name;
  std::vector<std::string> folders;
  std::vector<std::string> uses;
};

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find(separator, at);
    if (end == std::string::npos) end = text.size();
    if (end > at) parts.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

std::vector<Layer> parseGraph(const std::string& graph) {
  std::vector<Layer> layers;
  for (const std::string& entry : split(graph, '|')) {
    size_t equals = entry.find('='), colon = entry.find(':');
    if (equals == std::string::npos || colon == std::string::npos) continue;
    layers.push_back(Layer{entry.substr(0, equals), split(entry.substr(equals + 1, colon - equals - 1), ','),
                           split(entry.substr(colon + 1), ',')});
  }
  return layers;
}

// The folders a layer's files may include from: its own and those of every layer below it.
std::set<std::string> allowedFolders(const std::vector<Layer>& layers, const Layer& layer) {
  std::map<std::string, const Layer*> byName;
  for (const Layer& l : layers) byName[l.name] = &l;
  std::set<std::string> folders, seen;
  std::vector<const Layer*> open = {&layer};
  while (!open.empty()) {
    const Layer* l = open.back();
    open.pop_back();
    if (!seen.insert(l->name).second) continue;
    folders.insert(l->folders.begin(), l->folders.end());
    for (const std::string& used : l->uses)
      if (byName.count(used)) open.push_back(byName[used]);
  }
  return folders;
}

bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<std::string> sourceFiles(const std::string& dir) {
  std::vector<std::string> files;
  DIR* folder = opendir(dir.c_str());
  if (!folder) return files;
  while (dirent* entry = readdir(folder)) {
    std::string name = entry->d_name;
    if (endsWith(name, ".cpp") || endsWith(name, ".h")) files.push_back(name);
  }
  closedir(folder);
  std::sort(files.begin(), files.end());
  return files;
}

// The folder a line `#include "folder/file.h"` names, or "" for any other line.
std::string includedFolder(const std::string& line) {
  size_t hash = line.find_first_not_of(" \t");
  if (hash == std::string::npos || line[hash] != '#') return "";
  size_t word = line.find_first_not_of(" \t", hash + 1);
  if (word == std::string::npos || line.compare(word, 7, "include") != 0) return "";
  size_t quote = line.find('"', word);
  size_t slash = quote == std::string::npos ? std::string::npos : line.find('/', quote);
  if (slash == std::string::npos || line.find('"', quote + 1) < slash) return "";
  return line.substr(quote + 1, slash - quote - 1);
}

// "file:line: text" for every include of a layer's files that reaches a folder
// the layer may not use (a higher layer, a sibling, the tools or the tests).
std::vector<std::string> upwardIncludes(const std::string& root, const std::vector<Layer>& layers) {
  std::vector<std::string> faults;
  for (const Layer& layer : layers) {
    std::set<std::string> allowed = allowedFolders(layers, layer);
    for (const std::string& folder : layer.folders) {
      for (const std::string& name : sourceFiles(root + "/" + folder)) {
        std::ifstream in(root + "/" + folder + "/" + name);
        std::string line;
        for (int number = 1; std::getline(in, line); number++) {
          std::string included = includedFolder(line);
          if (!included.empty() && !allowed.count(included))
            faults.push_back(folder + "/" + name + ":" + std::to_string(number) + ": " + line + "  (layer " +
                             layer.name + ")");
        }
      }
    }
  }
  return faults;
}

TEST(Layers, EveryIncludeOfTheGameGoesDown) {
  std::vector<Layer> layers = parseGraph(BRINDLEMOOR_LAYER_GRAPH);
  ASSERT_GE(layers.size(), 10u) << BRINDLEMOOR_LAYER_GRAPH;
  for (const std::string& fault : upwardIncludes(BRINDLEMOOR_SOURCE_DIR, layers))
    ADD_FAILURE() << "an include reaches up: " << fault;
}

TEST(Layers, AnIncludeOfAHigherLayerASiblingOrATestIsFound) {
  std::string root = makeTempDir("layers");
  writeWholeFile(root + "/low/a.cpp", "#include \"low/a.h\"\n#include <cstdio>\n#include \"high/b.h\"\n");
  writeWholeFile(root + "/left/c.h",
                 "// #include \"right/d.h\" in a comment is no include\n #  include \"right/d.h\"\n");
  writeWholeFile(root + "/high/b.h", "#include \"left/c.h\"\n#include \"tests/support/game_runner.h\"\n");
  std::vector<Layer> layers = parseGraph("low=low:|left=left:low|right=right:low|high=high:left,right");
  std::vector<std::string> faults = upwardIncludes(root, layers);
  ASSERT_EQ(faults.size(), 3u);
  EXPECT_EQ(faults[0].rfind("low/a.cpp:3: #include \"high/b.h\"", 0), 0u) << faults[0];
  EXPECT_EQ(faults[1].rfind("left/c.h:2:", 0), 0u) << faults[1];
  EXPECT_EQ(faults[2].rfind("high/b.h:2:", 0), 0u) << faults[2];
}

}  // namespace
