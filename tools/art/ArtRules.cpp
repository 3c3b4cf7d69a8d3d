// The sixteen pages of the rule book.
#include "ArtRegistry.h"

#include <cstdio>
#include <string>

void RegisterRules() {
  for (int page = 1; page <= 16; ++page) {
    char name[32];
    std::snprintf(name, sizeof name, "RulesPage%02d.jpg", page);
    RegisterDrawer(name, [page](cairo_t* cr, int w, int h, const ArtRow&) {
      SetRgb(cr, Pal::Paper);
      cairo_paint(cr);
      TextStyle st;
      st.px = 40;
      DrawText(cr, "Rules, page " + std::to_string(page), 0, 0, w, h, st);
    });
  }
}
