// The record of the people's seats: windows shown and answered, bar actions, refused drops.
#include "SeatCoverage.h"

#include <cstdio>
#include <cstdlib>

#include "BoConsoleOutput.h"
#include "KaGameLogSinks.h"
#include "KaGameState.h"
#include "KaGui.h"
#include "KaGuiAnim.h"
#include "PlayDriver.h"

namespace play
{
namespace
{
using H = KaGameBitPlayerHuman;

// The window each wait state answers.
const std::map<int, H::Window>& WaitWindows()
{
    // Test Bomb and Load Bomb share one card picker, so two wait states lead to the same window.
    // The window's own record cannot tell them apart, which is why ObserveSeat also keeps the wait
    // state that was left.
    static const std::map<int, H::Window> table = {
        {H::StateBonusWorkerWait, H::WindowBonusWorker},
        {H::StateUniversityHiresWait, H::WindowUniversityHires},
        {H::StateConstructionWait, H::WindowConstruction},
        {H::StateFactoryOutputWait, H::WindowFactoryOutput},
        {H::StateReactorInputWait, H::WindowReactorInput},
        {H::StateUniversityOutputWait, H::WindowUniversityOutput},
        {H::StateAirstrikeWait, H::WindowAirstrike},
        {H::StateRepairWait, H::WindowRepair},
        {H::StateBombDesignWait, H::WindowBombDesign},
        {H::StateTestBombWait, H::WindowBombCardPicker},
        {H::StateLoadBombWait, H::WindowBombCardPicker},
        {H::StateSpotInputWait, H::WindowParkingSpotInput},
    };
    return table;
}

bool IsBarAction(int state)
{
    // These states count as bar actions only when ObserveSeat sees them entered straight from
    // StateWaitAction. A restart reached from a window's wait state is recorded as that window's
    // cancel instead.
    return state == H::StateRetrieveWorkers || state == H::StateUndo || state == H::StateRestartTurn ||
           state == H::StateTestBomb || state == H::StateLoadBomb;
}

// Cancelling goes to the one-second rebuild or to the restart of the turn.
bool IsCancelPath(int state) { return state == H::StateRebuildSpots || state == H::StateRestartTurn; }
} // namespace

SeatCoverage::Goals SeatCoverage::Everything()
{
    Goals g;
    for (int w = 0; w < H::WindowCount; ++w)
    {
        g.windows.push_back(static_cast<H::Window>(w));
        if (HasCancel(static_cast<H::Window>(w)))
            g.cancels.push_back(static_cast<H::Window>(w));
    }
    g.barActions = {H::StateUndo, H::StateRestartTurn, H::StateRetrieveWorkers, H::StateTestBomb, H::StateLoadBomb};
    g.refusedDrop = true;
    return g;
}

bool SeatCoverage::HasCancel(H::Window w)
{
    // The range check makes an out-of-range value such as -1 answer false, like a window without
    // Cancel.
    return w != H::WindowBonusWorker && w != H::WindowFactoryOutput && w != H::WindowReactorInput &&
           w >= 0 && w < H::WindowCount;
}

const char* SeatCoverage::WindowName(H::Window w)
{
    // Indexed by the window's enum value, so the order must follow the enum. A window added
    // without a name here would leave a null entry, which Missing() would pass to std::string.
    static const char* const names[H::WindowCount] = {
        "bonus worker choice", "university hires", "construction choice", "factory output", "reactor input",
        "university output", "airstrike", "repair", "bomb design choice", "bomb card picker", "parking-spot input"};
    return w >= 0 && w < H::WindowCount ? names[w] : "?";
}

const char* SeatCoverage::ActionName(int action)
{
    switch (action)
    {
    case H::StateRetrieveWorkers:
        return "Retrieve Workers";
    case H::StateUndo:
        return "Undo";
    case H::StateRestartTurn:
        return "Restart Turn";
    case H::StateTestBomb:
        return "Test Bomb";
    case H::StateLoadBomb:
        return "Load Bomb";
    default:
        return "?";
    }
}

bool SeatCoverage::BarUsed(int action) const
{
    if (m_BarActions.count(action) == 0)
        return false;
    // The button alone is not enough for the two bomb actions. The wait state is checked rather
    // than the window, because answering the picker for Test Bomb would otherwise also count for
    // Load Bomb.
    if (action == H::StateTestBomb)
        return m_AnsweredWaits.count(H::StateTestBombWait) != 0;
    if (action == H::StateLoadBomb)
        return m_AnsweredWaits.count(H::StateLoadBombWait) != 0;
    return true;
}

// Reached() is true exactly when this text is empty, so whatever is added here also keeps a game
// running toward its goals.
std::string SeatCoverage::Missing(const Goals& goals) const
{
    std::string out;
    auto add = [&](const std::string& what) { out += (out.empty() ? "" : ", ") + what; };
    for (H::Window w : goals.windows)
    {
        // A window that was never shown is reported only as that, since it cannot have been
        // answered either. A missing cancel is listed separately.
        if (!Shown(w))
            add(std::string(WindowName(w)) + " never shown");
        else if (!Answered(w))
            add(std::string(WindowName(w)) + " never answered");
    }
    for (H::Window w : goals.cancels)
        if (!Cancelled(w))
            add(std::string(WindowName(w)) + " never cancelled");
    for (int a : goals.barActions)
        if (!BarUsed(a))
            add(std::string(ActionName(a)) + " never used");
    if (goals.refusedDrop && m_iVanished == 0)
        add("no refused drop seen vanishing");
    return out;
}

void SeatCoverage::Observe()
{
    // Counts observed frames even when there is no client state. The refusal timing below
    // subtracts two of these counts, so Observe() must run once per frame.
    ++m_iFrame;
    KaGameState* s = Driver::ClientState();
    if (s != nullptr)
        for (RyList::Node* n = s->m_Players.First(); n != s->m_Players.End(); n = n->pNext)
            if (H* h = static_cast<KaGameBitPlayer*>(n->pItem)->AsPlayerHuman())
                ObserveSeat(*h, m_Seats[h->iSeat]);
    ReadRefusals();
}

void SeatCoverage::ObserveSeat(H& h, Seat& seat)
{
    for (int w = 0; w < H::WindowCount; ++w)
    {
        // The window may not exist at the moment. One in any visibility other than kShown is not
        // counted yet.
        KaGui* gui = Driver::FindGui(h.GetWindowId(static_cast<H::Window>(w)));
        if (gui != nullptr && static_cast<KaGuiAnim*>(gui)->GetVisibility() == KaGuiAnim::kShown)
            m_Shown.insert(w);
    }
    const int was = seat.state;
    const int now = h.iState;
    seat.state = now;
    const bool spots = !h.GetParkingSpots().IsEmpty();
    if (now != was)
    {
        if (std::getenv("VORSTAL_PLAY_DEBUG") != nullptr)
            std::printf("frame %d seat %d: state %d -> %d\n", m_iFrame, h.iSeat, was, now);
        // Leaving a wait state decides its outcome by the state that follows: StateRepairWait to
        // StateRebuildSpots records a cancelled repair window, while any other next state records
        // an answered one.
        const auto wait = WaitWindows().find(was);
        if (wait != WaitWindows().end() && IsCancelPath(now))
            m_Cancelled.insert(wait->second);
        else if (wait != WaitWindows().end())
        {
            m_Answered.insert(wait->second);
            m_AnsweredWaits.insert(was);
        }
        if (was == H::StateWaitAction && IsBarAction(now))
            m_BarActions.insert(now);
        // A drop that the rules refuse sends the seat from waiting for an action to the rebuild.
        if (was == H::StateWaitAction && now == H::StateRebuildSpots)
        {
            // The spots go in the rebuild's own first step, a frame later.
            seat.refusedAt = m_iFrame;
            // Spots seen in this frame are no evidence, as the rebuild has not cleared them yet.
            // Sampling starts with the next frame that is still in the rebuild state.
            seat.spotShown = false;
            seat.awaitingSpots = false;
        }
        // The length is fixed when the rebuild ends: entered at frame 100 and left at frame 160
        // gives 60 frames. Time spent in other states before StateWaitAction is therefore not
        // added.
        if (was == H::StateRebuildSpots && seat.refusedAt != -1)
        {
            seat.refusalFrames = m_iFrame - seat.refusedAt;
            seat.awaitingSpots = true;
        }
    }
    else if (now == H::StateRebuildSpots && seat.refusedAt != -1)
        seat.spotShown = seat.spotShown || spots;
    // Stands outside the state-change branch so that it can run in the same frame the rebuild
    // ends, using the flag set just above. The verdict waits for StateWaitAction, when spots
    // should be offered again.
    if (seat.awaitingSpots && now == H::StateWaitAction)
    {
        seat.awaitingSpots = false;
        seat.refusedAt = -1;
        const float seconds = static_cast<float>(seat.refusalFrames) * kDt;
        // Each watched refusal ends in one verdict: no spots now, spots seen during the rebuild or
        // a gap outside 1.0 to 1.1 seconds, or a proper vanishing that counts toward the goal.
        if (!spots)
            m_Problems.push_back("seat " + std::to_string(h.iSeat) + ": no spot came back after a refused drop");
        else if (seat.spotShown || seconds < 1.0f || seconds > 1.1f)
            m_Problems.push_back("seat " + std::to_string(h.iSeat) + ": after a refused drop the spots were " +
                                 (seat.spotShown ? "still shown" : "gone") + " for " + std::to_string(seconds) + " s");
        else
            ++m_iVanished;
    }
}

void SeatCoverage::ReadRefusals()
{
    KaGameLogSinks* sinks = KaGameLogSinks::GetInstance();
    KaGameState* s = Driver::ClientState();
    if (sinks == nullptr || s == nullptr)
        return;
    const BoConsoleOutput& out = sinks->GetOutput();
    // The whole console is read again on each call. The set keeps a line once however often it is
    // met, so identical refusals also count as one.
    for (int i = 0; i < out.GetLineCount(); ++i)
    {
        const std::string& text = out.GetLine(i).text;
        if (text.find("refused") == std::string::npos)
            continue;
        for (RyList::Node* n = s->m_Players.First(); n != s->m_Players.End(); n = n->pNext)
        {
            const KaGameBitPlayer* p = static_cast<KaGameBitPlayer*>(n->pItem);
            // The colon ends the number, so seat 1 does not match a line about seat 12. Refusals
            // of seats that are not human are left out.
            if (p->GetType() == KaGameBit::TYPE_PLAYER_HUMAN &&
                text.find("for seat " + std::to_string(p->iSeat) + ":") != std::string::npos)
                m_Refusals.insert(text);
        }
    }
}
} // namespace play
