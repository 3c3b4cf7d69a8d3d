// One worker of the game drawn on the board: it reads its rules worker every frame and eases
// toward the place that the worker's fields imply.
#pragma once

#include <cstdint>
#include <string>

#include "KaActorVisible.h"

class KaActorVisiblePlayerBoard;
class KaGameBitWorker;
class KaGameState;
class KaWorkerParkingSpot;

class KaActorVisibleWorker : public KaActorVisible
{
public:
    // Placement states; UpdatePlacement settles them every frame.
    enum PlacementState
    {
        StateSupply = 0,
        StatePool = 10,
        StateHeld = 30,
        StateLocation = 40,
        StateBuilding = 50,
        StateBomb = 60,
        StateImplosionToken = 70,
        StateParked = 80,
    };

    static constexpr float kApproachSpeed = 5.0f;
    static constexpr int kZOrderResting = 15000;
    static constexpr int kZOrderOwnSeat = 100;
    static constexpr int kZOrderMoving = 16500;
    static constexpr std::uint8_t kShadowOpacity = 192;
    // Squared distance from the target above which a worker counts as moving (15 units).
    static constexpr float kMovingDistanceSq = 225.0f;
    // Squared drag length below which a pool worker stays in the pool list (10 units).
    static constexpr float kPoolDragSq = 100.0f;
    static constexpr float kDragThresholdHired = 100.0f;
    static constexpr float kDragThresholdOther = 300.0f;
    // A released worker parks on a spot of its owner closer than this (world units).
    static constexpr float kSpotRadius = 50.0f;
    static constexpr const char* kShadowTexture = "Textures/ActorVisibleDropShadowWorker.png";

    // "Textures/ActorVisibleWorker" + kind word + colour word + ".png"; empty for a kind
    // outside 0..2.
    static std::string GetTextureName(int kind, const char* colourWord);
    // The colour word of a worker: its owner seat's colour, or "Gray" for a contract worker, a
    // worker without owner or an owner seat without colour.
    static const char* GetColourWordFor(const KaGameBitWorker& worker);
    // Where a seat's board lies; (0, 0) for any other seat.
    static eng::Vec2 GetOwnerBoardPosition(int seat);
    // The pool place of the k-th (from 0) worker of a kind in a seat's pool, before scatter.
    static eng::Vec2 GetPoolPosition(int seat, int kind, int index);
    // The fixed scatter of a piece: a generator seeded with its id gives ((2 r1 - 1) ax,
    // (2 r2 - 1) ay).
    static eng::Vec2 GetScatter(std::uint32_t guid, float ax, float ay);

    void Init(eng::Node* parent) override;
    void Deinit() override;
    void Update(float dt) override;
    // The base drag, and notes a release so that a drag begun and ended between two frames is
    // still dropped where it was let go.
    void HandleTouch(const KaInputDispatcher::InputPacket& packet) override;
    int GetType() const override { return TYPE_ACTOR_VISIBLE_WORKER; }
    KaActorVisibleWorker* AsWorker() override { return this; }
    void SetScale(const eng::Vec2& s) override;
    void DestroySprite() override;

    // The rules worker this piece shows, looked up by name hash in the game state once (and
    // again only when the state or the hash changes); null when either is missing.
    KaGameBitWorker* GetWorker() const;
    // Settles the placement state and returns the target, scatter included.
    eng::Vec2 UpdatePlacement();
    // The 0-based place of this worker among its owner's pool workers of its kind, -1 outside
    // the pool.
    int GetPoolIndex() const;
    // The first spot of the owner's person's seat player within reach of this worker; null
    // when there is none or the owner is no person's seat.
    KaWorkerParkingSpot* FindParkingSpotUnderWorker() const;
    // Takes this worker off every spot of its owner.
    void RemoveFromParkingSpots() const;

    // RyHashString of the rules worker's name; set by the scene build.
    std::uint32_t hWorker = 0;
    int iPlacementState = StateSupply;
    eng::Vec2 vParkedPosition;
    eng::Vec2 vLastCameraPosition;
    eng::Vec2 vHeldPosition;
    KaSprite* pShadowSprite = nullptr;

private:
    // The implosion token piece of the token with this value, found among the actor manager's
    // actors and kept while it stays registered and keeps that value; null when there is none.
    KaActorVisible* FindImplosionTokenPiece(int value);
    // The human seat count of the client whose state this is, found once per state.
    int HumanSeatCount();
    bool BuildSprites(const KaGameBitWorker& worker);
    bool IsOwnerHumanOnTurn(const KaGameBitWorker& worker) const;
    bool IsOwnerHuman(const KaGameBitWorker& worker) const;
    KaActorVisiblePlayerBoard* GetOwnerBoard(const KaGameBitWorker& worker) const;
    void LeavePoolList(const KaGameBitWorker& worker);
    // The piece of the card whose actor id the rules card keeps; null when absent.
    KaActorVisible* FindBuildingPiece(const KaGameBitWorker& worker) const;
    KaActorVisible* FindBombPiece(const KaGameBitWorker& worker) const;

    // What does not change from frame to frame, kept with what it was found for.
    mutable KaGameBitWorker* m_pWorker = nullptr;
    mutable const KaGameState* m_pWorkerState = nullptr;
    mutable std::uint32_t m_hWorkerFound = 0;
    const KaGameState* m_pSeatCountState = nullptr;
    int m_iHumanSeatCount = 0;
    KaActorVisible* m_pTokenPiece = nullptr;
    std::uint32_t m_hTokenPieceGuid = 0;
    // A drag ended since the last frame; the placement states read it in that frame only.
    bool m_bReleased = false;
};
