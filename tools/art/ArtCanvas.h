// Drawing helpers shared by every texture of the art generator: palette, shapes, text and icons.
#pragma once

#include "ArtManifest.h"

#include <cairo.h>

#include <initializer_list>
#include <map>
#include <string>

// One colour, 0..1 per channel.
struct Rgb {
  double r, g, b;
};


// The game's palette: mid-century poster tones.
namespace Pal {
constexpr Rgb Paper{0.937, 0.902, 0.816};
constexpr Rgb PaperDark{0.850, 0.800, 0.690};
constexpr Rgb Ink{0.118, 0.149, 0.196};
constexpr Rgb InkSoft{0.255, 0.290, 0.330};
constexpr Rgb Red{0.784, 0.216, 0.176};
constexpr Rgb Mustard{0.878, 0.647, 0.149};
constexpr Rgb Teal{0.180, 0.490, 0.478};
constexpr Rgb Olive{0.420, 0.498, 0.227};
constexpr Rgb Orange{0.886, 0.435, 0.161};
constexpr Rgb Steel{0.396, 0.463, 0.525};
constexpr Rgb Night{0.086, 0.110, 0.161};
constexpr Rgb White{1.0, 1.0, 1.0};
constexpr Rgb Gold{0.902, 0.725, 0.255};
constexpr Rgb UraniumGreen{0.420, 0.780, 0.200};
constexpr Rgb PlutoniumPink{0.780, 0.260, 0.560};
constexpr Rgb CakeYellow{0.960, 0.820, 0.180};
}  // namespace Pal

// Seat colour by colour index 0..4 (Blue, Green, Purple, Red, Yellow); 5 is the gray of the supply.
Rgb SeatColour(int colourIndex);
// The colour word used in texture names ("Blue" .. "Yellow", "Gray" for 5).
const char* SeatWord(int colourIndex);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Darker(Rgb c, double t);
Rgb Lighter(Rgb c, double t);

void SetRgb(cairo_t* cr, Rgb c, double alpha = 1.0);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double x, double y, double r);
// A regular star with n points, centred at (x, y), first point up.
void StarPath(cairo_t* cr, double x, double y, double outer, double inner, int points);
// A closed polygon through the points x0, y0, x1, y1, ...
void PolyPath(cairo_t* cr, std::initializer_list<double> xy);
// Fills the current path (kept) with a pattern running from one colour to the other; frees the pattern.
void FillGradient(cairo_t* cr, cairo_pattern_t* pattern, Rgb from, Rgb to);
// Strokes the current path with a dashed line (on, off lengths), then clears the dash.
void DashedStroke(cairo_t* cr, Rgb line, double alpha, double width, double on, double off);
// Fills the current path and strokes it with an ink outline.
void FillStroke(cairo_t* cr, Rgb fill, Rgb line, double width);

// Fine speckle and fibre over a rectangle, seeded so every build draws the same grain.
void PaperGrain(cairo_t* cr, double x, double y, double w, double h, unsigned seed, double strength);
// Radiating poster rays from (cx, cy), alternating with the background.
void SunRays(cairo_t* cr, double cx, double cy, double radius, int rays, Rgb colour, double alpha);
// A soft blurred rounded rectangle or ellipse, used for drop shadows.
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double blur, double alpha);

// Text alignment inside a box.
enum class Align { Left, Centre, Right };

// Text drawn with Pango into the box (x, y, w, h); the font is a family and style such as
// "URW Gothic Bold" and px the pixel size. Markup enables Pango markup. Returns the text height.
struct TextStyle {
  const char* font = "URW Gothic Bold";
  double px = 20;
  Rgb colour = Pal::Ink;
  Align align = Align::Centre;
  bool vcentre = true;
  bool markup = false;
  double outline = 0;  // width of an outline drawn under the text, 0 for none
  Rgb outlineColour = Pal::Ink;
  double lineSpacing = 1.0;
};
double DrawText(cairo_t* cr, const std::string& text, double x, double y, double w, double h,
                const TextStyle& style);
// A style from its usual fields; the others keep their defaults.
TextStyle Styled(const char* font, double px, Rgb colour, Align align = Align::Centre, bool vcentre = true);
// Largest pixel size (not above px) at which the single-line text fits in width w.
double FitTextSize(cairo_t* cr, const std::string& text, const char* font, double px, double w);

// Icons a player learns once; each is centred at (x, y) and about s pixels across.
void IconCoin(cairo_t* cr, double x, double y, double s, const char* label = "$");
void IconCake(cairo_t* cr, double x, double y, double s);
void IconUranium(cairo_t* cr, double x, double y, double s);
void IconPlutonium(cairo_t* cr, double x, double y, double s);
void IconFighter(cairo_t* cr, double x, double y, double s, Rgb body);
void IconBomber(cairo_t* cr, double x, double y, double s, Rgb body);
// Worker kinds: 0 engineer, 1 laborer, 2 scientist.
void IconWorker(cairo_t* cr, double x, double y, double s, int kind, Rgb body);
void IconAnyWorker(cairo_t* cr, double x, double y, double s);
void IconSpy(cairo_t* cr, double x, double y, double s);
void IconPoints(cairo_t* cr, double x, double y, double s, const std::string& value);
void IconBomb(cairo_t* cr, double x, double y, double s, Rgb body);
void IconImplosion(cairo_t* cr, double x, double y, double s);
void IconDamage(cairo_t* cr, double x, double y, double s);
void IconWrench(cairo_t* cr, double x, double y, double s, Rgb colour);
void IconGear(cairo_t* cr, double x, double y, double s, Rgb colour);
void IconAtom(cairo_t* cr, double x, double y, double s, Rgb colour);
void IconArrow(cairo_t* cr, double x, double y, double s, Rgb colour);
void IconTarget(cairo_t* cr, double x, double y, double s, Rgb colour);
void IconCheck(cairo_t* cr, double x, double y, double s, Rgb colour);
void IconCross(cairo_t* cr, double x, double y, double s, Rgb colour);
// Building-type emblems: 0 Factory, 1 Mine, 2 University, 3 Plant, 4 Reactor; 5 Construction.
void IconBuildingType(cairo_t* cr, double x, double y, double s, int type, Rgb colour);
// A seat's mark besides its colour: a shape per seat (circle, triangle, square, diamond,
// star) holding the seat number, so seats are told apart without colour vision.
void SeatBadge(cairo_t* cr, double x, double y, double s, int colourIndex);
