// The HUD: rolling counters, guide layout by seat, the turn raise, portrait taps and names.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../board/BoardTestSupport.h"
#include "KaCameraGameplay.h"
#include "KaCameraManager.h"
#include "KaConfigManager.h"
#include "KaGameBitPlayer.h"
#include "KaHud.h"
#include "KaHudButtons.h"
#include "KaHudDigit.h"
#include "KaHudNumber.h"
#include "KaHudPlayerGuide.h"
#include "KaLabelBmFont.h"
#include "KaPlayerColours.h"
#include "KaSprite.h"
#include "Node.h"
#include "RulesTestKit.h"
#include "Touch.h"
#include "View.h"

namespace {

// Steps a real HUD through fixed frames of a sixtieth of a second and compares counters,
// positions, names and the camera with worked-out figures. The fixture hangs the HUD on a layer of
// its own and gives it five players sharing one client state, so a test changes a player or the
// state, runs some frames and reads the result from the guide. Layout and turn changes show only
// after an update, which is why the tests run frames before they look. Window size, scale factors,
// seat colours and manager instances are shared with other tests, and the fixture sets up or
// clears away those it touches.
constexpr float kDt = 1.0f / 60.0f;
// Wider than 4:3 so that the width factor (1.25) and the screen scale (1.0) differ.
constexpr float kW = 1280.0f;
constexpr float kH = 768.0f;

// A seat played by a person at this machine.
class HumanPlayer : public KaGameBitPlayer {
public:
    KaGameBitPlayerHuman* AsPlayerHuman() override { return reinterpret_cast<KaGameBitPlayerHuman*>(this); }
};

// Seats count from 1 while the players array counts from 0, so players[2] sits in seat 3. The HUD
// is reached through its single instance, which is created anew for each test and deleted before
// the layer is let go.
class KaHudTest : public boardtest::BoardTest {
protected:
    void SetUp() override {
        boardtest::BoardTest::SetUp();
        if (IsSkipped()) return;
        eng::View::instance().setFrameSize(kW, kH);
        KaUtils::SetScaleFactors(kW, kH);
        // The seat colours are global and outlive the test. Each seat gets the colour of its own
        // index here, and the old values are kept for TearDown to put back.
        for (int i = 0; i < KaPlayerColours::kSeatCount; ++i) {
            saved[i] = KaPlayerColours::g_aSeatColourIndex[i];
            KaPlayerColours::g_aSeatColourIndex[i] = i;
        }
        layer = eng::Node::create();
        // The fixture's own reference, given back in TearDown. It keeps the layer alive until
        // after the HUD has gone, so that its children can still be counted.
        layer->retain();
        hud = KaHud::CreateInstance();
        hud->SetParentNode(layer);
        for (int i = 0; i < 5; ++i) {
            players[i].iSeat = i + 1;
            players[i].pGameState = &state;
            players[i].iMoney = 10;
        }
    }
    void TearDown() override {
        // The HUD must go first: its guides own the labels and portraits on the layer, and the
        // child count below is zero only once they have been removed.
        KaHud::DeleteInstance();
        // The layer is still null when SetUp returned early for a skipped test.
        if (layer) {
            EXPECT_EQ(layer->getChildrenCount(), 0u);  // every label and portrait left with its guide
            layer->release();
        }
        // Only the tap test creates the two managers, configuration first and camera second; they
        // are deleted in the reverse order.
        if (g_pKaCameraManager) KaCameraManager::DeleteInstance();
        KaConfigManager::DeleteInstance();
        for (int i = 0; i < KaPlayerColours::kSeatCount; ++i) KaPlayerColours::g_aSeatColourIndex[i] = saved[i];
        eng::View::instance().setFrameSize((float)boardtest::kWinW, (float)boardtest::kWinH);
        boardtest::BoardTest::TearDown();
    }
    void Run(float seconds) {
        // Rounded, not truncated, because the division can land just below a whole number and lose
        // a frame. 0.1 seconds gives 6 frames, and 0.5 gives 30.
        for (int i = 0, n = (int)std::lround(seconds / kDt); i < n; ++i) hud->Update(kDt);
    }
    // The values a counter passes through until it settles (at most `frames` frames).
    static std::vector<int> Count(KaHudNumber& number, int target, int frames = 2000) {
        // The starting value is part of the path, so a counter already at its target yields a
        // single entry.
        std::vector<int> seen{number.iCurrent};
        number.SetTarget(target);
        // Reaching the target is not enough to stop: the last digits may still be rolling, and the
        // counter turns idle only when they are done. The frame limit keeps a stuck counter from
        // hanging the test.
        for (int i = 0; i < frames && !(number.iCurrent == target && number.iCountState == KaHudNumber::kIdle); ++i) {
            const int before = number.iCurrent;
            const int stateBefore = number.iCountState;
            number.Update(kDt);
            if (number.iCurrent != before) {
                // A new step only after every digit finished rolling to the last one.
                EXPECT_EQ(stateBefore, KaHudNumber::kStepping);
                seen.push_back(number.iCurrent);
            }
        }
        return seen;
    }
    static int VisibleDigits(const KaHudNumber& number) {
        int n = 0;
        for (int i = 0; i < number.GetDigits().GetCount(); ++i) {
            const KaHudDigit* d = number.GetDigit(i);
            if (d->pLabel && d->pLabel->isVisible()) ++n;
        }
        return n;
    }
    // Turns a point with y up into a touch point with y down, and back again. A guide at y 70 is
    // touched at 768 - 70 = 698.
    static eng::Vec2 View(eng::Vec2 screen) { return eng::Vec2(screen.x, kH - screen.y); }

    rulestest::ClientState state;
    KaGameBitPlayer players[5];
    eng::Node* layer = nullptr;
    KaHud* hud = nullptr;
    int saved[KaPlayerColours::kSeatCount] = {};
};

// Each step is the remaining distance divided by five and cut to a whole number, but at least one.
// From 10 to 27 the rest is 17, so the first step is 3; then 14 gives 2, 12 gives 2, 10 gives 2,
// and from a rest of 8 on the counter moves by ones. Counting down follows the same rule.
TEST_F(KaHudTest, CountersStepAFifthOfTheRestAndWaitForTheirDigits) {
    struct Case { int from, to; std::vector<int> path; };
    const Case cases[] = {
        {10, 10, {10}},
        {10, 27, {10, 13, 15, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27}},
        {12, 5, {12, 11, 10, 9, 8, 7, 6, 5}},
        {0, 100, {0, 20, 36, 48, 58, 66, 72, 77, 81, 84, 87, 89, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100}},
    };
    for (const Case& c : cases) {
        KaHudNumber number;
        // The counter hangs its digit labels on the fixture's layer. It is a local of the loop, so
        // they have to leave with it or the child count in TearDown fails.
        number.Init(layer, KaHudPlayerGuide::kCounterFont);
        number.fDigitSpacing = 10.0f;
        number.SetValue(c.from);
        EXPECT_EQ(Count(number, c.to), c.path) << c.from << " -> " << c.to;
        EXPECT_EQ(number.iCountState, KaHudNumber::kIdle);
        // A digit that became a leading zero is hidden and keeps its old figure.
        for (int i = 0; i < 6; ++i) {
            const KaHudDigit* d = number.GetDigit(i);
            if (!d->bHidden) {
                EXPECT_EQ(d->iShown, d->iTarget);
            }
            EXPECT_EQ(d->pIncoming, nullptr);
        }
    }
}

TEST_F(KaHudTest, DigitRollsDownInAFifteenthOfASecond) {
    KaHudNumber number;
    number.Init(layer, KaHudPlayerGuide::kCounterFont);
    number.fDigitSpacing = 10.0f;
    number.SetPosition(100.0f, 200.0f);
    number.SetValue(3);
    number.SetTarget(4);
    number.Update(kDt);  // idle: a difference starts the count
    number.Update(kDt);  // one step: the digits' targets are set
    number.Update(kDt);  // the digit starts rolling
    // Six digits are numbered from the left, so index 5 holds the ones and index 4 the tens.
    KaHudDigit* ones = number.GetDigit(5);
    ASSERT_EQ(ones->iRollState, KaHudDigit::kRolling);
    ASSERT_TRUE(ones->pIncoming);
    EXPECT_EQ(ones->pIncoming->getString(), "4");
    number.Update(0.04f);
    // The roll runs at 15 per second and is eased by squaring. After 0.04 seconds it is at 0.6,
    // squared 0.36, so the old figure has sunk 3.6 of the 10 units of spacing and the new one has
    // an opacity of about 92.
    const float k = std::pow(15.0f * 0.04f, 2.0f);
    EXPECT_NEAR(ones->pLabel->getPositionY(), 200.0f - 10.0f * k, 1e-3f);
    EXPECT_NEAR(ones->pIncoming->getOpacity(), k * 255.0f, 1.0f);
    // Together 0.07 seconds, just past the fifteenth (0.0667) that a roll takes. The new figure is
    // then shown by the lasting label and the incoming one is gone.
    number.Update(0.03f);
    EXPECT_EQ(ones->iRollState, KaHudDigit::kStill);
    EXPECT_EQ(ones->iShown, 4);
    EXPECT_EQ(ones->pLabel->getString(), "4");
    EXPECT_EQ(ones->pIncoming, nullptr);
}

TEST_F(KaHudTest, LeadingZerosHideAndTheMoneyCounterShiftsLeftAtTen) {
    KaHudPlayerGuide* guide = hud->AddPlayerGuide(&players[0]);
    players[0].iMoney = 7;
    guide->Money.SetValue(7);
    Run(0.1f);
    EXPECT_EQ(VisibleDigits(guide->Money), 1);
    const float x7 = guide->Money.GetPosition().x;
    players[0].iMoney = 10;
    // The guide takes the new amount from the player by itself. A rest of 3 gives steps of one, so
    // the counter passes 8 and 9, and two seconds leave ample time for the rolls.
    Run(2.0f);
    EXPECT_EQ(guide->Money.iCurrent, 10);
    EXPECT_EQ(VisibleDigits(guide->Money), 2);
    EXPECT_FLOAT_EQ(guide->Money.GetPosition().x, x7 - 4.0f);
    // Packed from the counter's position at the money spacing.
    EXPECT_FLOAT_EQ(guide->Money.GetDigit(4)->fOffsetX, 0.0f);
    EXPECT_FLOAT_EQ(guide->Money.GetDigit(5)->fOffsetX, 10.0f);
}

TEST_F(KaHudTest, GuidesStandInARowEndingAtTheRightMarginWhateverTheSeats) {
    hud->AddPlayerGuide(&players[0]);
    hud->AddPlayerGuide(&players[1]);
    Run(kDt);
    // Here w is 1.25 and s is 1.0. The margin of 50 scales with the width and the 70 between
    // neighbouring guides with the height, which puts the two guides at 937.5 and 1007.5. A mix-up
    // of the two factors would change these numbers.
    const float w = kW / 1024.0f, s = kH / 768.0f;
    std::vector<float> xs;
    for (RyList::Node* n = hud->GetPlayerGuides().First(); n != hud->GetPlayerGuides().End(); n = n->pNext)
        xs.push_back(static_cast<KaHudPlayerGuide*>(n->pItem)->GetPosition().x);
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_FLOAT_EQ(xs[0], kW - 50.0f * w - 280.0f * s);
    EXPECT_FLOAT_EQ(xs[1], kW - 50.0f * w - 210.0f * s);
    EXPECT_FLOAT_EQ(KaHud::GetGuideX(5, kW), kW - 50.0f * w);
    const KaHudPlayerGuide* first = static_cast<KaHudPlayerGuide*>(hud->GetPlayerGuides().FrontItem());
    EXPECT_FLOAT_EQ(first->GetPosition().y, 70.0f * s);
    ASSERT_TRUE(first->pPortrait && first->pName);
    EXPECT_TRUE(first->pPortrait->isVisible());
    // Name and money are drawn one level above the portrait, so they are never hidden behind it.
    EXPECT_EQ(first->pPortrait->getZOrder(), 220000);
    EXPECT_EQ(first->pName->getZOrder(), 220001);
    EXPECT_FLOAT_EQ(first->pName->getScaleX(), 0.55f * w);
    EXPECT_FLOAT_EQ(first->pName->getPositionY(), 70.0f * s - 60.0f * s);
    EXPECT_FLOAT_EQ(first->Score.GetPosition().y, 70.0f * s - 22.0f * s);
    EXPECT_EQ(first->Money.iZOrder, 220001);
}

TEST_F(KaHudTest, GuideOfTheSeatOnTurnRisesAndSinksBack) {
    KaHudPlayerGuide* guide = hud->AddPlayerGuide(&players[2]);
    // The current seat counts from 1 as well, so the guide of seat 3 has to stay at rest while
    // seat 1 is on turn.
    state.m_iCurrentSeat = 1;
    Run(0.5f);
    EXPECT_EQ(guide->fTurnRaise, 0.0f);
    state.m_iCurrentSeat = 3;
    Run(0.2f);
    EXPECT_GT(guide->fTurnRaise, 25.0f);  // a logarithmic rise: most of it at once
    EXPECT_LT(guide->fTurnRaise, 30.0f);
    Run(0.25f);
    // The raise reaches exactly 30 and does not merely creep towards it. It is added to the
    // resting height of 70, giving a portrait at 100.
    EXPECT_FLOAT_EQ(guide->fTurnRaise, 30.0f);
    EXPECT_FLOAT_EQ(guide->pPortrait->getPositionY(), 70.0f + 30.0f);
    state.m_iCurrentSeat = 4;
    Run(2.0f);
    EXPECT_EQ(guide->fTurnRaise, 0.0f);
    EXPECT_EQ(guide->iTurnState, KaHudPlayerGuide::kResting);
}

TEST_F(KaHudTest, TapOnAPortraitFliesTheCameraToTheSeatsBoard) {
    KaConfigManager::CreateInstance();
    KaCameraManager::CreateInstance();
    KaCameraGameplay* camera = g_pKaCameraManager->CreateGameplayCamera();
    KaHudPlayerGuide* guide = hud->AddPlayerGuide(&players[3]);
    // One frame places the guide; its position is used for the touch points right after.
    Run(kDt);
    const eng::Vec2 on = View(guide->GetPosition());
    // Touch y runs downwards, so 200 less is a point 200 above the portrait on the screen.
    const eng::Vec2 off(on.x, on.y - 200.0f);
    auto packet = [](RyList* began, RyList* ended, RyList* moved) {
        KaInputDispatcher::InputPacket p;
        p.pTouchesBegan = began;
        p.pTouchesEnded = ended;
        p.pTouchesMoved = moved;
        return p;
    };
    eng::Touch touch;
    RyList list;
    // The list holds a pointer to the touch, so the packets built from it can be sent again and
    // report wherever the touch has been moved to.
    list.PushBack(&touch);

    // Begins on the portrait, ends off it: nothing.
    touch.begin(0, on);
    auto began = packet(&list, nullptr, nullptr);
    EXPECT_TRUE(hud->HandleInput(&began));
    touch.moveTo(off);
    auto ended = packet(nullptr, &list, nullptr);
    // The release is refused, yet it also resets the tap state. Otherwise a later release on the
    // portrait could complete a tap that had already failed.
    EXPECT_FALSE(hud->HandleInput(&ended));
    EXPECT_NE(camera->GetMode(), KaCameraGameplay::kModeFlyTo);
    EXPECT_EQ(guide->iTapState, KaHudPlayerGuide::kTapIdle);

    // Begins off it: not taken.
    touch.begin(0, off);
    EXPECT_FALSE(hud->HandleInput(&began));

    // Begins on it, wanders off and back, ends on it: flies to seat 4's board.
    touch.begin(0, on);
    EXPECT_TRUE(hud->HandleInput(&began));
    touch.moveTo(off);
    auto moved = packet(nullptr, nullptr, &list);
    // A move is not taken by the HUD and does not cancel the tap: only the places where the touch
    // begins and ends count.
    EXPECT_FALSE(hud->HandleInput(&moved));
    touch.moveTo(on);
    EXPECT_TRUE(hud->HandleInput(&ended));
    EXPECT_EQ(camera->GetMode(), KaCameraGameplay::kModeFlyTo);
    EXPECT_FLOAT_EQ(camera->fFlyToX, 1745.0f);
    EXPECT_FLOAT_EQ(camera->fFlyToY, 1400.0f);
}

TEST_F(KaHudTest, NamesAndPortraitsFollowTheSeat) {
    HumanPlayer human;
    human.iSeat = 1;
    human.pGameState = &state;
    const KaHudPlayerGuide* you = hud->AddPlayerGuide(&human);
    const KaHudPlayerGuide* ai = hud->AddPlayerGuide(&players[4]);
    KaGameBitPlayer stray;
    // Seat 7 lies outside the five seats. Such a guide still gets a name label, but no portrait,
    // and so it cannot be hit even at its own position.
    stray.iSeat = 7;
    stray.pGameState = &state;
    const KaHudPlayerGuide* odd = hud->AddPlayerGuide(&stray);
    Run(kDt);
    ASSERT_TRUE(you->pName && ai->pName && odd->pName);
    // No client holds this state, so it does not count as the one person here.
    EXPECT_EQ(you->pName->getString(), "P1 LOCAL");
    EXPECT_EQ(ai->pName->getString(), "P5");
    EXPECT_EQ(odd->pName->getString(), "ERROR");
    EXPECT_EQ(odd->pPortrait, nullptr);
    EXPECT_FALSE(odd->HitTest(odd->GetPosition()));
    EXPECT_STREQ(KaHudPlayerGuide::GetPortraitFile(4), "PlayerGuidePortraitYellow.png");
    EXPECT_STREQ(KaHudPlayerGuide::GetPortraitFile(5), "");
    EXPECT_NE(hud->GetUiButtonManager(), nullptr);
}

}  // namespace
