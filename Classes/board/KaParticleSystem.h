// One particle effect of a board piece: its settings, its timers and its placement on screen.
#pragma once

#include <cstdint>

#include "RyString.h"
#include "Types.h"

namespace eng
{
class Node;
}
class BoCsvIn;
class KaActor;
class KaCCParticleSystemQuad;

class KaParticleSystem
{
public:
    // Where an effect is placed: at a piece in the world (0 and 1) or at the window centre.
    enum Placement : std::int32_t
    {
        PLACEMENT_WORLD = 0,
        PLACEMENT_ACTOR = 1,
        PLACEMENT_SCREEN = 2,
        PLACEMENT_NONE = 3,
        PLACEMENT_COUNT = 3,
    };

    // The event kind that a piece's kill raises, and the kind of every unknown word.
    static constexpr std::int32_t kEventKill = 1;
    static constexpr std::int32_t kEventNone = 5;
    // The billboard kind that turns each particle along its velocity; 5 for unknown words.
    static constexpr std::int32_t kBillboardAlongVelocity = 3;
    static constexpr std::int32_t kBillboardNone = 5;
    static constexpr std::int32_t kDefaultZOrder = 220000;
    static constexpr float kDefaultTimeToLive = 5.0f;
    static constexpr std::int32_t kDefaultFrameSide = 32;
    // Screen pixels (times zoom and screen scale) that an effect sits above its piece.
    static constexpr float kScreenRaise = 64.0f;

    // The kind of an events-table word: "TYPE_" + word, upper-cased, by hash.
    static std::int32_t EventKindOf(const char* word);
    // The kind of a billboard word: "BILLBOARD_TYPE_" + word, upper-cased, by hash.
    static std::int32_t BillboardKindOf(const char* word);

    KaParticleSystem() { Clear(); }
    KaParticleSystem(const KaParticleSystem&) = delete;
    KaParticleSystem& operator=(const KaParticleSystem&) = delete;
    // Releases the quad (the manager has taken it out of the scene).
    virtual ~KaParticleSystem();

    // Every field back to its unstarted value (the quad is forgotten, not released).
    void Clear();
    // The settings row keyed by the name; a missing row or cell keeps the cleared value.
    void ReadSettings(const BoCsvIn& settings);
    // Makes and places the quad and adds it under the parent at the z order. False when the
    // effect's definition file cannot be read (the system then runs out its time undrawn).
    bool Start(eng::Node* parent);
    // The quad of "Particles/<name>.plist", or null.
    KaCCParticleSystemQuad* CreateQuad();
    // Moves the quad with the piece (when following it) and with the camera.
    void FollowActor();

    // The settings offset turned by the direction's angle.
    eng::Vec2 TurnedOffset() const;

    KaCCParticleSystemQuad* pQuad;
    RyString sName;
    KaActor* pActor;
    std::uint32_t hActorGuid;
    float fPositionX, fPositionY;
    float fPreviousPositionX, fPreviousPositionY;
    float fOffsetX, fOffsetY;
    float fDirectionX, fDirectionY;
    bool bStarted;
    bool bFollowActor;
    std::int32_t iEventKind;
    std::int32_t iBillboardKind;
    std::int32_t iPlacement;
    bool bAnimatedTexture;
    bool bActorLost;
    std::int32_t iFrameWidth, iFrameHeight;
    std::int32_t iFrameIndex, iFrameCount;
    std::int32_t iZOrder;
    float fFrameInterval;
    float fDelay;
    float fTimeToLive;
    float fDelayTimer, fAliveTimer;

private:
    // The quad's screen point for a world point: the camera's, raised above the piece.
    eng::Vec2 RaisedScreenPoint(const eng::Vec2& world) const;
};
