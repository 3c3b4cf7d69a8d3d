// What the offline and online setup screens share.
#include "KaFsmSetupLayer.h"

#include <cstdio>
#include <string>

#include "Director.h"
#include "KaFsmStateMainCore.h"
#include "KaGameSetup.h"
#include "KaGuiAnimWinMessageBox.h"
#include "KaGuiAnimWinSetupPlayers.h"
#include "KaLabelBmFont.h"
#include "KaScreenFader.h"

namespace
{
// Below the pages' bottom buttons (design units).
constexpr float kRefusalBoxY = -300.0f;
} // namespace

// Safe to run after an explicit Deinit, since m_bDeinitDone turns the second call into a no-op.
KaFsmSetupLayer::~KaFsmSetupLayer()
{
    Deinit();
}

bool KaFsmSetupLayer::InitSetupLayer()
{
    if (!initWithColor(eng::Rgba(0, 0, 0, 255)))
        return false;
    scheduleUpdate();
    setPosition(0.0f, 0.0f);

    m_TitleSprites = BuildTitleScreen(this);

    m_pFader = KaScreenFader::create();
    if (m_pFader != nullptr)
    {
        // The layer holds its own reference besides the one from addChild, so m_pFader stays valid
        // until Deinit releases it.
        m_pFader->retain();
        addChild(m_pFader, 0);
        // At a rate of 2 a fade lasts half a second. StartFadeToBlack changes only the direction,
        // so the fade-out runs at this rate too.
        m_pFader->fRate = kFadeRate;
        m_pFader->iDirection = KaScreenFader::DIRECTION_TO_CLEAR;
        m_pFader->Start();
    }

    const eng::Size win = eng::Director::instance().getWinSize();
    m_GuiManager.SetParentNode(this);
    m_GuiManager.SetRegistered(1);
    m_GuiManager.RegisterInputListeners();
    m_GuiManager.GetRootGui()->SetAbsolutePosition(win.width * 0.5f, win.height * 0.5f);
    return true;
}

// Derived layers call this after adding their windows.
void KaFsmSetupLayer::FinishInit()
{
    m_Watermark.Init(this);
}

// Ownership passes to the manager only when it hands out an id. On 0 the window is deleted here,
// and AddWindow turns that 0 into null so the dead pointer does not reach the caller.
std::uint32_t KaFsmSetupLayer::AddWindowGui(KaGui* window, KaGui::Listener* listener)
{
    const std::uint32_t id = m_GuiManager.AddGui(window, nullptr);
    if (id == 0)
    {
        delete window;
        return 0;
    }
    window->AddListener(listener);
    return id;
}

void KaFsmSetupLayer::Deinit()
{
    if (m_bDeinitDone)
        return;
    m_bDeinitDone = true;
    m_GuiManager.UnregisterInputListeners();
    // These windows belong to the manager. With the pointers null, ReadSeatChoices answers 0 and
    // HideRefusal does nothing after the teardown.
    m_pSetupPlayersWindow = nullptr;
    m_pRefusalBox = nullptr;
    if (m_pFader != nullptr)
    {
        m_pFader->removeFromParentAndCleanup(true);
        m_pFader->release();
        m_pFader = nullptr;
    }
    m_Watermark.Deinit();
    removeAllChildrenWithCleanup(true);
    m_TitleSprites = KaTitleScreenSprites();
}

void KaFsmSetupLayer::UpdateGuiAndFader(float dt)
{
    m_GuiManager.UpdateGui(m_GuiManager.GetRootGui(), dt);
    m_GuiManager.DeleteAllGuisInPendingDeletionList();
    if (m_pFader != nullptr)
        m_pFader->Update(dt);
}

// Null is accepted because AddWindow returns null for a refused window; the page machines then go
// on without it.
void KaFsmSetupLayer::ShowWindow(KaGui* window)
{
    if (window != nullptr)
        window->HandleMessage(KaGuiMessage::Show());
}

void KaFsmSetupLayer::HideWindow(KaGui* window)
{
    if (window != nullptr)
        window->HandleMessage(KaGuiMessage::Hide());
}

void KaFsmSetupLayer::StartFadeToBlack()
{
    if (m_pFader == nullptr)
        return;
    m_pFader->iDirection = KaScreenFader::DIRECTION_TO_OPAQUE;
    m_pFader->Start();
}

bool KaFsmSetupLayer::IsFadeDone() const
{
    // Without a fader there is nothing to wait for.
    return m_pFader == nullptr || m_pFader->GetState() == KaScreenFader::STATE_DONE;
}

int KaFsmSetupLayer::ReadSeatChoices() const
{
    return m_pSetupPlayersWindow != nullptr ? m_pSetupPlayersWindow->CountSeatsInPlay() : 0;
}

void KaFsmSetupLayer::StoreSeatChoices() const
{
    // Seats count from 1 in the window and from 0 in the array, so seat 1 goes to aSeatChoices[0].
    // Without the window every choice is stored as 0.
    for (int seat = 1; seat <= KaGameSetup::kSeatCount; ++seat)
        g_KaGameSetup.aSeatChoices[seat - 1] =
            m_pSetupPlayersWindow != nullptr ? m_pSetupPlayersWindow->GetSeatChoice(seat) : 0;
}

// Judges the values already in g_KaGameSetup, so callers must fill in the game kind, and whatever
// else the choice sets, before calling.
bool KaFsmSetupLayer::CheckGameCanStart()
{
    std::string reason;
    if (KaFsmStateMainCore::CanStartGame(reason))
        return true;
    // The box is made once and reused. If the manager refuses it, the pointer stays null, the
    // reason still goes to standard output, and the next refusal tries again.
    if (m_pRefusalBox == nullptr)
    {
        auto* box = new KaGuiAnimWinMessageBox();
        if (m_GuiManager.AddGui(box, nullptr) == 0)
            delete box;
        else
        {
            box->SetLocalPosition(0.0f, KaGuiAnimWin::FromDesign(kRefusalBoxY));
            m_pRefusalBox = box;
        }
    }
    if (m_pRefusalBox != nullptr)
    {
        if (KaLabelBmFont* label = m_pRefusalBox->GetLabel())
            label->setString(reason);
        ShowWindow(m_pRefusalBox);
    }
    std::printf("Setup: %s\n", reason.c_str());
    std::fflush(stdout);
    return false;
}

void KaFsmSetupLayer::HideRefusal()
{
    if (m_pRefusalBox == nullptr)
        return;
    // Each GUI event calls this, so Hide is sent only to a box that is appearing or shown, not to
    // one already on its way out.
    const std::uint32_t v = m_pRefusalBox->GetVisibility();
    if (v == KaGuiAnim::kAppearing || v == KaGuiAnim::kShown)
        HideWindow(m_pRefusalBox);
}
