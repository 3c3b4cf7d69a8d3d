// Card backs and the faces of every building and bomb card, drawn from the shipped card tables.
#include "ArtRegistry.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Turns rows of the card tables into card pictures on a cairo context. A face drawer reads its row
// by column name, gathers the nonzero counts into ItemRow lists and lays these out as icons inside
// labelled panels; the row's type picks colours and wording. Painting runs from back to front on
// the shared context, so base, header, panels and icons must keep their order, and clips or turns
// are undone before the next step. RegisterCards ties the drawers to their file names.
int Num(const ArtRow& r, const char* col) {
  auto it = r.find(col);
  return it == r.end() ? 0 : std::atoi(it->second.c_str());
}
std::string Text(const ArtRow& r, const char* col) {
  auto it = r.find(col);
  return it == r.end() ? std::string() : it->second;
}
std::string Upper(std::string s) {
  // toupper is undefined for negative values other than EOF, and a plain char can hold such
  // values, hence the cast to unsigned char.
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
// Accepts the word in any case or a nonzero number: "true", "1" and "-1" count as set, while an
// empty cell, "0" and "yes" do not, since atoi gives 0 for text without leading digits.
bool IsTrue(const std::string& s) {
  std::string u = Upper(s);
  return u == "TRUE" || (!u.empty() && std::atoi(u.c_str()) != 0);
}

// One thing a card asks for or gives: an icon with its count.
enum class Thing { Money, Cake, Uranium, Plutonium, Fighter, Bomber, AnyWorker, Engineer, Scientist, Laborer, Points };
struct Item {
  Thing what;
  int n;
};
// A row of items; alternatives are items of which the player takes one ("or").
struct ItemRow {
  std::vector<Item> all;
  std::vector<Item> oneOf;
};

// x and y are the icon's centre and s its nominal size. Money and Points return from the switch
// because their number is already handed to the icon; the others break out of it and reach the
// badge below.
void DrawItem(cairo_t* cr, double x, double y, double s, const Item& it) {
  switch (it.what) {
    case Thing::Money: {
      std::string l = "$" + std::to_string(it.n);
      IconCoin(cr, x, y, s, l.c_str());
      return;
    }
    case Thing::Cake: IconCake(cr, x, y, s * 0.9); break;
    case Thing::Uranium: IconUranium(cr, x, y, s * 0.9); break;
    case Thing::Plutonium: IconPlutonium(cr, x, y, s * 0.9); break;
    case Thing::Fighter: IconFighter(cr, x, y, s, Pal::Steel); break;
    case Thing::Bomber: IconBomber(cr, x, y, s, Pal::Steel); break;
    case Thing::AnyWorker: IconAnyWorker(cr, x, y, s); break;
    case Thing::Engineer: IconWorker(cr, x, y, s, 0, Pal::PaperDark); break;
    case Thing::Scientist: IconWorker(cr, x, y, s, 2, Pal::PaperDark); break;
    case Thing::Laborer: IconWorker(cr, x, y, s, 1, Pal::PaperDark); break;
    case Thing::Points: IconPoints(cr, x, y, s, std::to_string(it.n)); return;
  }
  if (it.n != 1) {
    // the count in a small ink disc at the icon's lower right
    double bx = x + s * 0.36, by = y + s * 0.34, br = s * 0.27;
    Circle(cr, bx, by, br);
    FillStroke(cr, Pal::Ink, Pal::Paper, 1.5);
    TextStyle st = Styled("URW Gothic Bold", br * 1.35, Pal::Paper);
    DrawText(cr, std::to_string(it.n), bx - br, by - br, 2 * br, 2 * br, st);
  }
}

// Lays a row of items out centred in the band (x, y, w, h); "OR" marks stand between alternatives.
void DrawItemRow(cairo_t* cr, double x, double y, double w, double h, const ItemRow& row) {
  int n = int(row.all.size() + row.oneOf.size());
  // An empty row says "nothing" instead of leaving a blank panel, and the early return also keeps
  // n from being zero in the division below.
  if (n == 0) {
    TextStyle st = Styled("Nimbus Sans Narrow Bold", 18, Pal::InkSoft);
    DrawText(cr, "nothing", x, y, w, h, st);
    return;
  }
  int gaps = row.oneOf.size() > 1 ? int(row.oneOf.size()) - 1 : 0;
  double orW = 22;
  // The band's height or the share of width per item limits the size, whichever is smaller. As
  // 0.92 * 1.08 is just under 1, the steps stay within the width left after the margin. With w =
  // 160, h = 70 and three plain items, the height allows 54.6 but the width only 152 / 3 * 0.92 =
  // 46.6, so the step is 50.3 and the row takes 151.
  double s = std::min(h * 0.78, (w - 8 - gaps * orW) / n * 0.92);
  double step = s * 1.08;
  double total = n * step + gaps * orW;
  double cx = x + (w - total) / 2 + step / 2, cy = y + h / 2;
  for (const Item& it : row.all) {
    DrawItem(cr, cx, cy, s, it);
    cx += step;
  }
  for (size_t i = 0; i < row.oneOf.size(); ++i) {
    if (i > 0) {
      TextStyle st = Styled("Nimbus Sans Narrow Bold", 15, Pal::Red);
      // The last step already moved cx one cell on, so cx - step / 2 is the right edge of the
      // previous cell. The mark's box starts there, 2 wider on both sides, and cx then skips the
      // slot.
      DrawText(cr, "OR", cx - step / 2 - 2, cy - 10, orW + 4, 20, st);
      cx += orW;
    }
    DrawItem(cr, cx, cy, s, row.oneOf[i]);
    cx += step;
  }
}

struct TypeLook {
  const char* word;
  const char* title;
  Rgb colour;
};
// The index is the building type used below: it is passed to IconBuildingType, 1 selects dark
// header text on mustard, and 2 makes the lower panel read HIRE. Reordering the rows means
// changing those places too.
const TypeLook kTypes[5] = {
    {"Factory", "FACTORY", Pal::Red},
    {"Mine", "MINE", Pal::Mustard},
    {"University", "UNIVERSITY", Pal::Teal},
    {"Plant", "PLANT", Pal::Olive},
    {"Reactor", "REACTOR", Pal::PlutoniumPink},
};

// Matches without regard to case. A missing or unknown Type falls through to 0, so such a card is
// drawn as a factory rather than failing.
int TypeOf(const ArtRow& r) {
  std::string t = Upper(Text(r, "Type"));
  for (int i = 0; i < 5; ++i)
    if (t == Upper(kTypes[i].word)) return i;
  return 0;
}

// Builds the frame by painting smaller shapes over larger ones: ink to the edge, the coloured
// frame from 4 pixels in, paper from 11. It covers the whole surface, so it has to run before
// anything else on the card.
void CardBase(cairo_t* cr, int w, int h, Rgb frame) {
  SetRgb(cr, Pal::Ink);
  cairo_paint(cr);
  RoundRect(cr, 4, 4, w - 8, h - 8, 14);
  SetRgb(cr, frame);
  cairo_fill(cr);
  RoundRect(cr, 11, 11, w - 22, h - 22, 9);
  SetRgb(cr, Pal::Paper);
  cairo_fill(cr);
  PaperGrain(cr, 11, 11, w - 22, h - 22, 5, 0.06);
}

void Panel(cairo_t* cr, double x, double y, double w, double h, const char* label, Rgb tint) {
  RoundRect(cr, x, y, w, h, 8);
  SetRgb(cr, Lighter(tint, 0.82));
  cairo_fill_preserve(cr);
  SetRgb(cr, Darker(tint, 0.2));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  TextStyle st = Styled("Nimbus Sans Narrow Bold", 14, Darker(tint, 0.35), Align::Left, false);
  DrawText(cr, label, x + 6, y + 1, w - 12, 16, st);
}

void DrawBuildingFace(cairo_t* cr, int w, int h, const ArtRow& r) {
  int type = TypeOf(r);
  Rgb c = kTypes[type].colour;
  CardBase(cr, w, h, c);
  // header: emblem, type and ID
  RoundRect(cr, 11, 11, w - 22, 50, 9);
  SetRgb(cr, c);
  cairo_fill(cr);
  IconBuildingType(cr, 38, 36, 40, type, Pal::Paper);
  TextStyle title = Styled("URW Gothic Bold", FitTextSize(cr, kTypes[type].title, "URW Gothic Bold", 22, w - 90), type == 1 ? Pal::Ink : Pal::Paper, Align::Left);
  DrawText(cr, kTypes[type].title, 64, 14, w - 80, 32, title);
  TextStyle id = Styled("Nimbus Sans Narrow Bold", 13, type == 1 ? Pal::Ink : Pal::Paper, Align::Left);
  std::string idText = "No. " + Text(r, "ID") + (IsTrue(Text(r, "IsStartCard")) ? "  \xE2\x98\x85 START" : "");
  DrawText(cr, idText, 64, 42, w - 80, 16, id);

  // what the card takes
  ItemRow in;
  // A count of 0, which is also what a missing column gives, makes the condition false, so the row
  // holds no empty entries.
  if (int n = Num(r, "InAnyWorker")) in.all.push_back({Thing::AnyWorker, n});
  if (int n = Num(r, "InEngineer")) in.all.push_back({Thing::Engineer, n});
  if (int n = Num(r, "InScientist")) in.all.push_back({Thing::Scientist, n});
  if (int n = Num(r, "InMoney")) in.all.push_back({Thing::Money, n});
  if (int n = Num(r, "InCake")) in.all.push_back({Thing::Cake, n});
  if (int n = Num(r, "InUranium")) in.all.push_back({Thing::Uranium, n});
  // The choice hangs on InOptionUranium alone, and then both alternatives are added together. With
  // InOptionCake 3 and InOptionUranium 1 the card shows cake with a 3, OR, and a bare uranium
  // icon.
  if (Num(r, "InOptionUranium") > 0) {
    in.oneOf.push_back({Thing::Cake, Num(r, "InOptionCake")});
    in.oneOf.push_back({Thing::Uranium, Num(r, "InOptionUranium")});
  }
  // what it gives
  ItemRow out;
  if (int n = Num(r, "OutMoney")) out.all.push_back({Thing::Money, n});
  if (int n = Num(r, "OutCake")) out.all.push_back({Thing::Cake, n});
  if (int n = Num(r, "OutUranium")) out.all.push_back({Thing::Uranium, n});
  if (int n = Num(r, "OutPlutonium")) out.all.push_back({Thing::Plutonium, n});
  if (int n = Num(r, "OutFighter")) out.all.push_back({Thing::Fighter, n});
  if (int n = Num(r, "OutBomber")) out.all.push_back({Thing::Bomber, n});
  if (int n = Num(r, "OutLaborer")) out.all.push_back({Thing::Laborer, n});
  if (int n = Num(r, "OutEngineer")) out.all.push_back({Thing::Engineer, n});
  if (int n = Num(r, "OutScientist")) out.all.push_back({Thing::Scientist, n});
  // From here on entries are alternatives. Two or more get OR marks, and even one changes the
  // panel label to CHOOSE ONE, except for a university.
  if (int n = Num(r, "OutOptionMoney")) out.oneOf.push_back({Thing::Money, n});
  if (int n = Num(r, "OutOptionFighters")) out.oneOf.push_back({Thing::Fighter, n});
  if (int n = Num(r, "OutOptionBombers")) out.oneOf.push_back({Thing::Bomber, n});
  if (int n = Num(r, "OutOptionEngineer")) out.oneOf.push_back({Thing::Engineer, n});
  if (int n = Num(r, "OutOptionScientist")) out.oneOf.push_back({Thing::Scientist, n});
  bool hires = type == 2;

  Panel(cr, 18, 70, w - 36, 88, "PLACE & PAY", Pal::Steel);
  DrawItemRow(cr, 20, 86, w - 40, 70, in);
  cairo_save(cr);
  // Turns the arrow a quarter about its own centre. Cairo applies the last transform to the points
  // first: the centre moves to the origin, the arrow is turned, then moved back. A positive angle
  // takes +x to +y, which is down on the surface. Restoring afterwards keeps the panel below
  // upright.
  cairo_translate(cr, w / 2.0, 168);
  cairo_rotate(cr, 1.5707963);
  cairo_translate(cr, -w / 2.0, -168);
  IconArrow(cr, w / 2.0, 168, 26, c);
  cairo_restore(cr);
  Panel(cr, 18, 180, w - 36, 96, hires ? "HIRE" : (out.oneOf.empty() ? "GAIN" : "GAIN \xC2\xB7 CHOOSE ONE"), c);
  DrawItemRow(cr, 20, 198, w - 40, 74, out);
  TextStyle foot = Styled("Nimbus Sans Narrow Bold", 13, Pal::InkSoft);
  DrawText(cr, "Rivals may use it with a spy", 14, h - 30, w - 28, 16, foot);
}

void DrawBombFace(cairo_t* cr, int w, int h, const ArtRow& r) {
  // A Type other than plutonium, even a missing one, takes the uranium look; this flag drives
  // colours, subtitle and the points layout.
  bool pu = Upper(Text(r, "Type")) == "PLUTONIUM";
  Rgb c = pu ? Pal::PlutoniumPink : Pal::UraniumGreen;
  CardBase(cr, w, h, Darker(c, 0.25));
  // header: the design's name
  RoundRect(cr, 11, 11, w - 22, 54, 9);
  SetRgb(cr, Pal::Night);
  cairo_fill(cr);
  std::string name = Upper(Text(r, "Name"));
  TextStyle title = Styled("URW Gothic Bold", FitTextSize(cr, name, "URW Gothic Bold", 22, w - 34), Pal::Paper);
  DrawText(cr, name, 17, 12, w - 34, 32, title);
  TextStyle sub = Styled("Nimbus Sans Narrow Bold", 14, Lighter(c, 0.3));
  DrawText(cr, std::string(pu ? "PLUTONIUM BOMB" : "URANIUM BOMB") + "  \xC2\xB7  No. " + Text(r, "ID"), 17, 44, w - 34, 18, sub);
  // the weapon on poster rays
  cairo_save(cr);
  // cairo_paint fills everything the clip allows, so without this band the backdrop would cover
  // the header and the rest of the card.
  RoundRect(cr, 11, 65, w - 22, 76, 0);
  cairo_clip(cr);
  SetRgb(cr, Lighter(c, 0.6));
  cairo_paint(cr);
  SunRays(cr, w / 2.0, 103, 150, 18, Lighter(c, 0.2), 0.5);
  cairo_restore(cr);
  IconBomb(cr, w / 2.0, 103, 80, pu ? Pal::PlutoniumPink : Pal::Olive);
  // build needs
  ItemRow build;
  if (int n = Num(r, "InScientist")) build.all.push_back({Thing::Scientist, n});
  if (int n = Num(r, "InEngineer")) build.all.push_back({Thing::Engineer, n});
  if (int n = Num(r, "InUranium")) build.all.push_back({Thing::Uranium, n});
  if (int n = Num(r, "InPlutonium")) build.all.push_back({Thing::Plutonium, n});
  Panel(cr, 18, 146, w - 36, 70, "BUILD WITH", Pal::Steel);
  DrawItemRow(cr, 20, 160, w - 40, 54, build);
  // points
  Panel(cr, 18, 220, w - 36, 48, "POINTS", Pal::Red);
  int low = Num(r, "OutPointsLow"), high = Num(r, "OutPointsHigh");
  // Two values appear only when a plutonium card has different ones: low 12 and high 20 read as
  // 12, implosion, arrow, 20. Otherwise the low value stands alone in the middle.
  if (pu && high != low) {
    IconPoints(cr, 52, 247, 34, std::to_string(low));
    IconImplosion(cr, 94, 247, 24);
    IconArrow(cr, 120, 247, 18, Pal::Ink);
    IconPoints(cr, 152, 247, 38, std::to_string(high));
  } else {
    IconPoints(cr, w / 2.0, 246, 40, std::to_string(low));
  }
  // load
  RoundRect(cr, 18, 272, w - 36, 24, 8);
  SetRgb(cr, Pal::Night);
  cairo_fill(cr);
  TextStyle load = Styled("Nimbus Sans Narrow Bold", 15, Pal::Mustard);
  std::string loadText = "LOAD: $" + std::to_string(Num(r, "LoadCost")) + " + 1 bomber = +5 points";
  load.px = FitTextSize(cr, loadText, load.font, 15, w - 44);
  DrawText(cr, loadText, 20, 272, w - 40, 24, load);
}

void DrawBuildingBack(cairo_t* cr, int w, int h, bool start) {
  Rgb c = start ? Pal::Red : Pal::Teal;
  SetRgb(cr, Pal::Ink);
  cairo_paint(cr);
  RoundRect(cr, 4, 4, w - 8, h - 8, 14);
  SetRgb(cr, c);
  cairo_fill(cr);
  cairo_save(cr);
  RoundRect(cr, 12, 12, w - 24, h - 24, 9);
  cairo_clip(cr);
  SetRgb(cr, Darker(c, 0.35));
  cairo_paint(cr);
  SunRays(cr, w / 2.0, h / 2.0, h, 20, c, 0.8);
  cairo_restore(cr);
  Circle(cr, w / 2.0, h / 2.0, 56);
  FillStroke(cr, Pal::Paper, Pal::Ink, 4);
  IconBuildingType(cr, w / 2.0, h / 2.0 - 4, 70, 0, c);
  TextStyle st = Styled("URW Gothic Bold", 22, Pal::Paper);
  st.outline = 1.5;
  DrawText(cr, start ? "START" : "BUILDING", 12, 30, w - 24, 30, st);
  DrawText(cr, start ? "BUILDING" : "PROJECT", 12, h - 60, w - 24, 30, st);
}

void DrawBombBack(cairo_t* cr, int w, int h) {
  SetRgb(cr, Pal::Ink);
  cairo_paint(cr);
  RoundRect(cr, 4, 4, w - 8, h - 8, 14);
  SetRgb(cr, Pal::Mustard);
  cairo_fill(cr);
  RoundRect(cr, 12, 12, w - 24, h - 24, 9);
  SetRgb(cr, Pal::Night);
  cairo_fill(cr);
  // a radiation trefoil
  double cx = w / 2.0, cy = h / 2.0;
  Circle(cr, cx, cy, 62);
  SetRgb(cr, Pal::Mustard);
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    // The blades are centred at -90, 30 and 150 degrees; with y pointing down, the first points
    // up. Each reaches 30 degrees to both sides, so blades and gaps are equally wide. Starting at
    // the centre makes the arc a wedge, and all three are filled at once after the loop.
    double a = -1.5707963 + i * 2.0943951;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, 54, a - 0.5236, a + 0.5236);
    cairo_close_path(cr);
  }
  SetRgb(cr, Pal::Ink);
  cairo_fill(cr);
  // The hub goes on after the blades, since its mustard disc has to cover the point where they
  // meet; the smaller ink disc leaves a ring 6 wide.
  Circle(cr, cx, cy, 16);
  SetRgb(cr, Pal::Mustard);
  cairo_fill(cr);
  Circle(cr, cx, cy, 10);
  SetRgb(cr, Pal::Ink);
  cairo_fill(cr);
  TextStyle st = Styled("URW Gothic Bold", 22, Pal::Red);
  cairo_save(cr);
  RoundRect(cr, 24, 34, w - 48, 34, 4);
  SetRgb(cr, Pal::Paper);
  cairo_fill(cr);
  cairo_restore(cr);
  DrawText(cr, "TOP SECRET", 24, 34, w - 48, 34, st);
  TextStyle sub = Styled("URW Gothic Bold", 18, Pal::Mustard);
  DrawText(cr, "BOMB DESIGN", 12, h - 66, w - 24, 30, sub);
}

}  // namespace

void RegisterCards() {
  RegisterDrawer("ActorVisibleCardBuildingBackA.jpg", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawBuildingBack(cr, w, h, true); });
  RegisterDrawer("ActorVisibleCardBuildingBackB.jpg", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawBuildingBack(cr, w, h, false); });
  RegisterDrawer("ActorVisibleCardBombBack.jpg", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawBombBack(cr, w, h); });
  // In printf terms %.2i is a number padded to two digits, so 7 is written 07. The face drawers
  // already have the drawer's signature and are passed as they are.
  RegisterDrawer("ActorVisibleCardBuilding%.2i.jpg", DrawBuildingFace);
  RegisterDrawer("ActorVisibleCardBomb%.2i.jpg", DrawBombFace);
}
