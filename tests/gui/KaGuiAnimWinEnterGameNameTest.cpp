// The game-name window: its parts, and its look-ups at a scripted relay on 127.0.0.1 (answers,
// refusals, failures, time-outs, late and foreign replies, leaving while a look-up runs).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../net/LoopbackHttpServer.h"
#include "GuiTestSupport.h"
#include "KaConfigManager.h"
#include "KaCurl.h"
#include "KaGameServer.h"
#include "KaGuiAnimButton.h"
#include "KaGuiAnimTextEntry.h"
#include "KaGuiAnimWinEnterGameName.h"
#include "KaInputVirtualKeyboard.h"
#include "KaLabelBmFont.h"
#include "KaSprite.h"

using namespace guitest;
using Win = KaGuiAnimWinEnterGameName;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct GameNameTest : ManagerTest {
    void SetUp() override {
        ManagerTest::SetUp();
        if (IsSkipped()) return;
        KaConfigManager::CreateInstance();
        KaInputVirtualKeyboard::CreateInstance();
        KaCurl::CreateInstance();
        m_Manager.GetRootGui()->SetAbsolutePosition(boardtest::kWinW / 2.0f, boardtest::kWinH / 2.0f);
        win = new Win;
        m_Manager.AddGui(win, nullptr);
        win->AddListener(&recorder);
    }
    void TearDown() override {
        m_Manager.DeleteAllGuis();
        KaCurl::DeleteInstance();
        KaInputVirtualKeyboard::DeleteInstance();
        KaConfigManager::DeleteInstance();
        ManagerTest::TearDown();
    }
    void UseRelay(const std::string& url) {
        g_pKaConfigManager->PrepareUserLine("sRelayAddress")->AppendWord(url.c_str());
    }
    // One frame as the game runs it: the HTTP pump, then the GUI.
    void Frame(float dt = kFrame) {
        g_pKaCurl->Update();
        m_Manager.UpdateGui(m_Manager.GetRootGui(), dt);
        m_Manager.DeleteAllGuisInPendingDeletionList();
    }
    // Frames until the window is idle again (at most a few seconds of wall time).
    bool RunUntilIdle(float dt = kFrame) {
        return nettest::PumpUntil([&] { Frame(dt); }, [&] { return win->GetRequestState() == Win::REQUEST_IDLE; },
                                  8000);
    }
    void Show(bool create, const char* name) {
        win->SetCreateMode(create);
        win->SetJoinMode(!create);
        win->HandleMessage(KaGuiMessage::Show());
        for (int i = 0; i < 60 && win->GetVisibility() != KaGuiAnim::kShown; ++i) Frame();
        win->GetEntry()->ResetText(name);
    }
    void Click(std::uint32_t id) { win->HandleMessage(KaGuiMessage(KaGuiMessage::kButtonClicked, id)); }
    // Next, and the two frames in which the window takes the press and sends its query.
    void Ask() {
        Click(win->GetNextButtonId());
        Frame();
        Frame();
    }
    std::string Error() const { return win->GetErrorLabel()->getString(); }
    bool ErrorShown() const { return win->GetErrorLabel()->isVisible(); }
    static std::string Query(const char* operation, const char* name) {
        char text[128];
        std::snprintf(text, sizeof text, "/Vorstal.php?Operation=%s&ServerId=%x", operation,
                      (unsigned)KaGameServer::IdFromName(name));
        return text;
    }

    Win* win = nullptr;
    EventRecorder recorder;
};

}  // namespace

// The window's parts: buttons at their places, an entry of 20 characters holding a random name of
// eight lower-case letters, hidden labels, and the HTTP client's listener while it exists.
TEST_F(GameNameTest, BuildsItsPartsAndListens) {
    const struct {
        std::uint32_t id;
        float x, y;
    } buttons[] = {{win->GetClearButtonId(), 200, 0}, {win->GetBackButtonId(), -200, -170},
                   {win->GetNextButtonId(), 200, -170}};
    for (const auto& b : buttons) {
        KaGui* g = m_Manager.FindGui(b.id);
        ASSERT_NE(g, nullptr);
        EXPECT_FLOAT_EQ(g->GetLocalPosition().x, b.x);
        EXPECT_FLOAT_EQ(g->GetLocalPosition().y, b.y);
    }
    KaGuiAnimTextEntry* entry = win->GetEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetMaxLength(), 20u);
    EXPECT_EQ(entry->GetAlignment(), KaGuiAnimTextEntry::kAlignCentre);
    EXPECT_FLOAT_EQ(entry->GetSize().width, 340.0f);
    const eng::Rgb black = entry->GetBackground()->getColor();
    EXPECT_EQ(black.r + black.g + black.b, 0);
    EXPECT_EQ(win->GetName(), "");  // no text label before the first update
    Frame();
    const std::string name = win->GetName();
    ASSERT_EQ(name.size(), 8u);
    for (char c : name) EXPECT_TRUE(c >= 'a' && c <= 'z') << name;
    win->SetRandomName();
    EXPECT_NE(win->GetName(), name);
    win->ClearName();
    EXPECT_EQ(win->GetName(), "");
    for (KaLabelBmFont* l : {win->GetTitleLabel(), win->GetHintLabel(), win->GetErrorLabel()}) {
        ASSERT_NE(l, nullptr);
        EXPECT_FALSE(l->isVisible());
    }
    m_Manager.DeleteAllGuis();
    win = nullptr;
    // Gone from the client's list: a reply now reaches nobody.
    nettest::LoopbackHttpServer relay([](const nettest::HttpRequest&) { return nettest::HttpReply(200, "x"); });
    g_pKaCurl->SetEndpoint(relay.Url());
    g_pKaCurl->Get("Operation=GetServerStatus");
    EXPECT_TRUE(nettest::PumpUntil([] { g_pKaCurl->Update(); }, [] { return !g_pKaCurl->IsTransferInFlight(); }));
}

// Create mode asks whether the name is taken, join mode for the game's status; each known answer
// either raises "NextButtonPressed" or shows its refusal; anything else is an error line.
TEST_F(GameNameTest, RelayAnswersLeadOnOrRefuse) {
    const struct {
        bool create;
        const char* reply;
        const char* error;  // null: the window raises Next
    } cases[] = {
        {true, "IsServerNameTaken=false", nullptr},
        {true, "IsServerNameTaken=true", Win::kTextNameTaken},
        {false, "ServerStatus=lobby", nullptr},
        {false, "ServerStatus=noserver", Win::kTextNoServer},
        {false, "ServerStatus=game_started", Win::kTextGameFull},
        {true, "ServerStatus=lobby", Win::kTextBadReply},
        {false, "IsServerNameTaken=false", Win::kTextBadReply},
        {true, "IsServerNameTaken=false\n", Win::kTextBadReply},
        {false, "<html>busy</html>", Win::kTextBadReply},
    };
    std::string answer;
    nettest::LoopbackHttpServer relay([&](const nettest::HttpRequest&) { return nettest::HttpReply(200, answer); });
    UseRelay(relay.Url());
    Show(true, "Bunker");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        answer = c.reply;
        recorder.events.clear();
        win->SetCreateMode(c.create);
        win->SetJoinMode(!c.create);
        Click(win->GetNextButtonId());
        Frame();
        EXPECT_NE(win->GetRequestState(), Win::REQUEST_IDLE);
        ASSERT_TRUE(RunUntilIdle());
        if (c.error) {
            EXPECT_TRUE(recorder.events.empty());
            EXPECT_EQ(Error(), c.error);
            EXPECT_TRUE(ErrorShown());
        } else {
            EXPECT_EQ(recorder.events, std::vector<u32>{Win::kEventNext});
            EXPECT_EQ(Error(), "");
        }
        const std::string expected = Query(c.create ? "GetIsServerNameTaken" : "GetServerStatus", "Bunker");
        EXPECT_EQ(relay.Requests().back().target, expected);
    }
}

// A relay that fails (an error status, an empty body, nobody listening) gives the error line and
// leaves the window idle for another try.
TEST_F(GameNameTest, FailedLookUpsShowTheErrorAndReturnToIdle) {
    int status = 500;
    std::string body = "IsServerNameTaken=false";
    nettest::LoopbackHttpServer relay([&](const nettest::HttpRequest&) { return nettest::HttpReply(status, body); });
    UseRelay(relay.Url());
    Show(true, "Bunker");
    Ask();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Error(), Win::kTextNoAnswer);
    EXPECT_TRUE(recorder.events.empty());

    status = 200;
    body = "";
    Ask();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Error(), Win::kTextNoAnswer);

    // The next try clears the line and goes on.
    body = "IsServerNameTaken=false";
    Click(win->GetNextButtonId());
    Frame();
    EXPECT_EQ(Error(), "");
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(recorder.events, std::vector<u32>{Win::kEventNext});

    g_pKaConfigManager->PrepareUserLine("sRelayAddress")->AppendWord("http://127.0.0.1:1/Vorstal.php");
    recorder.events.clear();
    Ask();
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Error(), Win::kTextNoAnswer);
    EXPECT_TRUE(recorder.events.empty());
}

// A look-up without an answer after 10 s of frames is given up; its late answer is dropped.
TEST_F(GameNameTest, SlowRelayTimesOutAndItsLateAnswerIsDropped) {
    nettest::LoopbackHttpServer relay([](const nettest::HttpRequest&) {
        return nettest::HttpReply(200, "IsServerNameTaken=false").Delayed(3000);
    });
    UseRelay(relay.Url());
    Show(true, "Bunker");
    Ask();
    for (int i = 0; i < 9; ++i) Frame(1.0f);
    EXPECT_EQ(win->GetRequestState(), Win::REQUEST_WAIT_NAME_REPLY);
    Frame(1.5f);
    EXPECT_EQ(win->GetRequestState(), Win::REQUEST_IDLE);
    EXPECT_EQ(Error(), Win::kTextNoAnswer);
    // The answer comes after all: nothing happens.
    ASSERT_TRUE(nettest::PumpUntil([&] { Frame(); }, [] { return !g_pKaCurl->IsTransferInFlight(); }, 10000));
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(Error(), Win::kTextNoAnswer);
}

// Only the answer to the window's own look-up counts: replies of other requesters, and replies
// that arrive while the window is idle, are not taken.
TEST_F(GameNameTest, RepliesToOtherRequestsAreNotTaken) {
    win->OnCurlDataReceived("IsServerNameTaken=false");  // idle
    Frame();
    EXPECT_TRUE(recorder.events.empty());

    // Another requester's transfer runs when Next is pressed: the window waits for the client, then
    // asks; the other reply, though it reads like the answer, is not taken.
    std::vector<std::string> answers = {"IsServerNameTaken=false", "IsServerNameTaken=true"};
    nettest::LoopbackHttpServer relay([&](const nettest::HttpRequest& r) {
        const bool mine = r.target.find("GetIsServerNameTaken") != std::string::npos;
        return nettest::HttpReply(200, mine ? answers[1] : answers[0]).Delayed(mine ? 0 : 200);
    });
    UseRelay(relay.Url());
    Show(true, "Bunker");
    g_pKaCurl->SetEndpoint(relay.Url());
    ASSERT_NE(g_pKaCurl->Get("Operation=GetWebServersOnConnectMessage"), 0u);
    Click(win->GetNextButtonId());
    Frame();
    EXPECT_EQ(win->GetRequestState(), Win::REQUEST_SEND_NAME_QUERY);
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(Error(), Win::kTextNameTaken);
}

// Back (button or key) and hiding drop a look-up in flight; hiding also clears the error line.
TEST_F(GameNameTest, BackAndHideResetTheLookUp) {
    nettest::LoopbackHttpServer relay([](const nettest::HttpRequest&) {
        return nettest::HttpReply(200, "IsServerNameTaken=false").Delayed(300);
    });
    UseRelay(relay.Url());
    Show(true, "Bunker");
    Ask();
    ASSERT_EQ(win->GetRequestState(), Win::REQUEST_WAIT_NAME_REPLY);
    Click(win->GetBackButtonId());
    EXPECT_EQ(recorder.events, std::vector<u32>{KaGuiAnimWin::kEventBack});
    EXPECT_EQ(win->GetRequestState(), Win::REQUEST_IDLE);
    EXPECT_FALSE(win->GetCreateMode());
    EXPECT_FALSE(win->GetJoinMode());
    ASSERT_TRUE(nettest::PumpUntil([&] { Frame(); }, [] { return !g_pKaCurl->IsTransferInFlight(); }));
    Frame();
    EXPECT_EQ(recorder.events.size(), 1u);  // the answer to the abandoned look-up raises nothing

    Show(false, "Bunker");
    Ask();
    ASSERT_EQ(win->GetRequestState(), Win::REQUEST_WAIT_STATUS_REPLY);
    EXPECT_TRUE(win->OnKeyBack());
    EXPECT_EQ(win->GetRequestState(), Win::REQUEST_IDLE);

    Show(true, "Bunker");
    win->HandleMessage(KaGuiMessage::Show());
    win->GetErrorLabel()->setString(Win::kTextNameTaken);
    win->GetErrorLabel()->setVisible(true);
    Click(win->GetNextButtonId());
    Frame();
    win->HandleMessage(KaGuiMessage::Hide());
    EXPECT_EQ(win->GetRequestState(), Win::REQUEST_IDLE);
    EXPECT_EQ(Error(), "");
    EXPECT_FALSE(ErrorShown());
    EXPECT_FALSE(win->GetTitleLabel()->isVisible());
    EXPECT_TRUE(win->OnKeyBack());  // hidden: taken, nothing raised
}

// While the relay answers, Clear does nothing and whatever is typed does not go on: once the
// relay agrees, the entry holds again the name it agreed to, in both modes.
TEST_F(GameNameTest, TheNameLookedUpIsTheNameThatGoesOn) {
    nettest::LoopbackHttpServer relay([](const nettest::HttpRequest& r) {
        const bool create = r.target.find("GetIsServerNameTaken") != std::string::npos;
        return nettest::HttpReply(200, create ? "IsServerNameTaken=false" : "ServerStatus=lobby").Delayed(200);
    });
    UseRelay(relay.Url());
    for (bool create : {false, true}) {
        SCOPED_TRACE(create ? "create" : "join");
        recorder.events.clear();
        Show(create, "bunker");
        Ask();
        ASSERT_NE(win->GetRequestState(), Win::REQUEST_IDLE);
        Click(win->GetClearButtonId());
        EXPECT_EQ(win->GetName(), "bunker");
        win->GetEntry()->ResetText("typed");
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(recorder.events, std::vector<u32>{Win::kEventNext});
        EXPECT_EQ(win->GetName(), "bunker");
        EXPECT_EQ(relay.Requests().back().target, Query(create ? "GetIsServerNameTaken" : "GetServerStatus", "bunker"));
        // Idle again: Clear clears.
        Click(win->GetClearButtonId());
        EXPECT_EQ(win->GetName(), "");
    }
}

// Next with an empty name only empties the error line; a second Next while a look-up runs is
// dropped, so one press makes one request.
TEST_F(GameNameTest, EmptyNamesAndRepeatedPresses) {
    nettest::LoopbackHttpServer relay([](const nettest::HttpRequest&) {
        return nettest::HttpReply(200, "IsServerNameTaken=false").Delayed(100);
    });
    UseRelay(relay.Url());
    Show(true, "");
    win->GetErrorLabel()->setString(Win::kTextNameTaken);
    Click(win->GetNextButtonId());
    Frame();
    EXPECT_EQ(win->GetRequestState(), Win::REQUEST_IDLE);
    EXPECT_EQ(Error(), "");
    EXPECT_TRUE(relay.Requests().empty());

    win->GetEntry()->ResetText("Bunker");
    Click(win->GetNextButtonId());
    Frame();
    Click(win->GetNextButtonId());
    ASSERT_TRUE(RunUntilIdle());
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(relay.Requests().size(), 1u);
    EXPECT_EQ(recorder.events, std::vector<u32>{Win::kEventNext});
}

// The title and hint follow the mode and show with the window; the error line sits under the
// entry, centred on the window.
TEST_F(GameNameTest, LabelsFollowTheModeAndThePlace) {
    Show(true, "Bunker");
    Frame();
    EXPECT_EQ(win->GetTitleLabel()->getString(), Win::kTitleCreate);
    EXPECT_EQ(win->GetHintLabel()->getString(), Win::kHintCreate);
    EXPECT_TRUE(win->GetTitleLabel()->isVisible());
    EXPECT_TRUE(win->GetHintLabel()->isVisible());
    win->SetCreateMode(false);
    win->SetJoinMode(true);
    win->GetErrorLabel()->setString(Win::kTextNoServer);
    Frame();
    EXPECT_EQ(win->GetTitleLabel()->getString(), Win::kTitleJoin);
    EXPECT_EQ(win->GetHintLabel()->getString(), Win::kHintJoin);
    const eng::Vec2 centre = win->GetAbsolutePosition();
    EXPECT_FLOAT_EQ(win->GetTitleLabel()->getPositionY(), centre.y + 150);
    EXPECT_FLOAT_EQ(win->GetHintLabel()->getPositionY(), centre.y + 100);
    KaLabelBmFont* error = win->GetErrorLabel();
    EXPECT_FLOAT_EQ(error->getPositionX(), centre.x - error->getContentSize().width * error->getScaleX() / 2);
    EXPECT_FLOAT_EQ(error->getPositionY(), centre.y - 70);
    // Every line stays on one line inside the window's background.
    for (KaLabelBmFont* l : {win->GetTitleLabel(), win->GetHintLabel(), error}) {
        EXPECT_LE(l->getContentSize().width * l->getScaleX(), 760.5f) << l->getString();
        EXPECT_LT(l->getContentSize().height, 80.0f) << l->getString();
    }
}
