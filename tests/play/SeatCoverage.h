// A record of what the people's seats met in played games, read every frame from the seat
// players' windows in the global GUI manager and from their state machines: which decision
// windows were shown and answered, which bar actions were taken, and whether a refused drop made
// every spot vanish for a second before they came back.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "KaGameBitPlayerHuman.h"

namespace play
{
class SeatCoverage
{
public:
    using H = KaGameBitPlayerHuman;

    // What a set of games must reach.
    struct Goals
    {
        std::vector<H::Window> windows;
        // Windows whose Cancel must have been used (it leads back to the decision).
        std::vector<H::Window> cancels;
        // The bar's actions, as the state each one starts (retrieve, undo, restart, test, load).
        std::vector<int> barActions;
        bool refusedDrop = false;
    };

    // Every decision window, and Cancel of each that has one; the bar's five actions; a
    // refused drop.
    static Goals Everything();
    // Whether the window has a Cancel button (for the turn's owner).
    static bool HasCancel(H::Window w);

    // Looks at every person's seat of the first client; the driver calls it after each frame.
    void Observe();
    // Forgets the seats of the last game (what was met stays).
    void NewGame() { m_Seats.clear(); }

    bool Shown(H::Window w) const { return m_Shown.count(w) != 0; }
    bool Answered(H::Window w) const { return m_Answered.count(w) != 0; }
    bool Cancelled(H::Window w) const { return m_Cancelled.count(w) != 0; }
    // A bar action counts once its button started it; Test and Load Bomb also need their card
    // picker answered.
    bool BarUsed(int action) const;
    int RefusedDropsSeenVanishing() const { return m_iVanished; }
    bool Reached(const Goals& goals) const { return Missing(goals).empty(); }
    // What the goals still lack, in words; empty when reached.
    std::string Missing(const Goals& goals) const;

    // Refused drops after which the spots did not vanish, or did not come back.
    const std::vector<std::string>& Problems() const { return m_Problems; }
    // The server's refusals of moves of a person's seat, from the console's lines.
    const std::set<std::string>& Refusals() const { return m_Refusals; }

    static const char* WindowName(H::Window w);
    static const char* ActionName(int action);

private:
    struct Seat
    {
        int state = -1;
        // A refused drop being watched: the frame it began, and whether a spot showed meanwhile.
        int refusedAt = -1;
        int refusalFrames = 0;
        bool spotShown = false;
        bool awaitingSpots = false;
    };
    void ObserveSeat(H& h, Seat& seat);
    void ReadRefusals();

    int m_iFrame = 0;
    std::map<int, Seat> m_Seats;
    std::set<int> m_Shown;
    std::set<int> m_Answered;
    std::set<int> m_Cancelled;
    // Wait states left with an answer (25 test picker, 27 load picker, ...).
    std::set<int> m_AnsweredWaits;
    std::set<int> m_BarActions;
    int m_iVanished = 0;
    std::vector<std::string> m_Problems;
    std::set<std::string> m_Refusals;
};
} // namespace play
