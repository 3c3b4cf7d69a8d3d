// The bitmap-font label class of every text the game draws.
#include "KaLabelBmFont.h"

#include "RyMemoryTracker.h"

// Constructs a label, then initialises it, and returns it autoreleased only if that worked, so a
// caller that keeps it must retain it; a failed label is deleted here.
KaLabelBmFont* KaLabelBmFont::create(const std::string& text, const std::string& fontPath, float lineWidth,
                                     eng::TextAlign alignment, eng::Vec2 imageOffset)
{
    RY_MEM_OWNER("KaLabelBmFont::create");
    KaLabelBmFont* label = new KaLabelBmFont();
    if (label->initWithString(text, fontPath, lineWidth, alignment, imageOffset))
    {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

KaLabelBmFont::~KaLabelBmFont() = default;
