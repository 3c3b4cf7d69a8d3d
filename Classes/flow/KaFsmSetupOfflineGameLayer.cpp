// The offline setup screen and its pages.
#include "KaFsmSetupOfflineGameLayer.h"

#include "KaGameGlobals.h"
#include "KaGameSetup.h"
#include "KaGuiAnimWinNewOrLoadGame.h"
#include "KaGuiAnimWinSetupPlayers.h"

// Drives the offline setup as a page machine that takes one step per update. OnGuiEvent only
// raises flags; StepPage reads them on the page where they count and moves m_iPage. A SHOW page
// lasts one step and puts its window up, the page after it waits for a choice, and the fade pages
// end by setting m_bDone. m_bStart or m_bBack stays set through the fade, so the choice can still
// be read then.
bool KaFsmSetupOfflineGameLayer::init()
{
    if (!InitSetupLayer())
        return false;
    m_GuiListener.SetOwner(this);
    m_pNewOrLoadWindow = AddWindow<KaGuiAnimWinNewOrLoadGame>(m_uNewOrLoadWindowId, &m_GuiListener);
    m_pSetupPlayersWindow = AddWindow<KaGuiAnimWinSetupPlayers>(m_uSetupPlayersWindowId, &m_GuiListener);
    FinishInit();
    return true;
}

void KaFsmSetupOfflineGameLayer::update(float dt)
{
    UpdateGuiAndFader(dt);
    StepPage();
}

void KaFsmSetupOfflineGameLayer::StepPage()
{
    switch (m_iPage)
    {
    case PAGE_FADE_IN:
        // With a saved game on offer the pages run 0, 10, 20; without one they run 0, 30, 40, and
        // the seat page comes first.
        if (IsFadeDone())
            m_iPage = KaGameGlobals::SavedGameOffered() ? PAGE_SHOW_NEW_OR_LOAD : PAGE_SHOW_SEATS;
        break;
    case PAGE_SHOW_NEW_OR_LOAD:
        // After New Game and then Back from the seats m_bNewGame is still true; kept, it would
        // send PAGE_NEW_OR_LOAD straight to the seats again.
        m_bNewGame = m_bLoadGame = false;
        ShowWindow(m_pNewOrLoadWindow);
        m_iPage = PAGE_NEW_OR_LOAD;
        break;
    case PAGE_NEW_OR_LOAD:
        if (m_bBack)
        {
            HideWindow(m_pNewOrLoadWindow);
            m_iPage = PAGE_START_FADE_OUT;
        }
        else if (m_bNewGame)
        {
            HideWindow(m_pNewOrLoadWindow);
            m_iPage = PAGE_SHOW_SEATS;
        }
        else if (m_bLoadGame)
        {
            // Taken before the check, so a refused load waits for another press instead of being
            // checked again on each update.
            m_bLoadGame = false;
            g_KaGameSetup.iGameKind = KaGameSetup::GAME_KIND_OFFLINE;
            g_KaGameSetup.bLoadGame = true;
            // A saved game that would be refused stays on disk as it is, and the page stays.
            if (!CheckGameCanStart())
            {
                g_KaGameSetup.bLoadGame = false;
                break;
            }
            HideWindow(m_pNewOrLoadWindow);
            m_bStart = true;
            m_iPage = PAGE_START_FADE_OUT;
        }
        break;
    case PAGE_SHOW_SEATS:
        ShowWindow(m_pSetupPlayersWindow);
        m_iPage = PAGE_SEATS;
        break;
    case PAGE_SEATS:
        if (m_bStart)
        {
            g_KaGameSetup.iGameKind = KaGameSetup::GAME_KIND_OFFLINE;
            g_KaGameSetup.bLoadGame = false;
            StoreSeatChoices();
            if (!CheckGameCanStart())
            {
                m_bStart = false;
                break;
            }
            HideWindow(m_pSetupPlayersWindow);
            m_iPage = PAGE_START_FADE_OUT;
        }
        else if (m_bBack)
        {
            HideWindow(m_pSetupPlayersWindow);
            if (KaGameGlobals::SavedGameOffered())
            {
                // Back is used up by going one page back; left set, PAGE_NEW_OR_LOAD would read it
                // as leaving the screen.
                m_bBack = false;
                m_iPage = PAGE_SHOW_NEW_OR_LOAD;
            }
            else
                m_iPage = PAGE_START_FADE_OUT;
        }
        break;
    case PAGE_START_FADE_OUT:
        StartFadeToBlack();
        m_iPage = PAGE_FADE_OUT;
        break;
    case PAGE_FADE_OUT:
        if (IsFadeDone())
            m_bDone = true;
        break;
    default:
        break;
    }
}

void KaFsmSetupOfflineGameLayer::OnGuiEvent(const KaGuiMessage& message)
{
    if (message.GetKind() != KaGuiMessage::kEventToListeners)
        return;
    const u32 event = static_cast<u32>(message.GetInt(0));
    HideRefusal();
    if (event == KaGuiAnimWinSetupPlayers::kEventStart)
    {
        // With one seat filled the count is 1, no flag is raised and the page stays.
        if (ReadSeatChoices() >= 2)
            m_bStart = true;
    }
    else if (event == KaGuiAnimWinNewOrLoadGame::kEventNewGame)
        m_bNewGame = true;
    else if (event == KaGuiAnimWinNewOrLoadGame::kEventLoadGame)
        m_bLoadGame = true;
    else if (event == KaGuiAnimWin::kEventBack)
        m_bBack = true;
}
