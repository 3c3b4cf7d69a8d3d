// The generated texture set: complete for the game's code, loadable at the manifest's sizes, reproducible.
#include "ArtManifest.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kCsvDir = std::string(VORSTAL_SOURCE_DIR) + "/Resources/Csv";
const std::string kTextures = std::string(VORSTAL_RESOURCES_DIR) + "/Textures";

struct Expected {
  std::string name;
  int w, h;
};

// Every texture the manifest promises, families expanded over the shipped tables.
std::vector<Expected> ExpectedTextures() {
  std::vector<ManifestEntry> manifest;
  EXPECT_TRUE(ReadManifest(VORSTAL_ART_MANIFEST, manifest));
  std::vector<Expected> out;
  for (const ManifestEntry& e : manifest) {
    std::vector<ArtRow> rows;
    if (!e.table.empty()) {
      rows = ReadTable(kCsvDir + "/" + e.table);
      EXPECT_FALSE(rows.empty()) << e.name << " has no rows in " << e.table;
    }
    for (auto& job : ExpandManifestEntry(e, rows)) out.push_back({job.first, e.w, e.h});
  }
  return out;
}

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A printf family in the code ("ActorVisibleCardBomb%.2i.jpg") as a pattern over texture names;
// empty when the text holds conversions that never build a texture name (a time format).
std::string FamilyPattern(const std::string& format) {
  std::string re;
  for (size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (c != '%') {
      if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) re += '\\';
      re += c;
      continue;
    }
    size_t j = i + 1;
    while (j < format.size() && std::string("-+ #0123456789.").find(format[j]) != std::string::npos) ++j;
    if (j >= format.size()) return "";
    char conv = format[j];
    if (conv == 's')
      re += "[A-Za-z0-9]*";
    else if (conv == 'd' || conv == 'i' || conv == 'u' || conv == 'x')
      re += "[0-9a-f]+";
    else
      return "";
    i = j;
  }
  return re;
}

// String literals naming images in the game's sources.
std::vector<std::pair<std::string, std::string>> ImageLiterals() {
  std::vector<std::pair<std::string, std::string>> found;
  std::regex literal("\"((?:[^\"\\\\\\n]|\\\\.)*\\.(?:png|jpg))\"");
  fs::path classes = fs::path(VORSTAL_SOURCE_DIR) / "Classes";
  if (!fs::exists(classes)) return found;
  for (auto& f : fs::recursive_directory_iterator(classes)) {
    std::string ext = f.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::string text = ReadBytes(f.path());
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
      found.emplace_back((*it)[1].str(), f.path().filename().string());
  }
  return found;
}

}  // namespace

TEST(ArtTextures, EveryManifestTextureIsARealImageOfItsSize) {
  std::vector<Expected> expected = ExpectedTextures();
  ASSERT_GT(expected.size(), 200u);
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  for (const Expected& e : expected) {
    fs::path p = fs::path(kTextures) / e.name;
    ASSERT_TRUE(fs::exists(p)) << e.name << " was not generated";
    // The file's bytes must match its extension: the engine picks the decoder by content.
    std::string head = ReadBytes(p).substr(0, 4);
    if (EndsWith(e.name, ".jpg"))
      EXPECT_EQ(head.substr(0, 3), std::string("\xFF\xD8\xFF")) << e.name << " is not a JPEG";
    else
      EXPECT_EQ(head, std::string("\x89PNG")) << e.name << " is not a PNG";
    SDL_Surface* s = IMG_Load(p.string().c_str());
    ASSERT_NE(s, nullptr) << e.name << ": " << IMG_GetError();
    EXPECT_EQ(s->w, e.w) << e.name;
    EXPECT_EQ(s->h, e.h) << e.name;
    SDL_FreeSurface(s);
  }
  IMG_Quit();
}

TEST(ArtTextures, EveryCardOfTheTablesHasAFace) {
  std::set<std::string> names;
  for (const Expected& e : ExpectedTextures()) names.insert(e.name);
  struct Table {
    const char* file;
    const char* format;
  } tables[] = {{"BuildingCards.csv", "ActorVisibleCardBuilding%.2i.jpg"}, {"BombCards.csv", "ActorVisibleCardBomb%.2i.jpg"}};
  for (const Table& t : tables) {
    std::vector<ArtRow> rows = ReadTable(kCsvDir + "/" + t.file);
    ASSERT_FALSE(rows.empty()) << t.file;
    for (const ArtRow& r : rows) {
      char buf[64];
      std::snprintf(buf, sizeof buf, t.format, std::atoi(r.at("ID").c_str()));
      EXPECT_TRUE(names.count(buf)) << buf;
    }
  }
}

TEST(ArtTextures, EveryImageTheCodeNamesIsInTheSet) {
  std::set<std::string> names;
  for (const Expected& e : ExpectedTextures()) names.insert(e.name);
  // A bare suffix such as "Up.png" is a piece the code joins to a name at run time.
  std::regex fragment("[A-Z]?[a-z]*\\.(png|jpg)");
  for (auto& [lit, file] : ImageLiterals()) {
    std::string name = lit.rfind("Textures/", 0) == 0 ? lit.substr(9) : lit;
    if (name.find('/') != std::string::npos) continue;  // another folder (screenshots)
    if (name.find('%') != std::string::npos) {
      std::string pattern = FamilyPattern(name);
      if (pattern.empty()) continue;
      std::regex re(pattern);
      bool any = false;
      for (const std::string& n : names) any = any || std::regex_match(n, re);
      EXPECT_TRUE(any) << file << " asks for the family " << lit << ", which the set lacks";
    } else if (!std::regex_match(name, fragment)) {
      EXPECT_TRUE(names.count(name)) << file << " asks for " << lit << ", which the set lacks";
    }
  }
}

TEST(ArtTextures, FamilyPatternsMatchOnlyTheirNames) {
  struct Case {
    const char* format;
    const char* name;
    bool match;
  } cases[] = {
      {"ActorVisibleCardBomb%.2i.jpg", "ActorVisibleCardBomb07.jpg", true},
      {"ActorVisibleCardBomb%.2i.jpg", "ActorVisibleCardBombBack.jpg", false},
      {"ActorVisibleWorker%s%s.png", "ActorVisibleWorkerLaborerGray.png", true},
      {"PlayerTurnSwooshNotice%ia.png", "PlayerTurnSwooshNotice3b.png", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::regex_match(c.name, std::regex(FamilyPattern(c.format))), c.match) << c.format << " " << c.name;
  EXPECT_EQ(FamilyPattern("%Y_%m_%d__%H.%M.%S.png"), "");
}

TEST(ArtTextures, TwoRunsOfTheGeneratorGiveTheSameBytes) {
  fs::path again = fs::temp_directory_path() / ("vorstal_art_again_" + std::to_string(::getpid()));
  fs::create_directories(again);
  std::string cmd = std::string("\"") + VORSTAL_ARTGEN + "\" --manifest \"" + VORSTAL_ART_MANIFEST + "\" --csv \"" +
                    kCsvDir + "\" --out \"" + again.string() + "\" > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  int compared = 0;
  for (const Expected& e : ExpectedTextures()) {
    EXPECT_EQ(ReadBytes(again / e.name), ReadBytes(fs::path(kTextures) / e.name)) << e.name << " differs between runs";
    ++compared;
  }
  fs::remove_all(again);
  EXPECT_GT(compared, 0);
}
