// The hire of a main-board university location: the seat's next own engineer and/or scientist
// and the next one of the general supply; the chosen worker becomes the placement's hire.
#pragma once

#include <cstdint>

#include "KaGuiAnimWin.h"
#include "RyString.h"

class KaGameBitWorker;
class KaGameState;

class KaGuiAnimWinPlayerUniversityHires : public KaGuiAnimWin
{
public:
    static constexpr u32 kEventResult = RyHashString("UniversityHiresWindowResult");
    static constexpr u32 kEventCanceled = RyHashString("UniversityHiresWindowCanceled");
    // No location chosen yet: the window then offers nothing.
    static constexpr int kNoLocation = 20;

    KaGuiAnimWinPlayerUniversityHires() = default;

    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    // Title placement; Ok while a worker is chosen, or always when there is nobody to hire.
    void Update(float dt) override;
    void HandleMessage(const KaGuiMessage& message) override;

    // Set by the opener before the window is added; the location type is 13, 14 or 15.
    void SetSeat(int seat) { m_iSeat = seat; }
    void SetGameState(KaGameState* state) { m_pGameState = state; }
    void SetLocationType(int type) { m_iLocationType = type; }

    // Own engineer, supply engineer, own scientist, supply scientist.
    enum Offer
    {
        kOwnEngineer = 0,
        kSupplyEngineer = 1,
        kOwnScientist = 2,
        kSupplyScientist = 3,
        kOffers = 4,
    };
    std::uint32_t GetToggleId(int offer) const { return offer >= 0 && offer < kOffers ? m_auToggleIds[offer] : 0; }
    KaGameBitWorker* GetWorker(int offer) const { return offer >= 0 && offer < kOffers ? m_apWorkers[offer] : nullptr; }
    std::uint32_t GetOkButtonId() const { return m_uOkId; }
    std::uint32_t GetCancelButtonId() const { return m_uCancelId; }
    KaLabelBmFont* GetTitle() const { return m_pTitle; }

private:
    std::uint32_t m_uOkId = 0;
    std::uint32_t m_uCancelId = 0;
    std::uint32_t m_auToggleIds[kOffers] = {};
    KaGameBitWorker* m_apWorkers[kOffers] = {};
    int m_iSeat = -1;
    KaLabelBmFont* m_pTitle = nullptr;
    KaGameState* m_pGameState = nullptr;
    int m_iLocationType = kNoLocation;
};
