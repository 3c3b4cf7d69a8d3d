// Shared set-up of the game screen's in-process tests: the hidden window, the build tree's data,
// a scratch folder for the saved game, the game setup and a fixed frame time.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "../board/BoardTestSupport.h"
#include "KaConfigManager.h"
#include "KaFsmStateMain.h"
#include "KaGameBitPlayerHuman.h"
#include "KaGameClient.h"
#include "KaGameGlobals.h"
#include "KaGameServer.h"
#include "KaGameSetup.h"
#include "KaGameState.h"
#include "KaGameStateDigest.h"
#include "KaNetworkComms.h"
#include "RyString.h"

namespace gamescreentest
{
constexpr float kDt = 1.0f / 60.0f;
// A game of two easy computer seats ends well within this.
constexpr int kMaxFrames = 200000;

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class GameScreenTest : public boardtest::BoardTest
{
protected:
    void SetUp() override
    {
        boardtest::BoardTest::SetUp();
        if (IsSkipped())
            return;
        char dir[] = "/tmp/vorstal-gamescreen-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        root = dir;
        // The build's data, with a Save folder of the test's own.
        std::system(("for f in '" VORSTAL_RESOURCES_DIR "'/*; do ln -s \"$f\" '" + root + "/'; done; rm -f '" + root +
                     "/Save'; mkdir -p '" + root + "/Save'")
                        .c_str());
        KaUtils::SetDataRoot(root.c_str());
        if (g_pKaConfigManager == nullptr)
            KaConfigManager::CreateInstance();
        g_KaGameSetup.Reset();
        // As the root scene does at start-up.
        KaGameBitPlayerHuman::RegisterMaker();
    }
    void TearDown() override
    {
        if (entered)
            Leave();
        KaGameGlobals::Deinit();
        KaConfigManager::DeleteInstance();
        g_KaGameSetup.Reset();
        KaUtils::SetDataRoot("");
        if (!root.empty())
            std::system(("rm -rf '" + root + "'").c_str());
        boardtest::BoardTest::TearDown();
    }

    // An offline game with the seat choices (player type words; "" for none).
    void SetupOffline(std::initializer_list<const char*> seats, bool load = false)
    {
        g_KaGameSetup.iGameKind = KaGameSetup::GAME_KIND_OFFLINE;
        g_KaGameSetup.bLoadGame = load;
        int i = 0;
        for (const char* seat : seats)
            g_KaGameSetup.aSeatChoices[i++] = *seat ? RyHashString(seat) : 0;
    }

    // A settings line in the local layer.
    void SetSetting(const char* key, const char* value)
    {
        BoConfig::Line* line = g_pKaConfigManager->GetLocalLayer().CreateLine(key);
        if (value != nullptr)
            line->AppendWord(value);
    }

    void Enter()
    {
        screen.Init();
        entered = true;
    }
    void Leave()
    {
        screen.Deinit();
        entered = false;
    }
    // Frames of the screen; the last update's code.
    std::uint32_t Frames(int n)
    {
        std::uint32_t code = 0;
        for (int i = 0; i < n; ++i)
            code = screen.Update(kDt);
        return code;
    }
    // Frames until the server knows a winner; false when none came.
    bool PlayToWinner()
    {
        for (int i = 0; i < kMaxFrames; ++i)
        {
            Frames(1);
            KaGameServer* server = KaGameGlobals::GetServer();
            if (server != nullptr && server->GetGameState() != nullptr && server->GetGameState()->m_iWinner != -1)
                return true;
        }
        return false;
    }

    // The sequencer waits for a move and nothing is in flight: the replica then holds what the
    // server holds.
    static bool Settled()
    {
        KaGameServer* server = KaGameGlobals::GetServer();
        KaNetworkComms* comms = KaGameGlobals::GetNetworkComms();
        if (server == nullptr || comms == nullptr || comms->GetMessageForServerCount() != 0 ||
            comms->GetMessageForClientCount() != 0)
            return false;
        return server->IsWaitingForMove();
    }
    // Plays at least the frames, then on to a settled frame.
    bool PlayToSettled(int frames)
    {
        Frames(frames);
        for (int i = 0; i < kMaxFrames; ++i)
        {
            if (Settled())
                return true;
            Frames(1);
        }
        return false;
    }
    // The rules fields, without the generator words: a computer seat's search steps its own
    // replica's generator, which no rule reads.
    static std::string RulesDigest(const KaGameState& state)
    {
        std::string text = KaGameStateDigest::Describe(state);
        const std::size_t at = text.find(" rng=");
        if (at != std::string::npos)
            text.erase(at, text.find(' ', at + 1) - at);
        return text;
    }

    std::string Save(const char* name) const { return root + "/Save/" + name; }
    std::string SavedFiles() const
    {
        return ReadFile(Save("SavedData_Messages.csv")) + "|" + ReadFile(Save("SavedData_Server.csv")) + "|" +
               ReadFile(Save("SavedData_Client.csv"));
    }

    KaFsmStateMain screen;
    bool entered = false;
    std::string root;
};
} // namespace gamescreentest
