// The private game state one search iteration plays out: its own server and only client, with
// local queues in place of the network, playout players in every seat, and a seat evaluation.
#pragma once

#include "KaGameState.h"
#include "RyList.h"

class KaGameStateMcts : public KaGameState
{
public:
    // Playout modes: the kind of player that plays every seat of the copy.
    enum PlayoutMode
    {
        PlayoutRandom = 0,
        PlayoutHeuristic = 1,
    };
    // Steps a playout may take before it is evaluated as it stands: rules that never name the
    // next player would otherwise loop for ever.
    static constexpr int kMaxCommandSteps = 256;

    KaGameStateMcts() = default;
    ~KaGameStateMcts() override;

    // Only the six player requests are queued; every other broadcast was applied here already.
    void SendMessageToAllClients(KaGameMessage& msg) override;
    void SendMessageToServer(KaGameMessage& msg) override;
    void LogToConsole(const char* pText) override { (void)pText; }
    void CaptureUndoState() override {}

    // Fills this fresh copy from the real state; a mode other than 0 or 1 plays random.
    virtual void MakeCopy(const KaGameState& real, int playoutMode);

    // Sets the server phase the search starts in. In the repair and bomb-design phases the
    // sequencer takes a pick only from the seat it waits on, so the copy waits on the deciding
    // seat: otherwise every recorded pick at the root is refused.
    void StartSearchPhase(int phase, int decidingSeat);

    // One server step, one command handled, one update of every player.
    void Simulate();
    // Server steps and commands until one command was handled or the game is won; false when
    // the step bound ran out first.
    bool SimulateUntilNextPlayerMoveCommand();
    void EvaluateSeats();
    void DeleteMessageLists();

    int GetToServerCount() const { return m_ToServer.GetCount(); }
    int GetToClientsCount() const { return m_ToClients.GetCount(); }

    // Seats 1..5 at index seat - 1.
    float m_afSeatScores[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

private:
    // Server step: offers the head of the to-server queue to the sequencer.
    void ServerStep();
    // Applies and drops the head of the to-clients queue; false when it is empty.
    bool HandleOneCommand();

    RyList m_ToServer;
    RyList m_ToClients;
};
