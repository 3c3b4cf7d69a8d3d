// The root scene: the only engine scene of the run; owns the top-level states and the singletons.
#include "KaSceneMain.h"

#include <cstdio>
#include <ctime>

#include "Director.h"
#include "KaConfigManager.h"
#include "KaCurl.h"
#include "KaFontDefs.h"
#include "KaGameBitPlayerHuman.h"
#include "KaInputGesture.h"
#include "KaInputKeyboard.h"
#include "KaInputKeypad.h"
#include "KaInputMouse.h"
#include "KaInputOisManager.h"
#include "KaInputTouch.h"
#include "KaInputVirtualKeyboard.h"
#include "KaLoadScreen.h"
#include "KaSoundManager.h"
#include "KaStartup.h"
#include "KaUtils.h"
#include "RyRandomFast.h"
#include "RyRandomStrong.h"
#include "RyString.h"
#include "TextureCache.h"
#include "View.h"

namespace
{
// Builds the run's global services, enters a first state, then drives sound, input and the state
// machine once per frame until teardown. Setup runs in an order where later steps use what earlier
// ones made, and the start state is entered last. Each update polls the devices before it updates
// the states. A top-level state gives way to another through a pending id left in the table or
// through the quit code its Update returns.
constexpr const char* kShellState = "Shell";
constexpr const char* kBootState = "Boot";
constexpr int kJoystickSlots = 4;
// The top-level states' names, in the order they are registered.
constexpr const char* kStateNames[] = {kBootState, "InGame", kShellState, "SetupOfflineGame", "SetupOnlineGame", "Tutorial", "Credits"};

// Prints "State: <name>" once a top-level state has been entered, so that whoever watches the
// run (the screen tests do) knows which screen is up. Flushed: the output is often a pipe.
void AnnounceState(const KaFsm& fsm)
{
    const KaFsmState* current = fsm.GetCurrentState();
    if (current == nullptr)
        return;
    // The table does not hand out the current state's id, so each name is looked up and its state
    // compared by pointer.
    for (const char* name : kStateNames)
        if (fsm.GetState(RyHashString(name)) == current)
        {
            std::printf("State: %s\n", name);
            std::fflush(stdout);
            return;
        }
}

// The clock's calendar seconds, low 32 bits, as the generators are seeded with.
std::uint32_t ClockSeed()
{
    return static_cast<std::uint32_t>(std::time(nullptr));
}

// Installs the listener as the device's callback unless the device already has one.
void BindKeyboard(OIS::Keyboard* device)
{
    if (device != nullptr && device->getEventCallback() == nullptr)
        device->setEventCallback(g_pKaInputKeyboard);
}

void BindMouse(OIS::Mouse* device)
{
    if (device != nullptr && device->getEventCallback() == nullptr)
        device->setEventCallback(g_pKaInputMouse);
}

void CaptureInputDevices()
{
    if (g_pKaInputOisManager == nullptr)
        return;
    if (OIS::Keyboard* keyboard = g_pKaInputOisManager->GetKeyboard())
        keyboard->capture();
    if (OIS::Mouse* mouse = g_pKaInputOisManager->GetMouse())
        mouse->capture();
    for (int i = 0; i < kJoystickSlots; ++i)
        if (OIS::JoyStick* joystick = g_pKaInputOisManager->GetJoystick(i))
            joystick->capture();
}
} // namespace

KaSceneMain* KaSceneMain::create()
{
    return eng::createNode<KaSceneMain>();
}

// The body runs before the member states are destroyed, so the current one is left first; a
// state's destructor does not take its listener off the keyboard. After Deinit this runs Teardown
// a second time, so each step there must bear repeating.
KaSceneMain::~KaSceneMain()
{
    Teardown();
}

void KaSceneMain::Deinit()
{
    Teardown();
}

bool KaSceneMain::init()
{
    if (!eng::Scene::init())
        return false;

    const eng::Size window = eng::Director::instance().getWinSize();
    KaUtils::SetScaleFactors(window.width, window.height);

    RyRandomFast::GetGlobal().Seed(ClockSeed());
    RyRandomStrong::Seed(ClockSeed());

    // A manager that already exists keeps the layers it has and is not loaded again.
    if (g_pKaConfigManager == nullptr)
        KaConfigManager::CreateInstance()->Load();
    g_fKaTextureScaler = KaStartup::TextureScalerFromSettings(g_pKaConfigManager->Find("fTextureScaler"), g_fKaTextureScaler);

    if (g_pKaSoundManager == nullptr)
    {
        KaSoundManager::CreateInstance();
        g_pKaSoundManager->LoadSoundEffects(KaUtils::MakeCsvPath("SoundEffects.csv"));
    }

    RegisterStates();
    // Seats requested by this process are played by these players: computer or person.
    KaGameBitPlayerHuman::RegisterMaker();
    eng::Director::instance().setDisplayStats(BoConfig::ParseBool(g_pKaConfigManager->Find("bDisplayStats")));
    CreateInputSingletons();
    KaLoadScreen::CreateInstance(this);
    KaCurl::CreateInstance();
    scheduleUpdate();
    // Comes last because the base state Init adds its listener only when the keyboard singleton
    // exists, and title music starts only when the sound manager does.
    EnterStartState();
    return true;
}

void KaSceneMain::RegisterStates()
{
    // Must follow the order of kStateNames: the assertion below compares only the counts, so two
    // swapped entries would compile and bind each state to the other's name.
    KaFsmState* const states[] = {&m_Boot, &m_Main, &m_Shell, &m_SetupOffline, &m_SetupOnline, &m_Tutorial, &m_Credits};
    static_assert(sizeof states / sizeof states[0] == sizeof kStateNames / sizeof kStateNames[0], "one name per state");
    for (std::size_t i = 0; i < sizeof states / sizeof states[0]; ++i)
        m_Fsm.AddState(RyHashString(kStateNames[i]), states[i]);
}

void KaSceneMain::CreateInputSingletons()
{
    KaInputOisManager::CreateInstance();
    g_pKaInputOisManager->Start();
    KaInputKeyboard::CreateInstance();
    // Comes after CreateInstance because BindKeyboard passes on the singleton's pointer as it
    // stands at the call; a null device is skipped.
    BindKeyboard(g_pKaInputOisManager->GetKeyboard());
    KaInputMouse::CreateInstance();
    BindMouse(g_pKaInputOisManager->GetMouse());
    eng::View::showCursor(true);
    KaInputVirtualKeyboard::CreateInstance();
    g_pKaInputVirtualKeyboard->SetDispatching(false);
    KaInputTouch::CreateInstance();
    g_pKaInputTouch->EnableTouch(true);
    KaInputGesture::CreateInstance();
    KaInputKeypad::CreateInstance();
    g_pKaInputKeypad->EnableKeypad(true);
}

void KaSceneMain::EnterStartState()
{
    const std::uint32_t wanted = KaStartup::StartStateFromSettings(g_pKaConfigManager->Find("SkipToState"));
    // An id that is not bound would leave no state current, so it falls back to Boot.
    m_Fsm.ChangeState(m_Fsm.GetState(wanted) != nullptr ? wanted : RyHashString(kBootState));
    AnnounceState(m_Fsm);
}

void KaSceneMain::update(float dt)
{
    if (g_pKaSoundManager != nullptr)
        g_pKaSoundManager->Update(dt);
    // Runs before UpdateStates, so a state change requested while the devices are read is applied
    // in this same frame.
    CaptureInputDevices();
    if (g_pKaInputKeyboard != nullptr)
        g_pKaInputKeyboard->UpdateKeyRepeats(dt);

    eng::Scene* running = eng::Director::instance().getRunningScene();
    // Tried again each frame until the touch input is attached, since there may be no running
    // scene yet.
    if (g_pKaInputTouch != nullptr && !g_pKaInputTouch->IsAttached() && running != nullptr)
        g_pKaInputTouch->AttachToScene(running);
    if (g_pKaInputGesture != nullptr && g_pKaInputGesture->HasGesture())
    {
        g_pKaInputGesture->AddHoldTime(dt);
        if (g_pKaInputGesture->GetFingerCount() == 1)
            g_pKaInputGesture->CheckLongPress();
    }
    if (g_pKaInputKeypad != nullptr && !g_pKaInputKeypad->IsAttached() && running != nullptr)
        g_pKaInputKeypad->AttachToScene(running);

    if (g_pKaCurl != nullptr)
        g_pKaCurl->Update();
    UpdateStates(m_Fsm, dt);
}

void KaSceneMain::UpdateStates(KaFsm& fsm, float dt)
{
    // A new screen: the last one's large pictures go once the frame has released them.
    if (fsm.GetPendingId() != 0)
    {
        // Applied before Update, so the new state gets its first update in this frame, while a
        // request made during Update waits for the next one. An unbound id leaves no state
        // current, hence the null test below.
        fsm.ApplyPendingChange();
        AnnounceState(fsm);
        eng::TextureCache::instance().removeUnusedTexturesAfterFrame();
    }
    KaFsmState* current = fsm.GetCurrentState();
    // The quit code switches to Shell at once, without a pending id; Shell gets its first Update
    // in the next frame.
    if (current != nullptr && current->Update(dt) == kQuitToShellCode)
    {
        fsm.ChangeState(RyHashString(kShellState));
        AnnounceState(fsm);
        eng::TextureCache::instance().removeUnusedTexturesAfterFrame();
    }
}

// The current state is left first, while the keyboard still exists, because its Deinit removes its
// listener there. The input singletons then go in the reverse of their creation order, with the
// device manager after the keyboard and mouse objects that serve as its devices' callbacks.
void KaSceneMain::Teardown()
{
    m_Fsm.ChangeState(0);
    KaCurl::DeleteInstance();
    KaFontDefs::DestroyPreloadedFonts();
    KaLoadScreen::DeleteInstance();
    KaInputKeypad::DeleteInstance();
    KaInputGesture::DeleteInstance();
    KaInputTouch::DeleteInstance();
    KaInputVirtualKeyboard::DeleteInstance();
    KaInputMouse::DeleteInstance();
    KaInputKeyboard::DeleteInstance();
    KaInputOisManager::DeleteInstance();
    KaSoundManager::DeleteInstance();
}
