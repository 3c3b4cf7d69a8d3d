// The title menu layer.
#include "KaFsmShellLayer.h"

#include <cmath>
#include <cstdio>

#include "Desktop.h"
#include "Director.h"
#include "KaGuiAnimWinOptions.h"
#include "KaGuiAnimWinRules.h"
#include "KaGuiAnimWinShellMain.h"
#include "KaGuiAnimWinShellMainMore.h"
#include "KaScreenFader.h"
#include "KaSprite.h"
#include "KaUtils.h"

namespace
{
// Perlin's reference permutation of improved noise.
constexpr unsigned char kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180,
};
// Eight rising slopes in steps of 0.1875 and their negatives. Gradient picks one by the
// permutation entry modulo 16; each value from 0 to 255 occurs once in that table, so each slope
// is picked for 16 of the 256 slots and the noise leans to neither side.
constexpr float kGradients[16] = {0.1875f,  0.375f,  0.5625f,  0.75f,  0.9375f,  1.125f,  1.3125f,  1.5f,
                                  -0.1875f, -0.375f, -0.5625f, -0.75f, -0.9375f, -1.125f, -1.3125f, -1.5f};

// The slope that belongs to an integer position; it repeats every 256 cells.
float Gradient(long cell)
{
    // The remainder of a negative number is zero or negative in C++, so 256 is added and the
    // remainder taken again to stay within 0..255. Cell -1 gives -1, then 255, whose entry 180
    // selects slope 4, 0.9375.
    const long slot = ((cell % 256) + 256) % 256;
    return kGradients[kPermutation[slot] % 16];
}

bool OpenWithEngine(const std::string& url) { return eng::openUrl(url); }
KaFsmShellLayer::UrlOpener g_pfnUrlOpener = &OpenWithEngine;

void Place(KaSprite* sprite, float x, float y)
{
    if (sprite)
        sprite->setPosition(x, y);
}
} // namespace

// Null puts the engine's opener back, so the pointer is never null and OnGuiEvent can call it
// without a test.
void KaFsmShellLayer::SetUrlOpener(UrlOpener opener)
{
    g_pfnUrlOpener = opener ? opener : &OpenWithEngine;
}

// Blends the lines through the two neighbouring integers with a weight u that goes smoothly from 0
// to 1. For x = 0.5, f and u are both 0.5, the slopes are 1.5 on the left and 0.1875 on the right,
// and the result is -0.046875 + 0.375 = 0.328125.
float KaFsmShellLayer::Noise(float x)
{
    // Floor, not a plain cast, keeps f in 0..1 below zero as well: -0.25 lies in cell -1 with f =
    // 0.75, while a cast would give cell 0.
    const float cell = std::floor(x);
    const long i = static_cast<long>(cell);
    const float f = x - cell;
    const float u = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    return Gradient(i + 1) * (f - 1.0f) * u + Gradient(i) * f * (1.0f - u);
}

KaFsmShellLayer* KaFsmShellLayer::create()
{
    return eng::createNode<KaFsmShellLayer>();
}

// Covers a layer that goes away without an explicit Deinit; after one, the call returns at once.
KaFsmShellLayer::~KaFsmShellLayer()
{
    Deinit();
}

bool KaFsmShellLayer::init()
{
    if (!initWithColor(eng::Rgba(0, 0, 0, 255)))
        return false;
    scheduleUpdate();
    setPosition(0.0f, 0.0f);
    m_bDone = m_bReload = m_bPlayOffline = m_bPlayOnline = m_bCredits = false;
    m_bTutorial = m_bOptions = m_bRules = m_bMore = m_bBack = false;
    m_fClock = 0.0f;

    m_Sprites = BuildTitleScreen(this);

    // The layer keeps a reference of its own beside the one of the node tree, and Deinit gives it
    // back. If no fader can be made, the menu still works: StepPage takes a missing fader as one
    // that has finished.
    m_pFader = KaScreenFader::create();
    if (m_pFader)
    {
        m_pFader->retain();
        addChild(m_pFader, 0);
        m_pFader->fRate = kFaderRate;
        m_pFader->iDirection = KaScreenFader::DIRECTION_TO_CLEAR;
        m_pFader->Start();
    }

    const eng::Size win = eng::Director::instance().getWinSize();
    m_GuiManager.SetParentNode(this);
    m_GuiManager.SetRegistered(1);
    m_GuiManager.RegisterInputListeners();
    m_GuiManager.GetRootGui()->SetAbsolutePosition(win.width * 0.5f, win.height * 0.5f);
    m_GuiListener.SetOwner(this);

    // An id stays 0 when the manager refuses the window; AnnounceShownPage then has nothing to
    // look for.
    m_uMainId = AddWindow(new KaGuiAnimWinShellMain);
    m_uMoreId = AddWindow(new KaGuiAnimWinShellMainMore);
    m_uOptionsId = AddWindow(new KaGuiAnimWinOptions);
    m_uRulesId = AddWindow(new KaGuiAnimWinRules);

    m_PreRelease.Init(this);
    m_BuildNumber.Init(this);
    m_iPage = kPageFadeIn;
    m_bDeinitDone = false;
    return true;
}

// Hands the window to the manager. With a non-zero id the window is the manager's from then on;
// with 0 it was not taken, so it is deleted here and the pointer must not be used again. Events
// are listened to only for windows that were taken.
std::uint32_t KaFsmShellLayer::AddWindow(KaGuiAnimWin* window)
{
    const std::uint32_t id = m_GuiManager.AddGui(window, nullptr);
    if (id == 0)
    {
        delete window;
        return 0;
    }
    window->AddListener(&m_GuiListener);
    return id;
}

void KaFsmShellLayer::Deinit()
{
    if (m_bDeinitDone)
        return;
    // Set before the tear-down starts, so a nested call or the destructor finds the work already
    // claimed.
    m_bDeinitDone = true;
    // Deletes every window and leaves the input devices.
    m_GuiManager.UnregisterInputListeners();
    // Left once: the manager's own tear-down must not touch the devices again.
    m_GuiManager.SetRegistered(0);
    m_PreRelease.Deinit();
    m_BuildNumber.Deinit();
    if (m_pFader)
    {
        // Detach first, then release: the layer's own reference keeps the fader alive while its
        // parent lets go of it.
        m_pFader->removeFromParentAndCleanup(true);
        m_pFader->release();
        m_pFader = nullptr;
    }
}

void KaFsmShellLayer::Show(std::uint32_t id)
{
    m_GuiManager.SendGuiMessage(id, KaGuiMessage::Show());
}

void KaFsmShellLayer::Hide(std::uint32_t id)
{
    m_GuiManager.SendGuiMessage(id, KaGuiMessage::Hide());
}

void KaFsmShellLayer::RestartFader()
{
    if (m_pFader)
        m_pFader->Start();
}

// Turns the fade round and leaves the page machine in its last page, where StepPage waits for the
// fader. Without a fader the next update already sets m_bDone.
void KaFsmShellLayer::FadeOut()
{
    if (m_pFader)
    {
        m_pFader->iDirection = KaScreenFader::DIRECTION_TO_OPAQUE;
        m_pFader->Start();
    }
    m_iPage = kPageLeaving;
}

// Only one announcement is pending at a time. If another page is shown before this window has
// fully appeared, the earlier name is never printed.
void KaFsmShellLayer::ShowPage(std::uint32_t id, std::int32_t page, const char* name)
{
    Show(id);
    m_iPage = page;
    m_uAnnounceId = id;
    m_pAnnounceName = name;
}

// Polled at the end of each update until the window reports that it is fully shown. Clearing the
// id afterwards makes it one line for each showing; the cast also turns a missing window into
// null.
void KaFsmShellLayer::AnnounceShownPage()
{
    KaGui* gui = m_uAnnounceId ? m_GuiManager.FindGui(m_uAnnounceId) : nullptr;
    const KaGuiAnim* window = dynamic_cast<const KaGuiAnim*>(gui);
    if (!window || window->GetVisibility() != KaGuiAnim::kShown)
        return;
    // A plain line for whoever watches the run: the page is up and takes clicks now.
    std::printf("Title menu: %s\n", m_pAnnounceName);
    std::fflush(stdout);
    m_uAnnounceId = 0;
}

// Mostly notes the player's wish in a flag; changing pages is left to StepPage. The flags for
// play, tutorial, credits and reload are not cleared after use, so they still tell the owner why
// the menu ended once IsDone is true.
void KaFsmShellLayer::OnGuiEvent(const KaGuiMessage& message)
{
    if (message.GetKind() != KaGuiMessage::kEventToListeners)
        return;
    const u32 event = static_cast<u32>(message.GetInt(0));
    if (event == KaGuiAnimWinShellMain::kEventPlayOffline)
    {
        m_bPlayOffline = true;
        RestartFader();
        Hide(m_uMainId);
    }
    else if (event == KaGuiAnimWinShellMain::kEventPlayOnline)
    {
        m_bPlayOnline = true;
        RestartFader();
        Hide(m_uMainId);
    }
    else if (event == KaGuiAnimWinShellMainMore::kEventCredits)
    {
        m_bCredits = true;
        RestartFader();
        Hide(m_uMoreId);
    }
    else if (event == KaGuiAnimWinShellMain::kEventOptions)
        m_bOptions = true;
    else if (event == KaGuiAnimWinShellMain::kEventRules)
        m_bRules = true;
    else if (event == KaGuiAnimWinShellMain::kEventMore)
        m_bMore = true;
    else if (event == KaGuiAnimWin::kEventBack)
        m_bBack = true;
    else if (event == RyHashString("TutorialButtonPressed"))
    {
        m_bTutorial = true;
        RestartFader();
        Hide(m_uMainId);
    }
    else if (event == KaGuiAnimWinShellMainMore::kEventPublisher)
    {
        // StepPage looks at this flag on the main page only, so the menu stays on the "more" page
        // after the web page was opened and fades out once the player has gone back.
        m_bReload = true;
        g_pfnUrlOpener(kPublisherPageUrl);
    }
    else if (event == KaGuiAnimWinShellMainMore::kEventStudio)
    {
        m_bReload = true;
        g_pfnUrlOpener(kStudioPageUrl);
    }
}

// Two noise curves move all four pieces together, each piece with its own reach. At a clock of 4
// seconds a is 0.5 and h is 0.328125, which puts the workers at x = 505 + 26.25 = 531.25 before
// scaling.
void KaFsmShellLayer::AnimateTitleScreen(float dt)
{
    m_fClock += dt;
    const float a = m_fClock * 0.125f;
    const float h = Noise(a);
    // Half the speed and a far-off start keep the vertical drift from copying the horizontal one.
    const float v = Noise(a * 0.5f + 2000.0f);
    const float w = KaUtils::GetScaleX();
    const float s = KaUtils::GetScaleY();
    Place(m_Sprites.pWorkers, (505.0f + 80.0f * h) * w, (80.0f + 80.0f * v) * s);
    Place(m_Sprites.pLogo, (500.0f + 30.0f * h) * w, (530.0f + 30.0f * v) * s);
    Place(m_Sprites.pBombers, (900.0f + 15.0f * h) * w, (430.0f + 15.0f * v) * s);
    Place(m_Sprites.pFighters, (100.0f + 15.0f * h) * w, (450.0f + 15.0f * v) * s);
}

// The order matters: flags set by window events during the GUI update, and a fade that ends in
// this frame, are both seen by StepPage in the same call.
void KaFsmShellLayer::update(float dt)
{
    if (m_bDeinitDone)
        return;
    m_GuiManager.UpdateGui(m_GuiManager.GetRootGui(), dt);
    // Windows are deleted only after the walk over the GUI tree has finished.
    m_GuiManager.DeleteAllGuisInPendingDeletionList();
    if (m_pFader)
        m_pFader->Update(dt);
    AnimateTitleScreen(dt);
    StepPage();
    AnnounceShownPage();
}

void KaFsmShellLayer::StepPage()
{
    const bool faderDone = !m_pFader || m_pFader->GetState() == KaScreenFader::STATE_DONE;
    switch (m_iPage)
    {
    case kPageFadeIn:
        if (faderDone)
        {
            ShowPage(m_uMainId, kPageMain, "main");
        }
        break;
    case kPageMain:
        // When several wishes are set at once, the order of these tests decides: more, rules,
        // options, then leaving.
        if (m_bMore)
        {
            // Each flag is used up as its page opens; left set, it would reopen that page as soon
            // as the player came back to the main one.
            m_bMore = false;
            Hide(m_uMainId);
            ShowPage(m_uMoreId, kPageMore, "more");
        }
        else if (m_bRules)
        {
            m_bRules = false;
            Hide(m_uMainId);
            ShowPage(m_uRulesId, kPageRules, "rule book");
        }
        else if (m_bOptions)
        {
            m_bOptions = false;
            Hide(m_uMainId);
            ShowPage(m_uOptionsId, kPageOptions, "options");
        }
        else if (m_bPlayOffline || m_bPlayOnline || m_bTutorial || m_bReload)
            FadeOut();
        break;
    case kPageMore:
        if (m_bCredits)
            FadeOut();
        else if (m_bBack)
        {
            m_bBack = false;
            Hide(m_uMoreId);
            ShowPage(m_uMainId, kPageMain, "main");
        }
        break;
    case kPageOptions:
    case kPageRules:
        if (m_bBack)
        {
            m_bBack = false;
            // m_iPage still names the page being left, because ShowPage changes it only
            // afterwards.
            Hide(m_iPage == kPageOptions ? m_uOptionsId : m_uRulesId);
            ShowPage(m_uMainId, kPageMain, "main");
        }
        break;
    case kPageLeaving:
        if (faderDone)
            m_bDone = true;
        break;
    default:
        break;
    }
}
