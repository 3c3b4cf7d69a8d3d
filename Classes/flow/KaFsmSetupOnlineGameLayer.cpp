// The online setup screen and its pages.
#include "KaFsmSetupOnlineGameLayer.h"

#include "KaGameSetup.h"
#include "KaGuiAnimWinCreateOrJoinGame.h"
#include "KaGuiAnimWinEnterGameName.h"
#include "KaGuiAnimWinSetupPlayers.h"

// Drives the online setup: OnGuiEvent raises flags, and update runs the step of the current page,
// which reads them. A host goes through create-or-join, the game name and the seats; a joiner
// leaves from the name page. m_bCreate and m_bJoin stay set across pages, since StepGameName needs
// them to tell the two routes apart. Neither route fades out into a game until CheckGameCanStart
// accepts the values written to g_KaGameSetup.
bool KaFsmSetupOnlineGameLayer::init()
{
    if (!InitSetupLayer())
        return false;
    m_GuiListener.SetOwner(this);
    m_pSetupPlayersWindow = AddWindow<KaGuiAnimWinSetupPlayers>(m_uSetupPlayersWindowId, &m_GuiListener);
    m_pCreateOrJoinWindow = AddWindow<KaGuiAnimWinCreateOrJoinGame>(m_uCreateOrJoinWindowId, &m_GuiListener);
    m_pGameNameWindow = AddWindow<KaGuiAnimWinEnterGameName>(m_uGameNameWindowId, &m_GuiListener);
    FinishInit();
    return true;
}

void KaFsmSetupOnlineGameLayer::StoreGameName(const std::string& name)
{
    g_KaGameSetup.sOnlineGameName = name;
}

void KaFsmSetupOnlineGameLayer::update(float dt)
{
    UpdateGuiAndFader(dt);
    switch (m_iPage)
    {
    case PAGE_FADE_IN:
        if (IsFadeDone())
        {
            ShowWindow(m_pCreateOrJoinWindow);
            m_iPage = PAGE_CREATE_OR_JOIN;
        }
        break;
    case PAGE_CREATE_OR_JOIN:
        StepCreateOrJoin();
        break;
    case PAGE_GAME_NAME:
        StepGameName();
        break;
    case PAGE_SEATS:
        StepSeats();
        break;
    case PAGE_FADE_OUT:
        if (IsFadeDone())
            m_bDone = true;
        break;
    default:
        break;
    }
}

void KaFsmSetupOnlineGameLayer::StepCreateOrJoin()
{
    if (m_bBack)
    {
        // Leaving for the title menu: a create, join or start pressed with it must not lead into
        // a game.
        m_bCreate = m_bJoin = m_bStart = m_bNext = false;
        HideWindow(m_pCreateOrJoinWindow);
        FadeOut();
    }
    else if (m_bCreate || m_bJoin)
    {
        HideWindow(m_pCreateOrJoinWindow);
        if (m_pGameNameWindow != nullptr)
        {
            m_pGameNameWindow->SetCreateMode(m_bCreate);
            m_pGameNameWindow->SetJoinMode(!m_bCreate);
            if (m_bCreate)
                m_pGameNameWindow->SetRandomName();
            else
                m_pGameNameWindow->ClearName();
        }
        // Create wins over a join pressed in the same frame: one mode at a time.
        m_bJoin = !m_bCreate;
        ShowWindow(m_pGameNameWindow);
        m_iPage = PAGE_GAME_NAME;
    }
}

void KaFsmSetupOnlineGameLayer::StepGameName()
{
    if (m_bBack)
    {
        // A Next raised in the same frame is not kept for the next visit of this page.
        m_bCreate = m_bJoin = m_bBack = m_bNext = false;
        HideWindow(m_pGameNameWindow);
        ShowWindow(m_pCreateOrJoinWindow);
        m_iPage = PAGE_CREATE_OR_JOIN;
        return;
    }
    if (!m_bNext)
        return;
    // Used up before the check, so a refused join is tried again only on another Next, and a
    // return from the seats does not jump forward at once.
    m_bNext = false;
    if (m_bCreate)
    {
        // Nothing is stored yet for a host: StepSeats writes the kind, name and seats together
        // when Start comes.
        HideWindow(m_pGameNameWindow);
        ShowWindow(m_pSetupPlayersWindow);
        m_iPage = PAGE_SEATS;
    }
    else if (m_bJoin)
    {
        // The check judges the setup values, so the kind and the name go in first; after a refusal
        // they stay until the next attempt writes over them.
        g_KaGameSetup.iGameKind = KaGameSetup::GAME_KIND_ONLINE_JOIN;
        StoreGameName(m_pGameNameWindow != nullptr ? m_pGameNameWindow->GetName() : std::string());
        if (!CheckGameCanStart())
            return;
        HideWindow(m_pGameNameWindow);
        FadeOut();
    }
}

void KaFsmSetupOnlineGameLayer::StepSeats()
{
    if (m_bBack)
    {
        // Back wins over a Start of the same frame, and the Start is not kept.
        m_bBack = m_bStart = false;
        HideWindow(m_pSetupPlayersWindow);
        // m_bCreate is still set, so Next leads to the seats again, and this way back draws no new
        // random name.
        ShowWindow(m_pGameNameWindow);
        m_iPage = PAGE_GAME_NAME;
    }
    else if (m_bStart)
    {
        g_KaGameSetup.iGameKind = KaGameSetup::GAME_KIND_ONLINE_HOST;
        StoreGameName(m_pGameNameWindow != nullptr ? m_pGameNameWindow->GetName() : std::string());
        StoreSeatChoices();
        if (!CheckGameCanStart())
        {
            // Kept, the refused Start would be checked again on each update.
            m_bStart = false;
            return;
        }
        HideWindow(m_pSetupPlayersWindow);
        FadeOut();
    }
}

// Sets the page together with the fade, so the fade is started once and PAGE_FADE_OUT only waits
// for it.
void KaFsmSetupOnlineGameLayer::FadeOut()
{
    StartFadeToBlack();
    m_iPage = PAGE_FADE_OUT;
}

// One Back event serves all three windows; the current page decides whether it goes one page back
// or leaves for the title menu.
void KaFsmSetupOnlineGameLayer::OnGuiEvent(const KaGuiMessage& message)
{
    if (message.GetKind() != KaGuiMessage::kEventToListeners)
        return;
    const u32 event = static_cast<u32>(message.GetInt(0));
    HideRefusal();
    if (event == KaGuiAnimWinCreateOrJoinGame::kEventCreateGame)
        m_bCreate = true;
    else if (event == KaGuiAnimWinCreateOrJoinGame::kEventJoinGame)
        m_bJoin = true;
    else if (event == KaGuiAnimWinSetupPlayers::kEventStart)
    {
        if (ReadSeatChoices() >= 2)
            m_bStart = true;
    }
    else if (event == KaGuiAnimWin::kEventBack)
        m_bBack = true;
    else if (event == KaGuiAnimWinEnterGameName::kEventNext)
        m_bNext = true;
}
