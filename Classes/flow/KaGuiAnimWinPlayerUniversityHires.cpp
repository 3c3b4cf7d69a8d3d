// The university hires window.
#include "KaGuiAnimWinPlayerUniversityHires.h"

#include "KaGameBitBoardLocation.h"
#include "KaGameBitWorker.h"
#include "KaGameState.h"
#include "KaLabelBmFont.h"
#include "KaPlayerWindows.h"

// Offers up to four candidate workers, an own and a supply one of each kind, as toggles, and
// reports the chosen one to the listeners. The offer index ties a worker in m_apWorkers to its
// toggle in m_auToggleIds, where id 0 means no toggle. Init reads the seat, the game state and the
// location type, so all three must be set before it runs. After that Update decides each frame
// whether Ok can be used, and HandleMessage keeps the choice exclusive and turns a click into a
// result or cancel event.
void KaGuiAnimWinPlayerUniversityHires::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgLarge.png", 0.85f, 0.0f, 0.0f);
    m_pTitle = AddTitle("", "old_sans_black_40.fnt");
    m_uOkId = AddButton("GuiButtonOkUp.png", FromDesign(320.0f), FromDesign(-200.0f));
    m_uCancelId = AddButton("GuiButtonCancelUp.png", FromDesign(250.0f), FromDesign(-200.0f));
    // Without a game state the window keeps its buttons and an empty title but has no toggles.
    if (!m_pGameState)
        return;

    const KaWorkerPool& pool = m_pGameState->m_WorkerPool;
    // Both kinds are looked up whatever the location; the loop below drops those it does not
    // offer. Seat -1 asks for the supply's workers.
    m_apWorkers[kOwnEngineer] = KaWorkerPool::FindFirstUnhiredOwnWorker(pool.Engineers, m_iSeat);
    m_apWorkers[kSupplyEngineer] = KaWorkerPool::FindFirstUnhiredWorkerFor(pool.Engineers, -1);
    m_apWorkers[kOwnScientist] = KaWorkerPool::FindFirstUnhiredOwnWorker(pool.Scientists, m_iSeat);
    m_apWorkers[kSupplyScientist] = KaWorkerPool::FindFirstUnhiredWorkerFor(pool.Scientists, -1);

    struct Layout
    {
        float x[kOffers]; // design x per offer; 0 where the location offers it not
        bool offered[kOffers];
        const char* title;
    };
    const Layout* layout = nullptr;
    static const Layout engineers = {{-150.0f, 150.0f, 0.0f, 0.0f}, {true, true, false, false},
                                     "Player %i, select an engineer to hire."};
    static const Layout scientists = {{0.0f, 0.0f, -150.0f, 150.0f}, {false, false, true, true},
                                      "Player %i, select a scientist to hire."};
    static const Layout both = {{-150.0f, -50.0f, 50.0f, 150.0f}, {true, true, true, true},
                                "Player %i, select an engineer or scientist to hire."};
    switch (m_iLocationType)
    {
    case KaGameBitBoardLocation::UniversityEngineer: layout = &engineers; break;
    case KaGameBitBoardLocation::UniversityScientist: layout = &scientists; break;
    case KaGameBitBoardLocation::UniversityHire: layout = &both; break;
    default: break;
    }
    if (!layout)
        return;
    for (int offer = 0; offer < kOffers; ++offer)
    {
        // Clearing the slot keeps GetWorker in step with the toggles. For UniversityScientist,
        // offers 0 and 1 become null, while 2 and 3 get toggles at -150 and 150 if a worker was
        // found.
        if (!layout->offered[offer])
            m_apWorkers[offer] = nullptr;
        else if (m_apWorkers[offer])
            m_auToggleIds[offer] = AddToggle(KaPlayerWindows::WorkerImagePath(*m_apWorkers[offer], m_iSeat),
                                             FromDesign(layout->x[offer]), 0.0f);
    }
    if (m_pTitle)
        m_pTitle->setString(KaPlayerWindows::FormatText(layout->title, m_iSeat));
}

void KaGuiAnimWinPlayerUniversityHires::Update(float dt)
{
    KaGuiAnimWin::Update(dt);
    PlaceTitle(m_pTitle, -350.0f, 200.0f);
    bool any = false, chosen = false;
    for (int offer = 0; offer < kOffers; ++offer)
    {
        any = any || m_auToggleIds[offer] != 0;
        chosen = chosen || IsToggleOn(m_auToggleIds[offer]);
    }
    // With two toggles and neither on, any is true and chosen false, so Ok is disabled.
    SetButtonEnabled(m_uOkId, chosen || !any);
}

void KaGuiAnimWinPlayerUniversityHires::HandleMessage(const KaGuiMessage& message)
{
    const std::uint32_t sender = message.GetSender();
    switch (message.GetKind())
    {
    case KaGuiMessage::kButtonDown:
    case KaGuiMessage::kButtonReleasedOutside:
    case KaGuiMessage::kToggleOff:
        return;
    case KaGuiMessage::kButtonClicked:
        // Button ids start at 0, so the zero test stops a message without a sender from matching a
        // button that was not created.
        if (sender != 0 && sender == m_uCancelId)
            RaiseEvent(kEventCanceled, {}, kToListeners);
        else if (sender != 0 && sender == m_uOkId)
        {
            // Zero stands for no hire and is what listeners receive when nobody was offered. The
            // loop stops at the first toggle that is on.
            std::uint32_t hired = 0;
            for (int offer = 0; offer < kOffers && hired == 0; ++offer)
                if (m_apWorkers[offer] && IsToggleOn(m_auToggleIds[offer]))
                    hired = m_apWorkers[offer]->GetNameHash();
            RaiseEvent(kEventResult, {static_cast<std::int32_t>(hired)}, kToListeners);
        }
        return;
    case KaGuiMessage::kToggleOn:
        TurnOffOtherToggles(m_auToggleIds, kOffers, sender);
        return;
    default:
        KaGuiAnimWin::HandleMessage(message);
    }
}
