// A full-window quad of one colour that fades from clear to opaque or back.
#include "KaScreenFader.h"

#include <algorithm>
#include <cmath>

#include "Draw.h"

// Fades a window-sized colour quad by a clock that Update advances and an opacity that draw
// derives from it. Start must come first, since Update ignores any state but running.
KaScreenFader* KaScreenFader::create()
{
    return eng::createNode<KaScreenFader>();
}

void KaScreenFader::Start()
{
    fTimer = 0.0f;
    iState = STATE_RUNNING;
    fOpacity = iDirection == DIRECTION_TO_CLEAR ? 1.0f : 0.0f;
}

void KaScreenFader::Update(float dt)
{
    if (iState != STATE_RUNNING)
        return;
    fTimer += dt;
    // Tests the opacity left by the last draw, not the time just added, so without draws the fade
    // never finishes.
    const bool opaqueReached = iDirection == DIRECTION_TO_OPAQUE && fOpacity >= 1.0f;
    const bool clearReached = iDirection == DIRECTION_TO_CLEAR && fOpacity <= 0.0f;
    if (opaqueReached || clearReached)
        iState = STATE_DONE;
}

float KaScreenFader::ComputeOpacity() const
{
    const float progress = fRate * fTimer;
    return std::clamp(iDirection == DIRECTION_TO_CLEAR ? 1.0f - progress : progress, 0.0f, 1.0f);
}

void KaScreenFader::draw()
{
    eng::Node::draw();
    fOpacity = ComputeOpacity();
    // Rounded to nearest: opacity 0.5 gives alpha 128.
    const auto alpha = static_cast<std::uint8_t>(std::lround(fOpacity * 255.0f));
    eng::draw::fillWindow(eng::Rgba(Colour.r, Colour.g, Colour.b, alpha));
}
