// Player watcher over a seeded game: kickers for money and yellowcake, score, win and turn
// banners, the log lines and the silence after a win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "KaActorManager.h"
#include "KaActorVisiblePlayer.h"
#include "KaKicker.h"
#include "KaKickerManager.h"
#include "KaPlayerColours.h"
#include "KaUtils.h"
#include "RulesTestKit.h"

namespace {

// One recorded banner call: the left and right image paths and the hold value passed with them.
struct Notice {
    std::string left, right;
    float hold;
};

// Stands in for the screen and keeps each call in order. The texts are copied into strings, so the
// pointers passed in need not outlive the call.
struct RecordingHook : KaActorVisiblePlayer::Hook {
    void AddNotices(const std::string& l, const std::string& r, float hold) override { notices.push_back({l, r, hold}); }
    void HudLogLine(const char* text) override { hud.push_back(text); }
    void GameLogWindowLine(const char* text) override { window.push_back(text); }
    std::vector<Notice> notices;
    std::vector<std::string> hud, window;
};

// Answers the easy-computer test; the watcher only asks whether the answer is null.
struct EasySeat : KaGameBitPlayer {
    // The object is not really of that type, so the pointer may be compared with null but never
    // dereferenced.
    KaGameBitPlayerMctsRandom* AsPlayerMctsRandom() override { return reinterpret_cast<KaGameBitPlayerMctsRandom*>(this); }
};

// Sets up everything a watcher reports to: a kicker manager with a parent node and the recording
// hook, over a three-player game.
class PlayerWatcher : public boardtest::BoardTest {
protected:
    void SetUp() override {
        boardtest::BoardTest::SetUp();
        if (IsSkipped()) return;
        // Gives each seat its own colour index; TearDown sets them all back to no colour so that
        // nothing carries over to other tests.
        for (int i = 0; i < KaPlayerColours::kSeatCount; ++i) KaPlayerColours::g_aSeatColourIndex[i] = i;
        KaActorManager::CreateInstance();
        KaKickerManager::CreateInstance();
        parent = eng::Node::create();
        parent->retain();
        g_pKaKickerManager->pParentNode = parent;
        // The hook is registered globally but lives in this fixture, so TearDown must unregister
        // it before the fixture is destroyed.
        KaActorVisiblePlayer::Hook::Set(&hook);
        rulestest::StartBareGame(state, 3, 0x1234u);
    }
    void TearDown() override {
        KaActorVisiblePlayer::Hook::Set(nullptr);
        // The kickers' manager is deleted while the parent node it points to is still held.
        KaKickerManager::DeleteInstance();
        KaActorManager::DeleteInstance();
        if (parent) parent->release();
        for (int i = 0; i < KaPlayerColours::kSeatCount; ++i)
            KaPlayerColours::g_aSeatColourIndex[i] = KaPlayerColours::kNoColour;
        boardtest::BoardTest::TearDown();
    }
    // A watcher that has already seen the present values, and no kickers or banners yet.
    KaActorVisiblePlayer* Watch(int seat) {
        auto* w = new KaActorVisiblePlayer();
        w->pGameState = &state;
        w->pPlayer = state.GetPlayer(seat);
        w->Init(nullptr);
        EXPECT_TRUE(g_pKaActorManager->AddActor(w));
        // Takes the present values as already seen. Without it the first update would compare them
        // with the built-in starting values and raise kickers the tests did not cause.
        w->Snap();
        // Only the banners are cleared; the log lines recorded so far stay.
        hook.notices.clear();
        return w;
    }
    // Copies the pointers in the manager's list order, so tests can index kickers in the order
    // they were raised. The kickers still belong to the manager.
    std::vector<KaKicker*> Kickers() const {
        std::vector<KaKicker*> out;
        g_pKaKickerManager->Kickers.ForEach<KaKicker>([&](KaKicker* k) { out.push_back(k); });
        return out;
    }
    rulestest::RecordingSink sink;
    rulestest::ClientState state;
    RecordingHook hook;
    eng::Node* parent = nullptr;
};

// Watch is not used here because its Snap would hide the effect. A new watcher remembers 10 money,
// so a player with 13 shows 13 - 10 = "+3" on the first update.
TEST_F(PlayerWatcher, StartsFromTheStartingValuesSoOpeningMoneyShowsAsAKicker) {
    auto* w = new KaActorVisiblePlayer();
    // 2 is the value before a win is reported; reporting one sets it to 1.
    EXPECT_EQ(w->iWon, 2);
    w->pGameState = &state;
    w->pPlayer = state.GetPlayer(1);
    w->Init(nullptr);
    g_pKaActorManager->AddActor(w);
    EXPECT_EQ(w->iLastMoney, 10);
    w->pPlayer->iMoney = 13;
    w->Update(0.016f);
    ASSERT_EQ(Kickers().size(), 1u);
    EXPECT_EQ(Kickers()[0]->sText, "+3");
}

TEST_F(PlayerWatcher, MoneyLossLeftOfTheGuideAndYellowcakeGainRightOfIt) {
    KaActorVisiblePlayer* w = Watch(2);
    // Read before the update with the same seat on turn, since the guide's height depends on that.
    const eng::Vec2 guide = w->GetHudGuidePosition();
    const float s = KaUtils::GetScaleY();
    w->pPlayer->AddMoney(-5);
    w->pPlayer->AddYellowcake(2);
    w->Update(0.016f);
    const std::vector<KaKicker*> k = Kickers();
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0]->sText, "-5");
    // Money appears 25 units left of the guide and yellowcake 15 units right, both multiplied by
    // the vertical screen factor even though they are x offsets.
    EXPECT_FLOAT_EQ(k[0]->vBase.x, guide.x - 25.0f * s);
    EXPECT_FLOAT_EQ(k[0]->vBase.y, guide.y);
    EXPECT_EQ(k[1]->sText, "+2");
    EXPECT_FLOAT_EQ(k[1]->vBase.x, guide.x + 15.0f * s);
    // Each kicker carries the id of the watcher that raised it.
    EXPECT_EQ(k[0]->hActorId, w->hGuid);
    // Values unchanged since: nothing more.
    w->Update(0.016f);
    EXPECT_EQ(Kickers().size(), 2u);
}

// For seat 2 the guide lies three steps of 70 in from the right margin of 50. The margin uses the
// horizontal factor, the steps and the height the vertical one. Being on turn changes the height
// from 130 to 150.
TEST_F(PlayerWatcher, HudGuideSitsPerSeatAndDropsForTheSeatOnTurn) {
    KaActorVisiblePlayer* w = Watch(2);
    const float width = (float)(int)eng::Director::instance().getWinSize().width;
    const float sx = KaUtils::GetScaleX(), s = KaUtils::GetScaleY();
    state.m_iCurrentSeat = 1;
    eng::Vec2 p = w->GetHudGuidePosition();
    EXPECT_FLOAT_EQ(p.x, width - 50.0f * sx - 3 * 70.0f * s);
    EXPECT_FLOAT_EQ(p.y, 130.0f * s);
    state.m_iCurrentSeat = 2;
    EXPECT_FLOAT_EQ(w->GetHudGuidePosition().y, 150.0f * s);
}

// The score is remembered even while m_bNoCapture mutes the banner. From a score s, the muted
// update stores s + 2, so s + 1 counts as a fall. Had the muted update stored nothing, s + 1 would
// look like a rise and raise a late banner.
TEST_F(PlayerWatcher, ScoreBannerOnlyWhenTheScoreRisesAndNoCaptureIsClear) {
    KaActorVisiblePlayer* w = Watch(1);
    state.m_bNoCapture = true;
    w->pPlayer->iScore += 2;
    w->Update(0.016f);
    EXPECT_TRUE(hook.notices.empty());
    w->pPlayer->iScore -= 1;
    state.m_bNoCapture = false;
    w->Update(0.016f);
    EXPECT_TRUE(hook.notices.empty()) << "a falling score raises nothing";
    w->pPlayer->iScore += 3;
    w->Update(0.016f);
    ASSERT_EQ(hook.notices.size(), 1u);
    EXPECT_EQ(hook.notices[0].left, "Textures/HudScores.png");
    EXPECT_EQ(hook.notices[0].right, "Textures/PlayerScoresSwooshNotice1.png");
    EXPECT_EQ(hook.notices[0].hold, 0.0f);
}

TEST_F(PlayerWatcher, AWinIsLoggedAndBanneredOnceThenTheSeatIsSilent) {
    KaActorVisiblePlayer* w = Watch(3);
    w->pPlayer->iScore = state.GetPointsToWin();
    // Confirms that the rules see this seat as the winner, which the rest of the test depends on.
    ASSERT_EQ(state.GetWinner(), w->pPlayer);
    w->Update(0.016f);
    EXPECT_EQ(hook.hud, std::vector<std::string>{"P3: Wins!"});
    EXPECT_EQ(hook.window, std::vector<std::string>{"P3: Wins!"});
    // The score rose too, yet the win banner is the only one raised.
    ASSERT_EQ(hook.notices.size(), 1u);
    EXPECT_EQ(hook.notices[0].left, "Textures/HudWins.png");
    EXPECT_EQ(hook.notices[0].right, "Textures/PlayerWinsSwooshNotice3.png");
    EXPECT_EQ(hook.notices[0].hold, 20.0f);
    EXPECT_EQ(w->iWon, 1);

    // The winning update may have raised kickers of its own, so later counts are compared with
    // this one.
    const size_t kickers = Kickers().size();
    w->pPlayer->AddMoney(4);
    w->pPlayer->iScore += 1;
    // Money, score and the seat on turn have now all changed, and neither Update nor Snap may
    // report any of it.
    state.m_iCurrentSeat = 2;
    w->Update(0.016f);
    w->Snap();
    EXPECT_EQ(Kickers().size(), kickers);
    EXPECT_EQ(hook.notices.size(), 1u);
    EXPECT_EQ(hook.hud.size(), 1u);
}

TEST_F(PlayerWatcher, TurnBannerForTheSeatOnTurnButNotForAnEasyComputerSeat) {
    KaActorVisiblePlayer* w = Watch(2);
    state.m_iCurrentSeat = 2;
    w->Update(0.016f);
    ASSERT_EQ(hook.notices.size(), 1u);
    EXPECT_EQ(hook.notices[0].left, "Textures/PlayerTurnSwooshNotice2b.png");
    EXPECT_EQ(hook.notices[0].right, "Textures/PlayerTurnSwooshNotice2a.png");

    // A second game is needed because the seats of the first have ordinary players. The seat
    // number is read from the added player, not assumed.
    rulestest::ClientState other;
    other.AddPlayerDumb();
    KaGameBitPlayer* easy = other.AddPlayer(new EasySeat());
    ASSERT_NE(easy, nullptr);
    KaActorVisiblePlayer* e = new KaActorVisiblePlayer();
    e->pGameState = &other;
    e->pPlayer = easy;
    e->Init(nullptr);
    g_pKaActorManager->AddActor(e);
    // Drops the first watcher's banner, so the check below concerns the easy seat alone.
    hook.notices.clear();
    other.m_iCurrentSeat = easy->iSeat;
    e->Update(0.016f);
    EXPECT_TRUE(hook.notices.empty());
    // The turn is remembered although no banner was shown.
    EXPECT_EQ(e->iLastCurrentSeat, easy->iSeat);
}

// Seat 0 writes the text without a prefix, while seat 4 gets "P4: ". The length limit applies to
// the format string: 2048 characters passed through "%s" are logged, but the same text as the
// format is dropped, so three lines arrive from four calls.
TEST_F(PlayerWatcher, LogEventFormatsTheSeatAndRefusesOverlongFormats) {
    KaActorVisiblePlayer::LogEvent(0, "Round 2");
    KaActorVisiblePlayer::LogEventF(4, "%d points", 7);
    const std::string longFormat(2048, 'x');
    KaActorVisiblePlayer::LogEventF(1, "%s", longFormat.c_str());  // long text, short format: logged
    KaActorVisiblePlayer::LogEventF(1, longFormat.c_str());  // NOLINT: format too long, dropped
    ASSERT_EQ(hook.hud.size(), 3u);
    EXPECT_EQ(hook.hud[0], "Round 2");
    EXPECT_EQ(hook.hud[1], "P4: 7 points");
    // Only the prefix is checked, so the test leaves open how much of a long text is kept.
    EXPECT_EQ(hook.hud[2].substr(0, 4), "P1: ");
}

}  // namespace
