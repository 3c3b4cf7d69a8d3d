// The seat player of a person at this machine: it turns what the person does with the parking
// spots, the player bar and the decision windows into one move per decision.
#pragma once

#include <cstdint>

#include "KaCodec.h"
#include "KaGameBitPlayerHumanBase.h"
#include "KaInputDispatcher.h"
#include "KaGameMessage.h"
#include "KaGuiListener.h"
#include "RyString.h"

class KaGameBitBoardLocation;
class KaGameBitWorker;
class KaGuiAnimWin;
class KaGuiAnimWinPlayerBar;
class KaGuiManager;
class KaWorkerParkingSpot;

class KaGameBitPlayerHuman : public KaGameBitPlayerHumanBase
{
public:
    // The states of the machine (the request values of the player base are states too).
    enum State
    {
        StateStart = 0,
        StateIdle = 1,
        StateBonusWorker = 2,
        StateBonusWorkerWait = 3,
        StateTurn = 4,
        StateWaitAction = 5,
        StateUniversityHires = 6,
        StateUniversityHiresWait = 7,
        StateConstruction = 8,
        StateConstructionWait = 9,
        StateFactoryOutput = 10,
        StateFactoryOutputWait = 11,
        StateReactorInput = 12,
        StateReactorInputWait = 13,
        StateUniversityOutput = 14,
        StateUniversityOutputWait = 15,
        StateAirstrikes = 16,
        StateAirstrikeNext = 17,
        StateAirstrikeWait = 18,
        StateRepairs = 19,
        StateRepairNext = 20,
        StateRepairWait = 21,
        StateBombDesign = 22,
        StateBombDesignWait = 23,
        StateTestBomb = 24,
        StateTestBombWait = 25,
        StateLoadBomb = 26,
        StateLoadBombWait = 27,
        StateSpotInput = 28,
        StateSpotInputWait = 29,
        StateRetrieveWorkers = 30,
        StateRebuildSpots = 31,
        StateUndo = 32,
        StateRestartTurn = 33,
        StateEndTurn = 34,
    };
    // The decision windows a seat opens, at most one of each at a time.
    enum Window
    {
        WindowBonusWorker = 0,
        WindowUniversityHires,
        WindowConstruction,
        WindowFactoryOutput,
        WindowReactorInput,
        WindowUniversityOutput,
        WindowAirstrike,
        WindowRepair,
        WindowBombDesign,
        WindowBombCardPicker,
        WindowParkingSpotInput,
        WindowCount,
    };
    // A refused drop hides every spot for this long (seconds).
    static constexpr float kRebuildPause = 1.0f;

    // The events the bar and the windows raise.
    static constexpr u32 kBonusEngineerSelected = RyHashString("BonusEngineerSelected");
    static constexpr u32 kBonusScientistSelected = RyHashString("BonusScientistSelected");
    static constexpr u32 kEndTurnButtonPressed = RyHashString("EndTurnButtonPressed");
    static constexpr u32 kUndoButtonPressed = RyHashString("UndoButtonPressed");
    static constexpr u32 kRestartTurnButtonPressed = RyHashString("RestartTurnButtonPressed");
    static constexpr u32 kTestBombButtonPressed = RyHashString("TestBombButtonPressed");
    static constexpr u32 kLoadBombButtonPressed = RyHashString("LoadBombButtonPressed");
    static constexpr u32 kRetrieveWorkersButtonPressed = RyHashString("RetrieveWorkersButtonPressed");
    static constexpr u32 kUniversityHiresWindowResult = RyHashString("UniversityHiresWindowResult");
    static constexpr u32 kUniversityHiresWindowCanceled = RyHashString("UniversityHiresWindowCanceled");
    static constexpr u32 kConstructionChoiceWindowResult = RyHashString("ConstructionChoiceWindowResult");
    static constexpr u32 kConstructionChoiceWindowCanceled = RyHashString("ConstructionChoiceWindowCanceled");
    static constexpr u32 kFactoryOutputChoiceWindowResult = RyHashString("FactoryOutputChoiceWindowResult");
    static constexpr u32 kReactorInputChoiceWindowResult = RyHashString("ReactorInputChoiceWindowResult");
    static constexpr u32 kUniversityOutputChoiceWindowResult = RyHashString("UniversityOutputChoiceWindowResult");
    static constexpr u32 kUniversityOutputChoiceWindowCanceled =
        RyHashString("UniversityOutputChoiceWindowCanceled");
    static constexpr u32 kAirstrikeWindowResult = RyHashString("AirstrikeWindowResult");
    static constexpr u32 kAirstrikeWindowDone = RyHashString("AirstrikeWindowDone");
    static constexpr u32 kAirstrikeWindowCanceled = RyHashString("AirstrikeWindowCanceled");
    static constexpr u32 kRepairWindowResult = RyHashString("RepairWindowResult");
    static constexpr u32 kRepairWindowDone = RyHashString("RepairWindowDone");
    static constexpr u32 kRepairWindowCanceled = RyHashString("RepairWindowCanceled");
    static constexpr u32 kBombDesignChoiceWindowResult = RyHashString("BombDesignChoiceWindowResult");
    static constexpr u32 kBombDesignChoiceWindowCanceled = RyHashString("BombDesignChoiceWindowCanceled");
    static constexpr u32 kBombCardPickerWindowResult = RyHashString("BombCardPickerWindowResult");
    static constexpr u32 kBombCardPickerWindowCanceled = RyHashString("BombCardPickerWindowCanceled");
    static constexpr u32 kParkingSpotInputWindowResult = RyHashString("ParkingSpotInputWindowResult");
    static constexpr u32 kParkingSpotInputWindowCanceled = RyHashString("ParkingSpotInputWindowCanceled");
    static constexpr u32 kViewBombCardsToggleOn = RyHashString("ViewBombCardsToggleOn");
    static constexpr u32 kViewBombCardsToggleOff = RyHashString("ViewBombCardsToggleOff");

    // Binds this class as the maker of the seats that people at this machine play.
    static void RegisterMaker();
    static KaGameBitPlayer* Make();
    // Offers an input packet to every spot of every person's seat of the first local client;
    // true when a spot holds a press.
    static bool TouchWorkerParkingSpots(const KaInputDispatcher::InputPacket& packet);
    // Updates every spot of every person's seat of every client.
    static void UpdateWorkerParkingSpots(float dt);

    KaGameBitPlayerHuman();
    ~KaGameBitPlayerHuman() override;

    // Creates the player bar, hidden, in the global GUI manager.
    void Init(void* pParent) override;
    // Deletes the spots; the bar and windows go with the global GUI manager.
    void Deinit() override;
    // One step of the state machine.
    void Update(float dt) override;
    int GetType() const override { return TYPE_PLAYER_HUMAN; }
    KaGameBitPlayerHuman* AsPlayerHuman() override { return this; }
    // The listener callback of the bar and of every window this seat opens.
    void OnGuiEvent(const KaGuiMessage& message);

    // The first spot holding a free hired worker of this seat; null when none.
    KaWorkerParkingSpot* FindFilledParkingSpot() const;
    void CreateParkingSpotsForAvailableActions();
    void RemoveAndDeleteAllWorkerParkingSpots();

    void LaunchWindowBonusWorkerChoice();
    void LaunchWindowUniversityHires();
    void LaunchWindowConstructionChoice(KaGameBitWorker* firstWorker);
    void LaunchWindowFactoryOutputChoice();
    void LaunchWindowReactorInputChoice();
    void LaunchWindowUniversityOutputChoice();
    void LaunchWindowAirstrikes();
    void LaunchWindowRepair();
    void LaunchWindowBombDesignChoice();
    void LaunchWindowBombCardPicker(bool forTesting);
    void LaunchWindowPlayerParkingSpotInput(KaWorkerParkingSpot* spot);
    // Hides the window of that kind and forgets its id (it deletes itself once hidden).
    void HideWindow(Window window);

    // The people's seats that this client plays (1 with a single person at the machine).
    int GetLocalHumanSeatCount() const;
    KaGuiAnimWinPlayerBar* GetPlayerBar() const { return m_pPlayerBar; }
    std::uint32_t GetPlayerBarId() const { return m_uPlayerBarId; }
    std::uint32_t GetWindowId(Window window) const { return m_auWindowIds[window]; }
    // The name hash of the event waiting for the state machine; 0 when none waits.
    std::uint32_t GetLastGuiEvent() const { return m_hLastGuiEvent; }
    float GetWaitTimer() const { return m_fWaitTimer; }
    const RyList& GetParkingSpots() const { return m_WorkerParkingSpots; }

    KaGameMessage m_OutgoingMessage;
    KaCodecPlyrMovePlaceOnMainBoard m_MainBoardPlacement;
    KaCodecPlyrMovePlaceOnBuilding m_BuildingPlacement;
    KaCodecPlyrMoveAirstrike m_Airstrike;
    KaCodecPlyrMoveRepairPick m_RepairPick;
    KaCodecPlyrMoveBombDesignPick m_BombDesignPick;
    KaCodecPlyrMovePlaceOnBomb m_BombPlacement;
    KaCodecPlyrMoveBombTestPick m_BombTestPick;
    KaCodecPlyrMoveBombLoadPick m_BombLoadPick;

private:
    // Opens (creating when needed) the window of a kind: the caller makes the window object
    // with its parameters, which this adds, listens to and shows.
    void LaunchWindow(Window window, KaGuiAnimWin* (KaGameBitPlayerHuman::*make)());
    KaGuiAnimWin* MakeBonusWorkerChoice();
    KaGuiAnimWin* MakeUniversityHires();
    KaGuiAnimWin* MakeConstructionChoice();
    KaGuiAnimWin* MakeFactoryOutputChoice();
    KaGuiAnimWin* MakeReactorInputChoice();
    KaGuiAnimWin* MakeUniversityOutputChoice();
    KaGuiAnimWin* MakeAirstrike();
    KaGuiAnimWin* MakeRepair();
    KaGuiAnimWin* MakeBombDesignChoice();
    KaGuiAnimWin* MakeBombCardPicker();
    KaGuiAnimWin* MakeParkingSpotInput();

    // The bar, hidden, in the global GUI manager with this seat as its listener.
    void CreatePlayerBar();
    void CreateParkingSpotForLocation(KaGameBitBoardLocation* location);
    void CreateParkingSpotForPiece(std::uint32_t actorId, bool bomb);
    void ShowPlayerBar(bool show);
    // Turns the bar's view toggle off without an event and clears the view flag, when people
    // share the machine.
    void ClearViewBombCards();
    void SetBarViewBombCardsToggleOff();
    // Takes the pending request over when one waits.
    bool TakePendingState();
    void Wait();
    // Encodes the codec into the outgoing message and sends it.
    template <class Codec> void EncodeAndSend(const Codec& codec)
    {
        m_OutgoingMessage.Reset();
        codec.Encode(m_OutgoingMessage, 0, 0);
        SendOutgoingMessage();
    }
    void SendOutgoingMessage();
    void SendSeatMove(int msgType);

    void UpdateWaitAction();
    bool HandleBarEvent();
    void PlaceDroppedWorkers(KaWorkerParkingSpot& spot);
    // States 17 and 20: the last strike or repair is on its way until the seat is asked again.
    void UpdateAnswerOnItsWay();
    void UpdateAirstrikeWait();
    void UpdateRepairWait();
    void UpdateBombDesignWait();
    void UpdateBombPickerWait(bool forTesting);

    KaGuiAnimWinPlayerBar* m_pPlayerBar = nullptr;
    std::uint32_t m_uPlayerBarId = 0;
    std::uint32_t m_auWindowIds[WindowCount] = {};
    KaGuiListener<KaGameBitPlayerHuman> m_Listener;
    std::uint32_t m_hLastGuiEvent = 0;
    float m_fWaitTimer = 0.0f;
    // What the next launch of a window needs: the first Construction worker, the bomb
    // picker's mode and the tapped spot.
    KaGameBitWorker* m_pConstructionWorker = nullptr;
    bool m_bPickerForTesting = false;
    KaWorkerParkingSpot* m_pInputSpot = nullptr;
};
