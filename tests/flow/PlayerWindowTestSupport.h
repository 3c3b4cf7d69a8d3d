// Set-up of the decision window tests: a 1024 x 768 hidden window, a GUI manager whose root is
// the window centre, and a real game started through the offline transport, the game server and
// one client, with stand-in players for the client's human seats; clicks go through the
// manager's touch handlers at the controls' screen points; windows can be drawn to a PNG.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../board/BoardTestSupport.h"
#include "Director.h"
#include "KaActorManager.h"
#include "KaActorVisible.h"
#include "KaGameBitPlayer.h"
#include "KaGameClient.h"
#include "KaGameGlobals.h"
#include "KaGameServer.h"
#include "KaGameState.h"
#include "KaGuiAnimButton.h"
#include "KaGuiAnimToggle.h"
#include "KaGuiAnimWin.h"
#include "KaGuiManager.h"
#include "KaLabelBmFont.h"
#include "KaNetworkComms.h"
#include "KaPlayerColours.h"
#include "KaSprite.h"
#include "Node.h"
#include "RenderTexture.h"
#include "RulesTestKit.h"
#include "Scene.h"
#include "Texture.h"
#include "Touch.h"
#include "View.h"

namespace windowtest {

constexpr int kW = 1024;
constexpr int kH = 768;
constexpr float kFrame = 1.0f / 60.0f;
// The board as the tests' camera shows it: 0.18 pixels per world unit around the centre.
constexpr float kZoom = 0.18f;

inline eng::Vec2 TestWorldToScreen(float x, float y) { return eng::Vec2(kW / 2.0f + x * kZoom, kH / 2.0f + y * kZoom); }

// A human seat as the windows see it: it keeps each request as its pending state and plays
// nothing; the tests write its state as the seat player would.
class StandInHuman : public KaGameBitPlayer {
public:
    int GetType() const override { return TYPE_PLAYER_HUMAN; }
    void Update(float) override {}
};
inline KaGameBitPlayer* MakeStandIn() { return new StandInHuman(); }

// Every named event a window raised to its listener: the name hash and the ints.
struct EventLog : KaGui::Listener {
    struct Event {
        u32 name;
        std::vector<std::int32_t> ints;
    };
    void OnGuiEvent(const KaGuiMessage& m) override {
        Event e{m.GetIntCount() > 0 ? static_cast<u32>(m.GetInt(0)) : 0u, {}};
        for (int i = 1; i < m.GetIntCount(); ++i) e.ints.push_back(m.GetInt(i));
        events.push_back(e);
    }
    std::vector<u32> Names() const {
        std::vector<u32> out;
        for (const Event& e : events) out.push_back(e.name);
        return out;
    }
    std::vector<Event> events;
};

class PlayerWindowTest : public boardtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        if (IsSkipped()) return;
        eng::View::instance().setFrameSize((float)kW, (float)kH);
        KaUtils::SetScaleFactors((float)kW, (float)kH);
        rulestest::UseShippedTables();
        for (int i = 0; i < KaPlayerColours::kSeatCount; ++i) KaPlayerColours::g_aSeatColourIndex[i] = i;
        KaActorManager::CreateInstance();
        KaGuiAnimButton::SetWorldToScreen(&TestWorldToScreen);
        m_pScene = eng::Scene::create();
        m_pScene->retain();
        m_pNode = eng::Node::create();
        m_pScene->addChild(m_pNode);
        manager = std::make_unique<KaGuiManager>();
        manager->SetRegistered(0);
        manager->SetParentNode(m_pNode);
        manager->GetRootGui()->SetAbsolutePosition(kW / 2.0f, kH / 2.0f);
    }
    void TearDown() override {
        manager.reset();
        KaGameGlobals::Deinit();
        KaGameState::SetPlayerMakers(nullptr, nullptr, nullptr);
        KaGuiAnimButton::SetWorldToScreen(nullptr);
        if (g_pKaActorManager) KaActorManager::DeleteInstance();
        for (int i = 0; i < KaPlayerColours::kSeatCount; ++i) KaPlayerColours::g_aSeatColourIndex[i] = KaPlayerColours::kNoColour;
        if (m_pScene) m_pScene->release();
        m_pScene = nullptr;
        BoardTest::TearDown();
    }

    // A new game of humans human seats and others passive seats, all of one client, run until
    // seat 1 is asked to take its first turn. Returns the client's game state.
    KaGameState* StartGame(int humans, int others, std::uint32_t seed = 0x5EED) {
        KaGameState::SetPlayerMakers(nullptr, nullptr, &MakeStandIn);
        KaGameGlobals::CreateNetworkCommsOffline();
        KaGameGlobals::CreateServerForLoadGame(0xA11CE, seed);
        client = KaGameGlobals::CreateClient();
        client->ConnectToServer("");
        Run(4);
        for (int i = 0; i < humans + others; ++i) {
            if (i < humans) client->RequestSeatHuman();
            else client->RequestSeatAiEasy();
            Run(4);
        }
        KaGameMessage start(KaGameGlobals::GetServer()->GetServerId(), KaGameMessage::kAllClients,
                            KaGameMessage::CliStartGame);
        KaGameGlobals::GetNetworkComms()->SendMessageToServer(start);
        state = client->GetGameState();
        for (int i = 0; i < 600 && !(state->GetPlayer(1) && state->GetPlayer(1)->iPendingState == KaGameBitPlayer::RequestTurn); ++i)
            Run(1);
        EXPECT_EQ(state->GetPlayer(1)->iPendingState, KaGameBitPlayer::RequestTurn);
        return state;
    }
    // Frames of the game only.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) KaGameGlobals::Update(kFrame);
    }
    // A move of a seat through the client, then frames until the server has answered.
    void Play(KaGameMessage move, int frames = 8) {
        client->SendMessageToServer(move);
        Run(frames);
    }

    // Adds the window as a top-level element with the log as its listener, shows it and runs
    // the appear animation to its end.
    template <class W> W* Open(W* window) {
        manager->AddGui(window, nullptr);
        window->AddListener(&log);
        window->HandleMessage(KaGuiMessage::Show());
        for (int i = 0; i < 60 && window->GetVisibility() != KaGuiAnim::kShown; ++i) Frames(1);
        Frames(2);
        return window;
    }
    // Frames of the GUI: the manager's update and flush.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            manager->UpdateGui(manager->GetRootGui(), kFrame);
            manager->DeleteAllGuisInPendingDeletionList();
        }
    }

    // A press and a release at a window point (y up), a frame after each.
    void ClickAt(eng::Vec2 p) {
        eng::Touch touch;
        touch.begin(0, eng::Vec2(p.x, (float)kH - p.y));
        RyList list;
        list.PushBack(&touch);
        manager->OnTouchesDown(&list);
        Frames(1);
        manager->OnTouchesUp(&list);
        Frames(1);
    }
    // Clicks the control with the id where a person sees it; false when it is not there.
    bool Click(std::uint32_t id) {
        KaGui* gui = manager->FindGui(id);
        if (!gui) return false;
        ClickAt(gui->AsAnimButton() ? gui->AsAnimButton()->GetCentre() : gui->GetAbsolutePosition());
        return true;
    }

    KaGuiAnimButton* Button(std::uint32_t id) {
        KaGui* gui = id ? manager->FindGui(id) : nullptr;
        return gui ? gui->AsAnimButton() : nullptr;
    }
    KaGuiAnimToggle* Toggle(std::uint32_t id) {
        KaGui* gui = id ? manager->FindGui(id) : nullptr;
        return gui ? gui->AsAnimToggle() : nullptr;
    }
    bool Enabled(std::uint32_t id) {
        KaGuiAnimButton* b = Button(id);
        return b && b->GetState() != KaGuiAnimButton::kDisabled;
    }
    bool On(std::uint32_t id) {
        KaGuiAnimToggle* t = Toggle(id);
        return t && t->GetState() == KaGuiAnimToggle::kOn;
    }
    // A control's offset from its window in design units.
    eng::Vec2 DesignOffset(std::uint32_t id) {
        KaGui* gui = manager->FindGui(id);
        const float s = KaUtils::GetScaleY();
        return gui ? eng::Vec2(gui->GetLocalPosition().x / s, gui->GetLocalPosition().y / s) : eng::Vec2(-9999, -9999);
    }
    // The texture the toggle draws when off ("" when none), from "Textures/" on.
    std::string Image(std::uint32_t toggleId) {
        KaGuiAnimToggle* t = Toggle(toggleId);
        const std::string key = t && t->GetOffSprite() && t->GetOffSprite()->getTexture()
                                    ? t->GetOffSprite()->getTexture()->key()
                                    : std::string();
        const std::size_t at = key.rfind("Textures/");
        return at == std::string::npos ? key : key.substr(at);
    }
    static std::string Text(KaLabelBmFont* label) { return label ? label->getString() : std::string("<none>"); }

    // A card's piece on the board at a world point, as the scene build registers it.
    KaActorVisible* PlacePiece(std::uint32_t* actorId, float x, float y) {
        auto* piece = new KaActorVisible();
        piece->Init(m_pNode);
        piece->vPosition = eng::Vec2(x, y);
        g_pKaActorManager->AddActor(piece);
        *actorId = piece->hGuid;
        return piece;
    }

    // Draws the scene to "window-screens/<name>.png" under the test folder, for a person to look at.
    void Screenshot(const std::string& name) {
        std::system("mkdir -p window-screens");
        eng::RenderTexture* target = eng::RenderTexture::create(kW, kH);
        ASSERT_NE(target, nullptr);
        target->retain();
        target->beginWithClear(eng::Rgba(40, 48, 40, 255));
        m_pScene->visit();
        target->end();
        EXPECT_TRUE(target->saveToFile("window-screens/" + name + ".png"));
        target->release();
    }

    std::unique_ptr<KaGuiManager> manager;
    KaGameClient* client = nullptr;
    KaGameState* state = nullptr;
    EventLog log;

private:
    eng::Scene* m_pScene = nullptr;
    eng::Node* m_pNode = nullptr;
};

}  // namespace windowtest
