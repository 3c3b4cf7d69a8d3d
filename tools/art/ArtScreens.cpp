// Full-screen pictures: the two splashes, the title screen and its pieces, the credits and the tutorial picture.
#include "ArtRegistry.h"

#include <cmath>
#include <string>

namespace {
// Paints whole pictures with cairo and hands the painters to the drawer registry by file name.
// RegisterScreens wraps the painters in lambdas; when one runs, it gets a cairo context and a size
// in pixels and lays its layers down back to front, so the order of calls decides what covers
// what. NightGlow and Skyline are shared backdrops. Positions mix fractions of the size with fixed
// pixel offsets, so a new size moves some parts and not others. No state is kept between pictures.
constexpr double kPi = 3.14159265358979323846;

// Paints the entire surface opaquely, so it has to come before anything else in a picture. Past
// the outer radius of 0.7 w the gradient carries on with its last colour, which fills the corners.
void NightGlow(cairo_t* cr, int w, int h, Rgb centre) {
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h * 0.45, 20, w / 2.0, h * 0.45, w * 0.7);
  cairo_pattern_add_color_stop_rgb(p, 0, centre.r, centre.g, centre.b);
  cairo_pattern_add_color_stop_rgb(p, 1, Pal::Night.r * 0.5, Pal::Night.g * 0.5, Pal::Night.b * 0.5);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  // The context holds its own reference to the pattern from cairo_set_source; this drops only the
  // one made here.
  cairo_pattern_destroy(p);
}

// A skyline of factories, cooling towers and a radar mast along the bottom edge.
void Skyline(cairo_t* cr, int w, int h, double base, Rgb colour) {
  // The whole silhouette is one path, filled once at the end, including the strip from base down
  // to h. Heights and widths come from the index alone, so the same size gives the same skyline
  // every time.
  SetRgb(cr, colour);
  cairo_move_to(cr, 0, h);
  cairo_line_to(cr, 0, base);
  double x = 0;
  int i = 0;
  while (x < w) {
    // Widths run from 40 to 109 and heights from 40 to 149. For i = 1 this gives bw = 77 and bh =
    // 93. The width is never zero, so the loop always ends.
    double bw = 40 + (i * 37) % 70, bh = 40 + (i * 53) % 110;
    // The tower test comes before the chimney test: i = 12 satisfies both and becomes a tower
    // without a chimney.
    if (i % 5 == 2) {
      // a cooling tower
      cairo_line_to(cr, x + 6, base - bh * 0.2);
      cairo_curve_to(cr, x + 18, base - bh * 0.6, x + 14, base - bh, x + 10, base - bh * 1.1);
      cairo_line_to(cr, x + bw + 20, base - bh * 1.1);
      cairo_curve_to(cr, x + bw + 16, base - bh, x + bw + 12, base - bh * 0.6, x + bw + 24, base - bh * 0.2);
      cairo_line_to(cr, x + bw + 30, base);
      x += bw + 30;
    } else {
      cairo_line_to(cr, x, base - bh);
      // The chimney stands between 60 and 75 percent of the roof and rises 50 above it: for i = 0,
      // with bw = 40, from x + 24 to x + 30.
      if (i % 3 == 0) {
        cairo_line_to(cr, x + bw * 0.6, base - bh);
        cairo_line_to(cr, x + bw * 0.6, base - bh - 50);
        cairo_line_to(cr, x + bw * 0.75, base - bh - 50);
        cairo_line_to(cr, x + bw * 0.75, base - bh);
      }
      cairo_line_to(cr, x + bw, base - bh);
      cairo_line_to(cr, x + bw, base);
      x += bw;
    }
    ++i;
  }
  // The last building may overshoot w. Going back to the corner then cuts a slant that lies beyond
  // the right edge and does not show.
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void DrawLaunchSplash(cairo_t* cr, int w, int h) {
  NightGlow(cr, w, h, {0.16, 0.21, 0.28});
  SunRays(cr, w / 2.0, h * 0.45, w, 28, Pal::Steel, 0.08);
  IconGear(cr, w / 2.0, h * 0.42, 230, Pal::Steel);
  // A disc in the night colour covers the middle of the gear and gives the atom a dark ground, so
  // it goes after the gear and before the atom.
  Circle(cr, w / 2.0, h * 0.42, 82);
  SetRgb(cr, Pal::Night);
  cairo_fill(cr);
  IconAtom(cr, w / 2.0, h * 0.42, 140, Pal::Mustard);
  TextStyle st = Styled("URW Gothic Bold", 40, Pal::Paper);
  DrawText(cr, "THE VORSTAL PROJECT TEAM", 0, h * 0.66, w, 60, st);
  TextStyle sub = Styled("URW Gothic Book", 24, Pal::Mustard);
  DrawText(cr, "presents a game drawn entirely by its own code", 0, h * 0.66 + 60, w, 40, sub);
}

void DrawGameSplash(cairo_t* cr, int w, int h) {
  SetRgb(cr, Pal::Paper);
  cairo_paint(cr);
  SunRays(cr, w / 2.0, h * 0.58, w * 1.2, 24, Pal::Red, 0.85);
  Circle(cr, w / 2.0, h * 0.58, 150);
  FillStroke(cr, Pal::Mustard, Pal::Ink, 8);
  IconAtom(cr, w / 2.0, h * 0.58, 210, Pal::Paper);
  // Drawn after the rays, disc and atom, so the buildings stand in front of them.
  Skyline(cr, w, h, h * 0.93, Pal::Ink);
  RoundRect(cr, 60, 40, w - 120, 150, 20);
  FillStroke(cr, Pal::Ink, Pal::Mustard, 5);
  TextStyle st = Styled("URW Gothic Bold", 84, Pal::Paper);
  DrawText(cr, "THE VORSTAL PROJECT", 60, 44, w - 120, 110, st);
  TextStyle sub = Styled("Nimbus Sans Narrow Bold", 30, Pal::Mustard);
  DrawText(cr, "THE ARMS RACE FOR 2 TO 5 PLAYERS", 60, 140, w - 120, 40, sub);
}

void DrawTitleBackground(cairo_t* cr, int w, int h) {
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(sky, 0, 0.12, 0.27, 0.33);
  cairo_pattern_add_color_stop_rgb(sky, 0.65, 0.86, 0.55, 0.28);
  cairo_pattern_add_color_stop_rgb(sky, 1, 0.93, 0.78, 0.45);
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  SunRays(cr, w / 2.0, h * 0.78, w * 1.1, 30, Pal::Paper, 0.12);
  Circle(cr, w / 2.0, h * 0.78, 130);
  SetRgb(cr, Pal::Mustard, 0.9);
  cairo_fill(cr);
  // The skyline hides the foot of the sun. At h = 700 the sun reaches from 416 to 676, while the
  // solid ground starts at 630.
  Skyline(cr, w, h, h * 0.9, Darker(Pal::Teal, 0.55));
  PaperGrain(cr, 0, 0, w, h, 3, 0.07);
}

// Does not paint a background: whatever the surface held before stays visible around the lettering
// and emblem.
void DrawTitleLogo(cairo_t* cr, int w, int h) {
  // The lettering keeps to the top band, which stays above the title menu.
  RoundRect(cr, 14, 8, w - 28, 104, 20);
  // This is the plate's shadow, the same size but 6 pixels further right and down, so it must be
  // filled before the plate.
  SetRgb(cr, {0, 0, 0}, 0.35);
  cairo_fill(cr);
  RoundRect(cr, 8, 2, w - 28, 104, 20);
  FillStroke(cr, Pal::Red, Pal::Ink, 6);
  TextStyle st = Styled("URW Gothic Bold", 76, Pal::Paper);
  st.outline = 3;
  DrawText(cr, "THE VORSTAL PROJECT", 8, 4, w - 28, 100, st);
  // Both values must be doubles, or the type of the braced list cannot be deduced. The two stars
  // lie evenly about w / 2 - 10, which is also the middle of the text box below.
  for (double x : {70.0, w - 90.0}) {
    StarPath(cr, x, 142, 26, 12, 5);
    FillStroke(cr, Pal::Mustard, Pal::Ink, 3);
  }
  TextStyle sub = Styled("Nimbus Sans Narrow Bold", 30, Pal::Paper);
  sub.outline = 2;
  // The bytes C2 B7 are a middle dot in UTF-8. The space after each one also ends the hex escape;
  // without it, the B of BUILDINGS or BOMBS would be read as another hex digit.
  DrawText(cr, "WORKERS \xC2\xB7 BUILDINGS \xC2\xB7 SPIES \xC2\xB7 BOMBS", 110, 120, w - 240, 44, sub);
  // the emblem that the translucent menu lies over
  SunRays(cr, w / 2.0, h * 0.71, 200, 20, Pal::Mustard, 0.3);
  IconAtom(cr, w / 2.0, h * 0.71, 180, Pal::Mustard);
}

// One layout serves both pictures; the flag picks the size, heading, icon and tint.
void DrawFormation(cairo_t* cr, int w, int h, bool bombers) {
  // Three planes in a vee, seen from above, flying toward the centre of the screen.
  struct P {
    double x, y, s;
  };
  // Centre as fractions of the surface, then a scale. The leader is full size and the other two
  // are 0.8, so bombers come out at 130, 104 and 104.
  const P planes[3] = {{0.5, 0.3, 1.0}, {0.25, 0.68, 0.8}, {0.76, 0.7, 0.8}};
  for (const P& p : planes) {
    double s = (bombers ? 130 : 110) * p.s;
    double x = w * p.x, y = h * p.y;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The turn follows the translation, so each plane pivots on its own centre. The trail lies on
    // the local +y side: bombers trail to the right and fighters to the left, both tilted about 14
    // degrees.
    cairo_rotate(cr, bombers ? -kPi / 2 + 0.25 : kPi / 2 - 0.25);
    // contrail
    for (int i = 0; i < 3; ++i) {
      // Each puff is 4 wider and starts 2 further left than the one before, which keeps the trail
      // centred as it spreads. A step of 18 against a length of 16 leaves a gap of 2.
      RoundRect(cr, -4 - i * 2.0, s * 0.5 + i * 18, 8 + i * 4, 16, 5);
      SetRgb(cr, Pal::Paper, 0.45 - i * 0.12);
      cairo_fill(cr);
    }
    if (bombers)
      IconBomber(cr, 0, 0, s, Pal::Steel);
    else
      IconFighter(cr, 0, 0, s, Lighter(Pal::Steel, 0.2));
    cairo_restore(cr);
  }
}

void DrawWorkersFrieze(cairo_t* cr, int w, int h) {
  // the bottom 20 rows fall below the window's edge, so the feet stand at row 170
  RoundRect(cr, -20, h - 44, w + 40, 60, 10);
  SetRgb(cr, Pal::Ink);
  cairo_fill(cr);
  int n = 17;
  for (int i = 0; i < n; ++i) {
    double x = w * (i + 0.5) / n;
    // Kinds run 0, 2, 1 and colours 0 to 4, so a pairing comes back only after 15 workers; the
    // last two repeat the first two.
    int kind = (i * 2) % 3;
    int colour = i % 5;
    IconWorker(cr, x, h - 92 + (i % 2) * 6, 118, kind, SeatColour(colour));
  }
}

void DrawCredits(cairo_t* cr, int w, int h) {
  NightGlow(cr, w, h, {0.18, 0.24, 0.30});
  SunRays(cr, w / 2.0, h / 2.0, w, 32, Pal::Steel, 0.07);
  // a frame above and below the rolling text
  for (double y : {30.0, double(h) - 110}) {
    RoundRect(cr, 40, y, w - 80, 80, 16);
    FillStroke(cr, Pal::Red, Pal::Ink, 4);
  }
  TextStyle st = Styled("URW Gothic Bold", 46, Pal::Paper);
  DrawText(cr, "CREDITS", 40, 30, w - 80, 80, st);
  TextStyle sub = Styled("Nimbus Sans Narrow Bold", 28, Pal::Paper);
  DrawText(cr, "TAP TO RETURN", 40, h - 110, w - 80, 80, sub);
  IconAtom(cr, 100, 70, 60, Pal::Mustard);
  IconAtom(cr, w - 100, 70, 60, Pal::Mustard);
}

// The one-picture tutorial: the shape of a turn at a glance.
void DrawTutorial(cairo_t* cr, int w, int h) {
  SetRgb(cr, Pal::Paper);
  cairo_paint(cr);
  PaperGrain(cr, 0, 0, w, h, 8, 0.08);
  RoundRect(cr, 20, 20, w - 40, 90, 16);
  FillStroke(cr, Pal::Ink, Pal::Red, 4);
  TextStyle title = Styled("URW Gothic Bold", 52, Pal::Paper);
  DrawText(cr, "HOW TO PLAY IN ONE MINUTE", 20, 20, w - 40, 90, title);
  struct Step {
    const char* head;
    const char* body;
    int icon;
  } steps[4] = {
      {"1  PLACE", "Retrieve first if you wish: that ends the turn. Or drag workers onto one glowing spot of the main board, then onto each of your buildings once.", 0},
      {"2  BUILD", "Spend money, yellowcake and workers for fighters, bombers, uranium and plutonium. Buy buildings at Construction.", 1},
      {"3  BOMBS", "In the same turn build every bomb design you can, load built bombs onto bombers and test one plutonium bomb once a game.", 2},
      {"4  WIN", "END TURN once you have placed or retrieved. First to 70 points with 2 players, 60 with 3, 50 with 4, 45 with 5 wins.", 3},
  };
  // Fills a two by two grid; i / 2 is meant as integer division. Panel 3 starts at y = 440 and
  // ends at 720 whatever h is, so the footer at h - 44 stays clear of it only when h is at least
  // 764.
  for (int i = 0; i < 4; ++i) {
    double x = 40 + (i % 2) * (w - 80) / 2.0, y = 140 + (i / 2) * 300.0, bw = (w - 80) / 2.0 - 20, bh = 280;
    RoundRect(cr, x, y, bw, bh, 18);
    FillStroke(cr, Lighter(Pal::Steel, 0.8), Pal::Ink, 4);
    double ix = x + 90, iy = y + bh / 2;
    Circle(cr, ix, iy, 62);
    FillStroke(cr, Pal::Mustard, Pal::Ink, 4);
    // The icon number selects one of four drawings; another value would leave the disc empty.
    if (steps[i].icon == 0) IconWorker(cr, ix, iy, 100, 0, SeatColour(0));
    if (steps[i].icon == 1) IconBuildingType(cr, ix, iy, 90, 0, Pal::Red);
    if (steps[i].icon == 2) IconBomb(cr, ix, iy, 100, Pal::Olive);
    if (steps[i].icon == 3) IconPoints(cr, ix, iy, 100, "45");
    TextStyle head = Styled("URW Gothic Bold", 36, Pal::Red, Align::Left, false);
    // The text starts at x + 170, past the disc's edge at x + 152, and ends 20 short of the
    // panel's right side.
    DrawText(cr, steps[i].head, x + 170, y + 24, bw - 190, 46, head);
    TextStyle body = Styled("URW Bookman Light", 22, Pal::Ink, Align::Left, false);
    DrawText(cr, steps[i].body, x + 170, y + 76, bw - 190, bh - 90, body);
  }
  TextStyle foot = Styled("Nimbus Sans Narrow Bold", 24, Pal::InkSoft);
  DrawText(cr, "The full rules are in the RULE BOOK of the title menu.  Tap to continue.", 20, h - 44, w - 40, 36, foot);
}

void Register(const std::string& name, ArtDrawer d) { RegisterDrawer(name, std::move(d)); }
}  // namespace

// The lambdas adapt the painters to the registry's signature and ignore the row, since these
// pictures depend on size alone.
void RegisterScreens() {
  Register("ImgLaunchSplashWin32.png", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawLaunchSplash(cr, w, h); });
  Register("ImgSplash2.png", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawGameSplash(cr, w, h); });
  Register("TitleScreenBackground.jpg", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawTitleBackground(cr, w, h); });
  Register("TitleScreenLogo.png", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawTitleLogo(cr, w, h); });
  Register("TitleScreenBombers.png", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawFormation(cr, w, h, true); });
  Register("TitleScreenFighters.png", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawFormation(cr, w, h, false); });
  Register("TitleScreenWorkers.png", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawWorkersFrieze(cr, w, h); });
  Register("ImgCredits.jpg", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawCredits(cr, w, h); });
  // The tutorial is registered under the high score name, so look here when that picture needs
  // changing.
  Register("ImgHighScore.png", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawTutorial(cr, w, h); });
}
