// Drawing helpers shared by every texture of the art generator: palette, shapes, text and icons.
#include "ArtCanvas.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
constexpr double kPi = 3.14159265358979323846;

// The poster versions of the seat colours; the game's own tint values are too bright for print.
const Rgb kSeatColours[6] = {
    {0.255, 0.435, 0.722},  // Blue
    {0.243, 0.620, 0.310},  // Green
    {0.553, 0.318, 0.651},  // Purple
    {0.792, 0.208, 0.169},  // Red
    {0.925, 0.733, 0.141},  // Yellow
    {0.560, 0.560, 0.530},  // Gray (general supply)
};
// Same order as kSeatColours. RegisterBoards builds file names from these words, so a changed word
// also renames a texture.
const char* const kSeatWords[6] = {"Blue", "Green", "Purple", "Red", "Yellow", "Gray"};

// A small deterministic generator so the grain is the same in every build.
struct Lcg {
  // The whole state; equal start values give equal sequences.
  uint32_t s;
  // Steps the state modulo 2^32 through unsigned wrap-around and returns a value from 0 up to but
  // not including 1. The low 8 bits are dropped because they repeat with short periods in a
  // generator of this kind; the other 24 are divided by 2^24.
  double Next() {
    s = s * 1664525u + 1013904223u;
    return (s >> 8) / 16777216.0;
  }
};
}  // namespace

// Any index outside 0 to 4 gives entry 5, the gray, so a bad seat number never reads past the
// table.
Rgb SeatColour(int i) { return kSeatColours[(i >= 0 && i < 5) ? i : 5]; }
const char* SeatWord(int i) { return kSeatWords[(i >= 0 && i < 5) ? i : 5]; }
// Moves each channel from a to b: t 0 gives a, t 1 gives b, and 0.2 to 0.8 at 0.25 gives 0.35.
// Nothing clamps t, so values outside 0 to 1 overshoot.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Darker(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }
Rgb Lighter(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }

void SetRgb(cairo_t* cr, Rgb c, double a) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Only adds a closed outline to the current path; the caller fills or strokes it. cairo_arc joins
// each corner to the last with a straight line, so the four arcs must stay in this order.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // The radius is held to half the shorter side, or the corner arcs would cross. A 30 x 20 box
  // asked for 22 gets 10.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double x, double y, double r) {
  // Without a new sub-path cairo_arc would draw a line from the current point to the circle's
  // start. It also lets callers put several shapes in one path.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

// Walks 2 x points corners clockwise from the top, taking outer and inner radius in turn. With 5
// points the corners are 36 degrees apart.
void StarPath(cairo_t* cr, double x, double y, double outer, double inner, int points) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    double a = -kPi / 2 + i * kPi / points;
    double r = (i % 2) ? inner : outer;
    if (i == 0)
      cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    else
      cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void DashedStroke(cairo_t* cr, Rgb line, double alpha, double width, double on, double off) {
  double dash[] = {on, off};
  SetRgb(cr, line, alpha);
  cairo_set_line_width(cr, width);
  cairo_set_dash(cr, dash, 2, 0);
  cairo_stroke(cr);
  // The dash pattern is part of the cairo state, so it is cleared here; otherwise every later
  // stroke would come out dashed.
  cairo_set_dash(cr, nullptr, 0, 0);
}

// The stroke comes second and is centred on the edge, so half its width covers the fill. The path
// is used up afterwards, and the round line join stays set for the strokes that follow.
void FillStroke(cairo_t* cr, Rgb fill, Rgb line, double width) {
  SetRgb(cr, fill);
  cairo_fill_preserve(cr);
  SetRgb(cr, line);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void PaperGrain(cairo_t* cr, double x, double y, double w, double h, unsigned seed, double strength) {
  // The multiplication spreads neighbouring seeds, such as those of the five player boards, far
  // apart in the generator's range.
  Lcg g{seed * 2654435761u + 12345u};
  // One dot for each 60 square pixels: the main board's 2116 x 1436 area gets 50642 dots, and 1215
  // fibres from the count below.
  int dots = static_cast<int>(w * h / 60);
  cairo_save(cr);
  for (int i = 0; i < dots; ++i) {
    // Each initialiser is complete before the next begins, so the draws happen in a fixed order.
    // Adding, removing or moving a Next call changes all the grain after it.
    double px = x + g.Next() * w, py = y + g.Next() * h;
    double dark = g.Next();
    // Only one Next call may stand in this argument list. C++ does not fix the order in which
    // arguments are evaluated, so with two the grain could differ between compilers.
    cairo_set_source_rgba(cr, dark > 0.5 ? 0 : 1, dark > 0.5 ? 0 : 1, dark > 0.5 ? 0 : 1, strength * g.Next());
    cairo_rectangle(cr, px, py, 1.2, 1.2);
    cairo_fill(cr);
  }
  int fibres = static_cast<int>(w * h / 2500);
  cairo_set_line_width(cr, 0.6);
  for (int i = 0; i < fibres; ++i) {
    double px = x + g.Next() * w, py = y + g.Next() * h, a = g.Next() * 2 * kPi, l = 4 + g.Next() * 10;
    cairo_set_source_rgba(cr, 0.3, 0.25, 0.15, strength * 0.8);
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, px + l * std::cos(a), py + l * std::sin(a));
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void SunRays(cairo_t* cr, double cx, double cy, double radius, int rays, Rgb colour, double alpha) {
  cairo_save(cr);
  SetRgb(cr, colour, alpha);
  for (int i = 0; i < rays; ++i) {
    // A ray fills half of its share of the circle and the gap takes the other half. With 14 rays
    // both are about 12.9 degrees wide.
    double a0 = 2 * kPi * i / rays, a1 = a0 + kPi / rays;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + radius * std::cos(a0), cy + radius * std::sin(a0));
    cairo_line_to(cr, cx + radius * std::cos(a1), cy + radius * std::sin(a1));
    cairo_close_path(cr);
  }
  // All wedges are filled as one path, so the translucent colour is even where they meet at the
  // centre.
  cairo_fill(cr);
  cairo_restore(cr);
}

void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double r, double blur, double alpha) {
  // Stacked translucent outlines approximate a Gaussian edge without an image filter.
  cairo_save(cr);
  // At least one step, so a blur below 1 still draws and the division by steps + 1 stays sound.
  int steps = std::max(1, static_cast<int>(blur));
  for (int i = steps; i >= 0; --i) {
    double g = i;
    // For a whole-number blur the largest layer is the given rectangle itself and the smallest
    // lies blur pixels inside it on each side, so the shadow fades inward from the edge. Width and
    // height should exceed twice the blur, or the inner layers turn negative.
    RoundRect(cr, x - g + blur, y - g + blur, w + 2 * g - 2 * blur, h + 2 * g - 2 * blur, r + g);
    // The layers add up towards the middle but stay a little under alpha: blur 4 and alpha 0.5
    // give five layers of 0.1, which together cover 1 - 0.9^5, about 0.41.
    cairo_set_source_rgba(cr, 0, 0, 0, alpha / (steps + 1));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

namespace {
// Shared by DrawText and FitTextSize, so that measured and drawn text use the same settings. The
// caller owns the returned layout and must release it with g_object_unref.
PangoLayout* MakeLayout(cairo_t* cr, const std::string& text, const TextStyle& st, double w) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  // Fixed font options: the output must not depend on the desktop's hinting settings.
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), fo);
  cairo_font_options_destroy(fo);
  // The layout must be told that its context has changed, or it could go on using measurements
  // made with the old font options.
  pango_layout_context_changed(layout);
  PangoFontDescription* desc = pango_font_description_from_string(st.font);
  // An absolute size is in device units and not points, so the screen's resolution setting does
  // not scale the text.
  pango_font_description_set_absolute_size(desc, st.px * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_font_description_free(desc);
  // Zero or a negative width leaves the layout without a limit, so text breaks only at its own
  // newlines. FitTextSize relies on this by passing -1.
  if (w > 0) pango_layout_set_width(layout, static_cast<int>(w * PANGO_SCALE));
  // Lines break only between words. A single word wider than the box runs over its edge, which is
  // why tight labels are sized with FitTextSize first.
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  pango_layout_set_alignment(layout, st.align == Align::Left    ? PANGO_ALIGN_LEFT
                                     : st.align == Align::Right ? PANGO_ALIGN_RIGHT
                                                                : PANGO_ALIGN_CENTER);
  if (st.lineSpacing != 1.0) pango_layout_set_line_spacing(layout, static_cast<float>(st.lineSpacing));
  if (st.markup)
    pango_layout_set_markup(layout, text.c_str(), -1);
  else
    pango_layout_set_text(layout, text.c_str(), -1);
  return layout;
}
}  // namespace

// Sets the common fields only. Outline, line spacing and markup keep the defaults of TextStyle,
// and callers change them on the result.
TextStyle Styled(const char* font, double px, Rgb colour, Align align, bool vcentre) {
  TextStyle st;
  st.font = font;
  st.px = px;
  st.colour = colour;
  st.align = align;
  st.vcentre = vcentre;
  return st;
}

double DrawText(cairo_t* cr, const std::string& text, double x, double y, double w, double h,
                const TextStyle& st) {
  PangoLayout* layout = MakeLayout(cr, text, st, w);
  int lw = 0, lh = 0;
  pango_layout_get_pixel_size(layout, &lw, &lh);
  // Text taller than the box is not clipped but spills equally at top and bottom: 40 pixels of
  // text in a box of 34 start 3 above it. Without vcentre it starts at y and spills downwards
  // only.
  double ty = st.vcentre ? y + (h - lh) / 2.0 : y;
  cairo_save(cr);
  cairo_move_to(cr, x, ty);
  // The outline goes under the letters at twice the wanted width. The fill then hides the inner
  // half, so st.outline is what shows outside the glyphs.
  if (st.outline > 0) {
    pango_cairo_layout_path(cr, layout);
    SetRgb(cr, st.outlineColour);
    cairo_set_line_width(cr, st.outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // cairo_stroke has cleared the path and the current point with it, so the position must be set
    // again before the text is shown.
    cairo_move_to(cr, x, ty);
  }
  SetRgb(cr, st.colour);
  pango_cairo_show_layout(cr, layout);
  cairo_restore(cr);
  g_object_unref(layout);
  return lh;
}

// Tries sizes from px downwards in half steps, on one unwrapped line, and returns the first that
// fits w. The search ends at 6, and that size is returned without being measured, so very long
// text may still be too wide. A new layout is built for each try.
double FitTextSize(cairo_t* cr, const std::string& text, const char* font, double px, double w) {
  TextStyle st;
  st.font = font;
  for (; px > 6; px -= 0.5) {
    st.px = px;
    PangoLayout* layout = MakeLayout(cr, text, st, -1);
    int lw = 0, lh = 0;
    pango_layout_get_pixel_size(layout, &lw, &lh);
    g_object_unref(layout);
    if (lw <= w) break;
  }
  return px;
}

// ---------------------------------------------------------------- icons

void IconCoin(cairo_t* cr, double x, double y, double s, const char* label) {
  double r = s / 2;
  Circle(cr, x, y, r * 0.96);
  FillStroke(cr, Pal::Gold, Darker(Pal::Gold, 0.55), s * 0.06);
  Circle(cr, x, y, r * 0.72);
  SetRgb(cr, Darker(Pal::Gold, 0.35));
  cairo_set_line_width(cr, s * 0.04);
  cairo_stroke(cr);
  // A second character selects the smaller type, so "5" is drawn larger than "10". The label needs
  // at least one character, as label[1] is read without a length check.
  TextStyle st = Styled("URW Gothic Bold", s * (label[1] ? 0.46 : 0.62), Darker(Pal::Gold, 0.6));
  DrawText(cr, label, x - r, y - r, 2 * r, 2 * r, st);
}

// The three faces share the corner just below the centre. They go from light to dark, top, left,
// right, as if lit from above on the left.
void IconCake(cairo_t* cr, double x, double y, double s) {
  // An isometric drum of yellowcake: top, left and right faces.
  double h = s * 0.5, hw = s * 0.45;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, x, y - h * 0.95);
  cairo_line_to(cr, x + hw, y - h * 0.45);
  cairo_line_to(cr, x, y + h * 0.05);
  cairo_line_to(cr, x - hw, y - h * 0.45);
  cairo_close_path(cr);
  FillStroke(cr, Lighter(Pal::CakeYellow, 0.35), Darker(Pal::CakeYellow, 0.6), s * 0.05);
  cairo_move_to(cr, x - hw, y - h * 0.45);
  cairo_line_to(cr, x, y + h * 0.05);
  cairo_line_to(cr, x, y + h * 0.95);
  cairo_line_to(cr, x - hw, y + h * 0.45);
  cairo_close_path(cr);
  FillStroke(cr, Pal::CakeYellow, Darker(Pal::CakeYellow, 0.6), s * 0.05);
  cairo_move_to(cr, x + hw, y - h * 0.45);
  cairo_line_to(cr, x, y + h * 0.05);
  cairo_line_to(cr, x, y + h * 0.95);
  cairo_line_to(cr, x + hw, y + h * 0.45);
  cairo_close_path(cr);
  FillStroke(cr, Darker(Pal::CakeYellow, 0.2), Darker(Pal::CakeYellow, 0.6), s * 0.05);
}

void IconUranium(cairo_t* cr, double x, double y, double s) {
  // A glowing green fuel rod with a U.
  RoundRect(cr, x - s * 0.26, y - s * 0.46, s * 0.52, s * 0.92, s * 0.2);
  FillStroke(cr, Pal::UraniumGreen, Darker(Pal::UraniumGreen, 0.6), s * 0.06);
  RoundRect(cr, x - s * 0.14, y - s * 0.38, s * 0.08, s * 0.6, s * 0.04);
  SetRgb(cr, Lighter(Pal::UraniumGreen, 0.6), 0.8);
  cairo_fill(cr);
  TextStyle st = Styled("URW Gothic Bold", s * 0.5, Darker(Pal::UraniumGreen, 0.7));
  DrawText(cr, "U", x - s * 0.3, y - s * 0.4, s * 0.6, s * 0.8, st);
}

void IconPlutonium(cairo_t* cr, double x, double y, double s) {
  // A magenta sphere with Pu.
  Circle(cr, x, y, s * 0.46);
  FillStroke(cr, Pal::PlutoniumPink, Darker(Pal::PlutoniumPink, 0.6), s * 0.06);
  // A small pale disc up and to the left of the centre serves as the highlight that makes the
  // circle look round.
  Circle(cr, x - s * 0.16, y - s * 0.17, s * 0.11);
  SetRgb(cr, Lighter(Pal::PlutoniumPink, 0.7), 0.8);
  cairo_fill(cr);
  TextStyle st = Styled("URW Gothic Bold", s * 0.42, Pal::White);
  DrawText(cr, "Pu", x - s * 0.5, y - s * 0.45, s, s * 0.9, st);
}

// Takes a flat list of x, y pairs and only builds the path. At least one pair is required, because
// the first is read without a check; a leftover single number at the end is ignored.
void PolyPath(cairo_t* cr, std::initializer_list<double> xy) {
  const double* p = xy.begin();
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p[0], p[1]);
  for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, p[i], p[i + 1]);
  cairo_close_path(cr);
}

// Takes over the caller's reference to the pattern and releases it, so the caller must not use the
// pattern afterwards. cairo keeps its own reference while the pattern is the source. The path is
// preserved, so an outline can follow.
void FillGradient(cairo_t* cr, cairo_pattern_t* pattern, Rgb from, Rgb to) {
  cairo_pattern_add_color_stop_rgb(pattern, 0, from.r, from.g, from.b);
  cairo_pattern_add_color_stop_rgb(pattern, 1, to.r, to.g, to.b);
  cairo_set_source(cr, pattern);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(pattern);
}

void IconFighter(cairo_t* cr, double x, double y, double s, Rgb body) {
  // A swept-wing jet seen from above, nose up (outline on a 100-unit grid).
  double u = s / 100.0;
  // Line widths are scaled along with the shape: the 3.5-unit outline is about 0.8 pixels wide on
  // a 22-pixel icon. The restore at the end takes the grid away again.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, u, u);
  // The points go down the right side and come back up the left as a mirror image, so a change on
  // one side needs its twin on the other.
  PolyPath(cr, {0, -48, 5, -40, 7, -24, 7, -8, 44, 18, 44, 27, 8, 16, 7, 32, 20, 44, 20, 49, 0, 44, -20, 49,
                -20, 44, -7, 32, -8, 16, -44, 27, -44, 18, -7, -8, -7, -24, -5, -40});
  FillStroke(cr, body, Pal::Ink, 3.5);
  RoundRect(cr, -3.5, -34, 7, 16, 3.5);
  SetRgb(cr, Lighter(Pal::Steel, 0.6));
  cairo_fill(cr);
  cairo_restore(cr);
}

void IconBomber(cairo_t* cr, double x, double y, double s, Rgb body) {
  // A long straight-winged bomber with four engines, nose up.
  double u = s / 100.0;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, u, u);
  PolyPath(cr, {0, -47, 6, -44, 8, -36, 8, -12, 48, -2, 48, 6, 8, 6, 6, 34, 22, 40, 22, 47, 0, 45, -22, 47,
                -22, 40, -6, 34, -8, 6, -48, 6, -48, -2, -8, -12, -8, -36, -6, -44});
  FillStroke(cr, body, Pal::Ink, 3.5);
  // The engines are drawn after the hull so that they lie on the wing, in pairs mirrored about the
  // centre line.
  for (double ex : {-36.0, -21.0, 21.0, 36.0}) {
    RoundRect(cr, ex - 3.5, -12, 7, 14, 3);
    FillStroke(cr, Darker(body, 0.35), Pal::Ink, 2);
  }
  RoundRect(cr, -4, -40, 8, 10, 4);
  SetRgb(cr, Lighter(Pal::Steel, 0.6));
  cairo_fill(cr);
  cairo_restore(cr);
}

// Kind 0 is the engineer, 1 the laborer, and any other value gives the scientist. Parts are
// painted from back to front on a 100-unit grid: body, head, then hat and emblem.
void IconWorker(cairo_t* cr, double x, double y, double s, int kind, Rgb body) {
  // A standing figure in the seat colour; the hat and the chest emblem tell the kind by shape and
  // by a colour of the kind's own, which reads even on a small card mark: a yellow hard hat and
  // shovel (laborer), an orange cap and cog (engineer), a white coat, goggles and a pink atom badge
  // (scientist).
  double u = s / 100.0;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, u, u);
  Rgb line = Pal::Ink;
  // body
  cairo_move_to(cr, -30, 48);
  cairo_curve_to(cr, -32, 20, -30, -4, -20, -10);
  cairo_line_to(cr, 20, -10);
  cairo_curve_to(cr, 30, -4, 32, 20, 30, 48);
  cairo_close_path(cr);
  FillStroke(cr, body, line, 4);
  // head
  Circle(cr, 0, -24, 14);
  FillStroke(cr, Mix(Pal::Paper, {0.93, 0.78, 0.62}, 0.6), line, 4);
  if (kind == 1) {
    // laborer: hard hat with brim, shovel on the chest
    cairo_move_to(cr, -16, -28);
    cairo_curve_to(cr, -16, -46, 16, -46, 16, -28);
    cairo_close_path(cr);
    FillStroke(cr, Pal::Mustard, line, 3.5);
    RoundRect(cr, -21, -30, 42, 6, 3);
    FillStroke(cr, Pal::Mustard, line, 3);
    cairo_set_line_width(cr, 5);
    SetRgb(cr, Pal::Paper);
    cairo_move_to(cr, -12, 36);
    cairo_line_to(cr, 10, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 8, -2);
    cairo_line_to(cr, 20, 6);
    cairo_line_to(cr, 14, 15);
    cairo_line_to(cr, 3, 8);
    cairo_close_path(cr);
    FillStroke(cr, Pal::Paper, line, 2.5);
  } else if (kind == 0) {
    // engineer: peaked cap, gear on the chest
    cairo_move_to(cr, -15, -30);
    cairo_curve_to(cr, -15, -44, 15, -44, 15, -30);
    cairo_close_path(cr);
    FillStroke(cr, Pal::Orange, line, 3.5);
    cairo_move_to(cr, 2, -32);
    cairo_line_to(cr, 26, -29);
    cairo_line_to(cr, 2, -27);
    cairo_close_path(cr);
    FillStroke(cr, Pal::Orange, line, 3);
    // Two gears of different size make one with a heavy rim: the ink one of 42 shows around the
    // orange one of 34.
    IconGear(cr, 0, 16, 42, line);
    IconGear(cr, 0, 16, 34, Pal::Orange);
  } else {
    // scientist: goggles and a white coat with an atom
    cairo_move_to(cr, -30, 48);
    // The same curve as the body's left side, so the coat half follows the figure's outline. The
    // halves leave a gap that widens from 8 units at the neck to 16 at the hem, where the body
    // colour shows.
    cairo_curve_to(cr, -32, 20, -30, -4, -20, -10);
    cairo_line_to(cr, -4, -10);
    cairo_line_to(cr, -8, 48);
    cairo_close_path(cr);
    FillStroke(cr, Mix(Lighter(Pal::Paper, 0.6), body, 0.3), line, 3);
    cairo_move_to(cr, 30, 48);
    cairo_curve_to(cr, 32, 20, 30, -4, 20, -10);
    cairo_line_to(cr, 4, -10);
    cairo_line_to(cr, 8, 48);
    cairo_close_path(cr);
    FillStroke(cr, Mix(Lighter(Pal::Paper, 0.6), body, 0.3), line, 3);
    for (double gx : {-6.5, 6.5}) {
      Circle(cr, gx, -27, 5.5);
      FillStroke(cr, Lighter(Pal::Teal, 0.5), line, 2.5);
    }
    cairo_move_to(cr, -14, -38);
    cairo_curve_to(cr, -10, -44, 10, -44, 14, -38);
    SetRgb(cr, line);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    Circle(cr, 0, 18, 17);
    FillStroke(cr, Pal::PlutoniumPink, line, 3);
    IconAtom(cr, 0, 18, 26, Pal::Paper);
  }
  cairo_restore(cr);
}

void IconAnyWorker(cairo_t* cr, double x, double y, double s) {
  double u = s / 100.0;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, u, u);
  cairo_move_to(cr, -30, 48);
  cairo_curve_to(cr, -32, 20, -30, -4, -20, -10);
  cairo_line_to(cr, 20, -10);
  cairo_curve_to(cr, 30, -4, 32, 20, 30, 48);
  cairo_close_path(cr);
  // The head joins the body's path, so one FillStroke paints both. Its lowest point is at -25 + 15
  // = -10, exactly on the shoulder line.
  Circle(cr, 0, -25, 15);
  FillStroke(cr, Pal::PaperDark, Pal::Ink, 4);
  TextStyle st = Styled("URW Gothic Bold", 40, Pal::Ink);
  DrawText(cr, "?", -30, -4, 60, 50, st);
  cairo_restore(cr);
}

void IconSpy(cairo_t* cr, double x, double y, double s) {
  // A fedora over dark glasses.
  double u = s / 100.0;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, u, u);
  Circle(cr, 0, 6, 30);
  FillStroke(cr, Mix(Pal::Paper, {0.93, 0.78, 0.62}, 0.6), Pal::Ink, 4);
  cairo_move_to(cr, -24, -10);
  cairo_curve_to(cr, -24, -44, 24, -44, 24, -10);
  cairo_close_path(cr);
  FillStroke(cr, Pal::InkSoft, Pal::Ink, 4);
  RoundRect(cr, -44, -14, 88, 10, 5);
  FillStroke(cr, Pal::InkSoft, Pal::Ink, 4);
  // Painted after the brim, whose upper part it covers, so that it reads as the hat's band.
  RoundRect(cr, -24, -14, 48, 6, 2);
  SetRgb(cr, Pal::Red);
  cairo_fill(cr);
  for (double gx : {-12.0, 12.0}) {
    RoundRect(cr, gx - 10, 2, 20, 12, 5);
    SetRgb(cr, Pal::Ink);
    cairo_fill(cr);
  }
  // The bridge of the glasses sets no colour of its own; it uses the ink left by the loop above.
  cairo_move_to(cr, -2, 8);
  cairo_line_to(cr, 2, 8);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void IconPoints(cairo_t* cr, double x, double y, double s, const std::string& value) {
  // The star sits slightly below the given centre, since a five-pointed star reaches less far down
  // than up and would otherwise look too high.
  StarPath(cr, x, y + s * 0.03, s * 0.5, s * 0.3, 5);
  FillStroke(cr, Pal::Red, Darker(Pal::Red, 0.5), s * 0.05);
  TextStyle st = Styled("URW Gothic Bold", s * (value.size() > 1 ? 0.34 : 0.42), Pal::White);
  DrawText(cr, value, x - s * 0.4, y - s * 0.3, s * 0.8, s * 0.66, st);
}

void IconBomb(cairo_t* cr, double x, double y, double s, Rgb body) {
  // A stout round bomb with a box tail, nose down-left like a falling weapon.
  double u = s / 100.0;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, u, u);
  // Negative angles turn counter-clockwise on the page. The bomb is built with its nose to the
  // left, so about 31 degrees tips the nose down and lifts the tail.
  cairo_rotate(cr, -0.55);
  // tail: a short cone into a square fin box
  PolyPath(cr, {14, -14, 30, -8, 30, 8, 14, 14});
  FillStroke(cr, Darker(body, 0.35), Pal::Ink, 3.5);
  RoundRect(cr, 28, -22, 20, 44, 3);
  FillStroke(cr, Darker(body, 0.2), Pal::Ink, 3.5);
  cairo_move_to(cr, 28, 0);
  cairo_line_to(cr, 48, 0);
  SetRgb(cr, Pal::Ink);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // body
  cairo_save(cr);
  // The squeeze applies only while the circle's path is built. Restoring before the stroke keeps
  // the path but undoes the scale, so the outline is equally thick all round.
  cairo_translate(cr, -10, 0);
  cairo_scale(cr, 1.0, 0.82);
  Circle(cr, 0, 0, 34);
  cairo_restore(cr);
  FillStroke(cr, body, Pal::Ink, 4);
  // a band and the nose cap
  cairo_save(cr);
  // The ellipse has to be built a second time because FillStroke used up the first path.
  cairo_translate(cr, -10, 0);
  cairo_scale(cr, 1.0, 0.82);
  Circle(cr, 0, 0, 34);
  cairo_restore(cr);
  // Keeps the band and the nose cap within the body. The cap's circle is centred on the body's
  // left tip at -44, so only its inner half shows.
  cairo_clip(cr);
  cairo_rectangle(cr, 2, -40, 7, 80);
  SetRgb(cr, Pal::Mustard);
  cairo_fill(cr);
  Circle(cr, -44, 0, 12);
  SetRgb(cr, Darker(body, 0.45));
  cairo_fill(cr);
  // This removes every clip, including one the caller may have set; the cairo_restore at the end
  // brings the caller's clip back.
  cairo_reset_clip(cr);
  cairo_move_to(cr, -30, -16);
  cairo_curve_to(cr, -24, -24, -14, -26, -4, -25);
  SetRgb(cr, Lighter(body, 0.55), 0.9);
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_restore(cr);
}

void IconImplosion(cairo_t* cr, double x, double y, double s) {
  // Concentric rings pressing inward on a core.
  for (int i = 0; i < 3; ++i) {
    // Ring radii are 0.46, 0.33 and 0.20 of s, in ink, orange and ink.
    Circle(cr, x, y, s * (0.46 - i * 0.13));
    SetRgb(cr, i % 2 ? Pal::Orange : Pal::Ink);
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 8; ++i) {
    // Eight spokes, 45 degrees apart, run from the outer ring almost to the innermost one. They
    // are gathered in one path and stroked together after the loop.
    double a = i * kPi / 4;
    cairo_move_to(cr, x + s * 0.46 * std::cos(a), y + s * 0.46 * std::sin(a));
    cairo_line_to(cr, x + s * 0.22 * std::cos(a), y + s * 0.22 * std::sin(a));
  }
  SetRgb(cr, Pal::Ink);
  cairo_set_line_width(cr, s * 0.04);
  cairo_stroke(cr);
  Circle(cr, x, y, s * 0.12);
  SetRgb(cr, Pal::PlutoniumPink);
  cairo_fill(cr);
}

void IconDamage(cairo_t* cr, double x, double y, double s) {
  StarPath(cr, x, y, s * 0.5, s * 0.26, 9);
  FillStroke(cr, Pal::Orange, Pal::Ink, s * 0.05);
  // The inner star has 7 points against 9 outside, so the tips do not line up and the burst looks
  // irregular.
  StarPath(cr, x, y, s * 0.3, s * 0.15, 7);
  SetRgb(cr, Pal::Mustard);
  cairo_fill(cr);
  // a crack
  cairo_move_to(cr, x - s * 0.18, y - s * 0.2);
  cairo_line_to(cr, x - s * 0.02, y - s * 0.04);
  cairo_line_to(cr, x - s * 0.1, y + s * 0.04);
  cairo_line_to(cr, x + s * 0.16, y + s * 0.22);
  SetRgb(cr, Pal::Ink);
  cairo_set_line_width(cr, s * 0.05);
  cairo_stroke(cr);
}

void IconWrench(cairo_t* cr, double x, double y, double s, Rgb colour) {
  // Drawn in a group so the jaw's opening clears only the wrench, not what lies under it.
  cairo_push_group(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, -kPi / 4);
  double u = s / 100.0;
  cairo_scale(cr, u, u);
  RoundRect(cr, -8, -10, 16, 58, 7);
  FillStroke(cr, colour, Pal::Ink, 4);
  Circle(cr, 0, -26, 20);
  FillStroke(cr, colour, Pal::Ink, 4);
  // The jaw's opening runs from above the head down to its centre, so the cut leaves the head open
  // at the top.
  cairo_rectangle(cr, -7, -50, 14, 24);
  // CLEAR erases pixels of the group instead of painting. Without the group it would punch a hole
  // in the board beneath.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  // Popping the group also restores the state saved by cairo_push_group, so the rotation, scale
  // and CLEAR operator are gone before the paint.
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

void IconGear(cairo_t* cr, double x, double y, double s, Rgb colour) {
  int teeth = 8;
  double ro = s * 0.5, ri = s * 0.38;
  cairo_new_sub_path(cr);
  for (int i = 0; i < teeth * 4; ++i) {
    double a = 2 * kPi * i / (teeth * 4);
    // Each tooth takes four of the 32 corners, two on the outer radius and then two on the inner,
    // which gives flat tops and flat gaps.
    double r = (i % 4 < 2) ? ro : ri;
    if (i == 0)
      cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    else
      cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
  }
  cairo_close_path(cr);
  FillStroke(cr, colour, Pal::Ink, s * 0.08);
  Circle(cr, x, y, s * 0.14);
  FillStroke(cr, Pal::Ink, Pal::Ink, s * 0.02);
}

void IconAtom(cairo_t* cr, double x, double y, double s, Rgb colour) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_rotate(cr, i * kPi / 3);
    // Flattens the circle into an orbit. The restore below comes before the strokes, so the line
    // keeps its width all the way round.
    cairo_scale(cr, 1.0, 0.36);
    Circle(cr, 0, 0, s * 0.5);
    cairo_restore(cr);
    SetRgb(cr, Pal::Ink);
    cairo_set_line_width(cr, s * 0.13);
    // The wide ink line stays visible as an edge on both sides of the narrower coloured one. Each
    // orbit is finished before the next starts, so later ones cross over earlier ones.
    cairo_stroke_preserve(cr);
    SetRgb(cr, colour);
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
  }
  Circle(cr, 0, 0, s * 0.12);
  FillStroke(cr, Pal::Red, Pal::Ink, s * 0.04);
  cairo_restore(cr);
}

void IconArrow(cairo_t* cr, double x, double y, double s, Rgb colour) {
  cairo_move_to(cr, x - s * 0.5, y - s * 0.14);
  cairo_line_to(cr, x + s * 0.08, y - s * 0.14);
  cairo_line_to(cr, x + s * 0.08, y - s * 0.36);
  cairo_line_to(cr, x + s * 0.5, y);
  cairo_line_to(cr, x + s * 0.08, y + s * 0.36);
  cairo_line_to(cr, x + s * 0.08, y + s * 0.14);
  cairo_line_to(cr, x - s * 0.5, y + s * 0.14);
  cairo_close_path(cr);
  SetRgb(cr, colour);
  cairo_fill(cr);
}

void IconTarget(cairo_t* cr, double x, double y, double s, Rgb colour) {
  for (int i = 0; i < 3; ++i) {
    // Discs of 0.44, 0.29 and 0.14 of s go on from large to small. In the reverse order the
    // largest would hide the rest.
    Circle(cr, x, y, s * (0.44 - i * 0.15));
    SetRgb(cr, i % 2 ? Pal::White : colour);
    cairo_fill(cr);
  }
  cairo_move_to(cr, x - s * 0.5, y);
  cairo_line_to(cr, x + s * 0.5, y);
  cairo_move_to(cr, x, y - s * 0.5);
  cairo_line_to(cr, x, y + s * 0.5);
  SetRgb(cr, Pal::Ink);
  cairo_set_line_width(cr, s * 0.06);
  cairo_stroke(cr);
}

void IconCheck(cairo_t* cr, double x, double y, double s, Rgb colour) {
  cairo_move_to(cr, x - s * 0.38, y + s * 0.02);
  cairo_line_to(cr, x - s * 0.1, y + s * 0.3);
  cairo_line_to(cr, x + s * 0.4, y - s * 0.3);
  SetRgb(cr, colour);
  cairo_set_line_width(cr, s * 0.16);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // Line caps are reset to the default so that later strokes do not gain round ends. The round
  // join is left set.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void IconCross(cairo_t* cr, double x, double y, double s, Rgb colour) {
  cairo_move_to(cr, x - s * 0.32, y - s * 0.32);
  cairo_line_to(cr, x + s * 0.32, y + s * 0.32);
  cairo_move_to(cr, x + s * 0.32, y - s * 0.32);
  cairo_line_to(cr, x - s * 0.32, y + s * 0.32);
  SetRgb(cr, colour);
  cairo_set_line_width(cr, s * 0.16);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// Types 0 to 4 have a picture each; 5 and any other number get the crane. All are drawn on a
// 100-unit grid about the centre, so outlines shrink with s.
void IconBuildingType(cairo_t* cr, double x, double y, double s, int type, Rgb colour) {
  double u = s / 100.0;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, u, u);
  switch (type) {
    case 0:  // Factory: saw-tooth roof and a chimney
      cairo_move_to(cr, -44, 40);
      cairo_line_to(cr, -44, -6);
      cairo_line_to(cr, -24, -20);
      cairo_line_to(cr, -24, -6);
      cairo_line_to(cr, -4, -20);
      cairo_line_to(cr, -4, -6);
      cairo_line_to(cr, 16, -20);
      cairo_line_to(cr, 16, -44);
      cairo_line_to(cr, 30, -44);
      cairo_line_to(cr, 30, -6);
      cairo_line_to(cr, 44, -6);
      cairo_line_to(cr, 44, 40);
      cairo_close_path(cr);
      FillStroke(cr, colour, Pal::Ink, 5);
      for (double wx : {-32.0, -12.0, 8.0, 28.0}) {
        cairo_rectangle(cr, wx - 5, 8, 10, 14);
        SetRgb(cr, Pal::Ink);
        cairo_fill(cr);
      }
      break;
    case 1:  // Mine: headframe tower over a shaft
      cairo_move_to(cr, -40, 40);
      cairo_line_to(cr, -14, -40);
      cairo_line_to(cr, 14, -40);
      cairo_line_to(cr, 40, 40);
      cairo_close_path(cr);
      FillStroke(cr, colour, Pal::Ink, 5);
      // The braces form one path of separate segments and are stroked once, before the wheel,
      // which then covers their upper ends.
      cairo_move_to(cr, -28, 4);
      cairo_line_to(cr, 28, 4);
      cairo_move_to(cr, -22, -18);
      cairo_line_to(cr, 22, -18);
      cairo_move_to(cr, -28, 4);
      cairo_line_to(cr, 14, -40);
      cairo_move_to(cr, 28, 4);
      cairo_line_to(cr, -14, -40);
      SetRgb(cr, Pal::Ink);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      Circle(cr, 0, -40, 10);
      FillStroke(cr, Pal::Paper, Pal::Ink, 4);
      break;
    case 2:  // University: columns under a pediment
      cairo_move_to(cr, -46, -14);
      cairo_line_to(cr, 0, -44);
      cairo_line_to(cr, 46, -14);
      cairo_close_path(cr);
      FillStroke(cr, colour, Pal::Ink, 5);
      for (double cx : {-32.0, -11.0, 11.0, 32.0}) {
        cairo_rectangle(cr, cx - 5, -10, 10, 40);
        FillStroke(cr, colour, Pal::Ink, 3.5);
      }
      cairo_rectangle(cr, -46, 30, 92, 10);
      FillStroke(cr, colour, Pal::Ink, 5);
      break;
    case 3:  // Plant: enrichment centrifuges
      for (double cx : {-26.0, 0.0, 26.0}) {
        RoundRect(cr, cx - 10, -34, 20, 74, 10);
        FillStroke(cr, colour, Pal::Ink, 4.5);
      }
      // The base is drawn over the lower ends of the three tubes, so they appear to stand in it.
      cairo_rectangle(cr, -44, 28, 88, 12);
      FillStroke(cr, Darker(colour, 0.2), Pal::Ink, 4.5);
      break;
    case 4:  // Reactor: cooling tower with steam
      cairo_move_to(cr, -34, 40);
      cairo_curve_to(cr, -18, 10, -18, -10, -26, -30);
      cairo_line_to(cr, 26, -30);
      cairo_curve_to(cr, 18, -10, 18, 10, 34, 40);
      cairo_close_path(cr);
      FillStroke(cr, colour, Pal::Ink, 5);
      Circle(cr, -8, -40, 10);
      // Both puffs share one path and one fill. Filled separately, the translucent white would be
      // denser where they overlap.
      Circle(cr, 8, -44, 12);
      SetRgb(cr, Pal::White, 0.9);
      cairo_fill(cr);
      break;
    default:  // Construction: a crane
      cairo_move_to(cr, -20, 40);
      cairo_line_to(cr, -20, -36);
      cairo_line_to(cr, -10, -36);
      cairo_line_to(cr, -10, 40);
      cairo_close_path(cr);
      FillStroke(cr, colour, Pal::Ink, 4);
      cairo_rectangle(cr, -40, -44, 86, 10);
      FillStroke(cr, colour, Pal::Ink, 4);
      cairo_move_to(cr, 36, -34);
      cairo_line_to(cr, 36, 0);
      SetRgb(cr, Pal::Ink);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      cairo_rectangle(cr, 26, 0, 20, 16);
      FillStroke(cr, Pal::Mustard, Pal::Ink, 3.5);
      cairo_rectangle(cr, -44, 34, 60, 8);
      SetRgb(cr, Pal::Ink);
      cairo_fill(cr);
      break;
  }
  cairo_restore(cr);
}

// Every seat has a shape as well as a colour, so badges can be told apart without colour: circle,
// triangle, square, diamond and star for 0 to 4.
void SeatBadge(cairo_t* cr, double x, double y, double s, int colourIndex) {
  double r = s / 2;
  Rgb fill = SeatColour(colourIndex);
  switch (colourIndex) {
    case 0:
      Circle(cr, x, y, r * 0.92);
      break;
    case 1:
      cairo_move_to(cr, x, y - r);
      cairo_line_to(cr, x + r * 0.98, y + r * 0.78);
      cairo_line_to(cr, x - r * 0.98, y + r * 0.78);
      cairo_close_path(cr);
      break;
    case 2:
      RoundRect(cr, x - r * 0.82, y - r * 0.82, r * 1.64, r * 1.64, r * 0.15);
      break;
    case 3:
      cairo_move_to(cr, x, y - r);
      cairo_line_to(cr, x + r, y);
      cairo_line_to(cr, x, y + r);
      cairo_line_to(cr, x - r, y);
      cairo_close_path(cr);
      break;
    case 4:
      StarPath(cr, x, y + r * 0.08, r * 1.05, r * 0.55, 5);
      break;
    default:
      Circle(cr, x, y, r * 0.9);
      break;
  }
  // The outline is at least one pixel wide, so it does not fade on small badges.
  FillStroke(cr, fill, Pal::Ink, std::max(1.0, s * 0.08));
  // Only real seats carry a number, shown counting from 1; any other index ends as a plain gray
  // disc.
  if (colourIndex >= 0 && colourIndex < 5) {
    TextStyle st = Styled("URW Gothic Bold", s * (colourIndex == 4 ? 0.42 : colourIndex == 1 ? 0.46 : 0.58), colourIndex == 4 ? Pal::Ink : Pal::White);
    // Moves the number into the roomier part of the triangle and star. On a 24-pixel triangle it
    // drops by 2.64 pixels, and the type is also reduced, to 11 pixels against 13.9 on the circle.
    double dy = colourIndex == 1 ? r * 0.22 : colourIndex == 4 ? r * 0.1 : 0;
    DrawText(cr, std::to_string(colourIndex + 1), x - r, y - r + dy, 2 * r, 2 * r, st);
  }
}
