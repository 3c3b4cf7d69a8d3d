// The main board (locations, tracks, market and bribe pile) and the five player boards.
#include "ArtData.h"
#include "ArtRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace {

// Main-board layout in world units (origin at the board's centre, y up); the texture maps
// world (x, y) to pixel (x + 1070, 730 - y).
constexpr double kBoardHalfW = 1070, kBoardHalfH = 730;
// World x runs from -1070 to 1070, so it lands on pixels 0 to 2140. An offset added to the result
// is in pixels and still goes right.
double Px(double x) { return x + kBoardHalfW; }
// The sign flips here: world y 425 becomes pixel 305 and -75 becomes 805. An offset added after
// the call therefore moves down the page, while one added to y before it moves up.
double Py(double y) { return kBoardHalfH - y; }

// What a main-board location shows: its spot, the workers it takes and its effect.
struct Location {
  // World centre of the spot. Rows are recognised by comparing y exactly, here and against Group,
  // so locations of one row must carry the same literal.
  double x, y;
  const char* name;
  const char* effect;  // short text under the spot
  int needs;           // 0 any worker, 1 engineer, 2 scientist, 3 engineer or scientist, 4 engineer and scientist
};
// The index is the location type: DrawMainBoard passes it to LocationRow and LocationName and
// loops over exactly 20 entries. Keep the order when editing, even where x runs backwards, as with
// PLANT at 500 before REACTOR at 385.
const Location kLocations[] = {
    {-555, -75, "CONSTRUCTION", "Buy a building from the market", 0},
    {-284, -75, "AIRSTRIKE", "Launch airstrikes", 0},
    {-194, -75, "AIRSTRIKE", "Launch airstrikes", 0},
    {-22, -75, "REPAIR", "Pay $5: all repair", 0},
    {131, -75, "FIGHTERS", "+2 Fighters", 0},
    {234, -75, "BOMBERS", "+2 Bombers", 0},
    {341, -75, "SELL CAKE", "3 Cake: +$5", 0},
    {441, -75, "SHARED", "+$5, rivals +$2", 0},
    {538, -75, "MONEY", "+$3", 3},
    {-639, -425, "BUY CAKE", "$5: +4 Cake", 0},
    {-539, -425, "SHARED", "+3 Cake, rivals +1", 0},
    {-439, -425, "CAKE", "+2 Cake", 1},
    {-297, -425, "LABOR", "Hire 3 Laborers", 0},
    {-205, -425, "ENGINEER", "Hire 1 Engineer", 0},
    {-116, -425, "SCIENTIST", "Hire 1 Scientist", 0},
    {-25, -425, "HIRE", "$3: hire Eng. or Sci.", 0},
    {193, -425, "DESIGN BOMB", "All seats take a bomb design", 4},
    {500, -425, "PLANT", "2 Cake + $3: +1 Uranium", 2},
    {385, -425, "REACTOR", "2 Cake: +1 Plutonium", 2},
    {-845, -68, "ESPIONAGE", "$3: +1 Spy", 0},
};

// Groups of locations under one header band.
struct Group {
  // World edges of the box, and the y of the spots inside it. DrawGroup works out the box's top
  // from that y, so it must equal the y of the group's locations.
  double x0, x1, y;
  const char* title;
  Rgb colour;
  int icon;  // building-type emblem
};
// Each location falls in exactly one group, by equal y and x within x0 to x1, and takes its accent
// colour from it. Ranges that share a y must not overlap, or the last match would win. INTEL sits
// at -68 and not -75, so it forms a row of its own and does not narrow the cards beside it.
const Group kGroups[] = {
    {-660, -450, -75, "CONSTRUCTION", Pal::Olive, 5},
    {-335, -143, -75, "AIR FORCE", Pal::Steel, -1},
    {-75, 31, -75, "REPAIR", Pal::Olive, -1},
    {80, 590, -75, "FACTORIES", Pal::Red, 0},
    {-690, -388, -425, "MINES", Pal::Mustard, 1},
    {-348, 26, -425, "UNIVERSITY", Pal::Teal, 2},
    {120, 266, -425, "BOMB LAB", Pal::Ink, -1},
    {334, 551, -425, "ATOMIC WORKS", Pal::PlutoniumPink, 4},
    {-905, -785, -68, "INTEL", Pal::InkSoft, -1},
};

// Starts with a paint of the whole surface, so it must come before any other drawing. The 8-pixel
// ink stroke is centred 8 pixels in and covers 4 to 12, which meets the edge of the paper at 4 and
// of the grain at 12.
void BoardFrame(cairo_t* cr, int w, int h, Rgb paper, unsigned seed) {
  // JPEG boards have no transparency: the corners outside the rounded frame are ink.
  SetRgb(cr, Pal::Ink);
  cairo_paint(cr);
  RoundRect(cr, 4, 4, w - 8, h - 8, 22);
  SetRgb(cr, paper);
  cairo_fill(cr);
  PaperGrain(cr, 12, 12, w - 24, h - 24, seed, 0.08);
  RoundRect(cr, 8, 8, w - 16, h - 16, 18);
  SetRgb(cr, Pal::Ink);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  RoundRect(cr, 22, 22, w - 44, h - 44, 10);
  SetRgb(cr, Pal::Red);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// The codes of needs are not those of IconWorker: needs 1 draws kind 0 (engineer) and needs 2
// draws kind 2 (scientist). Pairs are drawn smaller and shifted sideways to fit the same spot; 0
// and unknown codes give the figure with a question mark.
void NeedsIcons(cairo_t* cr, double x, double y, int needs) {
  switch (needs) {
    case 1:
      IconWorker(cr, x, y, 54, 0, Pal::PaperDark);
      break;
    case 2:
      IconWorker(cr, x, y, 54, 2, Pal::PaperDark);
      break;
    case 3:
      IconWorker(cr, x - 15, y, 44, 0, Pal::PaperDark);
      IconWorker(cr, x + 15, y, 44, 2, Pal::PaperDark);
      break;
    case 4:
      IconWorker(cr, x - 16, y, 46, 0, Pal::PaperDark);
      IconWorker(cr, x + 16, y, 46, 2, Pal::PaperDark);
      break;
    default:
      IconAnyWorker(cr, x, y, 54);
      break;
  }
}

// A missing column counts as 0, and so does text that atoi cannot read as a number, so callers can
// treat both as "not asked for".
int Cell(const ArtRow& r, const char* col) {
  auto it = r.find(col);
  return it == r.end() ? 0 : std::atoi(it->second.c_str());
}

// Which workers a location takes, from its table row (else the built-in default).
int NeedsFromRow(const ArtRow* r, int fallback) {
  // No table row at all leaves the built-in code from kLocations.
  if (!r) return fallback;
  bool eng = Cell(*r, "InEngineer") > 0, sci = Cell(*r, "InScientist") > 0;
  bool optE = Cell(*r, "InOptionEngineer") > 0, optS = Cell(*r, "InOptionScientist") > 0;
  // The order of the tests decides mixed rows: any worker beats everything, then both required,
  // then both optional, then a single kind. A row with InEngineer 1 and InOptionScientist 1 fails
  // both pair tests and gives 1, engineer only.
  if (Cell(*r, "InAnyWorker") > 0) return 0;
  if (eng && sci) return 4;
  if (optE && optS) return 3;
  if (eng || optE) return 1;
  if (sci || optS) return 2;
  return fallback;
}

// DrawLocation looks for upper-case words to break, so the title must pass through here first. The
// cast to unsigned char matters because toupper is undefined for negative values, which a plain
// char above 127 may be.
std::string UpperName(int type, const char* fallback) {
  std::string s = LocationName(type, fallback);
  for (auto& ch : s) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
  return s;
}

// The width a location's card may take: the gap to its nearest neighbour in the row, within its
// group's box, at most 200.
double CardWidth(int index) {
  const Location& l = kLocations[index];
  // FIGHTERS as an example: the nearest spot is 103 away, which leaves 95; its group's edge is 51
  // away, which gives 2 x 51 - 12 = 90; the card is 90 wide.
  double room = 200;
  for (const Location& o : kLocations)
    if (&o != &l && o.y == l.y) room = std::min(room, std::abs(o.x - l.x) - 8);
  for (const Group& g : kGroups)
    if (l.y == g.y && l.x >= g.x0 && l.x <= g.x1) room = std::min(room, 2 * std::min(l.x - g.x0, g.x1 - l.x) - 12);
  // The floor keeps crowded cards readable. ENGINEER and SCIENTIST stand 89 apart, which would
  // give 81, but both get 88 and still clear each other by one pixel. Spots closer than 88 in a
  // row would make their cards overlap.
  return std::max(88.0, room);
}

// Title and worker needs may come from the art table, while the effect text is the built-in one
// from kLocations. All offsets are pixels from the spot's centre.
void DrawLocation(cairo_t* cr, const Location& l, int type, Rgb accent, double cardW) {
  const ArtRow* row = LocationRow(type);
  int needs = NeedsFromRow(row, l.needs);
  std::string title = UpperName(type, l.name);
  double cx = Px(l.x), cy = Py(l.y);
  // the worker's spot
  Circle(cr, cx, cy, 42);
  SetRgb(cr, Lighter(accent, 0.75));
  cairo_fill_preserve(cr);
  SetRgb(cr, Pal::Ink);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  Circle(cr, cx, cy, 34);
  DashedStroke(cr, accent, 0.6, 2, 6, 4);
  NeedsIcons(cr, cx, cy, needs);
  // the effect card below the spot: the location's name, then what it does. The board opens at
  // a third of its size, so the name takes the card's width at the largest size its longest word
  // allows, in ink on a band of the group's colour, and the effect the rest in smaller type.
  const double half = cardW / 2;
  // The spot's outline ends 44 pixels below its centre, so the card starts just clear of it. It
  // ends at 152, two pixels inside the group box, which reaches 154; a taller card needs a taller
  // box in DrawGroup.
  RoundRect(cr, cx - half, cy + 48, cardW, 104, 8);
  FillStroke(cr, Pal::Paper, Pal::Ink, 2.5);
  // Long words break where a reader expects, so the name can stand larger on a narrow card.
  const std::pair<const char*, const char*> breaks[] = {
      {"ENGINEERING", "ENGINEER-\nING"}, {"RECRUITING", "RECRUIT-\nING"}, {"YELLOWCAKE", "YELLOW-\nCAKE"},
      {"ENRICHMENT", "ENRICH-\nMENT"},   {"INTELLIGENCE", "INTELLI-\nGENCE"}};
  // Only cards narrower than 120 get the break. The inserted newline counts as a word end in the
  // loop below, so each half is measured by itself.
  for (const auto& b : breaks) {
    const size_t at = title.find(b.first);
    if (at != std::string::npos && cardW < 120) title.replace(at, std::strlen(b.first), b.second);
  }
  // 30 is the largest size a name may have; each word, and then the height of the band, can only
  // lower it.
  double px = 30;
  int lines = 1;
  size_t start = 0;
  // Measures word by word and counts one line for each separator, as if every word stood on its
  // own line, which is the tallest case. An empty title passes through once, measures nothing and
  // keeps one line.
  while (start <= title.size()) {
    size_t end = title.find_first_of(" \n", start);
    if (end == std::string::npos) end = title.size();
    // The word is fitted to cardW - 6 but drawn in a box of cardW - 2, so rounding in the
    // measurement does not push it past the box.
    if (end > start) px = std::min(px, FitTextSize(cr, title.substr(start, end - start), "Nimbus Sans Narrow Bold", 30, cardW - 6));
    lines += end < title.size() ? 1 : 0;
    start = end + 1;
  }
  // Limits the size so that all lines fit the 64-pixel band. Two lines allow 35.7, above the cap
  // of 30, while three allow only 23.8. The 0.78 must stay equal to name.lineSpacing below.
  px = std::min(px, 64 / (lines * 0.78 * 1.15));
  RoundRect(cr, cx - half + 2, cy + 50, cardW - 4, 64, 6);
  SetRgb(cr, Lighter(accent, 0.7));
  cairo_fill(cr);
  TextStyle name = Styled("Nimbus Sans Narrow Bold", px, Pal::Ink);
  name.lineSpacing = 0.78;
  DrawText(cr, title, cx - half + 1, cy + 50, cardW - 2, 64, name);
  TextStyle eff = Styled("Nimbus Sans Narrow Bold", 13, Pal::Ink);
  eff.lineSpacing = 0.85;
  DrawText(cr, l.effect, cx - half + 2, cy + 114, cardW - 4, 38, eff);
}

// The box starts 96 pixels above the spots and its header takes 36, so the header ends 60 above
// the centre and clears the spot's 44.
void DrawGroup(cairo_t* cr, const Group& g) {
  double x0 = Px(g.x0), x1 = Px(g.x1), top = Py(g.y) - 96;
  RoundRect(cr, x0, top, x1 - x0, 250, 14);
  SetRgb(cr, g.colour, 0.10);
  cairo_fill_preserve(cr);
  SetRgb(cr, g.colour);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  RoundRect(cr, x0, top, x1 - x0, 36, 14);
  SetRgb(cr, g.colour);
  cairo_fill(cr);
  // Pale header colours, with channels adding up to more than 1.8, get ink lettering and darker
  // ones paper lettering, to keep the title legible.
  TextStyle st = Styled("Nimbus Sans Narrow Bold", 22, (g.colour.r + g.colour.g + g.colour.b > 1.8) ? Pal::Ink : Pal::Paper);
  DrawText(cr, g.title, x0, top + 2, x1 - x0, 34, st);
}

// Expects ys in ascending world order with at least one entry: ys[0] is the lowest cell on the
// page and ys[n - 1] the highest. The box reaches 100 pixels above the top centre, for the icon,
// and 50 below the bottom one, for the title.
void DrawTrack(cairo_t* cr, double x, const double* ys, int n, const char* title, int kind) {
  double cx = Px(x);
  RoundRect(cr, cx - 66, Py(ys[n - 1]) - 100, 132, Py(ys[0]) - Py(ys[n - 1]) + 150, 14);
  SetRgb(cr, Pal::Night, 0.85);
  cairo_fill_preserve(cr);
  SetRgb(cr, Pal::Ink);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  for (int i = 0; i < n; ++i) {
    double cy = Py(ys[i]);
    RoundRect(cr, cx - 58, cy - 30, 116, 60, 8);
    Rgb c = kind == 0 ? Pal::UraniumGreen : kind == 1 ? Pal::PlutoniumPink : Pal::Steel;
    // Steps grow brighter as they go up: step 0 is 65% night colour and step 8 only 33%. Beyond
    // step 16 the share would turn negative.
    SetRgb(cr, Mix(c, Pal::Night, 0.65 - 0.04 * i));
    cairo_fill_preserve(cr);
    SetRgb(cr, c);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    TextStyle st = Styled("URW Gothic Bold", 30, Lighter(c, 0.3));
    DrawText(cr, std::to_string(i), cx - 58, cy - 30, 116, 60, st);
  }
  double top = Py(ys[n - 1]) - 96;
  if (kind == 0) IconUranium(cr, cx, top + 26, 40);
  if (kind == 1) IconPlutonium(cr, cx, top + 26, 40);
  if (kind == 2) IconSpy(cr, cx, top + 26, 44);
  TextStyle st = Styled("Nimbus Sans Narrow Bold", 18, Pal::Paper);
  DrawText(cr, title, cx - 64, Py(ys[0]) + 30, 128, 22, st);
}

// Only the frame follows w and h. Everything else sits at fixed positions, so the texture has to
// be 2140 x 1460 for the layout to fit.
void DrawMainBoard(cairo_t* cr, int w, int h) {
  BoardFrame(cr, w, h, Pal::Paper, 11);
  // title band
  TextStyle title = Styled("URW Gothic Bold", 92, Pal::Ink);
  title.outline = 0;
  for (double ax : {440.0, 1700.0}) {
    SunRays(cr, ax, 82, 70, 14, Pal::Mustard, 0.45);
    IconAtom(cr, ax, 82, 84, Pal::Mustard);
  }
  DrawText(cr, "THE VORSTAL PROJECT", 340, 28, 1380, 110, title);
  // market row: seven slots at y 425 with their prices
  const double marketX[7] = {-685, -470, -250, -35, 180, 400, 615};
  const char* prices[7] = {"$2", "$3", "$5", "$7", "$10", "$14", "$20"};
  for (int i = 0; i < 7; ++i) {
    double cx = Px(marketX[i]), cy = Py(425);
    RoundRect(cr, cx - 106, cy - 157, 212, 314, 14);
    SetRgb(cr, Pal::PaperDark);
    cairo_fill_preserve(cr);
    DashedStroke(cr, Pal::InkSoft, 1, 3, 12, 8);
    RoundRect(cr, cx - 50, cy + 162, 100, 40, 10);
    FillStroke(cr, Pal::Mustard, Pal::Ink, 3);
    TextStyle pr = Styled("URW Gothic Bold", 30, Pal::Ink);
    DrawText(cr, prices[i], cx - 50, cy + 162, 100, 40, pr);
    TextStyle note = Styled("Nimbus Sans Narrow Bold", 16, Pal::Red);
    // Slots 0 and 1 share the first note line with slots 4 to 6, which works because no slot meets
    // both conditions. Only slot 0 has a second line, 18 pixels lower.
    if (i <= 1) DrawText(cr, "FREE with an Engineer", cx - 106, cy + 204, 212, 20, note);
    if (i == 0) DrawText(cr, "+ takes the Bribe Pile", cx - 106, cy + 222, 212, 20, note);
    if (i >= 4) DrawText(cr, "$1 to the Bribe Pile", cx - 106, cy + 204, 212, 20, note);
  }
  TextStyle lab = Styled("Nimbus Sans Narrow Bold", 24, Pal::Ink);
  DrawText(cr, "BUILDING\nMARKET", Px(-965), Py(425) + 150, 180, 60, lab);
  // the building deck pile
  {
    double cx = Px(875), cy = Py(475);
    RoundRect(cr, cx - 106, cy - 157, 212, 314, 14);
    SetRgb(cr, Pal::Ink, 0.12);
    cairo_fill_preserve(cr);
    SetRgb(cr, Pal::Ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    TextStyle st = Styled("Nimbus Sans Narrow Bold", 22, Pal::Ink);
    DrawText(cr, "BUILDING DECK", cx - 100, cy + 160, 200, 30, st);
  }
  // bribe pile
  {
    double cx = Px(-950), cy = Py(500);
    Circle(cr, cx, cy, 150);
    SetRgb(cr, Pal::Gold, 0.22);
    cairo_fill_preserve(cr);
    SetRgb(cr, Darker(Pal::Gold, 0.4));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    TextStyle st = Styled("Nimbus Sans Narrow Bold", 26, Darker(Pal::Gold, 0.55));
    DrawText(cr, "BRIBE\nPILE", cx - 60, cy - 36, 140, 70, st);
  }
  // turn summary between the market and the locations
  {
    double x0 = Px(-700), y0 = Py(190), ww = 1400, hh = 130;
    RoundRect(cr, x0, y0, ww, hh, 16);
    SetRgb(cr, Pal::Ink);
    cairo_fill(cr);
    TextStyle st = Styled("URW Gothic Bold", 26, Pal::Paper);
    // Makes Pango read the span tags. The text must then be valid markup, so a literal & or < in
    // it has to be escaped.
    st.markup = true;
    DrawText(cr,
             "<span foreground='#E0A526'>YOUR TURN:</span> retrieve all your workers, or play: one main-board "
             "placement \xC2\xB7 then each of your buildings once \xC2\xB7 build, load or test bombs at any step "
             "\xC2\xB7 end the turn once you have placed or retrieved",
             x0 + 20, y0 + 8, ww - 40, hh - 16, st);
  }
  // The boxes go first because the spots and cards are painted on top of them.
  for (const Group& g : kGroups) DrawGroup(cr, g);
  for (int i = 0; i < 20; ++i) {
    // Ink stays as the accent for a location that lies in no group.
    Rgb accent = Pal::Ink;
    for (const Group& g : kGroups)
      if (kLocations[i].y == g.y && kLocations[i].x >= g.x0 && kLocations[i].x <= g.x1) accent = g.colour;
    if (accent.r + accent.g + accent.b > 2.0) accent = Darker(accent, 0.4);
    // The same i serves as table index and as location type.
    DrawLocation(cr, kLocations[i], i, accent, CardWidth(i));
  }
  // tracks
  const double spyY[7] = {-620, -520, -425, -330, -240, -150, -50};
  const double fuelY[9] = {-575, -490, -410, -330, -245, -165, -85, -5, 75};
  // The count must match the array, since DrawTrack reads ys[n - 1]; it also sets the labels, 0 to
  // 6 for spies and 0 to 8 for the fuels.
  DrawTrack(cr, -970, spyY, 7, "SPIES", 2);
  DrawTrack(cr, 747, fuelY, 9, "PLUTONIUM", 1);
  DrawTrack(cr, 930, fuelY, 9, "URANIUM", 0);
  // points to win
  {
    double x0 = Px(-700), y0 = Py(-610), ww = 1320, hh = 90;
    RoundRect(cr, x0, y0, ww, hh, 14);
    FillStroke(cr, Pal::Red, Pal::Ink, 4);
    TextStyle st = Styled("URW Gothic Bold", 34, Pal::Paper);
    DrawText(cr, "POINTS TO WIN:  2 players 70  \xC2\xB7  3 players 60  \xC2\xB7  4 players 50  \xC2\xB7  5 players 45",
             x0, y0, ww, hh, st);
  }
}

// Player boards: world offsets from the board's position map to pixel (320 + x / 2, 240 - y / 2).
double Bx(double x) { return 320 + x / 2; }
// World offsets are halved and y is flipped: 384 becomes pixel 48 and -273 becomes 376.5.
double By(double y) { return 240 - y / 2; }

void DrawPlayerBoard(cairo_t* cr, int w, int h, int colour) {
  Rgb c = SeatColour(colour);
  // The seed differs by seat, so each board gets a grain of its own that stays the same from run
  // to run.
  BoardFrame(cr, w, h, Mix(Pal::Paper, Lighter(c, 0.5), 0.22), 21 + colour);
  // side strips in the seat colour with its mark
  for (double x0 : {10.0, double(w) - 38}) {
    RoundRect(cr, x0, 10, 28, h - 20, 10);
    SetRgb(cr, c);
    cairo_fill(cr);
    SeatBadge(cr, x0 + 14, h * 0.45, 24, colour);
    SeatBadge(cr, x0 + 14, h * 0.8, 24, colour);
  }
  TextStyle name = Styled("Nimbus Sans Narrow Bold", 18, Pal::Ink);
  std::string label = std::string("PLAYER ") + std::to_string(colour + 1) + "  \xC2\xB7  " + SeatWord(colour);
  // In the default C locale toupper leaves bytes above 127 alone, so the two-byte UTF-8 dot in the
  // label survives this loop.
  for (auto& ch : label) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
  // fighter and bomber rows, 0 to 10
  for (int row = 0; row < 2; ++row) {
    double cy = By(row == 0 ? 384 : 278);
    for (int k = 0; k <= 10; ++k) {
      // Cell centres run from pixel 62.5 for 0 to 577.5 for 10. The step is 51.5 pixels, which
      // leaves 5.5 between the 46-pixel cells.
      double cx = Bx(-515 + 103 * k);
      RoundRect(cr, cx - 23, cy - 23, 46, 46, 8);
      SetRgb(cr, row == 0 ? Lighter(Pal::Steel, 0.6) : Lighter(Pal::Olive, 0.55));
      cairo_fill_preserve(cr);
      SetRgb(cr, Pal::Ink);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      TextStyle st = Styled("URW Gothic Bold", 20, Pal::Ink);
      DrawText(cr, std::to_string(k), cx - 23, cy - 23, 46, 46, st);
    }
    if (row == 0)
      IconFighter(cr, 24, cy, 22, Pal::Paper);
    else
      IconBomber(cr, 24, cy, 22, Pal::Paper);
  }
  // two rows of five building slots
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 5; ++k) {
      double cx = Bx(-445 + 223 * k), cy = By(r == 0 ? 55 : -273);
      RoundRect(cr, cx - 50, cy - 76, 100, 153, 8);
      SetRgb(cr, Mix(Pal::Paper, Lighter(c, 0.6), 0.45));
      cairo_fill_preserve(cr);
      DashedStroke(cr, Darker(c, 0.3), 1, 2, 6, 4);
      // Type 5 falls to the default case of IconBuildingType, the crane, in a tint close to the
      // slot's own so that it reads as a watermark.
      IconBuildingType(cr, cx, cy, 40, 5, Mix(Pal::Paper, c, 0.3));
    }
  DrawText(cr, label, 40, h - 30, w - 80, 22, name);
}

}  // namespace

// Ties each drawer to its texture's file name. The player boards take theirs from SeatWord, such
// as ActorVisiblePlayerBoardBlue.jpg, and capture c by value so that each drawer keeps its own
// seat after the loop has moved on.
void RegisterBoards() {
  RegisterDrawer("ActorVisibleMainBoard.jpg", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawMainBoard(cr, w, h); });
  for (int c = 0; c < 5; ++c)
    RegisterDrawer(std::string("ActorVisiblePlayerBoard") + SeatWord(c) + ".jpg",
                   [c](cairo_t* cr, int w, int h, const ArtRow&) { DrawPlayerBoard(cr, w, h, c); });
}
