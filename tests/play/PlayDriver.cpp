// The played-game driver: scene, frames, mouse events and read-outs.
#include "PlayDriver.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "Director.h"
#include "FileUtils.h"
#include "KaCamera.h"
#include "KaCameraManager.h"
#include "KaConfigManager.h"
#include "KaGameBitPlayerHuman.h"
#include "KaGameClient.h"
#include "KaGameLogSinks.h"
#include "KaGameGlobals.h"
#include "KaGameServer.h"
#include "KaGameSetup.h"
#include "KaGameState.h"
#include "KaGuiManager.h"
#include "KaNetworkComms.h"
#include "KaNetworkCommsOnline.h"
#include "KaSceneMain.h"
#include "KaUtils.h"
#include "RefCounted.h"
#include "RyRandomFast.h"
#include "RyRandomStrong.h"
#include "RyString.h"
#include "View.h"

namespace play
{
// Runs the real root scene inside a test, frame by frame, and plays it through the SDL event queue
// as a mouse would. Start opens the view, builds a scratch data folder, writes the settings and
// seats, starts the scene and seeds the generators last; the destructor undoes this. Press, MoveTo
// and Release queue their events and then run a frame, so the game has handled them on return. The
// read-outs go through the global server, client and managers, and give null or false while those
// do not exist.
const std::uint32_t kHuman = RyHashString("Human");
const std::uint32_t kMedium = RyHashString("AiMedium");
const std::uint32_t kLevel2 = RyHashString("AiMediumLevel2");

namespace
{
// Without the draw flag, frames 30, 60, 90 and so on are full ones and the rest skip the drawing.
constexpr int kDrawEvery = 30;
} // namespace

// m_bOpen is set as soon as the view is open, so a Start that failed later is unwound as well. The
// scene is shut down first, while the game objects and the configuration it uses still exist.
Driver::~Driver()
{
    if (m_bOpen)
    {
        eng::Director::instance().shutdown();
        KaGameGlobals::Deinit();
        KaGameState::SetPlayerMakers(nullptr, nullptr, nullptr);
        KaGameLogSinks::DeleteInstance();
        KaConfigManager::DeleteInstance();
        g_KaGameSetup.Reset();
        KaUtils::SetDataRoot("");
    }
    // The folder has its own test because Start can fail before it is made. Its entries are links,
    // which rm removes without following them into the build's data.
    if (!m_Root.empty())
        std::system(("rm -rf '" + m_Root + "'").c_str());
}

bool Driver::Start(std::uint32_t seed, const std::vector<std::uint32_t>& seats, bool draw)
{
    m_bDraw = draw;
    eng::View::instance().setFrameSize(static_cast<float>(kWidth), static_cast<float>(kHeight));
    if (!eng::View::instance().open(true))
    {
        m_Error = "no video driver";
        return false;
    }
    m_bOpen = true;
    // mkdtemp writes the final name over the X letters, so this must be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/vorstal-play-XXXXXX";
    if (mkdtemp(dir) == nullptr)
    {
        m_Error = "no scratch folder";
        return false;
    }
    // Stored at once, so the destructor removes the folder even if a later step fails.
    m_Root = dir;
    // The build's data, with a Save folder of this game's own.
    std::system(("for f in '" VORSTAL_RESOURCES_DIR "'/*; do ln -s \"$f\" '" + m_Root + "/'; done; rm -f '" + m_Root +
                 "/Save'; mkdir -p '" + m_Root + "/Save'")
                    .c_str());
    eng::FileUtils::instance().setSearchRoot(m_Root.c_str());
    KaUtils::SetDataRoot(m_Root.c_str());
    // A configuration made by the caller beforehand is kept along with its settings, but the
    // destructor deletes it all the same.
    if (g_pKaConfigManager == nullptr)
        KaConfigManager::CreateInstance();
    // As the process entry does: the game's log lines reach the console output and the logs.
    KaGameLogSinks::CreateInstance();
    BoConfig& user = g_pKaConfigManager->GetUserLayer();
    BoConfig::AppendStringToLine(user.CreateLine("SkipToState"), "InGame");
    char hex[16];
    // The seed is written as hex digits without a prefix: 0x2468 becomes "2468". Eight digits at
    // most fit the buffer easily.
    std::snprintf(hex, sizeof hex, "%x", seed);
    BoConfig::AppendStringToLine(user.CreateLine("DebugWorldHash"), hex);
    BoConfig::AppendStringToLine(user.CreateLine("bPlayMusic"), "false");
    BoConfig::AppendStringToLine(user.CreateLine("bPlaySoundEffects"), "false");
    g_KaGameSetup.Reset();
    g_KaGameSetup.iGameKind = KaGameSetup::GAME_KIND_OFFLINE;
    // Seats beyond the fifth are ignored, and those not given keep what Reset left; an empty list
    // changes none.
    for (std::size_t i = 0; i < seats.size() && i < 5; ++i)
        g_KaGameSetup.aSeatChoices[i] = seats[i];
    m_pScene = KaSceneMain::create();
    if (m_pScene == nullptr)
    {
        m_Error = "the root scene did not start";
        return false;
    }
    eng::Director::instance().runWithScene(m_pScene);
    // The scene seeds the process generators from the clock; piece ids and their scatter come
    // from them, so a seeded game is drawn the same way every run.
    RyRandomFast::GetGlobal().Seed(seed);
    RyRandomStrong::Seed(seed);
    return true;
}

void Driver::Frame()
{
    eng::Director& d = eng::Director::instance();
    ++m_iFrames;
    if (m_bDraw || m_iFrames % kDrawEvery == 0)
        d.runFrame(kDt);
    else
    {
        // A frame without drawing, done by hand: events first, so that this frame's updates see
        // the input, and the release pool last, so that released objects do not pile up until the
        // next full frame.
        d.pollEvents();
        d.updateScheduled(kDt);
        eng::ReleasePool::instance().drain();
    }
    // The hook runs after the frame is complete, drawn or not.
    if (m_OnFrame)
        m_OnFrame();
}

void Driver::Frames(int n)
{
    for (int i = 0; i < n; ++i)
        Frame();
}

// The condition is tested before each frame and once more after the last, so a condition that
// already holds costs no frame, and maxFrames 0 still tests it once.
bool Driver::RunUntil(const std::function<bool()>& condition, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i)
    {
        if (condition())
            return true;
        Frame();
    }
    return condition();
}

void Driver::PushButton(bool down, const eng::Vec2& p)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.type = e.type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(p.x);
    // Points here count y upwards from the bottom and SDL counts it downwards from the top, so y
    // 10 is sent as kHeight - 10.
    e.button.y = static_cast<int>(kHeight - p.y);
    SDL_PushEvent(&e);
}

void Driver::PushMotion(const eng::Vec2& p)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<int>(p.x);
    e.motion.y = static_cast<int>(kHeight - p.y);
    // The step is measured from m_vLast, so callers update that only after this call. The y step
    // is reversed for SDL: going up from 100 to 130 gives -30.
    e.motion.xrel = static_cast<int>(p.x - m_vLast.x);
    e.motion.yrel = static_cast<int>(m_vLast.y - p.y);
    e.motion.state = SDL_BUTTON_LMASK;
    SDL_PushEvent(&e);
}

// The pointer is moved to the place before the button goes down, and one frame handles both
// events.
void Driver::Press(const eng::Vec2& p)
{
    PushMotion(p);
    m_vLast = p;
    PushButton(true, p);
    Frame();
}

void Driver::MoveTo(const eng::Vec2& p)
{
    PushMotion(p);
    m_vLast = p;
    Frame();
}

// No motion is sent, so a drag has to be moved to its end point before the release.
void Driver::Release(const eng::Vec2& p)
{
    PushButton(false, p);
    m_vLast = p;
    Frame();
}

void Driver::Click(const eng::Vec2& p)
{
    Press(p);
    Release(p);
}

// The target is asked for again at every step because it may shift on the screen meanwhile. With 4
// steps from x 100 to a steady 200 the pointer visits 125, 150, 175 and 200. A drag takes steps +
// 3 frames.
void Driver::Drag(const eng::Vec2& from, const std::function<eng::Vec2()>& to, int steps)
{
    Press(from);
    for (int i = 1; i <= steps; ++i)
    {
        const eng::Vec2 target = to();
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        MoveTo(eng::Vec2(from.x + (target.x - from.x) * t, from.y + (target.y - from.y) * t));
    }
    // The camera may have followed the finger: aim at the target once more.
    const eng::Vec2 end = to();
    MoveTo(end);
    Release(end);
}

// Without a camera the world point is returned unchanged.
eng::Vec2 Driver::WorldToScreen(const eng::Vec2& world)
{
    const KaCamera* camera = g_pKaCameraManager != nullptr ? g_pKaCameraManager->GetCurrentCamera() : nullptr;
    return camera != nullptr ? camera->WorldToScreen(world) : world;
}

// The limits are exclusive: with margin 10, x 10 is off the screen and 11 is on it.
bool Driver::OnScreen(const eng::Vec2& p, float margin)
{
    return p.x > margin && p.x < kWidth - margin && p.y > margin && p.y < kHeight - margin;
}

// Id 0 stands for no window and gives null without a search.
KaGui* Driver::FindGui(std::uint32_t id)
{
    return id != 0 && g_pKaGuiManager != nullptr ? g_pKaGuiManager->FindGui(id) : nullptr;
}

// On false the point is left as it was, so callers must check the result before using it.
bool Driver::GuiPoint(std::uint32_t id, eng::Vec2* point)
{
    KaGui* gui = FindGui(id);
    if (gui == nullptr)
        return false;
    *point = gui->GetAbsolutePosition();
    return true;
}

KaGameServer* Driver::Server() { return KaGameGlobals::GetServer(); }

KaGameClient* Driver::Client() { return KaGameGlobals::GetFirstClient(); }

KaGameState* Driver::ClientState() { return Client() != nullptr ? Client()->GetGameState() : nullptr; }

KaGameState* Driver::ServerState() { return Server() != nullptr ? Server()->GetGameState() : nullptr; }

// Null means no client, no player in the seat, or a player that is not a human one, so it can be
// polled until the seat is taken.
KaGameBitPlayerHuman* Driver::Human(int seat)
{
    KaGameState* state = ClientState();
    KaGameBitPlayer* p = state != nullptr ? state->GetPlayer(seat) : nullptr;
    return p != nullptr ? p->AsPlayerHuman() : nullptr;
}

// True when the game has nothing left to deliver. A machine with no server and no client yet falls
// through to the second test and is not settled.
bool Driver::Settled()
{
    KaGameServer* server = Server();
    KaNetworkComms* comms = KaGameGlobals::GetNetworkComms();
    // A joining machine sees no sequencer: it is settled when nothing waits for its client and
    // its own last move has left for the relay.
    if (server == nullptr && comms != nullptr && comms->AsOnline() != nullptr && Client() != nullptr)
        return comms->GetMessageForClientCount() == 0 && comms->AsOnline()->GetOutgoingToServerCount() == 0;
    // The null tests come first because the message counts and the phase are read through these
    // pointers.
    if (server == nullptr || comms == nullptr || server->GetGameState() == nullptr ||
        comms->GetMessageForServerCount() != 0 || comms->GetMessageForClientCount() != 0)
        return false;
    // Waiting for a move in a started game (the idle phase of the lobby does not count).
    return server->IsWaitingForMove() && server->GetGameState()->m_iPhase != KaGameState::PhaseIdle;
}
} // namespace play
