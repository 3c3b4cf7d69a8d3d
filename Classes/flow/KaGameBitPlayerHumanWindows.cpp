// The person's seat player: its player bar and the decision windows it opens, listens to and
// hides.
#include "KaGameBitPlayerHuman.h"

#include "KaGameBitBoardLocation.h"
#include "KaGuiAnimWin.h"
#include "KaGuiAnimWinPlayerAirstrike.h"
#include "KaGuiAnimWinPlayerBar.h"
#include "KaGuiAnimWinPlayerBombCardPicker.h"
#include "KaGuiAnimWinPlayerBombDesignChoice.h"
#include "KaGuiAnimWinPlayerBonusWorkerChoice.h"
#include "KaGuiAnimWinPlayerConstructionChoice.h"
#include "KaGuiAnimWinPlayerFactoryOutputChoice.h"
#include "KaGuiAnimWinPlayerParkingSpotInput.h"
#include "KaGuiAnimWinPlayerReactorInputChoice.h"
#include "KaGuiAnimWinPlayerRepair.h"
#include "KaGuiAnimWinPlayerUniversityHires.h"
#include "KaGuiAnimWinPlayerUniversityOutputChoice.h"
#include "KaGuiManager.h"
#include "KaWorkerParkingSpot.h"
#include "RyMemoryTracker.h"

void KaGameBitPlayerHuman::ShowPlayerBar(bool show)
{
    // The id is 0 until CreatePlayerBar has succeeded, and showing or hiding does nothing until
    // then.
    if (g_pKaGuiManager != nullptr && m_uPlayerBarId != 0)
        g_pKaGuiManager->SendGuiMessage(m_uPlayerBarId, show ? KaGuiMessage::Show() : KaGuiMessage::Hide());
}

// Opens the window of one slot in m_auWindowIds. The make method runs only when the slot is 0;
// otherwise the window already there is just shown again and keeps the values it was built with.
// HideWindow empties the slot, so the next launch builds a new window from the current fields.
void KaGameBitPlayerHuman::LaunchWindow(Window window, KaGuiAnimWin* (KaGameBitPlayerHuman::*make)())
{
    if (g_pKaGuiManager == nullptr)
        return;
    std::uint32_t& id = m_auWindowIds[window];
    if (id == 0)
    {
        KaGuiAnimWin* gui = (this->*make)();
        // The slot is still 0 here, so a later launch tries again.
        if (gui == nullptr)
            return;
        // A hidden window is deleted, which is why HideWindow also forgets its id.
        gui->SetDeleteWhenHidden(true);
        // A drag on a decision window must not move the board under it.
        gui->SetTakesTouchesOnPanel(true);
        // id is a reference into m_auWindowIds, so this line fills the slot itself.
        id = g_pKaGuiManager->AddGui(gui, nullptr);
        // An id of 0 means the manager did not take the window, so it is still owned here and must
        // be deleted. The slot stays empty for another try.
        if (id == 0)
        {
            RY_MEM_OWNER("KaGameBitPlayerHuman::LaunchWindow");
            delete gui;
            return;
        }
        gui->AddListener(&m_Listener);
    }
    // Looked up by id because a window from an earlier launch has no local pointer here, and the
    // lookup may find nothing.
    if (KaGui* shown = g_pKaGuiManager->FindGui(id))
        shown->HandleMessage(KaGuiMessage::Show());
}

void KaGameBitPlayerHuman::HideWindow(Window window)
{
    std::uint32_t& id = m_auWindowIds[window];
    if (g_pKaGuiManager != nullptr && id != 0)
        g_pKaGuiManager->SendGuiMessage(id, KaGuiMessage::Hide());
    // Emptied even without a manager, so a slot never keeps an id after this call.
    id = 0;
}

void KaGameBitPlayerHuman::LaunchWindowBonusWorkerChoice()
{
    LaunchWindow(WindowBonusWorker, &KaGameBitPlayerHuman::MakeBonusWorkerChoice);
}

void KaGameBitPlayerHuman::LaunchWindowUniversityHires()
{
    LaunchWindow(WindowUniversityHires, &KaGameBitPlayerHuman::MakeUniversityHires);
}

void KaGameBitPlayerHuman::LaunchWindowConstructionChoice(KaGameBitWorker* firstWorker)
{
    // Make methods take no arguments, so the worker travels through this field. It must be set
    // before LaunchWindow, which runs MakeConstructionChoice inside the call.
    m_pConstructionWorker = firstWorker;
    LaunchWindow(WindowConstruction, &KaGameBitPlayerHuman::MakeConstructionChoice);
}

void KaGameBitPlayerHuman::LaunchWindowFactoryOutputChoice()
{
    LaunchWindow(WindowFactoryOutput, &KaGameBitPlayerHuman::MakeFactoryOutputChoice);
}

void KaGameBitPlayerHuman::LaunchWindowReactorInputChoice()
{
    LaunchWindow(WindowReactorInput, &KaGameBitPlayerHuman::MakeReactorInputChoice);
}

void KaGameBitPlayerHuman::LaunchWindowUniversityOutputChoice()
{
    LaunchWindow(WindowUniversityOutput, &KaGameBitPlayerHuman::MakeUniversityOutputChoice);
}

void KaGameBitPlayerHuman::LaunchWindowAirstrikes()
{
    LaunchWindow(WindowAirstrike, &KaGameBitPlayerHuman::MakeAirstrike);
}

void KaGameBitPlayerHuman::LaunchWindowRepair()
{
    LaunchWindow(WindowRepair, &KaGameBitPlayerHuman::MakeRepair);
}

void KaGameBitPlayerHuman::LaunchWindowBombDesignChoice()
{
    LaunchWindow(WindowBombDesign, &KaGameBitPlayerHuman::MakeBombDesignChoice);
}

void KaGameBitPlayerHuman::LaunchWindowBombCardPicker(bool forTesting)
{
    // Set first for the same reason: MakeBombCardPicker reads it during the launch.
    m_bPickerForTesting = forTesting;
    LaunchWindow(WindowBombCardPicker, &KaGameBitPlayerHuman::MakeBombCardPicker);
}

void KaGameBitPlayerHuman::LaunchWindowPlayerParkingSpotInput(KaWorkerParkingSpot* spot)
{
    // The spot stays owned by m_WorkerParkingSpots; this is a borrowed pointer that
    // RemoveAndDeleteAllWorkerParkingSpots resets.
    m_pInputSpot = spot;
    LaunchWindow(WindowParkingSpotInput, &KaGameBitPlayerHuman::MakeParkingSpotInput);
}

void KaGameBitPlayerHuman::CreatePlayerBar()
{
    if (g_pKaGuiManager == nullptr)
        return;
    RY_MEM_OWNER("KaGameBitPlayerHuman::CreatePlayerBar");
    KaGuiAnimWinPlayerBar* bar = new KaGuiAnimWinPlayerBar();
    bar->SetOwner(this);
    m_uPlayerBarId = g_pKaGuiManager->AddGui(bar, nullptr);
    // A refused bar is deleted here and m_pPlayerBar is not set, so it never points at the deleted
    // bar; the id of 0 keeps ShowPlayerBar quiet.
    if (m_uPlayerBarId == 0)
    {
        RY_MEM_OWNER("KaGameBitPlayerHuman::CreatePlayerBar");
        delete bar;
        return;
    }
    // Kept beside the id because SetBarViewBombCardsToggleOff calls a method of the bar's own type
    // and not a GUI message.
    m_pPlayerBar = bar;
    bar->AddListener(&m_Listener);
}

void KaGameBitPlayerHuman::SetBarViewBombCardsToggleOff()
{
    if (m_pPlayerBar != nullptr)
        m_pPlayerBar->SetViewBombCardsToggleOff();
}

namespace
{
// Shared start of most make methods. W needs a default constructor, SetSeat and SetGameState; the
// caller adds what is special to its window, and LaunchWindow takes over the result.
template <class W> W* NewWindow(int seat, KaGameState* state)
{
    RY_MEM_OWNER("KaGameBitPlayerHuman::LaunchWindow");
    W* w = new W();
    w->SetSeat(seat);
    w->SetGameState(state);
    return w;
}
} // namespace

KaGuiAnimWin* KaGameBitPlayerHuman::MakeBonusWorkerChoice()
{
    RY_MEM_OWNER("KaGameBitPlayerHuman::MakeBonusWorkerChoice");
    // Built without NewWindow because this window is given a seat but no game state.
    KaGuiAnimWinPlayerBonusWorkerChoice* w = new KaGuiAnimWinPlayerBonusWorkerChoice();
    w->SetSeat(iSeat);
    return w;
}

KaGuiAnimWin* KaGameBitPlayerHuman::MakeUniversityHires()
{
    auto* w = NewWindow<KaGuiAnimWinPlayerUniversityHires>(iSeat, pGameState);
    // The last main-board placement may be for some other location. The type is passed on only
    // inside the university range, ends included; otherwise the window keeps the type it was
    // constructed with.
    const int type = m_MainBoardPlacement.iLocationType;
    if (type >= KaGameBitBoardLocation::UniversityEngineer && type <= KaGameBitBoardLocation::UniversityHire)
        w->SetLocationType(type);
    return w;
}

KaGuiAnimWin* KaGameBitPlayerHuman::MakeConstructionChoice()
{
    auto* w = NewWindow<KaGuiAnimWinPlayerConstructionChoice>(iSeat, pGameState);
    w->SetFirstWorker(m_pConstructionWorker);
    return w;
}

KaGuiAnimWin* KaGameBitPlayerHuman::MakeFactoryOutputChoice()
{
    auto* w = NewWindow<KaGuiAnimWinPlayerFactoryOutputChoice>(iSeat, pGameState);
    // The id comes from the placement PlaceDroppedWorkers filled last, so that must have run for
    // this card before the window is made.
    w->SetBuildingCardId(m_BuildingPlacement.iBuildingId);
    return w;
}

KaGuiAnimWin* KaGameBitPlayerHuman::MakeReactorInputChoice()
{
    auto* w = NewWindow<KaGuiAnimWinPlayerReactorInputChoice>(iSeat, pGameState);
    w->SetBuildingCardId(m_BuildingPlacement.iBuildingId);
    return w;
}

KaGuiAnimWin* KaGameBitPlayerHuman::MakeUniversityOutputChoice()
{
    auto* w = NewWindow<KaGuiAnimWinPlayerUniversityOutputChoice>(iSeat, pGameState);
    w->SetBuildingCardId(m_BuildingPlacement.iBuildingId);
    return w;
}

KaGuiAnimWin* KaGameBitPlayerHuman::MakeAirstrike() { return NewWindow<KaGuiAnimWinPlayerAirstrike>(iSeat, pGameState); }

KaGuiAnimWin* KaGameBitPlayerHuman::MakeRepair() { return NewWindow<KaGuiAnimWinPlayerRepair>(iSeat, pGameState); }

KaGuiAnimWin* KaGameBitPlayerHuman::MakeBombDesignChoice()
{
    return NewWindow<KaGuiAnimWinPlayerBombDesignChoice>(iSeat, pGameState);
}

KaGuiAnimWin* KaGameBitPlayerHuman::MakeParkingSpotInput()
{
    auto* w = NewWindow<KaGuiAnimWinPlayerParkingSpotInput>(iSeat, pGameState);
    // m_pInputSpot is null once the spots have been removed, so launch this window while its spot
    // still exists.
    w->SetSpot(m_pInputSpot);
    return w;
}

KaGuiAnimWin* KaGameBitPlayerHuman::MakeBombCardPicker()
{
    auto* w = NewWindow<KaGuiAnimWinPlayerBombCardPicker>(iSeat, pGameState);
    w->SetForTesting(m_bPickerForTesting);
    return w;
}
