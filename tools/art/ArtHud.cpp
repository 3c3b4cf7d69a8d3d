// Heads-up display: player-guide portraits, the swoosh banners for turns, scores and wins, and the splashes.
#include "ArtRegistry.h"

#include <cctype>
#include <string>

namespace {

std::string Upper(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A portrait card: money and yellowcake wells on top (the counters roll 39 above the centre),
// the seat's mark in the middle, a score well below (22 under the centre) and a name strip.
void DrawPortrait(cairo_t* cr, int w, int h, int colour) {
  Rgb c = SeatColour(colour);
  double cy = h / 2.0;
  RoundRect(cr, 2, 2, w - 4, h - 4, 10);
  FillStroke(cr, c, Pal::Ink, 3);
  // top wells: coin at left, cake at right, digits hang below y + 39 (i.e. 21 px from the top)
  RoundRect(cr, 5, 5, w - 10, 40, 6);
  SetRgb(cr, Pal::Night, 0.9);
  cairo_fill(cr);
  IconCoin(cr, 13, 12, 12);
  IconCake(cr, w - 13, 12, 12);
  // the seat's mark
  Circle(cr, w / 2.0, cy + 4, 19);
  SetRgb(cr, Pal::Paper);
  cairo_fill(cr);
  SeatBadge(cr, w / 2.0, cy + 4, 30, colour);
  // score well: digits hang from 22 below the centre
  RoundRect(cr, 8, cy + 20, w - 16, 34, 6);
  SetRgb(cr, Pal::Night, 0.9);
  cairo_fill(cr);
  StarPath(cr, 12, cy + 26, 6, 3, 5);
  SetRgb(cr, Pal::Mustard);
  cairo_fill(cr);
}

// One band of a swoosh banner, drawn as a slanted poster strip with a speed trail.
void Band(cairo_t* cr, double x, double y, double w, double h, Rgb fill, bool fromLeft) {
  double slant = h * 0.45;
  for (int i = 0; i < 4; ++i) {
    double tx = fromLeft ? x - 30 - i * 34 : x + w + 8 + i * 34;
    RoundRect(cr, tx, y + h * (0.2 + 0.15 * i), 22, h * 0.12, 3);
    SetRgb(cr, fill, 0.55 - 0.12 * i);
    cairo_fill(cr);
  }
  PolyPath(cr, {x + slant + 5, y + 6, x + w + 5, y + 6, x + w - slant + 5, y + h + 6, x + 5, y + h + 6});
  SetRgb(cr, {0, 0, 0}, 0.35);
  cairo_fill(cr);
  PolyPath(cr, {x + slant, y, x + w, y, x + w - slant, y + h, x, y + h});
  FillStroke(cr, fill, Pal::Ink, 5);
}

void SeatBand(cairo_t* cr, int w, int colour, const std::string& text, bool fromLeft) {
  Rgb c = SeatColour(colour);
  Band(cr, 40, 12, w - 80, 100, c, fromLeft);
  SeatBadge(cr, 130, 62, 64, colour);
  TextStyle st = Styled("URW Gothic Bold", 60, colour == 4 ? Pal::Ink : Pal::Paper);
  st.outline = colour == 4 ? 0 : 2;
  st.outlineColour = Darker(c, 0.55);
  DrawText(cr, text, 170, 14, w - 260, 96, st);
}

void EventBand(cairo_t* cr, int w, Rgb fill, const std::string& text, Rgb textColour, bool fromLeft) {
  Band(cr, 70, 128, w - 140, 96, fill, fromLeft);
  TextStyle st = Styled("URW Gothic Bold", FitTextSize(cr, text, "URW Gothic Bold", 56, w - 260), textColour);
  DrawText(cr, text, 130, 128, w - 260, 96, st);
}

std::string SeatTitle(int colour) { return "PLAYER " + std::to_string(colour + 1); }

void DrawSplash(cairo_t* cr, int w, int h, const char* text, Rgb fill) {
  SunRays(cr, w / 2.0, h / 2.0, w * 0.6, 20, fill, 0.35);
  RoundRect(cr, 30, h * 0.3, w - 60, h * 0.4, 24);
  FillStroke(cr, fill, Pal::Ink, 6);
  TextStyle st = Styled("URW Gothic Bold", 64, Pal::Paper);
  st.outline = 2;
  DrawText(cr, text, 30, h * 0.3, w - 60, h * 0.4, st);
}

void Register(const std::string& name, ArtDrawer d) { RegisterDrawer(name, std::move(d)); }
}  // namespace

void RegisterHud() {
  for (int c = 0; c < 5; ++c) {
    std::string digit = std::to_string(c + 1);
    Register(std::string("PlayerGuidePortrait") + SeatWord(c) + ".png",
             [c](cairo_t* cr, int w, int h, const ArtRow&) { DrawPortrait(cr, w, h, c); });
    // The turn pair: the seat's band comes from the right ("a"), the words from the left ("b").
    Register("PlayerTurnSwooshNotice" + digit + "a.png",
             [c](cairo_t* cr, int w, int, const ArtRow&) { SeatBand(cr, w, c, SeatTitle(c), false); });
    Register("PlayerTurnSwooshNotice" + digit + "b.png", [c](cairo_t* cr, int w, int, const ArtRow&) {
      EventBand(cr, w, Pal::Paper, "NOW PLAYING: " + Upper(SeatWord(c)), Darker(SeatColour(c), 0.25), true);
    });
    Register("PlayerScoresSwooshNotice" + digit + ".png",
             [c](cairo_t* cr, int w, int, const ArtRow&) { SeatBand(cr, w, c, SeatTitle(c), false); });
    Register("PlayerWinsSwooshNotice" + digit + ".png", [c](cairo_t* cr, int w, int, const ArtRow&) {
      StarPath(cr, 60, 40, 30, 14, 5);
      StarPath(cr, w - 60, 40, 30, 14, 5);
      SetRgb(cr, Pal::Gold);
      cairo_fill(cr);
      SeatBand(cr, w, c, SeatTitle(c), false);
    });
  }
  Register("HudScores.png",
           [](cairo_t* cr, int w, int, const ArtRow&) { EventBand(cr, w, Pal::Mustard, "SCORES POINTS!", Pal::Ink, true); });
  Register("HudWins.png", [](cairo_t* cr, int w, int, const ArtRow&) {
    EventBand(cr, w, Pal::Red, "WINS THE ARMS RACE!", Pal::Paper, true);
  });
  Register("HudGameOverSplash.png",
           [](cairo_t* cr, int w, int h, const ArtRow&) { DrawSplash(cr, w, h, "GAME OVER", Pal::Steel); });
  Register("HudGameWonSplash.png",
           [](cairo_t* cr, int w, int h, const ArtRow&) { DrawSplash(cr, w, h, "VICTORY!", Pal::Red); });
}
