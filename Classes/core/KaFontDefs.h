// The bitmap-font files the interface draws its text with, and the (empty) preloaded-font list.
#pragma once

#include "RyList.h"

namespace KaFontDefs
{
// File names under the fonts folder, as the GUI, HUD and windows pass them to labels.
constexpr const char* kStr437_32 = "StringLiteral_Str437_32pt.fnt";
constexpr const char* kStr437_12 = "StringLiteral_Str437_12pt.fnt";
constexpr const char* kTextDemi30Shadow = "NeutraText-Demi_30_thick_drop_shadow.fnt";
constexpr const char* kOldSansBlack20 = "old_sans_black_20.fnt";
constexpr const char* kTitling20Shadow = "NeutraDisplay-Titling_20_thick_drop_shadow.fnt";
constexpr const char* kTitling30Shadow = "NeutraDisplay-Titling_30_thick_drop_shadow.fnt";
constexpr const char* kOldSansBlack30 = "old_sans_black_30.fnt";
constexpr const char* kOldSansBlack40 = "old_sans_black_40.fnt";
constexpr const char* kOldSansBlack48 = "old_sans_black_48.fnt";

// Every font of the table, in table order.
constexpr const char* kAllFonts[] = {
    kStr437_32, kStr437_12, kTextDemi30Shadow, kOldSansBlack20, kTitling20Shadow,
    kTitling30Shadow, kOldSansBlack30, kOldSansBlack40, kOldSansBlack48,
};

// A font loaded ahead of use; the list owns its entries.
class PreloadedFont
{
public:
    virtual ~PreloadedFont() = default;
};

// Fonts loaded ahead of use (items: PreloadedFont*); nothing adds to it yet, and the teardown
// empties it.
RyList& GetPreloadedFonts();
// Deletes whatever the preloaded list holds and empties it.
void DestroyPreloadedFonts();
} // namespace KaFontDefs
