// The choice of workers for a tapped parking spot: one toggle per worker that could go there,
// the action's limits per kind of worker, Ok only for a complete placement; Ok puts the chosen
// workers on the spot's parked list, from which the seat player sends the placement.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "KaGuiAnimWin.h"
#include "RyString.h"

class KaGameBitCardBomb;
class KaGameBitCardBuilding;
class KaGameBitWorker;
class KaGameState;
class KaWorkerParkingSpot;

class KaGuiAnimWinPlayerParkingSpotInput : public KaGuiAnimWin
{
public:
    static constexpr u32 kEventResult = RyHashString("ParkingSpotInputWindowResult");
    static constexpr u32 kEventCanceled = RyHashString("ParkingSpotInputWindowCanceled");
    // Free workers looked at per kind, and offered per kind and origin (own or contract).
    static constexpr int kMaxCollected = 8;
    static constexpr int kMaxOffered = 4;

    // Which need of the action a toggle fills: the card's any-worker, engineer or scientist
    // places, or (main board, bomb cards) the worker's own kind.
    enum Need
    {
        kNeedAny = 0,
        kNeedEngineer = 1,
        kNeedScientist = 2,
    };
    // One offered worker.
    struct ToggleUnit
    {
        std::uint32_t uToggleId = 0;
        KaGameBitWorker* pWorker = nullptr;
        int iNeed = kNeedAny;
    };

    KaGuiAnimWinPlayerParkingSpotInput() = default;
    ~KaGuiAnimWinPlayerParkingSpotInput() override;

    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    void Deinit() override;
    // Title placement, then the Ok rule.
    void Update(float dt) override;
    void HandleMessage(const KaGuiMessage& message) override;

    // Set by the opener before the window is added; the spot is not owned.
    void SetSeat(int seat) { m_iSeat = seat; }
    void SetGameState(KaGameState* state) { m_pGameState = state; }
    void SetSpot(KaWorkerParkingSpot* spot) { m_pSpot = spot; }
    KaWorkerParkingSpot* GetSpot() const { return m_pSpot; }

    const std::vector<ToggleUnit>& GetToggleUnits() const { return m_Units; }
    std::uint32_t GetOkButtonId() const { return m_uOkId; }
    std::uint32_t GetCancelButtonId() const { return m_uCancelId; }
    KaLabelBmFont* GetTitle() const { return m_pTitle; }
    // The place the workers go, under the title: the location, the building or the bomb.
    KaLabelBmFont* GetPlaceLabel() const { return m_pPlaceLabel; }
    std::string PlaceName() const;
    // The workers of the toggles that are on, in unit order, each once.
    std::vector<KaGameBitWorker*> ChosenWorkers();

private:
    // The seat's free workers of each kind, its own and its contract ones apart.
    struct Offer
    {
        std::vector<KaGameBitWorker*> own[3];      // by worker kind
        std::vector<KaGameBitWorker*> contract[3];
    };
    void CollectOffer(Offer& offer) const;
    void CreateTogglesForBoardLocation(int locationType);
    void CreateTogglesForBuildingCard(const KaGameBitCardBuilding& card);
    void CreateTogglesForBombCard(const KaGameBitCardBomb& card);
    // A toggle for the worker, when there is one; x is set by the layout.
    void CreateToggleForWorker(KaGameBitWorker* worker, int need);
    // The n-th of a list, or null.
    static KaGameBitWorker* Nth(const std::vector<KaGameBitWorker*>& list, int n);
    void TurnOffOtherToggleUnits(std::uint32_t id);
    void RemoveAndDeleteAllToggleUnits() { m_Units.clear(); }
    const ToggleUnit* FindUnit(std::uint32_t id) const;
    // The cards of the spot's anchor, found through the pieces the actor manager still holds;
    // null when the spot has no such anchor or its piece is gone.
    const KaGameBitCardBuilding* FindBuildingCard() const;
    const KaGameBitCardBomb* FindBombCard() const;
    // The placement the chosen workers make is one the rules take as complete.
    bool IsChoiceComplete();

    std::uint32_t m_uOkId = 0;
    std::uint32_t m_uCancelId = 0;
    int m_iSeat = -1;
    KaLabelBmFont* m_pTitle = nullptr;
    KaLabelBmFont* m_pPlaceLabel = nullptr;
    KaGameState* m_pGameState = nullptr;
    KaWorkerParkingSpot* m_pSpot = nullptr;
    // Toggle ids per need, most recent pick first.
    std::vector<std::uint32_t> m_Picks[3];
    std::vector<ToggleUnit> m_Units;
};
