// A scripted person at the game screen: it looks at what its seat is offered (the spots, the
// bar's enabled buttons, the open window's toggles and buttons) and answers with the mouse,
// choosing at random among the offers; it never asks the rules what is allowed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "KaGameBitPlayerHuman.h"
#include "RyRandomFast.h"
#include "Types.h"

class KaGameBitCardBuilding;
class KaGuiAnimWinPlayerBar;

class KaActorVisibleWorker;
class KaWorkerParkingSpot;

namespace play
{
class Driver;
class SeatCoverage;

class ScriptedPerson
{
public:
    ScriptedPerson(Driver& driver, int seat, std::uint32_t seed);

    // Acts once when its seat waits for a decision and the screen shows it; true when it did.
    bool Act();

    // What the seat shows now, for a test's failure message.
    std::string Describe() const;

    // Steers toward what the record has not met yet: spots whose windows have not been
    // answered or cancelled (a window is answered first, cancelled the next time), each bar
    // button once while it is enabled, one drop the rules refuse. Null (the default) for the
    // person who chooses at random.
    void SetCoverage(const SeatCoverage* coverage) { m_pCoverage = coverage; }

    // What this person has done so far.
    std::set<std::string> windowsAnswered;
    std::map<std::string, int> barUses;
    int refusedDrops = 0;
    // Refused drops after which every spot was gone and, a second later, back.
    int refusedDropsSeenVanishing = 0;
    int drags = 0;
    int taps = 0;
    int placements = 0;
    int recentred = 0;

private:
    struct Parts
    {
        std::uint32_t ok = 0, cancel = 0, done = 0, view = 0;
        std::vector<std::uint32_t> toggles;
        std::vector<std::uint32_t> targets;
    };

    KaGameBitPlayerHuman* Seat() const;
    bool Chance(float p);
    // Whether to cancel the window now: by chance, or when steered once it has been answered.
    bool CancelNow(KaGameBitPlayerHuman::Window kind, float chance);
    int Pick(int n);
    // The open window of that kind when it is shown, and its parts.
    bool ReadWindow(KaGameBitPlayerHuman::Window kind, Parts* parts) const;
    bool IsEnabledButton(std::uint32_t id) const;
    bool IsUsableToggle(std::uint32_t id) const;
    bool IsToggleOn(std::uint32_t id) const;
    bool ClickGui(std::uint32_t id);

    bool TakeTurn();
    // The steered choice of a turn's action; false when nothing uncovered is offered.
    bool SteeredTurn(const KaGuiAnimWinPlayerBar& bar);
    // The market card under a toggle of the open construction window; null when none.
    const KaGameBitCardBuilding* MarketCardOfToggle(std::uint32_t toggle) const;
    // The window a placement on the spot leads to; -1 for none.
    int WindowOfSpot(const KaWorkerParkingSpot& spot) const;
    // Whether the spot is still one of the seat's (panning runs frames, in which the seat may
    // rebuild its spots).
    bool HasSpot(const KaWorkerParkingSpot* spot) const;
    // One drag of the piece onto the spot; false when they could not both be brought on screen.
    bool DragOnto(KaActorVisibleWorker* piece, KaWorkerParkingSpot* spot);
    bool UseBar(std::uint32_t buttonId, const char* name);
    bool DropOnSpot(KaWorkerParkingSpot* spot);
    bool TapSpot(KaWorkerParkingSpot* spot);
    // A tap or a drag, at random.
    bool UseSpot(KaWorkerParkingSpot* spot);
    // Picks toggles until Ok is enabled, then Ok; Cancel when none does.
    bool AnswerChoice(KaGameBitPlayerHuman::Window kind, const char* name, bool mayCancel);
    bool AnswerTargets(KaGameBitPlayerHuman::Window kind, const char* name);
    // The seat's free worker pieces on screen, by kind (0 engineer, 1 laborer, 2 scientist).
    std::vector<KaActorVisibleWorker*> FreeWorkerPieces(int kind, bool onScreenOnly = true) const;
    eng::Vec2 PieceScreenPoint(const KaActorVisibleWorker& piece) const;
    void WatchRefusal();
    // Pans the board back under the screen centre when the view has wandered off (a drag that
    // missed its piece, a tap on a player guide); true when it panned.
    bool RecentreView();
    // Drags empty board by the screen offset (in steps of at most 300 by 200 pixels), holding
    // still before the release so the view does not glide on.
    void PanBy(float dx, float dy);
    // Pans so that both world points are on screen.
    void LookAt(const eng::Vec2& a, const eng::Vec2& b);

    Driver& m_Driver;
    int m_iSeat;
    RyRandomFast m_Rng;
    const SeatCoverage* m_pCoverage = nullptr;
    // Steered attempts per goal, so a goal that a turn cannot reach is not tried forever.
    std::map<int, int> m_SteerTries;
    // Window kinds in which a target was struck or a building repaired.
    std::set<int> m_Struck;
};

// The people of one game, who act in seat order.
class People
{
public:
    // Frames in which nobody may have anything to decide before the game counts as stalled.
    static constexpr int kMaxIdle = 3000;

    explicit People(Driver& driver) : m_Driver(driver) {}
    ScriptedPerson& Add(int seat, std::uint32_t seed);
    // Every person acts once, or one frame passes when nobody did. False once nobody had
    // anything to decide for too long while the game waited; Stall() then says what each saw.
    bool Step();
    const std::string& Stall() const { return m_Stall; }
    const std::vector<std::unique_ptr<ScriptedPerson>>& All() const { return m_People; }

private:
    Driver& m_Driver;
    std::vector<std::unique_ptr<ScriptedPerson>> m_People;
    int m_iIdle = 0;
    std::string m_Stall;
};
} // namespace play
