// One figure of a rolling counter: its label, and while it changes the incoming label that
// slides in from above as the old one slides out below.
#pragma once

#include <cstdint>
#include <string>

#include "Types.h"

namespace eng
{
class Node;
}
class KaHudNumber;
class KaLabelBmFont;

class KaHudDigit
{
public:
    // Roll states.
    static constexpr int kStill = 0;
    static constexpr int kRolling = 1;
    // The roll takes 1/15 s: k = (rate x timer)^2.
    static constexpr float kRollRate = 15.0f;
    // How far both labels slide, design units.
    static constexpr float kRollDistance = 10.0f;

    KaHudDigit() = default;
    KaHudDigit(const KaHudDigit&) = delete;
    KaHudDigit& operator=(const KaHudDigit&) = delete;
    // Removes and releases both labels.
    virtual ~KaHudDigit();

    // Stores where it lives and how it looks; makes no label.
    void Setup(KaHudNumber* owner, eng::Node* parent, const char* fontName, int zOrder, const eng::Rgb& colour);
    // A hidden, retained label of the text in "Fonts/<font>", anchored top-left, scaled by the
    // screen scale, added to the parent at the digit's z order; null when the font is missing.
    KaLabelBmFont* CreateLabel(const char* text);
    // A new label of the figure at the owner's position plus the offset, in the digit's z order
    // and colour; returned to the caller, who owns it.
    KaLabelBmFont* SetDigit(int figure);
    // Shows the figure at once: the label is rebuilt, any roll is dropped.
    void ShowNow(int figure);
    void Update(float dt);
    // Removes and releases both labels.
    void ReleaseLabels();

    void SetZOrder(int z);
    void SetColour(const eng::Rgb& colour);

    int iShown = 0;
    int iTarget = 0;
    KaLabelBmFont* pLabel = nullptr;
    KaLabelBmFont* pIncoming = nullptr;
    std::string sFontName;
    eng::Node* pParent = nullptr;
    int iRollState = kStill;
    float fRollTimer = 0.0f;
    KaHudNumber* pOwner = nullptr;
    float fOffsetX = 0.0f;
    float fOffsetY = 0.0f;
    // A leading zero.
    bool bHidden = false;
    int iZOrder = 0;
    eng::Rgb Colour;

private:
    eng::Vec2 Place() const;
};
