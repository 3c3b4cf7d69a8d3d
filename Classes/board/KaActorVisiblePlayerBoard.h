// A seat's player board: the coloured board image, its card slots and the seat's pool workers.
#pragma once

#include "KaActorVisible.h"
#include "RyList.h"
#include "Types.h"

class KaGameBitPlayer;

class KaActorVisiblePlayerBoard : public KaActorVisible
{
public:
    static constexpr int kBuildingSlots = 50;
    static constexpr int kBombSlots = 40;
    static constexpr int kZOrder = 2000;
    // Opacity (of 255) of the boards of the seats not on turn.
    static constexpr int kDimmedOpacity = 96;

    // Worker kinds, as the rules number them.
    enum WorkerKind
    {
        KindEngineer = 0,
        KindLaborer = 1,
        KindScientist = 2,
    };

    // The board's world position of a seat; (0, 0) for a seat outside 1..5. Every piece laid on
    // a board adds its offset to this.
    static eng::Vec2 GetBoardPosition(int seat);

    ~KaActorVisiblePlayerBoard() override;

    void Deinit() override;
    void Update(float dt) override;
    int GetType() const override { return TYPE_ACTOR_VISIBLE_PLAYERBOARD; }
    // The board image is drawn at twice the scale asked.
    void SetScale(const eng::Vec2& s) override;

    // Empty the list and lay out the seat's slots (offsets relative to the board position).
    void CreateBuildingCardPosList(int seat);
    void CreateBombCardPosList(int seat);
    // The offset at that 0-based slot, or null. The offsets stay in place until Deinit, so
    // callers may keep the pointer.
    const eng::Vec2* GetBuildingSlotPos(int index) const;
    const eng::Vec2* GetBombSlotPos(int index) const;

    // Position of the worker in the kind's list; -1 when absent or for a kind without a list.
    int FindWorkerSlotIndex(int kind, const KaActorVisible* worker) const;
    // Inserts the worker by its z order field, after workers of equal priority; once only.
    void AddWorkerToSlotList(int kind, KaActorVisible* worker);
    void RemoveWorkerFromSlotList(int kind, KaActorVisible* worker);
    // The kind's list, or null for another kind. Items: worker actors, not owned.
    RyList* GetWorkerList(int kind);
    const RyList* GetWorkerList(int kind) const;

    KaGameBitPlayer* pPlayer = nullptr;
    int iColourIndex = 5;
    // Items: eng::Vec2*, owned, in slot order.
    RyList BuildingSlots;
    RyList BombSlots;
    // A tested bomb card borrows this slot while it is tested.
    eng::Vec2 vClaimableSlot;
    std::uint8_t bClaimableSlotFree = 1;
    // The most bomb slots in use seen so far (owned bomb cards plus held implosion tokens).
    int iBombSlotsInUse = 0;
    RyList Laborers;
    RyList Scientists;
    RyList Engineers;

private:
    static void ClearSlots(RyList& slots);
    static void AddSlot(RyList& slots, int index, float x, float y);
    static const eng::Vec2* SlotAt(const RyList& slots, int index);
    int CountBombSlotsInUse() const;
};
