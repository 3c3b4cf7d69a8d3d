// The bitmap-font files the interface draws its text with, and the (empty) preloaded-font list.
#include "KaFontDefs.h"

namespace KaFontDefs
{
RyList& GetPreloadedFonts()
{
    static RyList s_Fonts;
    return s_Fonts;
}

void DestroyPreloadedFonts()
{
    RyList& fonts = GetPreloadedFonts();
    for (RyList::Node* n = fonts.First(); n != fonts.End(); n = n->pNext)
        delete static_cast<PreloadedFont*>(n->pItem);
    fonts.Clear();
}
} // namespace KaFontDefs
