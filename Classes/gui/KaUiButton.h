// One button of a UI button manager: an engine node with a screen-pixel hit box around its origin.
#pragma once
#include <cstdint>

#include "Node.h"

class KaUiButton : public eng::Node {
public:
    enum State : std::int32_t { kIdle = 0, kHeld = 1, kDisabled = 2 };

    // Half the hit box, screen pixels, centred on where the node's origin lands in the world.
    float fHitHalfWidth = 0.0f;
    float fHitHalfHeight = 0.0f;
    std::int32_t iState = kIdle;
    // Set on a press, cleared on a release.
    bool bHeld = false;
    // Modes 0, 2, 4 and 5 take no touch.
    std::int32_t iMode = 1;
    // An inactive button takes no touch.
    bool bActive = true;

    // True when the button can take touches now.
    bool CanTakeTouches() const {
        return bActive && iState != kDisabled && iMode != 0 && iMode != 2 && iMode != 4 && iMode != 5;
    }
};
