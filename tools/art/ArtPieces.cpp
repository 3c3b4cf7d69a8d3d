// Board pieces: workers, military tokens, discs, coins, yellowcake, implosion tokens, markers, shadows,
// the parking-spot indicator, mist and sky.
#include "ArtRegistry.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {
// Draws the small pieces that lie on the boards, along with their shadows, markers and backdrops.
// RegisterPieces binds each texture name to a lambda that fixes the kind, colour or value and
// passes the surface size on to a drawing function. Nothing is drawn at that point; the generator
// calls the lambdas later, one per texture. The functions share no state, and those that scatter
// shapes restart their own number sequence from a fixed seed, so a rerun places them alike.
constexpr double kPi = 3.14159265358979323846;
// Indexed by worker kind, in the same order that IconWorker receives it. The words become part of
// the texture names, so changing one also changes the name that the manifest has to list.
const char* const kKindWords[3] = {"Engineer", "Laborer", "Scientist"};

void DrawWorker(cairo_t* cr, int w, int h, int kind, int colour) {
  double s = h * 1.02;
  IconWorker(cr, w / 2.0, h / 2.0 + 1, s, kind, SeatColour(colour));
  // Colours 0 to 4 are seats; colour 5 is the general supply, which belongs to no seat and so gets
  // no badge.
  if (colour < 5) SeatBadge(cr, w - 11, h - 12, 20, colour);
}

void DrawWorkerShadow(cairo_t* cr, int w, int h) {
  // The figure's outline, blurred: a head and a body, both soft.
  for (int i = 10; i >= 0; --i) {
    // Eleven faint layers shrink from 9 px of extra size to none. The core lies under all of them
    // and reaches an opacity of about 0.49 (1 - 0.94^11), while the outer rim gets a single layer
    // of 0.06, which makes the edge soft.
    double g = i * 0.9;
    cairo_set_source_rgba(cr, 0, 0, 0, 0.06);
    Circle(cr, w / 2.0, h * 0.24, h * 0.15 + g);
    cairo_fill(cr);
    RoundRect(cr, w / 2.0 - w * 0.33 - g, h * 0.38 - g, w * 0.66 + 2 * g, h * 0.56 + 2 * g, 12 + g);
    cairo_fill(cr);
  }
}

// A round poster chip in the seat colour with a plane on it and the seat's mark.
void DrawMilitaryToken(cairo_t* cr, int w, int h, int colour, bool bomber) {
  // The 3 px inset leaves room for the outline, half of which falls outside the circle's path. The
  // radius comes from the width alone, so the texture is expected to be square.
  double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 3;
  Rgb c = SeatColour(colour);
  Circle(cr, cx, cy, r);
  FillStroke(cr, c, Pal::Ink, 3);
  // The paper disc is 7 px smaller, which leaves a band of the seat colour showing around it.
  Circle(cr, cx, cy, r - 7);
  FillStroke(cr, Pal::Paper, Darker(c, 0.4), 2);
  if (bomber)
    IconBomber(cr, cx, cy + 1, w * 0.66, Darker(c, 0.15));
  else
    IconFighter(cr, cx, cy + 1, w * 0.6, Darker(c, 0.15));
  SeatBadge(cr, w - 15, 15, 22, colour);
  TextStyle st = Styled("URW Gothic Bold", 13, Pal::Ink);
  DrawText(cr, bomber ? "B" : "F", 4, h - 22, 20, 18, st);
}

void DrawDisc(cairo_t* cr, int w, int h, int colour) {
  double cx = w / 2.0, cy = h / 2.0;
  // The shadow goes down first, shifted right and down; its right edge ends 1.5 px inside the
  // surface, so it is not cut off.
  Circle(cr, cx + 1.5, cy + 2, w / 2.0 - 3);
  SetRgb(cr, {0, 0, 0}, 0.35);
  cairo_fill(cr);
  Circle(cr, cx, cy, w / 2.0 - 3);
  FillStroke(cr, SeatColour(colour), Pal::Ink, 2.5);
  // A pale spot up and to the left of the centre serves as a highlight. It is drawn before the
  // number so that it does not wash the digit out.
  Circle(cr, cx - 3, cy - 4, w * 0.16);
  SetRgb(cr, Pal::White, 0.35);
  cairo_fill(cr);
  // Seat index 4 takes dark digits where the others take white. The digit shown is the index plus
  // one, so index 4 reads "5".
  TextStyle st = Styled("URW Gothic Bold", h * 0.52, colour == 4 ? Pal::Ink : Pal::White);
  DrawText(cr, std::to_string(colour + 1), 0, 0, w, h, st);
}

void DrawImplosionToken(cairo_t* cr, int w, int h, int value) {
  double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 3;
  Circle(cr, cx, cy, r);
  FillStroke(cr, Pal::Night, Pal::Ink, 3);
  SunRays(cr, cx, cy, r - 4, 16, Pal::Orange, 0.35);
  // This ring is 4 px wide and covers r - 7 to r - 3, so it hides the r - 4 radius given to the
  // rays. The inner disc drawn next covers their middle and leaves a plain ground for the value.
  Circle(cr, cx, cy, r - 5);
  SetRgb(cr, Pal::Orange);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  Circle(cr, cx, cy, r * 0.5);
  FillStroke(cr, Pal::Paper, Pal::Ink, 3);
  TextStyle st = Styled("URW Gothic Bold", r * 0.75, Pal::Red);
  DrawText(cr, std::to_string(value), cx - r * 0.5, cy - r * 0.5, r, r, st);
  TextStyle sm = Styled("Nimbus Sans Narrow Bold", 11, Pal::Paper);
  // Both words sit 9 px inside the rim: the upper box starts at r - 9 above the centre and the
  // lower one ends at r - 9 below it.
  DrawText(cr, "IMPLOSION", cx - r, cy - r + 9, 2 * r, 14, sm);
  DrawText(cr, "TEST", cx - r, cy + r - 23, 2 * r, 14, sm);
}

void DrawParkingSpot(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0;
  for (int i = 0; i < 6; ++i) {
    // The rings step inward by 1.2 px but are 3 px wide, so neighbours overlap and their low
    // opacity adds up to a glow.
    Circle(cr, cx, cy, w / 2.0 - 2 - i * 1.2);
    cairo_set_source_rgba(cr, 1.0, 0.85, 0.3, 0.10);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  Circle(cr, cx, cy, w / 2.0 - 9);
  cairo_set_source_rgba(cr, 1.0, 0.95, 0.7, 0.25);
  // The path has to survive the fill, because the dashed stroke on the next line outlines the same
  // circle.
  cairo_fill_preserve(cr);
  DashedStroke(cr, Pal::Mustard, 1, 5, 9, 6);
  // a downward arrow: drop a worker here
  cairo_move_to(cr, cx - 9, cy - 18);
  // The arrow has fixed pixel sizes: a shaft 18 wide and a head 36 wide, 36 tall in all and
  // centred on the spot. It does not grow with the texture.
  cairo_line_to(cr, cx + 9, cy - 18);
  cairo_line_to(cr, cx + 9, cy - 2);
  cairo_line_to(cr, cx + 18, cy - 2);
  cairo_line_to(cr, cx, cy + 18);
  cairo_line_to(cr, cx - 18, cy - 2);
  cairo_line_to(cr, cx - 9, cy - 2);
  cairo_close_path(cr);
  FillStroke(cr, Pal::Mustard, Pal::Ink, 2.5);
}

void DrawMist(cairo_t* cr, int w, int h) {
  // Overlapping soft puffs from a fixed seed; the engine spins and scales the sprite.
  uint32_t s = 7u;
  // Steps a 32-bit generator that wraps on overflow, and uses its upper 24 bits as a fraction from
  // 0 up to but not including 1. Seed 7 first gives about 0.239. Each call moves the sequence on,
  // so adding or reordering calls changes every later puff.
  auto rnd = [&s]() {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) / 16777216.0;
  };
  for (int i = 0; i < 26; ++i) {
    // The distance is drawn evenly along the radius and not over the area, so the puffs crowd
    // towards the middle.
    double a = rnd() * 2 * kPi, d = rnd() * w * 0.25;
    // A centre lies at most 0.25 w out and a radius stays below 0.26 w, so a puff reaches just
    // past half the width at worst, where it has already faded to almost nothing.
    double x = w / 2.0 + d * std::cos(a), y = h / 2.0 + d * std::sin(a), r = w * (0.12 + rnd() * 0.14);
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.32);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    Circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

void DrawSky(cairo_t* cr, int w, int h) {
  // The war-room table under the boards: dark night-blue felt with a faint map grid and glow.
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 50, w / 2.0, h / 2.0, w * 0.75);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.17, 0.22, 0.27);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.06, 0.08, 0.11);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 1);
  for (int x = 0; x <= w; x += 64) {
    // The half pixel puts a 1 px line on the centre of a pixel column; on a whole number it would
    // smear over two.
    cairo_move_to(cr, x + 0.5, 0);
    cairo_line_to(cr, x + 0.5, h);
  }
  for (int y = 0; y <= h; y += 64) {
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, w, y + 0.5);
  }
  cairo_set_source_rgba(cr, 0.5, 0.7, 0.75, 0.08);
  // The whole grid is stroked as one path, so the crossings do not come out brighter than the
  // lines.
  cairo_stroke(cr);
  // faint land masses of a war-room map: lumpy blobs from a fixed seed
  uint32_t seed = 4242u;
  auto rnd = [&seed]() {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / 16777216.0;
  };
  for (int m = 0; m < 7; ++m) {
    // The three values are drawn in this order, followed by one for each outline point: 28 per
    // blob. Another draw anywhere in the loop would move every later blob.
    double cx = rnd() * w, cy = rnd() * h, base = 60 + rnd() * 120;
    cairo_new_sub_path(cr);
    for (int k = 0; k <= 24; ++k) {
      // Each point gets its own radius, from 0.7 to 1.3 times the base, which makes the coast
      // lumpy. The vertical part is scaled by 0.7 below, so the shapes lie flat.
      double a = 2 * kPi * k / 24, r = base * (0.7 + 0.6 * rnd());
      if (k == 0)
        cairo_move_to(cr, cx + r * std::cos(a), cy + r * 0.7 * std::sin(a));
      else
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * 0.7 * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.45, 0.6, 0.62, 0.07);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.6, 0.8, 0.8, 0.10);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // range rings of a radar plot
  for (int i = 1; i <= 4; ++i) {
    // The radii run from 0.14 to 0.56 of the width, so the outermost ring leaves the surface at
    // the left and right.
    Circle(cr, w * 0.5, h * 0.5, i * w * 0.14);
    cairo_set_source_rgba(cr, 0.55, 0.8, 0.7, 0.07);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  PaperGrain(cr, 0, 0, w, h, 99, 0.06);
}

void DrawCoin(cairo_t* cr, int w, int h, const char* label) {
  Circle(cr, w / 2.0 + 1.5, h / 2.0 + 2, w / 2.0 - 3);
  SetRgb(cr, {0, 0, 0}, 0.3);
  cairo_fill(cr);
  IconCoin(cr, w / 2.0, h / 2.0, w - 5, label);
}

void DrawCardShadow(cairo_t* cr, int w, int h) { SoftShadow(cr, 0, 0, w, h, 16, 8, 0.9); }

void DrawBuiltStamp(cairo_t* cr, int w, int h) {
  RoundRect(cr, 4, 4, w - 8, h - 8, 8);
  SetRgb(cr, Pal::Paper, 0.85);
  cairo_fill_preserve(cr);
  // The fill before this kept the path, so the red stroke follows the edge of the panel. The
  // colour stays set for the thinner inner frame too.
  SetRgb(cr, Pal::Red);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  RoundRect(cr, 10, 10, w - 20, h - 20, 5);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  TextStyle st = Styled("URW Gothic Bold", h * 0.5, Pal::Red);
  DrawText(cr, "BUILT", 0, 0, w, h, st);
}

void DrawLoadedMarker(cairo_t* cr, int w, int h) {
  double cx = w / 2.0, cy = h / 2.0;
  Circle(cr, cx, cy, w / 2.0 - 3);
  FillStroke(cr, Pal::Ink, Pal::Mustard, 3);
  IconBomber(cr, cx, cy - 8, w * 0.5, Pal::Steel);
  TextStyle st = Styled("URW Gothic Bold", w * 0.3, Pal::Mustard);
  // The bonus is literal text here and matches the 5 points that the rule pages give for a loaded
  // bomb; a change to one needs the other.
  DrawText(cr, "+5", 0, cy + 2, w, h * 0.36, st);
}

void Register(const std::string& name, ArtDrawer d) { RegisterDrawer(name, std::move(d)); }
}  // namespace

// A name must match its manifest entry exactly, as the generator finds drawers by that string, and
// registering a name twice keeps only the later drawer. Workers come in six colours, the sixth
// being the supply, while planes and discs exist for the five seats only. The loop variables are
// captured by value because the lambdas run long after the loops have ended.
void RegisterPieces() {
  for (int kind = 0; kind < 3; ++kind)
    for (int c = 0; c < 6; ++c)
      Register(std::string("ActorVisibleWorker") + kKindWords[kind] + SeatWord(c) + ".png",
               [kind, c](cairo_t* cr, int w, int h, const ArtRow&) { DrawWorker(cr, w, h, kind, c); });
  Register("ActorVisibleDropShadowWorker.png", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawWorkerShadow(cr, w, h); });
  for (int c = 0; c < 5; ++c) {
    Register(std::string("ActorVisibleFighter") + SeatWord(c) + ".png",
             [c](cairo_t* cr, int w, int h, const ArtRow&) { DrawMilitaryToken(cr, w, h, c, false); });
    Register(std::string("ActorVisibleBomber") + SeatWord(c) + ".png",
             [c](cairo_t* cr, int w, int h, const ArtRow&) { DrawMilitaryToken(cr, w, h, c, true); });
    Register(std::string("PlayerDisc") + SeatWord(c) + ".png",
             [c](cairo_t* cr, int w, int h, const ArtRow&) { DrawDisc(cr, w, h, c); });
  }
  Register("ActorVisibleDropShadowSmallSquare.png",
           [](cairo_t* cr, int w, int h, const ArtRow&) { SoftShadow(cr, 0, 0, w, h, 14, 10, 0.9); });
  // Steps by two, giving the five token values 0, 2, 4, 6 and 8.
  for (int v = 0; v <= 8; v += 2)
    Register("ActorVisibleImplosionTest" + std::to_string(v) + ".png",
             [v](cairo_t* cr, int w, int h, const ArtRow&) { DrawImplosionToken(cr, w, h, v); });
  Register("ActorVisibleMoney5.png", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawCoin(cr, w, h, "5"); });
  Register("ActorVisibleMoney1.png", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawCoin(cr, w, h, "1"); });
  Register("ActorVisibleYellowCake.png",
           [](cairo_t* cr, int w, int h, const ArtRow&) { IconCake(cr, w / 2.0, h / 2.0, w - 2); });
  Register("ActorVisibleDamageMarker1.png",
           [](cairo_t* cr, int w, int h, const ArtRow&) { IconDamage(cr, w / 2.0, h / 2.0, w - 2); });
  Register("ActorVisibleLoadBombVictoryPoints.png", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawLoadedMarker(cr, w, h); });
  Register("ActorVisibleCardDropShadow.png", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawCardShadow(cr, w, h); });
  Register("Built.png", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawBuiltStamp(cr, w, h); });
  Register("ParkingSpotIndicator.png", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawParkingSpot(cr, w, h); });
  Register("MistCloud01.png", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawMist(cr, w, h); });
  Register("SkyPlaneCave.jpg", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawSky(cr, w, h); });
  Register("imgBlack.png", [](cairo_t* cr, int, int, const ArtRow&) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
  });
}
