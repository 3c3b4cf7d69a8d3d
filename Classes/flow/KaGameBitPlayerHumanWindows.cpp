// The person's seat player: its player bar and the decision windows it opens, listens to and
// hides.
#include "KaGameBitPlayerHuman.h"

#include "KaGuiAnimWin.h"
#include "KaGuiManager.h"
#include "KaWorkerParkingSpot.h"
#include "RyMemoryTracker.h"

void KaGameBitPlayerHuman::CreatePlayerBar()
{
}

void KaGameBitPlayerHuman::ShowPlayerBar(bool show)
{
    if (g_pKaGuiManager != nullptr && m_uPlayerBarId != 0)
        g_pKaGuiManager->SendGuiMessage(m_uPlayerBarId, show ? KaGuiMessage::Show() : KaGuiMessage::Hide());
}

void KaGameBitPlayerHuman::SetBarViewBombCardsToggleOff()
{
}

void KaGameBitPlayerHuman::LaunchWindow(Window window, KaGuiAnimWin* (KaGameBitPlayerHuman::*make)())
{
    if (g_pKaGuiManager == nullptr)
        return;
    std::uint32_t& id = m_auWindowIds[window];
    if (id == 0)
    {
        KaGuiAnimWin* gui = (this->*make)();
        if (gui == nullptr)
            return;
        gui->SetDeleteWhenHidden(true);
        id = g_pKaGuiManager->AddGui(gui, nullptr);
        if (id == 0)
        {
            RY_MEM_OWNER("KaGameBitPlayerHuman::LaunchWindow");
            delete gui;
            return;
        }
        gui->AddListener(&m_Listener);
    }
    if (KaGui* shown = g_pKaGuiManager->FindGui(id))
        shown->HandleMessage(KaGuiMessage::Show());
}

void KaGameBitPlayerHuman::HideWindow(Window window)
{
    std::uint32_t& id = m_auWindowIds[window];
    if (g_pKaGuiManager != nullptr && id != 0)
        g_pKaGuiManager->SendGuiMessage(id, KaGuiMessage::Hide());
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
    m_bPickerForTesting = forTesting;
    LaunchWindow(WindowBombCardPicker, &KaGameBitPlayerHuman::MakeBombCardPicker);
}

void KaGameBitPlayerHuman::LaunchWindowPlayerParkingSpotInput(KaWorkerParkingSpot* spot)
{
    m_pInputSpot = spot;
    LaunchWindow(WindowParkingSpotInput, &KaGameBitPlayerHuman::MakeParkingSpotInput);
}

KaGuiAnimWin* KaGameBitPlayerHuman::MakeBonusWorkerChoice() { return nullptr; }
KaGuiAnimWin* KaGameBitPlayerHuman::MakeUniversityHires() { return nullptr; }
KaGuiAnimWin* KaGameBitPlayerHuman::MakeConstructionChoice() { return nullptr; }
KaGuiAnimWin* KaGameBitPlayerHuman::MakeFactoryOutputChoice() { return nullptr; }
KaGuiAnimWin* KaGameBitPlayerHuman::MakeReactorInputChoice() { return nullptr; }
KaGuiAnimWin* KaGameBitPlayerHuman::MakeUniversityOutputChoice() { return nullptr; }
KaGuiAnimWin* KaGameBitPlayerHuman::MakeAirstrike() { return nullptr; }
KaGuiAnimWin* KaGameBitPlayerHuman::MakeRepair() { return nullptr; }
KaGuiAnimWin* KaGameBitPlayerHuman::MakeBombDesignChoice() { return nullptr; }
KaGuiAnimWin* KaGameBitPlayerHuman::MakeBombCardPicker() { return nullptr; }
KaGuiAnimWin* KaGameBitPlayerHuman::MakeParkingSpotInput() { return nullptr; }
