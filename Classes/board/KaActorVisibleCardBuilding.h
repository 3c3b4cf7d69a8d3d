// The drawn building card: deck pile, market row or its owner's board, read from the client's
// state every frame.
#pragma once

#include "KaActorVisible.h"
#include "KaActorVisibleCardBomb.h"

class KaGameBitCardBuilding;

class KaActorVisibleCardBuilding : public KaActorVisible
{
public:
    // The owner's board position and the building slot offset for an order index.
    static KaActorVisibleCardBomb::OwnerSlotFn s_pfnBuildingSlot;

    static constexpr float kMarketRowY = 425.0f;

    ~KaActorVisibleCardBuilding() override;

    void Deinit() override;
    void Update(float dt) override;
    int GetType() const override { return TYPE_ACTOR_VISIBLE_CARD_BUILDING; }
    KaActorVisibleCardBuilding* AsCardBuilding() override { return this; }
    void Snap() override;
    void SetScale(const eng::Vec2& s) override;

    eng::Vec2 GetTargetPosition();
    bool IsInDeck() const;

    KaGameBitCardBuilding* pModel = nullptr;
    KaSprite* pFace = nullptr;
    KaSprite* pShadow = nullptr;
    bool bHasSlot = false;
    // 0 for the first card of the deck in deck order; sets the pile's stacking.
    int iDeckIndex = 0;
    eng::Vec2 vDeckPosition;

private:
    void BuildSprites();
};
