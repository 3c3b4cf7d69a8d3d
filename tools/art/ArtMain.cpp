// The art generator's entry: reads the texture manifest, draws every texture and writes PNG or JPEG files.
#include "ArtManifest.h"
#include "ArtRegistry.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <vector>

namespace {

// Turns a manifest into image files. main parses the options, lets every drawing file register its
// drawers in one shared map, then looks each manifest entry up by name and runs its drawer once
// per output file on a fresh cairo surface. The table folder has to be stored before ArtTable is
// first called, because tables are cached as they are first read. A missing drawer or a failed
// write is counted and the run goes on, so one run reports them all and only the exit status tells
// of failure.
struct Options {
  std::string manifest, csvDir, outDir, sheet;
};

// The comparison is case-sensitive, and main uses it to choose the file format: a name ending in
// ".jpg" becomes a JPEG and every other name a PNG.
bool EndsWith(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

bool WriteJpeg(cairo_surface_t* surf, const std::string& path) {
  cairo_surface_flush(surf);
  int w = cairo_image_surface_get_width(surf), h = cairo_image_surface_get_height(surf);
  // SDL only borrows cairo's pixels here, so surf must outlive s, and freeing s leaves the pixels
  // alone. Both formats are 32-bit ARGB in native byte order, so no channel swap is needed. JPEG
  // has no alpha, so a drawer for a .jpg name has to cover its whole surface.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(surf), w, h, 32,
                                                      cairo_image_surface_get_stride(surf),
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  bool ok = IMG_SaveJPG(s, path.c_str(), 90) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// The contact sheet gathers a thumbnail of every texture for review.
struct Thumb {
  std::string name;
  // Owned by whoever holds the list; main destroys it after the sheet is written.
  cairo_surface_t* img;
  // Size of the full texture, kept for the label; the thumbnail's own size is read from img.
  int w, h;
};
constexpr int kCell = 128, kLabel = 22, kColumns = 14;

Thumb MakeThumb(const std::string& name, cairo_surface_t* src, int w, int h) {
  // The factor is capped at 1, so small textures keep their size. A 1024 x 512 texture gets 120 /
  // 1024, giving a 120 x 60 thumbnail.
  double k = std::min(1.0, std::min(double(kCell - 8) / w, double(kCell - 8) / h));
  // A very thin texture would round down to nothing: 1000 x 4 scales to a height of 0.48, which is
  // raised to 1.
  int tw = std::max(1, int(w * k)), th = std::max(1, int(h * k));
  cairo_surface_t* t = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
  cairo_t* cr = cairo_create(t);
  // The scale must be set before the source, since cairo fixes a source to the coordinates in
  // force when it is set.
  cairo_scale(cr, k, k);
  cairo_set_source_surface(cr, src, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_destroy(cr);
  return {name, t, w, h};
}

void WriteSheet(const std::vector<Thumb>& thumbs, const std::string& path) {
  // Rounds up: 14 thumbnails fill one row and 15 need two. An empty list gives 0, which the next
  // line raises to 1 so that the sheet still has a height.
  int rows = int((thumbs.size() + kColumns - 1) / kColumns);
  int W = kColumns * kCell, H = std::max(1, rows) * (kCell + kLabel);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* cr = cairo_create(sheet);
  SetRgb(cr, {0.42, 0.44, 0.46});
  cairo_paint(cr);
  for (size_t i = 0; i < thumbs.size(); ++i) {
    // Index 15 lands in column 1 of row 1, at x = 128 and y = 150, because each row is a cell plus
    // its label strip.
    int cx = int(i % kColumns) * kCell, cy = int(i / kColumns) * (kCell + kLabel);
    // a checker under each thumbnail shows transparency
    for (int yy = 0; yy < kCell; yy += 8)
      for (int xx = 0; xx < kCell; xx += 8) {
        double g = ((xx + yy) / 8) % 2 ? 0.55 : 0.65;
        cairo_set_source_rgb(cr, g, g, g);
        cairo_rectangle(cr, cx + xx, cy + yy, 8, 8);
        cairo_fill(cr);
      }
    const Thumb& t = thumbs[i];
    int tw = cairo_image_surface_get_width(t.img), th = cairo_image_surface_get_height(t.img);
    cairo_set_source_surface(cr, t.img, cx + (kCell - tw) / 2, cy + (kCell - th) / 2);
    cairo_paint(cr);
    TextStyle st = Styled("DejaVu Sans Condensed", 9, Pal::White);
    std::string label = t.name + " " + std::to_string(t.w) + "x" + std::to_string(t.h);
    DrawText(cr, label, cx + 2, cy + kCell, kCell - 4, kLabel, st);
  }
  cairo_destroy(cr);
  cairo_surface_write_to_png(sheet, path.c_str());
  cairo_surface_destroy(sheet);
}

bool ParseArgs(int argc, char** argv, Options& o) {
  // Options come in pairs of key and value, a repeated key keeps its last value, and an unknown
  // key fails the parse. The table folder and the sheet may be left out.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string k = argv[i], v = argv[i + 1];
    if (k == "--manifest") o.manifest = v;
    else if (k == "--csv") o.csvDir = v;
    else if (k == "--out") o.outDir = v;
    else if (k == "--sheet") o.sheet = v;
    else return false;
  }
  return !o.manifest.empty() && !o.outDir.empty();
}

}  // namespace

namespace {
std::string g_csvDir;
}

const std::vector<ArtRow>& ArtTable(const std::string& file) {
  static std::map<std::string, std::vector<ArtRow>> cache;
  auto it = cache.find(file);
  // A missing table is cached as an empty list and not looked for again. Map entries do not move
  // when others are added, so returned references stay valid.
  if (it == cache.end()) it = cache.emplace(file, ReadTable(g_csvDir + "/" + file)).first;
  return it->second;
}

std::map<std::string, ArtDrawer>& ArtDrawers() {
  static std::map<std::string, ArtDrawer> table;
  return table;
}

int main(int argc, char** argv) {
  Options opt;
  if (!ParseArgs(argc, argv, opt)) {
    std::cerr << "usage: artgen --manifest textures.txt --out Textures [--csv CsvDir] [--sheet sheet.png]\n";
    return 2;
  }
  g_csvDir = opt.csvDir;
  RegisterPieces();
  RegisterBoards();
  RegisterCards();
  RegisterGui();
  RegisterHud();
  RegisterScreens();
  RegisterRules();

  std::vector<ManifestEntry> manifest;
  if (!ReadManifest(opt.manifest, manifest)) {
    std::cerr << "artgen: cannot read manifest " << opt.manifest << "\n";
    return 1;
  }
  std::error_code ec;
  // The error code overload keeps this from throwing; a folder that cannot be made shows up below
  // as failed writes.
  std::filesystem::create_directories(opt.outDir, ec);
  IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);

  int failures = 0, written = 0;
  std::set<std::string> used;
  std::vector<Thumb> thumbs;
  for (const ManifestEntry& e : manifest) {
    auto it = ArtDrawers().find(e.name);
    if (it == ArtDrawers().end()) {
      std::cerr << "artgen: no drawer for " << e.name << "\n";
      ++failures;
      continue;
    }
    used.insert(e.name);
    // A family draws one texture per row of its table; a plain name draws once.
    if (!e.table.empty() && ArtTable(e.table).empty())
      std::cerr << "artgen: note: no rows in " << e.table << " yet; " << e.name << " skipped\n";
    // A family name such as "Card%02d.png" with IDs 3 and 12 gives Card03.png and Card12.png. An
    // empty table gives no jobs, which is not counted as a failure.
    std::vector<std::pair<std::string, ArtRow>> jobs =
        ExpandManifestEntry(e, e.table.empty() ? std::vector<ArtRow>{} : ArtTable(e.table));
    for (auto& job : jobs) {
      cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.w, e.h);
      cairo_t* cr = cairo_create(surf);
      it->second(cr, e.w, e.h, job.second);
      cairo_destroy(cr);
      cairo_surface_flush(surf);
      std::string path = opt.outDir + "/" + job.first;
      bool ok = EndsWith(job.first, ".jpg") ? WriteJpeg(surf, path)
                                            : cairo_surface_write_to_png(surf, path.c_str()) == CAIRO_STATUS_SUCCESS;
      if (!ok) {
        std::cerr << "artgen: cannot write " << path << "\n";
        ++failures;
      } else {
        ++written;
      }
      // The thumbnail is a scaled copy and has to be taken before surf is destroyed. A texture
      // whose file could not be written still appears on the sheet.
      if (!opt.sheet.empty()) thumbs.push_back(MakeThumb(job.first, surf, e.w, e.h));
      cairo_surface_destroy(surf);
    }
  }
  for (auto& d : ArtDrawers())
    if (!used.count(d.first)) std::cerr << "artgen: note: drawer " << d.first << " is not in the manifest\n";
  if (!opt.sheet.empty()) WriteSheet(thumbs, opt.sheet);
  for (Thumb& t : thumbs) cairo_surface_destroy(t.img);
  IMG_Quit();
  // The font caches are left to the process exit: cairo's debug reset asserts now and then while
  // pango's font map still holds entries, which aborted the generator (and so the build).
  std::cout << "artgen: wrote " << written << " textures\n";
  return failures ? 1 : 0;
}
