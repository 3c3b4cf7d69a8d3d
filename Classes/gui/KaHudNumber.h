// A row of rolling digits that counts toward its target value in steps instead of jumping.
#pragma once

#include <cstdint>

#include "RyList.h"
#include "Types.h"

namespace eng
{
class Node;
}
class KaHudDigit;

class KaHudNumber
{
public:
    // Count states.
    static constexpr int kIdle = 0;
    static constexpr int kStepping = 1;
    static constexpr int kWaitingForDigits = 2;
    static constexpr int kDigitCount = 6;
    static constexpr int kZOrder = 220000;
    // Spacing of the first layout, design units.
    static constexpr float kInitialSpacing = 20.0f;
    // Each step covers this share of the distance left (at least one).
    static constexpr float kStepShare = 0.2f;

    KaHudNumber() = default;
    KaHudNumber(const KaHudNumber&) = delete;
    KaHudNumber& operator=(const KaHudNumber&) = delete;
    virtual ~KaHudNumber();

    // Six white digits showing "0" in the font under the parent, idle.
    void Init(eng::Node* parent, const char* fontName);
    // Removes and releases every digit's labels and deletes the digits.
    void Deinit();
    // Shows the value at once, without rolling; no counting follows.
    void SetValue(int value);
    // The value to count toward.
    void SetTarget(int value) { iTarget = value; }
    void SetZOrder(int z);
    void SetColourWhite();
    void Update(float dt);

    void SetPosition(float x, float y) { fX = x; fY = y; }
    eng::Vec2 GetPosition() const { return eng::Vec2(fX, fY); }
    // True while any digit rolls.
    bool IsRolling() const;
    // Items: owned KaHudDigit*, most significant first.
    const RyList& GetDigits() const { return m_Digits; }
    KaHudDigit* GetDigit(int index) const;

    eng::Node* pParent = nullptr;
    int iCurrent = 0;
    int iTarget = 0;
    float fX = 0.0f;
    float fY = 0.0f;
    int iCountState = 3;
    int iDigitCount = 3;
    bool bShowLeadingZeros = false;
    // Design units, times the screen scale.
    float fDigitSpacing = 0.0f;
    int iZOrder = -1;
    eng::Rgb Colour;

private:
    // Writes the figures of the value into the digits' targets, most significant first; with
    // rebuild the labels show them at once.
    void SpreadFigures(int value, bool rebuild);
    void UpdateLeadingZeros();
    void Layout();
    void UpdateCount();

    RyList m_Digits;
};
