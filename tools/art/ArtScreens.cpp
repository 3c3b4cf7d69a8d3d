// Full-screen pictures: the two splashes, the title screen and its pieces, the credits and the tutorial picture.
#include "ArtRegistry.h"

#include <string>

namespace {
void DrawTitled(cairo_t* cr, int w, int h, const char* title) {
  SetRgb(cr, Pal::Night);
  cairo_paint(cr);
  TextStyle st;
  st.px = 48;
  st.colour = Pal::Paper;
  DrawText(cr, title, 0, 0, w, h, st);
}
}  // namespace

void RegisterScreens() {
  for (const char* n : {"ImgLaunchSplashWin32.png", "ImgSplash2.png", "ImgCredits.jpg", "ImgHighScore.png",
                        "TitleScreenBackground.jpg", "TitleScreenLogo.png", "TitleScreenBombers.png",
                        "TitleScreenFighters.png", "TitleScreenWorkers.png"}) {
    std::string name = n;
    RegisterDrawer(name, [](cairo_t* cr, int w, int h, const ArtRow&) { DrawTitled(cr, w, h, "THE VORSTAL PROJECT"); });
  }
}
