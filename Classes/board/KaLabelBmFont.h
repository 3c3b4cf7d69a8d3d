// The bitmap-font label class of every text the game draws.
#pragma once

#include <string>

#include "Label.h"

class KaLabelBmFont : public eng::Label
{
public:
    // A label of the text in the font at the data path ("Fonts/..."), wrapped at the line width
    // and aligned; null when the font cannot be loaded. Autoreleased.
    static KaLabelBmFont* create(const std::string& text, const std::string& fontPath, float lineWidth,
                                 eng::TextAlign alignment, eng::Vec2 imageOffset);

    ~KaLabelBmFont() override;
};
