// A floating text over a piece: its characters hop in a wave while the whole text drifts up.
#pragma once

#include <cstdint>
#include <string>

#include "RyList.h"
#include "Types.h"

namespace eng
{
class Node;
}

class KaKicker
{
public:
    // The font of every floating text.
    static constexpr const char* kFont = "old_sans_black_20.fnt";
    // Seconds between the starts of two neighbouring characters.
    static constexpr float kCharacterDelay = 0.05f;
    // Upward drift, times the screen scale, in pixels per second.
    static constexpr float kDriftRate = 10.0f;

    KaKicker() = default;
    KaKicker(const KaKicker&) = delete;
    KaKicker& operator=(const KaKicker&) = delete;
    virtual ~KaKicker();

    // One character label per character of the text (UTF-8 sequences stay whole) under the
    // parent, laid out centred on the kicker's position.
    void Init(eng::Node* parent, std::uint32_t actorId, const std::string& text);
    // Deletes every character.
    void Deinit();
    // Follows the actor (while it exists), drifts up and updates the characters.
    void Update(float dt);
    // Sets the position and the base to the point and puts the labels there at once, so nothing
    // shows at the parent's origin before the first update.
    void SetPosition(const eng::Vec2& p);

    std::uint32_t hActorId = 0;
    float fAge = 0.0f;
    eng::Vec2 vPosition;
    eng::Vec2 vBase;
    float fOffsetX = 0.0f;
    float fRise = 0.0f;
    std::string sText;
    // Items: KaKickerCharacter*, owned, in text order.
    RyList Characters;
    bool bFinished = false;

private:
    void LayOutCharacters();
};
