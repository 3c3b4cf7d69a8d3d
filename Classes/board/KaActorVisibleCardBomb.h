// The drawn bomb design card: reads its card from the client's state every frame and eases toward
// the place the state implies (pile, display row or its owner's board).
#pragma once

#include <string>

#include "KaActorVisible.h"

class KaActorVisiblePlayerBoard;
class KaGameBitCardBomb;

class KaActorVisibleCardBomb : public KaActorVisible
{
public:
    // Where an owned card lies: the seat's board position and the slot offset for an order index.
    // False when the seat has no board or the index no slot. Null: the seats' board actors answer.
    using OwnerSlotFn = bool (*)(int seat, int orderIndex, eng::Vec2* pBoardPos, eng::Vec2* pSlotOffset);
    static OwnerSlotFn s_pfnBombSlot;
    // Shows every bomb card face (the console's cheat switch).
    static bool s_bShowBombCards;

    static constexpr float kRowX[7] = {-685.0f, -470.0f, -250.0f, -35.0f, 180.0f, 400.0f, 615.0f};
    static constexpr float kDisplayRowY = 895.0f;
    static constexpr float kPickX = -35.0f;
    static constexpr float kPileX = 700.0f;
    static constexpr float kPileY = 900.0f;
    static constexpr float kShadowDx = 7.5f;
    static constexpr float kShadowDy = -7.5f;
    static constexpr int kShadowOpacity = 192;

    static eng::Vec2 Sum(const eng::Vec2& a, const eng::Vec2& b) { return eng::Vec2(a.x + b.x, a.y + b.y); }
    // The current camera's screen point of a world point; (0, 0) without a camera.
    static eng::Vec2 ScreenPointOf(const eng::Vec2& world);
    // The board actor of a seat's player, or null.
    static KaActorVisiblePlayerBoard* FindBoard(const KaGameState* state, int seat);
    // An owned piece's target point: the owner's board position, with the slot offset (bomb or
    // building slots; the hook when set, else the seat's board actor) taken into the extra offset
    // once. False (nothing changed) when no slot is found.
    static bool PlaceOnOwnerBoard(KaActorVisible& piece, OwnerSlotFn slotFn, bool bombSlots, int seat, int orderIndex,
                                  bool& hasSlot, eng::Vec2& point);
    // Untouchable, no drag; back and face at the screen point of the position, shadow offset.
    static void PlaceCardSprites(KaActorVisible& piece, KaSprite* face, KaSprite* shadow);
    // A sprite of the data path, added under the parent at z; null when the image is missing.
    static KaSprite* MakeSprite(const KaActor& owner, eng::Node* parent, const std::string& path, int z);
    // Removes, releases and forgets a sprite (nothing for null).
    static void ReleaseSprite(KaSprite*& sprite);

    ~KaActorVisibleCardBomb() override;

    void Deinit() override;
    void Update(float dt) override;
    int GetType() const override { return TYPE_ACTOR_VISIBLE_CARD_BOMB; }
    KaActorVisibleCardBomb* AsCardBomb() override { return this; }
    void Snap() override;
    void SetScale(const eng::Vec2& s) override;

    eng::Vec2 GetTargetPosition();
    bool IsFaceShown() const;

    KaGameBitCardBomb* pModel = nullptr;
    KaSprite* pFace = nullptr;
    KaSprite* pShadow = nullptr;
    KaSprite* pBuilt = nullptr;
    int iUnused = -1;
    // Whether the owner's slot offset has been taken (it stays in vExtraOffset).
    bool bHasSlot = false;
    std::uint8_t bClaim = 0;
    int iClaimSeat = -1;

private:
    void BuildSprites();
    void UpdateClaim();
};
