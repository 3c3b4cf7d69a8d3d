// Window backgrounds, buttons with their captions, option and worker choices, slider and text entry.
#include "ArtRegistry.h"

#include <cmath>
#include <functional>
#include <string>

namespace {
// Draws the window backgrounds, buttons and choice cards of the interface with cairo and ties each
// to its texture file name. RegisterGui hands the registry one drawer per name; each drawer gets
// the context and the texture's pixel size when it runs and passes them to a Draw function that
// paints from back to front. The Register helpers bind file name, colour, caption and icon into
// that drawer by value, so it stays valid after RegisterGui returns. Icons are callbacks given a
// centre and a size, which lets one button routine serve many pictures. The drawers share no state
// except the cairo context, whose path, source and line width carry over from one step to the
// next.
constexpr double kPi = 3.14159265358979323846;
using Icon = std::function<void(cairo_t*, double x, double y, double s)>;

// A dark steel panel with a mustard rule and rivets: white window labels stand out on it.
void DrawPanel(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha) {
  // The path lies 3 pixels inside the box because the 6 pixel stroke below is centred on it, so
  // the outline ends exactly at the box edge instead of being cut off.
  RoundRect(cr, x + 3, y + 3, w - 6, h - 6, radius);
  // Only the fill takes alpha; the outline is drawn opaque, so a panel at 0.96 still has a solid
  // edge.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.17, 0.22, 0.29, alpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.08, 0.11, 0.16, alpha);
  cairo_set_source(cr, g);
  // The preserved path is stroked next. The context holds its own reference to the pattern, so
  // destroying it here is enough to release ours.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetRgb(cr, Pal::Ink);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // The rule sits 14 pixels in, but on panels lower than 84 pixels the inset shrinks with the
  // height: h = 60 gives 10. Taking the inset off the radius keeps both corners concentric, and
  // the floor of 2 keeps it from reaching zero or below.
  double inset = std::min(14.0, h / 6);
  RoundRect(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, std::max(2.0, radius - inset));
  SetRgb(cr, Pal::Mustard, 0.9);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

// Lays the grid and then four corner rivets over a panel. The rivets come after cairo_restore, so
// the grid's clip doesn't apply to them.
void DrawLargeWindow(cairo_t* cr, int w, int h) {
  DrawPanel(cr, 0, 0, w, h, 28, 0.96);
  // a faint blueprint grid inside the frame
  cairo_save(cr);
  RoundRect(cr, 16, 16, w - 32, h - 32, 16);
  // Clipping also empties the path, so the grid lines start from a clean one. A clip can only
  // shrink, which is why it sits between save and restore.
  cairo_clip(cr);
  cairo_set_line_width(cr, 1);
  // The half pixel offset centres a 1 pixel line on a pixel column; at a whole coordinate it would
  // smear over two columns.
  for (int x = 16; x < w; x += 32) {
    cairo_move_to(cr, x + 0.5, 0);
    cairo_line_to(cr, x + 0.5, h);
  }
  for (int y = 16; y < h; y += 32) {
    cairo_move_to(cr, 0, y + 0.5);
    cairo_line_to(cr, w, y + 0.5);
  }
  cairo_set_source_rgba(cr, 0.6, 0.75, 0.85, 0.06);
  // All grid lines are stroked as one path, so the crossings don't come out brighter than the rest
  // at this low alpha.
  cairo_stroke(cr);
  cairo_restore(cr);
  for (double rx : {30.0, double(w) - 30})
    for (double ry : {30.0, double(h) - 30}) {
      Circle(cr, rx, ry, 5);
      FillStroke(cr, Pal::Steel, Pal::Ink, 1.5);
    }
}

// Paints the whole surface in ink first: the texture is registered as a JPEG, which has no
// transparency, and the panel's rounded corners leave some of the surface uncovered.
void DrawConstructionWindow(cairo_t* cr, int w, int h) {
  SetRgb(cr, Pal::Ink);
  cairo_paint(cr);
  DrawPanel(cr, 0, 0, w, h, 22, 1.0);
  // the seven market places under the cards, with their prices
  const char* prices[7] = {"$2", "$3", "$5", "$7", "$10", "$14", "$20"};
  for (int i = 0; i < 7; ++i) {
    // Centres are 125 pixels apart, from w/2 - 377 for i = 0 to w/2 + 373 for i = 6. With places
    // 108 wide that leaves gaps of 17, and the row needs about 860 pixels of width. These are
    // fixed pixels, so they don't follow a change of texture size.
    double cx = w / 2.0 + (i * 125 - 377), cy = h / 2.0;
    RoundRect(cr, cx - 54, cy - 80, 108, 161, 8);
    SetRgb(cr, Pal::Night);
    cairo_fill_preserve(cr);
    SetRgb(cr, Pal::Steel);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The price tag starts 5 pixels below the place, whose lower edge is at cy + 81.
    RoundRect(cr, cx - 30, cy + 86, 60, 28, 8);
    FillStroke(cr, Pal::Mustard, Pal::Ink, 2);
    TextStyle st = Styled("URW Gothic Bold", 20, Pal::Ink);
    DrawText(cr, prices[i], cx - 30, cy + 86, 60, 28, st);
  }
}

// The corner radius follows the height: h = 100 gives 40, and with the 14 pixel inset the inner
// rule gets 26.
void DrawSmallWindow(cairo_t* cr, int w, int h) { DrawPanel(cr, 0, 0, w, h, h / 2.5, 0.96); }

// A flat poster button: a coloured slab with a darker base, an ink outline and its caption.
void DrawCaptionButton(cairo_t* cr, int w, int h, const std::string& caption, Rgb fill, Icon icon = nullptr) {
  // The radius and the caption size follow the height, while the margins are fixed pixels.
  double r = h * 0.32;
  RoundRect(cr, 3, 6, w - 6, h - 8, r);
  SetRgb(cr, Darker(fill, 0.45));
  cairo_fill(cr);
  // The face ends at h - 7 and the base at h - 2, so 5 pixels of the darker colour show below as
  // the button's thickness.
  RoundRect(cr, 3, 2, w - 6, h - 9, r);
  // FillGradient frees the pattern created here and keeps the path, which the stroke below then
  // outlines.
  FillGradient(cr, cairo_pattern_create_linear(0, 2, 0, h - 7), Lighter(fill, 0.18), fill);
  SetRgb(cr, Pal::Ink);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  RoundRect(cr, 9, 7, w - 18, h - 20, r * 0.7);
  SetRgb(cr, Pal::White, 0.25);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  double textX = 12, textW = w - 24;
  // An empty Icon tests false, and the caption then gets the full width. With h = 60 an icon is
  // centred at x = 33 and is 36 across, so it ends near 51 and the text starts at 57.
  if (icon) {
    icon(cr, h * 0.55, h / 2.0 - 2, h * 0.6);
    textX = h * 0.95;
    textW = w - textX - 12;
  }
  // The channel sum decides the text colour. Mustard adds up to 1.674 and takes pale text with a
  // dark outline; CakeYellow, at 1.96, would take plain ink.
  bool light = fill.r + fill.g + fill.b > 1.9;
  // 0.42 of the height is the upper limit; a long caption is made smaller until it fits on one
  // line.
  double px = FitTextSize(cr, caption, "URW Gothic Bold", h * 0.42, textW);
  TextStyle st = Styled("URW Gothic Bold", px, light ? Pal::Ink : Pal::Paper);
  st.outline = light ? 0 : 1.2;
  st.outlineColour = Darker(fill, 0.6);
  // The box is 8 pixels lower than the texture so that the text centres on the face and not on
  // face and base together.
  DrawText(cr, caption, textX, 1, textW, h - 8, st);
}

// A round icon button with a short caption under the icon.
void DrawRoundButton(cairo_t* cr, int w, int h, Rgb fill, const char* caption, Icon icon) {
  // The radius comes from the width alone, so the texture must be at least as high as it is wide
  // or the circle is cut off.
  double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 3;
  Circle(cr, cx, cy + 2, r);
  SetRgb(cr, Darker(fill, 0.5));
  cairo_fill(cr);
  Circle(cr, cx, cy, r);
  // The inner circle of the gradient lies up and to the left of the centre, which puts the
  // highlight there and makes the button look domed.
  FillGradient(cr, cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r), Lighter(fill, 0.3), fill);
  SetRgb(cr, Pal::Ink);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  bool withCaption = caption && *caption;
  // With a caption the icon moves up and is r across; without one it is centred at 1.25 r. For w =
  // 86, r is 40, giving sizes 40 and 50.
  icon(cr, cx, withCaption ? cy - r * 0.16 : cy, r * (withCaption ? 1.0 : 1.25));
  if (withCaption) {
    // The size is fitted to 1.6 r although the text box is 2 r wide, because the circle is already
    // narrower at the height of the caption.
    TextStyle st = Styled("Nimbus Sans Narrow Bold", FitTextSize(cr, caption, "Nimbus Sans Narrow Bold", r * 0.42, r * 1.6), Pal::Paper);
    st.outline = 1;
    st.outlineColour = Pal::Ink;
    DrawText(cr, caption, cx - r, cy + r * 0.38, 2 * r, r * 0.5, st);
  }
}

// An action button of the player bar: a low plate across the top of its square, icon at the left
// and a two-line caption beside it. The square's lower part stays clear: at 1024 x 768 the bar
// stands over the seat's fighter and bomber rows, which must show below the plates.
constexpr double kBarPlateHeight = 30;
// The height parameter is unnamed because the vertical layout comes from kBarPlateHeight. Nothing
// is painted below y = 31, so the rest of the texture is left as it was.
void DrawBarButton(cairo_t* cr, int w, int, Rgb fill, const char* caption, Icon icon) {
  const double ph = kBarPlateHeight;
  RoundRect(cr, 2, 3, w - 4, ph - 2, 9);
  SetRgb(cr, Darker(fill, 0.5));
  cairo_fill(cr);
  RoundRect(cr, 2, 1, w - 4, ph - 3, 9);
  FillStroke(cr, fill, Pal::Ink, 2.5);
  Circle(cr, 15, ph / 2.0, 11);
  SetRgb(cr, Pal::Paper);
  cairo_fill(cr);
  // The icon is 19 across on a disc 22 wide. Icons that draw parts off centre have to allow for
  // that margin.
  icon(cr, 15, ph / 2.0, 19);
  bool light = fill.r + fill.g + fill.b > 1.9;
  // The size is fixed and not fitted, so a new caption must be short enough for w - 33 pixels and
  // carry its own line break.
  TextStyle st = Styled("Nimbus Sans Narrow Bold", 10.5, light ? Pal::Ink : Pal::Paper);
  // Tighter line spacing lets two lines of 10.5 pixels fit the 25 pixel text box.
  st.lineSpacing = 0.78;
  DrawText(cr, caption, 28, 2, w - 33, ph - 5, st);
}

// Paints a pale card with the icon and amount above and the caption on a coloured band at the
// foot. The band's height and the icon and amount sizes are fixed pixels, so the card must be well
// over 46 pixels high.
void DrawOptionButton(cairo_t* cr, int w, int h, const std::string& amount, const std::string& caption, Rgb fill,
                      Icon icon) {
  RoundRect(cr, 4, 6, w - 8, h - 8, 16);
  SetRgb(cr, Darker(fill, 0.5));
  cairo_fill(cr);
  RoundRect(cr, 4, 2, w - 8, h - 8, 16);
  FillStroke(cr, Pal::Paper, Pal::Ink, 4);
  RoundRect(cr, 4, h - 46, w - 8, 40, 16);
  SetRgb(cr, fill);
  cairo_fill(cr);
  // The band has covered the inner half of the outline at the foot, so the same outline is stroked
  // again on top.
  RoundRect(cr, 4, 2, w - 8, h - 8, 16);
  SetRgb(cr, Pal::Ink);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  icon(cr, w * 0.34, (h - 46) / 2.0 + 4, 70);
  TextStyle big = Styled("URW Gothic Bold", 52, Pal::Ink);
  DrawText(cr, amount, w * 0.55, 4, w * 0.42, h - 52, big);
  TextStyle st = Styled("URW Gothic Bold", FitTextSize(cr, caption, "URW Gothic Bold", 22, w - 20), Pal::Paper);
  DrawText(cr, caption, 10, h - 45, w - 20, 36, st);
}

// Draws a card for one worker kind in a seat's colour. Any kind other than 0 is titled SCIENTIST,
// so only 0 and 2 give a title that matches the figure.
void DrawWorkerChoice(cairo_t* cr, int w, int h, int kind, int colour) {
  Rgb c = SeatColour(colour);
  RoundRect(cr, 4, 6, w - 8, h - 8, 18);
  SetRgb(cr, Darker(c, 0.5));
  cairo_fill(cr);
  RoundRect(cr, 4, 2, w - 8, h - 8, 18);
  FillStroke(cr, Pal::Paper, Pal::Ink, 4);
  SunRays(cr, w / 2.0, h * 0.4, w * 0.55, 16, Lighter(c, 0.4), 0.35);
  IconWorker(cr, w / 2.0, h * 0.42, 130, kind, c);
  SeatBadge(cr, w - 28, 28, 30, colour);
  // The band comes after the rays and the worker, so it hides whatever part of them reaches into
  // the bottom strip. The outline then follows for the same reason as on the option cards.
  RoundRect(cr, 4, h - 46, w - 8, 40, 16);
  SetRgb(cr, c);
  cairo_fill(cr);
  RoundRect(cr, 4, 2, w - 8, h - 8, 18);
  SetRgb(cr, Pal::Ink);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Seat colour 4 is yellow, on which pale text would be hard to read, so it gets ink.
  TextStyle st = Styled("URW Gothic Bold", 24, colour == 4 ? Pal::Ink : Pal::Paper);
  DrawText(cr, kind == 0 ? "ENGINEER" : "SCIENTIST", 8, h - 45, w - 16, 36, st);
}

// Small line icons for the buttons.
void LogLines(cairo_t* cr, double x, double y, double s) {
  // A sheet with four text lines collected into one path; the last is shorter, 0.27 s against 0.44
  // s, to look like the end of a paragraph.
  RoundRect(cr, x - s * 0.34, y - s * 0.4, s * 0.68, s * 0.8, s * 0.08);
  FillStroke(cr, Pal::Paper, Pal::Ink, s * 0.07);
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, x - s * 0.22, y - s * 0.22 + i * s * 0.15);
    cairo_line_to(cr, x + s * (i == 3 ? 0.05 : 0.22), y - s * 0.22 + i * s * 0.15);
  }
  SetRgb(cr, Pal::Ink);
  cairo_set_line_width(cr, s * 0.06);
  cairo_stroke(cr);
}

// Draws the undo arrow as a half circle running over the top from right to left, or with full set,
// a 324 degree turn with a gap near the top. Both get a filled head pointing down.
void CurvedArrow(cairo_t* cr, double x, double y, double s, bool full) {
  double r = s * 0.3;
  // cairo_arc joins an existing current point to the arc with a straight line, so any leftover
  // path is dropped first.
  cairo_new_path(cr);
  if (full)
    cairo_arc(cr, x, y, r, -kPi * 0.35, kPi * 1.45);
  else
    cairo_arc_negative(cr, x, y + s * 0.05, r, 0, -kPi * 1.0);
  SetRgb(cr, Pal::Ink);
  cairo_set_line_width(cr, s * 0.12);
  cairo_stroke(cr);
  // The head sits at the arc's left end for the half circle and at its starting point, upper
  // right, for the full turn. The 0.05 s matches the lowered centre of the half circle.
  double ax = full ? x + r * std::cos(-kPi * 0.35) : x - r, ay = full ? y + r * std::sin(-kPi * 0.35) : y + s * 0.05;
  cairo_move_to(cr, ax - s * 0.16, ay - (full ? s * 0.12 : -s * 0.02));
  cairo_line_to(cr, ax + s * 0.14, ay - (full ? s * 0.04 : -s * 0.02));
  cairo_line_to(cr, ax + (full ? -s * 0.02 : 0), ay + s * 0.2);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// Two curves meet in the corners of the eye. A lid rises to three quarters of its control height,
// 0.285 s, which leaves room for the pupil's radius of 0.17 s.
void Eye(cairo_t* cr, double x, double y, double s) {
  cairo_move_to(cr, x - s * 0.48, y);
  cairo_curve_to(cr, x - s * 0.2, y - s * 0.38, x + s * 0.2, y - s * 0.38, x + s * 0.48, y);
  cairo_curve_to(cr, x + s * 0.2, y + s * 0.38, x - s * 0.2, y + s * 0.38, x - s * 0.48, y);
  cairo_close_path(cr);
  FillStroke(cr, Pal::White, Pal::Ink, s * 0.07);
  Circle(cr, x, y, s * 0.17);
  SetRgb(cr, Pal::Ink);
  cairo_fill(cr);
}

void Register(const std::string& name, ArtDrawer d) { RegisterDrawer(name, std::move(d)); }

void RegisterCaption(const char* file, const char* caption, Rgb fill, Icon icon = nullptr) {
  // The drawer owns a copy of the text, so it doesn't depend on how long the caller's pointer
  // lives. The caption must not be null, since std::string can't be built from that.
  std::string cap = caption;
  Register(file, [cap, fill, icon](cairo_t* cr, int w, int h, const ArtRow&) { DrawCaptionButton(cr, w, h, cap, fill, icon); });
}
void RegisterRound(const char* file, Rgb fill, const char* caption, Icon icon) {
  // An empty caption stays an empty string here, and DrawRoundButton reads it as a request for the
  // larger, centred icon.
  std::string cap = caption;
  Register(file, [fill, cap, icon](cairo_t* cr, int w, int h, const ArtRow&) { DrawRoundButton(cr, w, h, fill, cap.c_str(), icon); });
}
void RegisterBar(const char* file, Rgb fill, const char* caption, Icon icon) {
  std::string cap = caption;
  Register(file, [fill, cap, icon](cairo_t* cr, int w, int h, const ArtRow&) { DrawBarButton(cr, w, h, fill, cap.c_str(), icon); });
}
void RegisterOption(const char* file, const char* amount, const char* caption, Rgb fill, Icon icon) {
  // Amount and caption are independent texts; nothing checks that they state the same number.
  std::string a = amount, c = caption;
  Register(file, [a, c, fill, icon](cairo_t* cr, int w, int h, const ArtRow&) { DrawOptionButton(cr, w, h, a, c, fill, icon); });
}
}  // namespace

// Binds names to drawers in no required order. The colours and icons held in locals are copied
// into the drawers, so none of them refers to this function's variables later.
void RegisterGui() {
  Register("GuiWindowBgLarge.png", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawLargeWindow(cr, w, h); });
  Register("GuiWindowBgSmall.png", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawSmallWindow(cr, w, h); });
  Register("GuiWindowBgConstructionChoice.jpg", [](cairo_t* cr, int w, int h, const ArtRow&) { DrawConstructionWindow(cr, w, h); });
  Register("GuiSliderBackground.png", [](cairo_t* cr, int w, int h, const ArtRow&) {
    RoundRect(cr, 4, h / 2.0 - 9, w - 8, 18, 9);
    FillStroke(cr, Pal::Night, Pal::Mustard, 2.5);
    for (int i = 0; i <= 8; ++i) {
      // Nine ticks stand 32 pixels apart from w/2 - 128 to w/2 + 128, with longer ones at i = 0, 4
      // and 8. They start 11 pixels from the middle line, just outside the groove and its outline.
      double x = w / 2.0 - 128 + 32 * i;
      cairo_move_to(cr, x, h / 2.0 - (i % 4 ? 15 : 20));
      cairo_line_to(cr, x, h / 2.0 - 11);
      cairo_move_to(cr, x, h / 2.0 + 11);
      cairo_line_to(cr, x, h / 2.0 + (i % 4 ? 15 : 20));
    }
    SetRgb(cr, Pal::Mustard);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // This track is 256 pixels long, so its ends line up with the first and last tick; change them
    // together.
    RoundRect(cr, w / 2.0 - 128, h / 2.0 - 3, 256, 6, 3);
    SetRgb(cr, Pal::Steel);
    cairo_fill(cr);
  });
  // Framing a picked choice: a thick mustard rim with a tick badge in its upper right corner.
  Register("GuiToggleOnMarker.png", [](cairo_t* cr, int w, int h, const ArtRow&) {
    // The 12 pixel ink stroke reaches the texture edge, and the 7 pixel mustard stroke on the same
    // path leaves 2.5 pixels of ink on either side. The inside isn't filled, so the choice beneath
    // can show through.
    RoundRect(cr, 6, 6, w - 12, h - 12, 14);
    SetRgb(cr, Pal::Ink);
    cairo_set_line_width(cr, 12);
    cairo_stroke_preserve(cr);
    SetRgb(cr, Pal::Mustard);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    Circle(cr, w - 22, 22, 17);
    FillStroke(cr, Pal::Olive, Pal::Ink, 3);
    IconCheck(cr, w - 22, 22, 22, Pal::Paper);
  });
  Register("GuiTextEntryBg.png", [](cairo_t* cr, int w, int h, const ArtRow&) {
    RoundRect(cr, 3, 3, w - 6, h - 6, 14);
    FillStroke(cr, Pal::White, Pal::Mustard, 3);
  });

  // Red marks the buttons that lead into a game, teal the information and settings pages, and
  // steel the way back.
  const Rgb kPrimary = Pal::Red, kSecondary = Pal::Teal, kBack = Pal::Steel;
  RegisterCaption("GuiButtonPlayOnlineUp.png", "PLAY ONLINE", kPrimary);
  RegisterCaption("GuiButtonPlayOfflineUp.png", "PLAY OFFLINE", kPrimary);
  RegisterCaption("GuiButtonRuleBookUp.png", "RULE BOOK", kSecondary);
  RegisterCaption("GuiButtonOptionsUp.png", "OPTIONS", kSecondary);
  RegisterCaption("GuiButtonMoreUp.png", "MORE", kSecondary);
  RegisterCaption("GuiButtonCreditsUp.png", "CREDITS", kSecondary);
  RegisterCaption("GuiButtonQuorvelGamesUp.png", "PUBLISHER'S PAGE", Pal::Olive);
  RegisterCaption("GuiButtonTuvUp.png", "STUDIO'S PAGE", Pal::Olive);
  RegisterCaption("GuiButtonBackUp.png", "BACK", kBack);
  RegisterCaption("GuiButtonNewGameUp.png", "NEW GAME", kPrimary);
  RegisterCaption("GuiButtonContinueUp.png", "CONTINUE", Pal::Orange);
  RegisterCaption("GuiButtonCreateGameUp.png", "CREATE GAME", kPrimary);
  RegisterCaption("GuiButtonJoinGameUp.png", "JOIN GAME", Pal::Orange);
  RegisterCaption("GuiButtonStartUp.png", "START", kPrimary);
  RegisterCaption("GuiButtonNextUp.png", "NEXT", kPrimary);
  RegisterCaption("GuiButtonQuitGameUp.png", "QUIT GAME", Darker(Pal::Red, 0.25));
  // The escaped bytes are the UTF-8 form of the triangle characters, so the source file itself
  // stays plain ASCII here.
  RegisterCaption("GuiButtonRulesPrevUp.png", "\xE2\x97\x80  PREVIOUS", kSecondary);
  RegisterCaption("GuiButtonRulesNextUp.png", "NEXT  \xE2\x96\xB6", kSecondary);

  RegisterCaption("GuiButtonHumanUp.png", "HUMAN", Pal::Mustard,
                  [](cairo_t* cr, double x, double y, double s) { IconWorker(cr, x, y, s * 1.1, 1, Pal::Paper); });
  RegisterCaption("GuiButtonAiMediumUp.png", "AI: MEDIUM", Pal::Teal,
                  [](cairo_t* cr, double x, double y, double s) { IconGear(cr, x, y, s * 0.9, Pal::Paper); });
  RegisterCaption("GuiButtonAiMediumLevel2Up.png", "AI: MEDIUM 2", Pal::Steel, [](cairo_t* cr, double x, double y, double s) {
    IconGear(cr, x - s * 0.18, y + s * 0.1, s * 0.62, Pal::Paper);
    IconGear(cr, x + s * 0.25, y - s * 0.2, s * 0.5, Pal::Mustard);
  });
  RegisterCaption("GuiButtonNoneUp.png", "EMPTY SEAT", {0.45, 0.45, 0.43},
                  [](cairo_t* cr, double x, double y, double s) { IconCross(cr, x, y, s * 0.8, Pal::Paper); });

  RegisterRound("GuiButtonOkUp.png", Pal::Olive, "OK",
                [](cairo_t* cr, double x, double y, double s) { IconCheck(cr, x, y, s * 0.8, Pal::Paper); });
  RegisterRound("GuiButtonCancelUp.png", Pal::Red, "CANCEL",
                [](cairo_t* cr, double x, double y, double s) { IconCross(cr, x, y, s * 0.75, Pal::Paper); });
  RegisterRound("GuiButtonDoneUp.png", Pal::Teal, "DONE",
                [](cairo_t* cr, double x, double y, double s) { IconCheck(cr, x, y, s * 0.8, Pal::Mustard); });
  // The outline is a tag pointing left, like a backspace key. The cross sits 0.1 s to the right
  // because the point takes up the left side.
  RegisterRound("GuiButtonClearTextUp.png", Pal::Steel, "CLEAR", [](cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x - s * 0.45, y);
    cairo_line_to(cr, x - s * 0.2, y - s * 0.28);
    cairo_line_to(cr, x + s * 0.42, y - s * 0.28);
    cairo_line_to(cr, x + s * 0.42, y + s * 0.28);
    cairo_line_to(cr, x - s * 0.2, y + s * 0.28);
    cairo_close_path(cr);
    FillStroke(cr, Pal::Paper, Pal::Ink, s * 0.06);
    IconCross(cr, x + s * 0.1, y, s * 0.4, Pal::Red);
  });
  RegisterRound("GuiButtonCloseWindowUp.png", Pal::Red, "",
                [](cairo_t* cr, double x, double y, double s) { IconCross(cr, x, y, s * 0.7, Pal::Paper); });
  // Three bars start at -0.3 s, -0.08 s and 0.14 s from the centre, each 0.12 s high.
  RegisterRound("GuiButtonQuestionMarkUp.png", Pal::Teal, "MENU", [](cairo_t* cr, double x, double y, double s) {
    for (int i = 0; i < 3; ++i) {
      RoundRect(cr, x - s * 0.36, y - s * 0.3 + i * s * 0.22, s * 0.72, s * 0.12, s * 0.06);
      SetRgb(cr, Pal::Paper);
      cairo_fill(cr);
    }
  });
  RegisterRound("GuiButtonViewLogUp.png", Pal::Steel, "LOG", LogLines);
  RegisterRound("GuiButtonResetViewUp.png", Pal::Olive, "VIEW",
                [](cairo_t* cr, double x, double y, double s) { IconTarget(cr, x, y, s * 0.8, Pal::Red); });

  RegisterBar("GuiButtonEndTurnUp.png", Pal::Red, "END\nTURN", [](cairo_t* cr, double x, double y, double s) {
    IconArrow(cr, x, y, s * 0.9, Pal::Red);
  });
  RegisterBar("GuiButtonRetreiveWorkersUp.png", Pal::Olive, "RETRIEVE\nWORKERS", [](cairo_t* cr, double x, double y, double s) {
    IconWorker(cr, x + s * 0.12, y, s * 0.95, 1, Pal::Steel);
    cairo_save(cr);
    // Moving the origin before the mirroring keeps the offset unmirrored; the arrow is then drawn
    // at 0, 0 and points the other way.
    cairo_translate(cr, x - s * 0.22, y);
    cairo_scale(cr, -1, 1);
    IconArrow(cr, 0, 0, s * 0.55, Pal::Red);
    // The restore is essential: DrawBarButton writes the caption after the icon, and it would
    // otherwise come out mirrored and displaced.
    cairo_restore(cr);
  });
  RegisterBar("GuiButtonUndoUp.png", Pal::Steel, "UNDO",
              [](cairo_t* cr, double x, double y, double s) { CurvedArrow(cr, x, y, s * 1.1, false); });
  RegisterBar("GuiButtonResetTurnUp.png", Pal::Steel, "RESTART\nTURN",
              [](cairo_t* cr, double x, double y, double s) { CurvedArrow(cr, x, y, s * 1.1, true); });
  RegisterBar("GuiButtonLoadBombUp.png", Pal::Mustard, "LOAD\nBOMB", [](cairo_t* cr, double x, double y, double s) {
    IconBomber(cr, x - s * 0.12, y - s * 0.08, s * 0.85, Pal::Steel);
    // Drawn after the bomber so that the bomb lies over its lower right part.
    IconBomb(cr, x + s * 0.35, y + s * 0.25, s * 0.45, Pal::Olive);
  });
  RegisterBar("GuiButtonTestBombUp.png", Pal::PlutoniumPink, "TEST\nBOMB",
              [](cairo_t* cr, double x, double y, double s) { IconImplosion(cr, x, y, s * 0.95); });
  // The view toggle also stands in the bar, so it is drawn as the bar's buttons are.
  RegisterBar("GuiButtonViewBombCardsUp.png", Pal::InkSoft, "BOMB\nCARDS", Eye);

  auto fighter = [](cairo_t* cr, double x, double y, double s) { IconFighter(cr, x, y, s, Pal::Steel); };
  auto bomber = [](cairo_t* cr, double x, double y, double s) { IconBomber(cr, x, y, s, Pal::Steel); };
  auto coin = [](cairo_t* cr, double x, double y, double s) { IconCoin(cr, x, y, s * 0.85); };
  auto cake = [](cairo_t* cr, double x, double y, double s) { IconCake(cr, x, y, s * 0.8); };
  auto uranium = [](cairo_t* cr, double x, double y, double s) { IconUranium(cr, x, y, s * 0.85); };
  RegisterOption("GuiButtonFactoryChoiceMoney2.png", "+2", "TAKE $2", Pal::Olive, coin);
  RegisterOption("GuiButtonFactoryChoiceFighter1.png", "+1", "TAKE 1 FIGHTER", Pal::Steel, fighter);
  RegisterOption("GuiButtonFactoryChoiceFighter2.png", "+2", "TAKE 2 FIGHTERS", Pal::Steel, fighter);
  RegisterOption("GuiButtonFactoryChoiceBomber1.png", "+1", "TAKE 1 BOMBER", Pal::Steel, bomber);
  RegisterOption("GuiButtonFactoryChoiceBomber2.png", "+2", "TAKE 2 BOMBERS", Pal::Steel, bomber);
  // The amount is split into two literals because a hex escape takes in every hex digit that
  // follows; joined, the 1 would become part of the last escape. The bytes are the UTF-8 minus
  // sign.
  RegisterOption("GuiButtonReactorChoiceUranium.png", "\xE2\x88\x92" "1", "PAY 1 URANIUM", Pal::Red, uranium);
  RegisterOption("GuiButtonReactorChoiceYellowCake2.png", "\xE2\x88\x92" "2", "PAY 2 YELLOWCAKE", Pal::Red, cake);
  RegisterOption("GuiButtonReactorChoiceYellowCake3.png", "\xE2\x88\x92" "3", "PAY 3 YELLOWCAKE", Pal::Red, cake);
  RegisterOption("GuiButtonReactorChoiceYellowCake4.png", "\xE2\x88\x92" "4", "PAY 4 YELLOWCAKE", Pal::Red, cake);
  RegisterOption("GuiButtonReactorChoiceYellowCake7.png", "\xE2\x88\x92" "7", "PAY 7 YELLOWCAKE", Pal::Red, cake);

  for (int c = 0; c < 5; ++c) {
    // The name is built from the seat's colour word, for example
    // GuiButtonWorkerEngineerBlueUp.png, so these files depend on the spelling in SeatWord. The
    // index is captured by value because the loop variable is gone when the drawer runs.
    Register(std::string("GuiButtonWorkerEngineer") + SeatWord(c) + "Up.png",
             [c](cairo_t* cr, int w, int h, const ArtRow&) { DrawWorkerChoice(cr, w, h, 0, c); });
    Register(std::string("GuiButtonWorkerScientist") + SeatWord(c) + "Up.png",
             [c](cairo_t* cr, int w, int h, const ArtRow&) { DrawWorkerChoice(cr, w, h, 2, c); });
  }

  RegisterRound("GuiButtonChooseFighterTargetUp.png", Pal::Red, "", [](cairo_t* cr, double x, double y, double s) {
    // The target goes down first so that the fighter stays visible on top of it.
    IconTarget(cr, x, y, s * 0.95, Pal::Red);
    IconFighter(cr, x, y, s * 0.6, Pal::Steel);
  });
  RegisterRound("GuiButtonChooseBomberTargetUp.png", Pal::Red, "", [](cairo_t* cr, double x, double y, double s) {
    IconTarget(cr, x, y, s * 0.95, Pal::Red);
    // Type 0 is the factory emblem, which stands for a building as the bomber's target.
    IconBuildingType(cr, x, y, s * 0.55, 0, Pal::Steel);
  });
  // Without a caption s is 1.25 r, so the wrench is 1.5 r across and still lies within the
  // circle's 2 r.
  RegisterRound("GuiButtonRepair.png", Pal::Olive, "",
                [](cairo_t* cr, double x, double y, double s) { IconWrench(cr, x, y, s * 1.2, Pal::Paper); });
}
