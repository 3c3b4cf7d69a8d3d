// A pulsing marker on an action a person's seat may take now: it follows its anchor (a board
// location, a building card or a bomb card), keeps the workers dropped on it and reports taps.
#pragma once

#include <cstdint>

#include "KaInputDispatcher.h"
#include "RyList.h"
#include "Types.h"

namespace eng
{
class Node;
}
class KaActorVisibleCardBomb;
class KaActorVisibleCardBuilding;
class KaGameBitBoardLocation;
class KaGameBitWorker;
class KaSprite;

class KaWorkerParkingSpot
{
public:
    // Tap states.
    static constexpr int kTapIdle = 0;
    static constexpr int kTapPressed = 10;
    static constexpr int kZOrder = 16000;
    // Radians per second of the opacity pulse.
    static constexpr float kPulseRate = 3.5f;
    // A press that wanders farther than 20 pixels is no tap.
    static constexpr float kTapCancelDistanceSq = 400.0f;
    static constexpr const char* kTexture = "Textures/ParkingSpotIndicator.png";

    KaWorkerParkingSpot() = default;
    KaWorkerParkingSpot(const KaWorkerParkingSpot&) = delete;
    KaWorkerParkingSpot& operator=(const KaWorkerParkingSpot&) = delete;
    // Takes the sprite out of the scene.
    virtual ~KaWorkerParkingSpot();

    // Builds the indicator under the parent, fully transparent until the first update.
    void Init(eng::Node* parent);
    // Scale with the zoom, pulse the opacity, follow the anchor on screen.
    void Update(float dt);
    // Where the spot lies in world units: its anchor (a card's drag offset included); (0, 0)
    // without one.
    eng::Vec2 GetWorldPosition() const;
    // Once per worker.
    void AddParkedWorker(KaGameBitWorker* worker);
    void RemoveParkedWorker(KaGameBitWorker* worker);
    // Tap recognition; true while the spot holds a press.
    bool HandleInput(const KaInputDispatcher::InputPacket& packet);
    // The indicator's texture rectangle around the spot (not scaled by the zoom).
    virtual bool HitTest(const eng::Vec2& world) const;
    bool HitTestSprite(const eng::Vec2& world, const KaSprite* sprite) const;

    KaSprite* GetSprite() const { return m_pSprite; }
    float GetPulseTime() const { return m_fPulseTime; }
    int GetTapState() const { return m_iTapState; }
    // Items: KaGameBitWorker*, not owned, in drop order.
    const RyList& GetParkedWorkers() const { return m_ParkedWorkers; }

    // Set when a press that began on the spot ends on it; the seat player clears it.
    bool bTapped = false;
    // Exactly one anchor is set by the creator right after Init; none is owned.
    KaGameBitBoardLocation* pBoardLocation = nullptr;
    KaActorVisibleCardBomb* pBombCard = nullptr;
    KaActorVisibleCardBuilding* pBuildingCard = nullptr;

private:
    // A view-coordinate touch point in GL screen pixels and in world units.
    static eng::Vec2 ScreenPointOf(const RyList* touches);
    static eng::Vec2 WorldPointOf(const eng::Vec2& screen);

    KaSprite* m_pSprite = nullptr;
    eng::Node* m_pParent = nullptr;
    float m_fPulseTime = 0.0f;
    int m_iTapState = kTapIdle;
    RyList m_ParkedWorkers;
    eng::Vec2 m_vPressPoint;
};
