// The in-process driver of played games: the real root scene in a hidden window with a fixed
// frame time, mouse input through the engine's event queue at screen points computed from the
// camera and the windows' layout, and what the seats hold read from the game states.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Types.h"

class KaGameBitPlayerHuman;
class KaGameClient;
class KaGameServer;
class KaGameState;
class KaGui;
class KaSceneMain;

namespace play
{
constexpr float kDt = 1.0f / 60.0f;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// The seat choices of the setup screen.
extern const std::uint32_t kHuman;
extern const std::uint32_t kMedium;
extern const std::uint32_t kLevel2;

class Driver
{
public:
    Driver() = default;
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    ~Driver();

    // Opens the hidden window, a scratch data folder, the settings (the game screen at once, the
    // master seed) and the offline seat choices, then runs the root scene. With draw false only
    // every 30th frame is drawn (the game's updates do not depend on it).
    bool Start(std::uint32_t seed, const std::vector<std::uint32_t>& seats, bool draw = false);
    // Why Start failed.
    const std::string& Error() const { return m_Error; }

    // One frame of the fixed length: events, updates, and drawing when due.
    void Frame();
    void Frames(int n);
    // Frames until the condition holds; false when it did not within the frames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    int GetFrameCount() const { return m_iFrames; }
    // Called after every frame (a recorder of what the screen showed); empty for none.
    void SetFrameObserver(std::function<void()> observer) { m_OnFrame = std::move(observer); }

    // The left button at a screen point (pixels, origin bottom-left, y up), one frame each.
    void Press(const eng::Vec2& p);
    void MoveTo(const eng::Vec2& p);
    void Release(const eng::Vec2& p);
    void Click(const eng::Vec2& p);
    // Press at one point, move in steps toward a target that may move meanwhile, release on it.
    void Drag(const eng::Vec2& from, const std::function<eng::Vec2()>& to, int steps = 8);

    // The current camera's screen point of a world point.
    static eng::Vec2 WorldToScreen(const eng::Vec2& world);
    static bool OnScreen(const eng::Vec2& p, float margin = 20.0f);
    // Where an element of the global GUI manager is drawn; false when it is not there.
    static bool GuiPoint(std::uint32_t id, eng::Vec2* point);
    static KaGui* FindGui(std::uint32_t id);

    static KaGameServer* Server();
    static KaGameClient* Client();
    static KaGameState* ClientState();
    static KaGameState* ServerState();
    // The person's seat player of the first client, or null.
    static KaGameBitPlayerHuman* Human(int seat);
    // True while no message waits in the transport and the server waits for a move; on a joining
    // machine (no server here), while nothing waits for its client and its last move has left.
    static bool Settled();

private:
    void PushButton(bool down, const eng::Vec2& p);
    void PushMotion(const eng::Vec2& p);

    KaSceneMain* m_pScene = nullptr;
    std::string m_Root;
    std::string m_Error;
    bool m_bDraw = false;
    bool m_bOpen = false;
    int m_iFrames = 0;
    eng::Vec2 m_vLast;
    std::function<void()> m_OnFrame;
};
} // namespace play
