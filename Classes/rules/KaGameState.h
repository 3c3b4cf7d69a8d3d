// The complete rules state of one game: pieces, players, the message handler, the rules queries,
// the server's turn sequencer and the undo stack.
#pragma once

#include <cstdint>

#include "KaBoardLocationSet.h"
#include "KaCardDeckBombs.h"
#include "KaCardDeckBuildings.h"
#include "KaImplosionTokenSet.h"
#include "KaWorkerPool.h"
#include "RyList.h"
#include "RyRandomFast.h"

class KaGameBitPlayer;
class KaGameClient;
class KaGameMessage;
class KaGameServer;
class KaGameStateUndo;

// The server, every client, each undo snapshot and each search copy hold one; all of them change
// only through HandleMessage with the same ordered messages, so they stay equal. Pieces are found
// by value (card and location IDs, location types, worker name hashes, token values, seats), so a
// copy can be matched against the live state.
class KaGameState
{
public:
    static constexpr int kMaxPlayers = 5;

    // Sequencer phases (ServerUpdate). Clients stay in PhaseIdle.
    enum Phase
    {
        PhaseIdle = 0,
        PhaseNewGame = 1,
        PhaseMoneyBonuses = 2,
        PhaseAskBonusWorkerSeat4 = 3,
        PhaseWaitBonusWorkerSeat4 = 4,
        PhaseAskBonusWorkerSeat5 = 5,
        PhaseWaitBonusWorkerSeat5 = 6,
        PhaseFirstTurn = 7,
        PhaseTakeTurn = 8,
        PhaseWaitTurnMove = 9,
        PhaseAskAirstrike = 10,
        PhaseWaitAirstrike = 11,
        PhaseAskRepairs = 12,
        PhaseWaitRepair = 13,
        PhaseAskBombDesign = 14,
        PhaseWaitBombDesign = 15,
        PhasePassOn = 16,
        PhaseGameOver = 17,
    };

    // Debug command codes (DebugCommand messages).
    enum DebugCode
    {
        DebugGiveAll = 0,
        DebugGivePoints = 1,
        DebugGiveBomber = 2,
        DebugGiveFighter = 3,
        DebugGiveMoney = 4,
        DebugGivePlutonium = 5,
        DebugGiveRandomBombCards = 6,
        DebugGiveRandomBuildingCards = 7,
        DebugGiveUranium = 8,
        DebugGiveYellowCake = 9,
        DebugHireContractEngineer = 10,
        DebugHireContractScientist = 11,
        DebugHirePermanentEngineer = 12,
        DebugHirePermanentScientist = 13,
    };

    // How the net library sends for a state: the executable binds these to the game server's
    // broadcast and the game client's send (stamping ids and numbers). Unbound: nothing is sent.
    struct NetLinks
    {
        void (*pfnServerSendToAllClients)(KaGameServer* pServer, KaGameMessage& msg) = nullptr;
        void (*pfnClientSendToServer)(KaGameClient* pClient, KaGameMessage& msg) = nullptr;
    };
    static void SetNetLinks(const NetLinks& links);

    // Makers of the seat players that live outside the rules library (computer, random playout,
    // human); each returns a new player or null. Unbound makers add nothing.
    using PlayerMaker = KaGameBitPlayer* (*)();
    static void SetPlayerMakers(PlayerMaker makeAi, PlayerMaker makeMctsRandom, PlayerMaker makeHuman);
    // The board's game layer, handed to every piece's and player's Init (null when headless).
    static void SetGameLayer(void* pLayer);
    static void* GetGameLayer();

    KaGameState();
    KaGameState(const KaGameState&) = delete;
    KaGameState& operator=(const KaGameState&) = delete;
    virtual ~KaGameState();

    // Slot order matters to the derived states (undo snapshot, search copy).
    virtual void SendMessageToAllClients(KaGameMessage& msg);
    virtual void SendMessageToServer(KaGameMessage& msg);
    virtual void LogToConsole(const char* pText);
    virtual void Log(const char* pFormat, ...) __attribute__((format(printf, 2, 3)));
    virtual void LogPlayer(int seat, const char* pText);
    virtual void LogPlayerF(int seat, const char* pFormat, ...) __attribute__((format(printf, 3, 4)));
    virtual void LogPlayerShort(int seat, const char* pText);
    virtual void LogPlayerShortF(int seat, const char* pFormat, ...) __attribute__((format(printf, 3, 4)));
    virtual void CaptureUndoState();

    // Deletes every piece, player and snapshot; the state is empty afterwards.
    void Deinit();

    // --- Players -----------------------------------------------------------------------------
    // Each returns the new player in seat (count + 1), or null when five players exist.
    KaGameBitPlayer* AddPlayerAi();
    KaGameBitPlayer* AddPlayerMctsRandom();
    KaGameBitPlayer* AddPlayerDumb();
    KaGameBitPlayer* AddPlayerHuman();
    // Takes a player made elsewhere: Init, seat count + 1, seat table, player list. With five
    // players already it deletes the player and returns null.
    KaGameBitPlayer* AddPlayer(KaGameBitPlayer* pPlayer);
    // Player list in ascending seat (stable), seat table refilled 1, 2, ... in that order.
    void SortPlayersBySeat();
    int GetNumPlayers() const { return m_Players.GetCount(); }
    // The player in the seat table at a seat 1..5, or null.
    KaGameBitPlayer* GetPlayer(int seat) const;
    // True for a seat 1..number of players that has a player.
    bool IsSeatInGame(int seat) const;

    void SetMasterSeed(std::uint32_t seed);

    // --- Applying messages ---------------------------------------------------------------------
    void HandleMessage(const KaGameMessage* pMsg);
    void StartGame();
    bool DealBombCards();
    void LayOutBuildingMarket();
    void TakeFromBuildingMarket(int slot);
    void ApplyDebugCommand(const KaGameMessage& msg);
    void HirePermanentEngineer(int seat);
    void HirePermanentScientist(int seat);
    void HireContractEngineer(int seat);
    void HireContractScientist(int seat);

    // Piece creation, in the order StartGame calls them.
    void CreateWorkers();
    void CreateBoardLocations();
    void CreateImposionTokens();
    void CreateBombCards();
    void CreateBuildingCards();

    // --- Sounds ---------------------------------------------------------------------------------
    void PlaySoundCue(std::uint32_t soundId);

    // --- Rules queries (read only) ---------------------------------------------------------------
    bool IsMainBoardLocationOpen(int locationType, const KaGameBitPlayer* pPlayer) const;
    bool CanPlaceOnMainBoard(const KaGameBitPlayer* pPlayer) const;
    bool CanClaimRepair(const KaGameBitPlayer* pPlayer) const;
    bool CanClaimFactoryMoney(const KaGameBitPlayer* pPlayer) const;
    bool CanClaimMineMoneyToCake(const KaGameBitPlayer* pPlayer) const;
    bool CanClaimMineCake(const KaGameBitPlayer* pPlayer) const;
    bool CanClaimUniversityHire(const KaGameBitPlayer* pPlayer) const;
    bool CanClaimDesignBomb(const KaGameBitPlayer* pPlayer) const;
    bool CanClaimPlant(const KaGameBitPlayer* pPlayer) const;
    bool CanClaimReactor(const KaGameBitPlayer* pPlayer) const;
    bool CanClaimEspionage(const KaGameBitPlayer* pPlayer) const;
    // Every location's own condition, including the ones that need only to be open (the
    // FactoryCakeToMoney location also needs 3 yellowcake); Construction: open only.
    bool CanClaimLocation(int locationType, const KaGameBitPlayer* pPlayer) const;
    // The same against the seat's free workers counted once (KaWorkerPool::CountFreeWorkersByKind),
    // for a caller that asks about many locations or cards in one decision.
    bool CanClaimLocation(int locationType, const KaGameBitPlayer* pPlayer, const KaWorkerPool::FreeCounts& free) const;
    bool IsPlaceOnMainBoardComplete(const KaGameMessage& move) const;
    bool IsPlaceOnMainBoardPartial(const KaGameMessage& move) const;

    bool HasResourcesForBuildingCard(const KaGameBitPlayer* pPlayer, const KaGameBitCardBuilding* pCard) const;
    // The card's input option (yellowcake or uranium) can be paid; true for a card without one.
    static bool CanPayInputOption(const KaGameBitPlayer* pPlayer, const KaGameBitCardBuilding* pCard);
    bool CanUseBuildingCard(int seat, int cardId) const;
    bool CanUseAnyBuildingCard(int seat) const;
    bool CanUseAnyBuildingCard(int seat, const KaWorkerPool::FreeCounts& free) const;
    bool IsPlaceOnBuildingComplete(const KaGameMessage& move) const;
    bool IsPlaceOnBuildingPartial(const KaGameMessage& move) const;

    bool HasResourcesForBomb(int seat, int cardId) const;
    bool CanBuildBomb(int seat, int cardId) const;
    bool CanBuildAnyBomb(int seat) const;
    bool CanBuildAnyBomb(int seat, const KaWorkerPool::FreeCounts& free) const;
    bool IsPlaceOnBombComplete(const KaGameMessage& move) const;
    bool IsPlaceOnBombPartial(const KaGameMessage& move) const;
    bool CanTestBomb(int seat) const;
    bool CanLoadBomb(int seat) const;

    bool HasWorkersOut(int seat) const;
    bool CanRetrieveWorkers(int seat) const;
    // The price of the seat's next repair: 0 for the current seat, else 2, 3, 5 by its ordinal
    // (0 beyond the third).
    int GetNextRepairPrice(int seat) const;
    bool CanRepairAnyBuilding(int seat) const;
    bool CanLaunchAnyAirstrike(int seat) const;

    // --- Scoring ---------------------------------------------------------------------------------
    void RecomputeScores();
    void LogScores();
    int GetPointsToWin() const;
    // The first player in seat order at or above the target, else null.
    KaGameBitPlayer* GetWinner() const;

    // --- Server turn sequencer ---------------------------------------------------------------
    // True when it consumed the message (applied, or refused with a console line).
    bool ServerUpdate(const KaGameMessage* pMsg);

    // --- Undo ----------------------------------------------------------------------------------
    void CopyCoreFrom(const KaGameState& source);
    // CopyCoreFrom into a state that already holds the same pieces (same cards, workers,
    // locations and tokens in the same order), by value; false, and nothing to rely on, when
    // the pieces differ.
    bool CopyCoreValuesFrom(const KaGameState& source);
    void RestoreFromUndo(const KaGameStateUndo& snapshot);
    void DeleteUndoStack();
    int GetUndoCount() const { return m_UndoStack.GetCount(); }

    // --- Fields ----------------------------------------------------------------------------------
    int m_iPhase = PhaseGameOver;
    // Replaying a saved game: no requests to players, no sound.
    bool m_bQuiet = false;
    int m_iCurrentSeat = -1;
    // The seat for which the undo stack was started.
    int m_iTurnOwner = -1;
    int m_iWinner = -1;
    // KaGameBitPlayer* in seat order; its count is the number of players.
    RyList m_Players;
    // Index = seat 1..5; entry 0 stays null.
    KaGameBitPlayer* m_apSeatTable[kMaxPlayers + 1] = {};
    KaCardDeckBombs m_BombDeck;
    KaCardDeckBuildings m_BuildingDeck;
    KaWorkerPool m_WorkerPool;
    KaBoardLocationSet m_BoardLocations;
    KaImplosionTokenSet m_ImplosionTokens;
    int m_iBribePile = -1;
    // Client that owns this state (0 on the server).
    std::uint32_t m_uClientId = 0;
    // Server that owns this state (0 on a client).
    std::uint32_t m_uServerId = 0;
    int m_iRound = 0;
    bool m_bBombDesignAvailable = true;
    int m_iBombPicker = -1;
    int m_iRepairPicker = -1;
    KaGameClient* m_pOwningClient = nullptr;
    KaGameServer* m_pOwningServer = nullptr;
    std::uint32_t m_uMasterSeed = 0;
    RyRandomFast m_Rng;
    // KaGameStateUndo* in capture order.
    RyList m_UndoStack;
    // KaGameStateUndo* dropped from the stack and kept for the next captures, which copy into
    // their pieces instead of making new ones.
    RyList m_UndoSpares;
    // The next take-turn command takes no snapshot.
    bool m_bNoCapture = false;

protected:
    bool IsClientState() const { return m_pOwningClient != nullptr; }
    // Whether console lines or player lines of this state reach anything: only a client's state
    // logs, and only through an installed sink (console lines only with the console setting on).
    // Lines that would go nowhere are not formatted at all.
    bool ConsoleLinesWanted() const;
    bool PlayerLinesWanted() const;

private:
    // Message handlers by kind.
    void HandleGiveMoneyBonus(const KaGameMessage& msg);
    void HandleDealBombCards();
    void HandleTakeTurn(const KaGameMessage& msg);
    void HandleBonusWorkerPick(const KaGameMessage& msg);
    void HandlePlaceOnMainBoard(const KaGameMessage& msg);
    void HandleLocationEffect(int locationType, KaGameBitPlayer& player, const KaGameMessage& msg,
                              bool engineerPlaced);
    void HandleConstruction(KaGameBitPlayer& player, int cardId, bool engineerPlaced);
    void HandleUniversityLaborers(KaGameBitPlayer& player);
    void HandleUniversityHire(KaGameBitPlayer& player, int locationType, std::uint32_t hHired);
    void HandlePlaceOnBuilding(const KaGameMessage& msg);
    void HandlePlaceOnBomb(const KaGameMessage& msg);
    void HandleAirstrike(const KaGameMessage& msg);
    void HandleRepairPick(const KaGameMessage& msg);
    void HandleBombDesignPick(const KaGameMessage& msg);
    void HandleBombTestPick(const KaGameMessage& msg);
    void HandleBombLoadPick(const KaGameMessage& msg);
    void HandleRetrieveWorkers(const KaGameMessage& msg);
    void HandleUndo();
    void HandleRestartTurn();
    void HandleEndTurn(const KaGameMessage& msg);

    // Stock changes with their "Had .., now has .." console line.
    void SpendMoney(KaGameBitPlayer& player, int amount);
    void GainMoney(KaGameBitPlayer& player, int amount);
    void AddToBribePile();
    bool HireWorker(KaGameBitWorker* pWorker, int seat);
    void GiveRandomBombCards(int seat);
    void GiveRandomBuildingCards(int seat);
    // Gained and needed points after a build, test or load; logs the scores.
    void ScoreChange(const KaGameBitPlayer& player, int oldScore, int& gained, int& needed);
    void LogPointsLine(int seat, const char* pVerb, const char* pBombName, int gained, int needed);

    // Sequencer steps.
    void ApplyAndForward(KaGameMessage& msg);
    void IssueSeatCommand(int msgType, int seat);
    bool WaitBonusWorker(const KaGameMessage* pMsg, int seat, int nextPhase);
    bool WaitTurnMove(const KaGameMessage* pMsg);
    bool WaitAirstrike(const KaGameMessage* pMsg);
    bool WaitRepair(const KaGameMessage* pMsg);
    // Why a round's waiting phase does not take a message (wrong kind, wrong seat, or a name that
    // does not check out), or null.
    const char* RoundRefusal(const KaGameMessage& msg, int msgType, int seat, const char* pWrongKind,
                             const char* pWrongSeat) const;
    // A restart of the turn during the rounds that the turn owner's claim started.
    bool TakeRestart(const KaGameMessage& msg);
    bool WaitBombDesign(const KaGameMessage* pMsg);
    void CheckForWinner();
    // The refusal reason for a move in the waiting seat and kind, or null when it is acceptable.
    const char* CheckMove(const KaGameMessage& msg) const;
    // Consumes a refused message with a console line.
    bool Refuse(const KaGameMessage& msg, const char* pReason);
    int NextSeatAfter(int seat) const;

    void RestorePlayersFrom(const KaGameState& snapshot);
    // A snapshot leaving the stack: kept as a spare, or deleted when enough are kept.
    void RetireSnapshot(KaGameStateUndo* pSnapshot);
    // The scalar part of CopyCoreFrom: phase, seats, winner, bribes, seed, round, flags and the
    // generator; no ids and no owner.
    void CopyCoreScalarsFrom(const KaGameState& source);
    // The card scans of CanUseAnyBuildingCard and CanBuildAnyBomb; without counts given, the
    // seat's free workers are counted when the first card of the seat needs them.
    bool AnyBuildingCardUsable(const KaGameBitPlayer& player, const KaWorkerPool::FreeCounts* pFree) const;
    bool AnyBombBuildable(const KaGameBitPlayer& player, const KaWorkerPool::FreeCounts* pFree) const;
};

// A formatted line on the developer console in its current colour (the client and the computer
// players use it); the console colour goes back to its default afterwards.
void ConsolePrintf(const char* pFormat, ...) __attribute__((format(printf, 1, 2)));
