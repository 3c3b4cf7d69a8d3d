// The in-game launcher: its buttons, its child windows and the state machine between them.
#include "KaGuiAnimWinCoreMainLauncher.h"

#include "KaCameraGameplay.h"
#include "KaCameraManager.h"
#include "KaGameGlobals.h"
#include "KaGameServer.h"
#include "KaGameState.h"
#include "KaGuiAnimWin.h"
#include "KaGuiAnimWinConfirm.h"
#include "KaGuiAnimWinCoreMain.h"
#include "KaGuiAnimWinLog.h"
#include "KaGuiAnimWinOptions.h"
#include "KaGuiAnimWinRules.h"
#include "KaGuiManager.h"
#include "KaNetworkComms.h"
#include "KaUtils.h"

namespace
{
// Pixels: the launcher's own box.
constexpr float kBoxSide = 100.0f;
// Design units; x times the width factor, y times the screen scale.
constexpr float kButtonX = 468.0f;
constexpr float kMenuButtonY = 341.0f;
constexpr float kViewLogButtonY = 269.0f;
constexpr float kResetViewButtonY = 196.0f;

// Null when there is no camera manager, or when the manager finds no gameplay camera; both callers
// below test for it.
KaCameraGameplay* GameplayCamera()
{
    return g_pKaCameraManager != nullptr ? g_pKaCameraManager->FindGameplayCamera() : nullptr;
}
} // namespace

void KaGuiAnimWinCoreMainLauncher::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    KaGuiAnim::Init(parentNode, manager);
    m_uVisibility = kHiddenAtStart;
    m_uStyle = kStylePop;
    m_uShowSound = 0;
    SetImagesAlpha(0.5f);
    SetSize(kBoxSide, kBoxSide);
    SetLocalPosition(0.0f, 0.0f);
    // The first Update finds no disabled button to enable and moves on to kStatePlaying; the
    // second is the first to turn the camera input on.
    m_uMenuState = kStateEnable;
    m_Requests = Requests();

    KaGuiManager* guiManager = dynamic_cast<KaGuiManager*>(manager);
    // Any other host cannot make these children: the launcher then goes without buttons and
    // windows, and the ids of a fresh launcher stay 0.
    if (!guiManager)
        return;
    struct Button
    {
        // A reference, so the loop stores the manager's id straight in the launcher's member,
        // which HandleMessage later compares with the sender of a click.
        std::uint32_t& id;
        const char* image;
        float y;
    };
    const Button buttons[] = {
        {m_uMenuButtonId, "GuiButtonQuestionMarkUp.png", kMenuButtonY},
        {m_uViewLogButtonId, "GuiButtonViewLogUp.png", kViewLogButtonY},
        {m_uResetViewButtonId, "GuiButtonResetViewUp.png", kResetViewButtonY},
    };
    for (const Button& b : buttons)
    {
        KaGuiAnimButton::SetupParams params;
        params.strUpImage = KaUtils::MakeTexturePath(b.image);
        params.fX = KaGuiAnimWin::FromDesignWide(kButtonX);
        params.fY = KaGuiAnimWin::FromDesign(b.y);
        params.uClickSound = KaGuiAnimButton::kClickSound;
        params.uPressStyle = KaGuiAnimButton::kPressShrink;
        b.id = guiManager->CreateAndAddAnimButton(params, this);
    }
    // The rule book places itself 50 design units up in its own Init.
    m_uMenuId = guiManager->AddGui(new KaGuiAnimWinCoreMain(), this);
    // The launcher is passed as the parent of its windows: their parent events arrive in its
    // HandleMessage, where SetEventFlag turns them into requests.
    m_uOptionsId = guiManager->AddGui(new KaGuiAnimWinOptions(), this);
    m_uRulesId = guiManager->AddGui(new KaGuiAnimWinRules(), this);
    KaGuiAnimWinLog* log = new KaGuiAnimWinLog();
    m_uLogId = guiManager->AddGui(log, this);
    // The global is set only once the manager has given the log an id, so it is not pointed at a
    // window that was not added.
    if (m_uLogId != 0)
        g_pKaGuiAnimWinLog = log;
    m_pConfirm = new KaGuiAnimWinConfirm();
    m_uConfirmId = guiManager->AddGui(m_pConfirm, this);
    // UpdateMenu tests this pointer before it sets the question, so a confirm window that was not
    // added must leave it null.
    if (m_uConfirmId == 0)
        m_pConfirm = nullptr;
}

const char* KaGuiAnimWinCoreMainLauncher::GetQuitQuestion()
{
    // The online test comes first: an online game gets the plain question even if a local server
    // holds an unfinished game.
    KaNetworkComms* comms = KaGameGlobals::GetNetworkComms();
    if (comms != nullptr && comms->AsOnline() != nullptr)
        return kQuitQuestion;
    // Without a local server there is nothing to save either.
    const KaGameServer* server = KaGameGlobals::GetServer();
    const KaGameState* state = server != nullptr ? server->GetGameState() : nullptr;
    // A winner marks the game as finished. Offline with a game state and no winner yet, the test
    // fails and the auto-save question is returned.
    if (state == nullptr || state->GetWinner() != nullptr)
        return kQuitQuestion;
    return kSaveAndQuitQuestion;
}

// Only notes the request; the windows are switched later, in Update, and not in the middle of a
// child's own message. A flag stays set until a state that looks at it runs, and a hash that is
// not listed here is ignored.
void KaGuiAnimWinCoreMainLauncher::SetEventFlag(u32 nameHash)
{
    if (nameHash == KaGuiAnimWinCoreMain::kEventOptions)
        m_Requests.bOptions = true;
    else if (nameHash == KaGuiAnimWinCoreMain::kEventRules)
        m_Requests.bRules = true;
    else if (nameHash == KaGuiAnimWinCoreMain::kEventQuitGame)
        m_Requests.bQuit = true;
    else if (nameHash == KaGuiAnimWin::kEventCloseWindow)
        m_Requests.bClose = true;
    else if (nameHash == KaGuiAnimWin::kEventBack)
        m_Requests.bBack = true;
    else if (nameHash == KaGuiAnimWinConfirm::kEventCancel)
        m_Requests.bCancel = true;
    else if (nameHash == KaGuiAnimWinConfirm::kEventOk)
        m_Requests.bOk = true;
}

void KaGuiAnimWinCoreMainLauncher::HandleMessage(const KaGuiMessage& message)
{
    switch (message.GetKind())
    {
    case KaGuiMessage::kButtonDown:
    case KaGuiMessage::kButtonReleasedOutside:
        return;
    case KaGuiMessage::kButtonClicked:
    {
        // Clicks are told apart by the id of the button that sent them; one from an unknown sender
        // changes nothing. None of them reaches the base class.
        const std::uint32_t sender = message.GetSender();
        if (sender == m_uMenuButtonId)
            m_Requests.bMenuButton = true;
        else if (sender == m_uViewLogButtonId)
            m_Requests.bViewLog = true;
        else if (sender == m_uResetViewButtonId)
            m_Requests.bResetView = true;
        return;
    }
    case KaGuiMessage::kEventToListeners:
        NotifyListeners(message);
        return;
    case KaGuiMessage::kEventToParent:
        // The first int is the event's hash, so a message without ints names no event. The cast
        // back to u32 restores the same 32 bits that were stored as a signed int.
        if (message.GetIntCount() > 0)
            SetEventFlag(static_cast<u32>(message.GetInt(0)));
        return;
    default:
        // Show and hide reach the buttons; the child windows take them only from the launcher.
        KaGuiAnim::HandleMessage(message);
        return;
    }
}

bool KaGuiAnimWinCoreMainLauncher::OnKeyBack()
{
    // In any other state the key belongs to the open window (it closes it); requesting the menu
    // there too would open it again as soon as that window is closed.
    if (m_uMenuState == kStatePlaying && !g_bKaGameLogOpen)
        m_Requests.bMenuByBackKey = true;
    return true;
}

// The launcher's own id goes along as the sender, because a child window refuses a show or hide
// that does not come from its parent. Without a manager, or with an id it does not know, nothing
// happens.
void KaGuiAnimWinCoreMainLauncher::ShowChild(std::uint32_t id)
{
    if (KaGui* child = m_pManager != nullptr ? m_pManager->FindGui(id) : nullptr)
        child->HandleMessage(KaGuiMessage(KaGuiMessage::kShow, m_uId));
}

void KaGuiAnimWinCoreMainLauncher::HideChild(std::uint32_t id)
{
    if (KaGui* child = m_pManager != nullptr ? m_pManager->FindGui(id) : nullptr)
        child->HandleMessage(KaGuiMessage(KaGuiMessage::kHide, m_uId));
}

// With onlyDisabled, only buttons in state 2 are written, so a press in progress is not cut off
// when the game resumes. Without it all three are overwritten, as when a window opens, even one
// that is being held down.
void KaGuiAnimWinCoreMainLauncher::SetButtonsState(std::uint32_t state, bool onlyDisabled)
{
    if (m_pManager == nullptr)
        return;
    for (std::uint32_t id : {m_uMenuButtonId, m_uViewLogButtonId, m_uResetViewButtonId})
    {
        KaGui* gui = m_pManager->FindGui(id);
        KaGuiAnimButton* button = gui != nullptr ? gui->AsAnimButton() : nullptr;
        if (button != nullptr && (!onlyDisabled || button->GetState() == kButtonDisabled))
            button->SetState(state);
    }
}

void KaGuiAnimWinCoreMainLauncher::SetCameraInput(bool on)
{
    if (KaCameraGameplay* camera = GameplayCamera())
        camera->bZoomInputEnabled = on;
}

void KaGuiAnimWinCoreMainLauncher::ResetCameraView()
{
    KaCameraGameplay* camera = GameplayCamera();
    if (camera == nullptr)
        return;
    camera->GoHomeTo(camera->fHomeX, camera->fHomeY);
}

// Camera input is turned on again in every playing Update, so a branch that opens a window has to
// turn it off after that. One request is served per Update, in the order menu, log, reset view: if
// menu and reset arrive together, the menu opens and the reset waits until play resumes.
void KaGuiAnimWinCoreMainLauncher::UpdatePlaying()
{
    SetCameraInput(true);
    if (m_Requests.bMenuByBackKey || m_Requests.bMenuButton)
    {
        SetCameraInput(false);
        SetButtonsState(kButtonDisabled, false);
        // Key and button ask for the same menu, so both flags go together; one left over would
        // open the menu again right after it was closed.
        m_Requests.bMenuByBackKey = m_Requests.bMenuButton = false;
        ShowChild(m_uMenuId);
        m_uMenuState = kStateMenu;
    }
    else if (m_Requests.bViewLog)
    {
        SetCameraInput(false);
        SetButtonsState(kButtonDisabled, false);
        ShowChild(m_uLogId);
        m_uMenuState = kStateLog;
    }
    else if (m_Requests.bResetView)
    {
        m_Requests.bResetView = false;
        ResetCameraView();
    }
}

// One choice is served per Update, with close ahead of the others. The branches clear their own
// flag and hide the menu before the next window shows, so a single press is not acted on twice.
void KaGuiAnimWinCoreMainLauncher::UpdateMenu()
{
    if (m_Requests.bClose)
    {
        m_Requests.bClose = false;
        HideChild(m_uMenuId);
        // Back through kStateEnable rather than straight to playing, because that state is what
        // gives the disabled launcher buttons state 0 again.
        m_uMenuState = kStateEnable;
    }
    else if (m_Requests.bOptions)
    {
        m_Requests.bOptions = false;
        HideChild(m_uMenuId);
        ShowChild(m_uOptionsId);
        m_uMenuState = kStateOptions;
    }
    else if (m_Requests.bRules)
    {
        m_Requests.bRules = false;
        HideChild(m_uMenuId);
        ShowChild(m_uRulesId);
        m_uMenuState = kStateRules;
    }
    else if (m_Requests.bQuit)
    {
        m_Requests.bQuit = false;
        HideChild(m_uMenuId);
        // The text is chosen anew at each quit request, as the answer depends on whether the game
        // has been won by now.
        if (m_pConfirm != nullptr)
            m_pConfirm->SetText(GetQuitQuestion());
        ShowChild(m_uConfirmId);
        m_uMenuState = kStateConfirm;
    }
}

void KaGuiAnimWinCoreMainLauncher::RaiseQuit()
{
    // Built by hand in the form KaGuiAnimWin::RaiseEvent uses (sender 0, the hash as first int),
    // since the launcher derives from KaGuiAnim directly.
    KaGuiMessage event(KaGuiMessage::kEventToListeners, 0);
    event.AddInt(static_cast<std::int32_t>(kEventQuitGame));
    NotifyListeners(event);
}

void KaGuiAnimWinCoreMainLauncher::Update(float dt)
{
    KaGuiAnim::Update(dt);
    // One state is handled per Update, and a new state starts with the next one. Closing the menu
    // in Update 1 gives the buttons back in Update 2 and the camera input in Update 3.
    switch (m_uMenuState)
    {
    case kStateEnable:
        SetButtonsState(kButtonEnabled, true);
        m_uMenuState = kStatePlaying;
        break;
    case kStatePlaying:
        UpdatePlaying();
        break;
    case kStateMenu:
        UpdateMenu();
        break;
    case kStateOptions:
    case kStateRules:
        // Options and rules leave in the same way, to the menu and not to the game, so the
        // launcher buttons stay disabled and the camera input stays off.
        if (m_Requests.bBack)
        {
            m_Requests.bBack = false;
            HideChild(m_uMenuState == kStateOptions ? m_uOptionsId : m_uRulesId);
            ShowChild(m_uMenuId);
            m_uMenuState = kStateMenu;
        }
        break;
    case kStateConfirm:
        if (m_Requests.bCancel)
        {
            m_Requests.bCancel = false;
            HideChild(m_uConfirmId);
            ShowChild(m_uMenuId);
            m_uMenuState = kStateMenu;
        }
        else if (m_Requests.bOk)
        {
            // The state stays kStateConfirm after Ok, with the buttons disabled, until the owner
            // tears the launcher down or calls ReturnToGame. Clearing the flag makes one Ok raise
            // one quit event.
            m_Requests.bOk = false;
            HideChild(m_uConfirmId);
            RaiseQuit();
        }
        break;
    case kStateLog:
        if (m_Requests.bClose)
        {
            // bViewLog is still set from when the log was opened. If it were kept, UpdatePlaying
            // would open the log again two Updates later.
            m_Requests.bClose = m_Requests.bViewLog = false;
            HideChild(m_uLogId);
            m_uMenuState = kStateEnable;
        }
        break;
    default:
        break;
    }
}
