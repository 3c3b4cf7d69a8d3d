// A full-window quad of one colour that fades from clear to opaque or back.
#pragma once

#include <cstdint>

#include "Node.h"
#include "Types.h"

class KaScreenFader : public eng::Node
{
public:
    enum State : std::int32_t
    {
        STATE_IDLE = 0,
        STATE_RUNNING = 1,
        STATE_DONE = 2,
    };
    enum Direction : std::int32_t
    {
        DIRECTION_TO_OPAQUE = 0,
        DIRECTION_TO_CLEAR = 1,
    };

    // A new fader, autoreleased; null when the node cannot be initialised.
    static KaScreenFader* create();

    // Restarts the fade with the current direction, rate and colour.
    void Start();
    // Runs the clock while running; done once the last draw reached the end opacity, so the
    // creator sees "done" only after the final frame was drawn.
    void Update(float dt);
    // The quad over the whole window, in every state.
    void draw() override;

    std::int32_t GetState() const { return iState; }
    float GetOpacity() const { return fOpacity; }
    // The opacity the quad has at the current time: rate x timer, or its complement.
    float ComputeOpacity() const;

    std::int32_t iState = STATE_IDLE;
    // Set by the creator for its own bookkeeping; the fader never reads it.
    eng::Node* pOwnerNode = nullptr;
    float fTimer = 0.0f;
    eng::Rgb Colour = eng::Rgb(0, 0, 0);
    std::int32_t iDirection = DIRECTION_TO_OPAQUE;
    // Per second: the fade takes 1 / rate seconds.
    float fRate = 1.0f;
    // 0..1, worked out by draw.
    float fOpacity = 0.0f;
};
