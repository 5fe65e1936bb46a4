// converter/'s folders are floors: a file includes from its own floor and
// those below, never from one above, and no files include each other, even
// by way of others. Read from the sources themselves, so that an include
// that runs back up fails here the moment it is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// From the bottom up. Folders on one floor may include each other's files.
const std::map<std::string, int> Floors = {
    {"base", 1},    // what every floor shares
    {"pascal", 2},  // the program's layout
    {"text", 3},    // the text screen's scan
    {"colour", 3},  // the colour formats' readers and their table
    {"unit", 3},    // the screens of either kind as a unit draws them
    {"files", 4},   // the output writer, names and failures
    {"conversion", 5},
};

// What converter/ may include from outside itself; its tests may include
// what they need besides (their support, the benchmark's yardstick).
const std::vector<std::string> OtherRooms = {"pc/", "posix/"};

struct SourceFile {
  std::string Path;  // from the source tree's top: "converter/base/output_buffer.h"
  std::vector<std::string> Includes;  // the quoted ones, as written
};

std::vector<SourceFile> ConverterSources() {
  std::vector<SourceFile> sources;
  const fs::path top = VELK_SOURCE_DIR;
  for (const auto& entry : fs::recursive_directory_iterator(top / "converter")) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() ||
        (extension != ".h" && extension != ".cpp" && extension != ".inc"))
      continue;
    SourceFile source{fs::relative(entry.path(), top).generic_string(), {}};
    std::ifstream file(entry.path());
    for (std::string line; std::getline(file, line);) {
      constexpr std::string_view Include = "#include \"";
      if (!line.starts_with(Include)) continue;
      const std::size_t end = line.find('"', Include.size());
      if (end != std::string::npos)
        source.Includes.push_back(line.substr(Include.size(), end - Include.size()));
    }
    sources.push_back(source);
  }
  return sources;
}

// The floor of a path in converter/, or none for a folder without one.
std::optional<int> FloorOf(const std::string& path) {
  const std::string folder = path.substr(10, path.find('/', 10) - 10);  // after "converter/"
  const auto floor = Floors.find(folder);
  if (floor == Floors.end()) return std::nullopt;
  return floor->second;
}

TEST(ConverterLayers, NoIncludeRunsUpAFloorOrOutOfTheRoom) {
  const std::vector<SourceFile> sources = ConverterSources();
  ASSERT_GT(sources.size(), 10u) << "the sources were not found under " << VELK_SOURCE_DIR;
  for (const SourceFile& source : sources) {
    SCOPED_TRACE(source.Path);
    if (source.Path.find('/', 10) == std::string::npos) continue;  // converter/'s own tests
    const std::optional<int> floor = FloorOf(source.Path);
    ASSERT_TRUE(floor) << "a folder with no floor: give it one above";
    for (const std::string& include : source.Includes) {
      if (include.starts_with("converter/")) {
        const std::optional<int> included = FloorOf(include);
        ASSERT_TRUE(included) << include << " is in a folder with no floor";
        EXPECT_LE(*included, *floor) << source.Path << " includes " << include << ", a floor up";
        continue;
      }
      bool allowed = source.Path.ends_with("_test.cpp");
      for (const std::string& room : OtherRooms) allowed = allowed || include.starts_with(room);
      EXPECT_TRUE(allowed) << source.Path << " includes " << include << " from outside converter/";
    }
  }
}

TEST(ConverterLayers, NoFilesIncludeEachOther) {
  std::map<std::string, std::vector<std::string>> includes;
  for (const SourceFile& source : ConverterSources()) {
    for (const std::string& include : source.Includes)
      if (include.starts_with("converter/")) includes[source.Path].push_back(include);
  }
  // A depth-first walk: a file met again while its own includes are still
  // being walked closes a circle.
  std::set<std::string> done;
  std::vector<std::string> path;
  std::function<void(const std::string&)> walk = [&](const std::string& file) {
    for (std::size_t at = 0; at < path.size(); ++at) {
      if (path[at] != file) continue;
      std::string circle;
      for (std::size_t step = at; step < path.size(); ++step) circle += path[step] + " -> ";
      ADD_FAILURE() << "files include each other: " << circle << file;
      return;
    }
    if (done.contains(file)) return;
    path.push_back(file);
    for (const std::string& next : includes[file]) walk(next);
    path.pop_back();
    done.insert(file);
  };
  for (const auto& [file, unused] : includes) walk(file);
}

}  // namespace
