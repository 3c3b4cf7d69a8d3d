// The generated texture set: complete for the game's code, loadable at the manifest's sizes, reproducible.
#include "ArtManifest.h"

#include "Image.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The tables come from the source tree, the images from the resources folder that the generator's
// output is checked in.
const std::string kCsvDir = std::string(VORSTAL_SOURCE_DIR) + "/Resources/Csv";
const std::string kTextures = std::string(VORSTAL_RESOURCES_DIR) + "/Textures";

// One texture the set must hold: its file name inside the texture folder and the pixel size its
// manifest entry states.
struct Expected {
  std::string name;
  int w, h;
};

// Every texture the manifest promises, families expanded over the shipped tables.
std::vector<Expected> ExpectedTextures() {
  std::vector<ManifestEntry> manifest;
  // A gtest ASSERT needs a function returning void, so this one uses EXPECT: a failure is recorded
  // in the calling test, which goes on with whatever was read.
  EXPECT_TRUE(ReadManifest(VORSTAL_ART_MANIFEST, manifest));
  std::vector<Expected> out;
  for (const ManifestEntry& e : manifest) {
    std::vector<ArtRow> rows;
    // An entry without a table is expanded with no rows. One that names a table must find rows
    // there, so an unreadable or empty table fails by name.
    if (!e.table.empty()) {
      rows = ReadTable(kCsvDir + "/" + e.table);
      EXPECT_FALSE(rows.empty()) << e.name << " has no rows in " << e.table;
    }
    // Each expanded file name takes the size of its entry, so all members of a family share one
    // width and height.
    for (auto& job : ExpandManifestEntry(e, rows)) out.push_back({job.first, e.w, e.h});
  }
  return out;
}

// Binary mode keeps line ends untouched, which the signature and byte comparisons need. A file
// that can't be opened gives an empty string, not an error.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool EndsWith(const std::string& s, const std::string& suffix) {
  // The length is tested first because the unsigned subtraction would wrap around for a text
  // shorter than the suffix.
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A printf family in the code ("ActorVisibleCardBomb%.2i.jpg") as a pattern over texture names:
// '*' stands for a word (%s), '#' for a number (%d, %i, %u, %x). Empty when the text holds other
// conversions, which never build a texture name (a time format).
std::string FamilyPattern(const std::string& format) {
  // For example "ActorVisibleCardBomb%.2i.jpg" becomes "ActorVisibleCardBomb#.jpg": the ".2" is
  // skipped and the "i" turns into '#'.
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    size_t j = i + 1;
    while (j < format.size() && std::string("-+ #0123456789.").find(format[j]) != std::string::npos) ++j;
    if (j >= format.size()) return "";
    char conv = format[j];
    if (conv == 's')
      out += '*';
    else if (conv == 'd' || conv == 'i' || conv == 'u' || conv == 'x')
      out += '#';
    else
      return "";
    // Stops on the conversion letter itself; the loop's own step then moves past it.
    i = j;
  }
  return out;
}

// Matches the whole name, by recursion with backtracking. With two '*' in a row, as for
// "WorkerLaborerGray", the first takes nothing and the second takes "LaborerGray".
bool MatchesPattern(const char* p, const char* s) {
  if (!*p) return !*s;
  if (*p == '*' || *p == '#') {
    auto fits = [&](char c) { return *p == '*' ? std::isalnum(static_cast<unsigned char>(c)) != 0 : std::isdigit(static_cast<unsigned char>(c)) != 0; };
    const char* t = s;
    if (*p == '#' && !fits(*t)) return false;  // a number has at least one digit
    for (;; ++t) {
      // The rest of the pattern is tried before the next character is taken, so a wildcard may
      // also end exactly at the end of the name.
      if (MatchesPattern(p + 1, t)) return true;
      if (!*t || !fits(*t)) return false;
    }
  }
  // When the name runs out first, its terminating zero differs from the pattern character and the
  // recursion stops before reading further.
  return *p == *s && MatchesPattern(p + 1, s + 1);
}

// A bare suffix such as "Up.png" or ".png": a piece the code joins to a name at run time.
bool IsFragment(const std::string& name) {
  // The name must contain a dot, which the callers' .png and .jpg names do; otherwise rfind gives
  // npos and the loop would run past the text. "GuiButtonOkUp.png" fails at its second capital,
  // while ".png" passes with no character tested.
  size_t dot = name.rfind('.');
  for (size_t i = 0; i < dot; ++i)
    if (!(std::islower(static_cast<unsigned char>(name[i])) || (i == 0 && std::isupper(static_cast<unsigned char>(name[i])))))
      return false;
  return true;
}

// String literals naming images in the sources under a folder.
std::vector<std::pair<std::string, std::string>> ImageLiterals(const fs::path& classes) {
  // Pairs of the literal as written, escapes not decoded, and the bare name of the file it stands
  // in.
  std::vector<std::pair<std::string, std::string>> found;
  // The directory iterator throws on a folder that doesn't exist, so that case returns an empty
  // list here.
  if (!fs::exists(classes)) return found;
  for (auto& f : fs::recursive_directory_iterator(classes)) {
    std::string ext = f.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::string text = ReadBytes(f.path());
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\\') {
        ++i;
        continue;
      }
      // a character literal such as '"' must not open a string
      if (text[i] == '\'') {
        // The search starts past the quoted character, or past both characters of an escape, so
        // the quote inside '\'' isn't taken for the closing one.
        size_t close = text.find('\'', i + (text[i + 1] == '\\' ? 3 : 2));
        // A closing quote further off than four characters means a lone apostrophe, as in a
        // comment; then only the apostrophe is skipped and the text after it is still scanned.
        if (close != std::string::npos && close - i <= 4) i = close;
        continue;
      }
      if (text[i] != '"') continue;
      // Escapes are stepped over in pairs, so \" doesn't end the literal. A line end does, which
      // keeps an unclosed quote from swallowing the following lines.
      size_t j = i + 1;
      while (j < text.size() && text[j] != '"' && text[j] != '\n') j += text[j] == '\\' ? 2 : 1;
      std::string lit = text.substr(i + 1, j - i - 1);
      if (EndsWith(lit, ".png") || EndsWith(lit, ".jpg")) found.emplace_back(lit, f.path().filename().string());
      // Continues from the closing quote, which would otherwise be read as the opening of the next
      // string.
      i = j;
    }
  }
  return found;
}

// The image names the sources under a folder ask for that the set lacks, each with its file.
std::vector<std::string> MissingImages(const fs::path& sources, const std::set<std::string>& names) {
  std::vector<std::string> missing;
  for (auto& [lit, file] : ImageLiterals(sources)) {
    // The set holds bare file names, so the nine characters of "Textures/" are dropped before the
    // lookup.
    std::string name = lit.rfind("Textures/", 0) == 0 ? lit.substr(9) : lit;
    if (name.find('/') != std::string::npos) continue;  // another folder (screenshots)
    bool ok = true;
    if (name.find('%') != std::string::npos) {
      std::string pattern = FamilyPattern(name);
      if (pattern.empty()) continue;
      ok = false;
      // A family counts as present once a single name fits its pattern; it isn't checked for each
      // number or word.
      for (const std::string& n : names) ok = ok || MatchesPattern(pattern.c_str(), n.c_str());
    } else if (!IsFragment(name)) {
      ok = names.count(name) > 0;
    }
    if (!ok) missing.push_back(file + ": " + lit);
  }
  return missing;
}

std::set<std::string> ExpectedNames() {
  std::set<std::string> names;
  for (const Expected& e : ExpectedTextures()) names.insert(e.name);
  return names;
}

}  // namespace

TEST(ArtTextures, EveryManifestTextureIsARealImageOfItsSize) {
  std::vector<Expected> expected = ExpectedTextures();
  // Guards against a manifest that reads short, with which the loop below would pass after
  // checking little or nothing.
  ASSERT_GT(expected.size(), 200u);
  for (const Expected& e : expected) {
    fs::path p = fs::path(kTextures) / e.name;
    ASSERT_TRUE(fs::exists(p)) << e.name << " was not generated";
    // The file's bytes must match its extension: the engine picks the decoder by content.
    std::string head = ReadBytes(p).substr(0, 4);
    if (EndsWith(e.name, ".jpg"))
      EXPECT_EQ(head.substr(0, 3), std::string("\xFF\xD8\xFF")) << e.name << " is not a JPEG";
    else
      EXPECT_EQ(head, std::string("\x89PNG")) << e.name << " is not a PNG";
    // Loaded the way the game loads it.
    eng::Image image;
    ASSERT_TRUE(image.loadFile(p.string())) << e.name << " does not load";
    EXPECT_EQ(image.width(), e.w) << e.name;
    EXPECT_EQ(image.height(), e.h) << e.name;
  }
}

TEST(ArtTextures, EveryCardOfTheTablesHasAFace) {
  std::set<std::string> names = ExpectedNames();
  struct Table {
    const char* file;
    const char* format;
  } tables[] = {{"BuildingCards.csv", "ActorVisibleCardBuilding%.2i.jpg"}, {"BombCards.csv", "ActorVisibleCardBomb%.2i.jpg"}};
  for (const Table& t : tables) {
    std::vector<ArtRow> rows = ReadTable(kCsvDir + "/" + t.file);
    ASSERT_FALSE(rows.empty()) << t.file;
    for (const ArtRow& r : rows) {
      char buf[64];
      // The format pads the number to two digits: an ID of 7 asks for
      // "ActorVisibleCardBomb07.jpg".
      std::snprintf(buf, sizeof buf, t.format, std::atoi(r.at("ID").c_str()));
      EXPECT_TRUE(names.count(buf)) << buf;
    }
  }
}

TEST(ArtTextures, EveryImageTheCodeNamesIsInTheSet) {
  for (const std::string& m : MissingImages(fs::path(VORSTAL_SOURCE_DIR) / "Classes", ExpectedNames()))
    ADD_FAILURE() << m << " is not in the texture set";
}

TEST(ArtTextures, AMissingImageOrFamilyInTheCodeIsReported) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("vorstal_art_src_" + std::to_string(::getpid()));
  fs::create_directories(dir / "gui");
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the scan reads it.
  std::ofstream(dir / "gui" / "KaFake.cpp") << "auto a = \"Textures/GuiButtonOkUp.png\";\n"
                                              "auto b = \"GuiButtonLaunchMissilesUp.png\";\n"
                                              "auto c = \"ActorVisibleCardBomb%.2i.jpg\";\n"
                                              "auto d = \"ActorVisibleTank%s.png\";\n"
                                              "auto e = \"Up.png\"; auto f = \"%Y_%m_%d.png\";\n"
                                              "if (c == '\"') g = \"GuiButtonSelfDestructUp.png\";\n";
  std::vector<std::string> missing = MissingImages(dir, ExpectedNames());
  // Removed before the assertions, since a failing ASSERT leaves the test at once.
  fs::remove_all(dir);
  // Of the seven literals, the prefixed name and the bomb family are found, "Up.png" is a fragment
  // and the time format has no pattern. The last name is seen only if '"' didn't open a string.
  ASSERT_EQ(missing.size(), 3u);
  EXPECT_EQ(missing[0], "KaFake.cpp: GuiButtonLaunchMissilesUp.png");
  EXPECT_EQ(missing[1], "KaFake.cpp: ActorVisibleTank%s.png");
  EXPECT_EQ(missing[2], "KaFake.cpp: GuiButtonSelfDestructUp.png");
}

TEST(ArtTextures, FamilyPatternsAndFragmentsAreRecognised) {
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
  // "CardBombBack" fails because '#' needs a digit where the 'B' stands; "Notice3b" fails because
  // '#' takes the 3 and then 'a' meets 'b'.
  for (const Case& c : cases)
    EXPECT_EQ(MatchesPattern(FamilyPattern(c.format).c_str(), c.name), c.match) << c.format << " " << c.name;
  EXPECT_EQ(FamilyPattern("%Y_%m_%d__%H.%M.%S.png"), "");
  EXPECT_TRUE(IsFragment("Up.png"));
  EXPECT_FALSE(IsFragment("GuiButtonOkUp.png"));
}

TEST(ArtTextures, TwoRunsOfTheGeneratorGiveTheSameBytes) {
  fs::path again = fs::temp_directory_path() / ("vorstal_art_again_" + std::to_string(::getpid()));
  fs::create_directories(again);
  // The paths are quoted for the shell, so folders with spaces in their names work.
  std::string cmd = std::string("\"") + VORSTAL_ARTGEN + "\" --manifest \"" + VORSTAL_ART_MANIFEST + "\" --csv \"" +
                    kCsvDir + "\" --out \"" + again.string() + "\" > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  int compared = 0;
  for (const Expected& e : ExpectedTextures()) {
    // The fresh run is compared with the textures already in the resources folder, so the
    // generator runs only once here.
    EXPECT_EQ(ReadBytes(again / e.name), ReadBytes(fs::path(kTextures) / e.name)) << e.name << " differs between runs";
    ++compared;
  }
  fs::remove_all(again);
  EXPECT_GT(compared, 0);
}
