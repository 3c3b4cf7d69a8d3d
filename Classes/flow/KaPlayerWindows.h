// What the decision windows of a human seat share: the seat's client, its cards' pieces on the
// board, the images of offered workers, the worker row and the board-anchored target buttons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "KaGuiAnimWin.h"
#include "Types.h"

class KaGameBitBoardLocation;
class KaGameBitCardBomb;
class KaGameBitCardBuilding;
class KaGameBitWorker;
class KaGameState;

namespace KaPlayerWindows
{
// The panel of the card-row windows (construction, bomb designs, bomb picker) in design units:
// it holds the title standing 130 above the cards' row and Ok and Cancel 165 below it, with a
// margin all round.
constexpr float kCardPanelWidth = 960.0f;
constexpr float kCardPanelHeight = 424.0f;

// Target and repair buttons keep this size in pixels whatever the zoom.
constexpr float kBoardButtonSide = 50.0f;

// printf into a string (window titles).
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The human seats of the client whose replica the state is (0 when no client holds it).
int LocalHumanSeatCount(const KaGameState* state);
// True when some bomb card of the state's deck has the seat as its owner.
bool OwnsBombCard(const KaGameState* state, int seat);
// Where a card's piece stands (position plus drag offset); false when the actor manager no
// longer finds the piece, which the windows then skip.
bool FindCardPiecePoint(std::uint32_t actorId, eng::Vec2* point);

// The name a person reads for a place workers go: the first of the location ("Ore Purchase"), the
// building ("Plant No. 7") or the bomb ("Little Ember") that is given; "" for none.
std::string PlaceName(const KaGameBitBoardLocation* location, const KaGameBitCardBuilding* building,
                      const KaGameBitCardBomb* bomb);
// The line a refused drop shows: the place and the workers it takes ("Plant No. 7 takes
// 1 scientist.").
std::string RefusedDropText(const KaGameBitBoardLocation* location, const KaGameBitCardBuilding* building,
                            const KaGameBitCardBomb* bomb);

// "Textures/..." of an offered worker: the seat's colour for its own, gray for contract workers;
// empty for a seat without a colour.
std::string WorkerImagePath(const KaGameBitWorker& worker, int seat);
// Design x of the i-th of n toggles of a worker row: 85 i - 75 floor(n / 2).
float WorkerRowX(int i, int n);

// A card face as a toggle of the window: "Textures/" + the format with the card's ID, at design
// x, shown at 100 x 153 design units, half alpha while disabled.
std::uint32_t AddCardToggle(KaGuiAnimWin* window, const char* imageFormat, int cardId, float designX);

// A child button of the window pinned to a board point: hidden while disabled, 50 x 50 pixels.
std::uint32_t AddBoardButton(KaGuiAnimWin* window, const char* imageName, float worldX, float worldY);
// Moves a pinned button to a new board point.
void MoveBoardButton(KaGuiAnimWin* window, std::uint32_t id, float worldX, float worldY);
// The target buttons' pulse: (64, 64, 64) up to white by |sin(timer)|.
eng::Rgb PulseColour(float timer);

// Keeps a window's answer buttons off from the click that answered a request until the seat is
// asked again, so a click made while that answer is on its way is never taken as a second one.
class AnswerLatch
{
public:
    // Once a frame, with whether the seat is being asked now: true while the buttons may be used.
    bool Update(bool asked)
    {
        if (!asked)
            m_bAnswered = false;
        return asked && !m_bAnswered;
    }
    void Answered() { m_bAnswered = true; }
    bool IsAnswered() const { return m_bAnswered; }

private:
    bool m_bAnswered = false;
};

// The unit of a worker-toggle row whose toggle has the id (none for 0).
template <class Unit>
const Unit* FindToggleUnit(const std::vector<Unit>& units, std::uint32_t id)
{
    for (const Unit& unit : units)
        if (unit.uToggleId == id && id != 0)
            return &unit;
    return nullptr;
}

// Every toggle of the row but the one with the id set to off (a one-worker choice).
template <class Unit>
void TurnOffOtherToggleUnits(KaGuiAnimWin& window, const std::vector<Unit>& units, std::uint32_t keepId)
{
    for (const Unit& unit : units)
        if (unit.uToggleId != keepId)
            window.SetToggleOff(unit.uToggleId);
}
} // namespace KaPlayerWindows
