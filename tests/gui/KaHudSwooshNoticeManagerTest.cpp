// Swoosh banners: the sweep in and out, the hold, repeats of a pair, replacement and clean-up.
#include <gtest/gtest.h>

#include "../board/BoardTestSupport.h"
#include "KaHangdownManager.h"
#include "KaHudSwooshNotice.h"
#include "KaHudSwooshNoticeManager.h"
#include "KaSprite.h"
#include "Node.h"

namespace {

// Steps the banner manager in frames of 1/60 s and follows pairs of banners through flying in,
// holding, flying out and finished. AddNotices brings in one banner per side, but a pair that is
// still coming in or holding is kept and its hold renewed; otherwise the banners it replaces fade
// while they keep their own motion. Sweep times are checked by counting frames, with a tolerance
// of two. The fixture creates and deletes the singleton; the hangdown manager at the end is tested
// without a fixture.
constexpr float kDt = 1.0f / 60.0f;
constexpr const char* kTurnLeft = "Textures/PlayerTurnSwooshNotice1b.png";
constexpr const char* kTurnRight = "Textures/PlayerTurnSwooshNotice1a.png";
constexpr const char* kWinLeft = "Textures/HudWins.png";
constexpr const char* kWinRight = "Textures/PlayerWinsSwooshNotice3.png";

class KaHudSwooshNoticeManagerTest : public boardtest::BoardTest {
protected:
    void SetUp() override {
        boardtest::BoardTest::SetUp();
        if (IsSkipped()) return;
        m_pParent = eng::Node::create();
        m_pParent->retain();
        m_pMgr = KaHudSwooshNoticeManager::CreateInstance();
        // Without a parent node AddNotices makes no banners, so it is set before a test body runs.
        m_pMgr->SetParentNode(m_pParent);
    }
    void TearDown() override {
        // Deleted before the count below, since its destructor takes the remaining sprites off the
        // parent.
        KaHudSwooshNoticeManager::DeleteInstance();
        if (m_pParent) {
            EXPECT_EQ(m_pParent->getChildrenCount(), 0u);  // every sprite left with its banner
            m_pParent->release();
        }
        boardtest::BoardTest::TearDown();
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count: 0.5 s is 30 updates even if the division
        // comes out just under.
        for (int i = 0, n = (int)(seconds / kDt + 0.5f); i < n; ++i) m_pMgr->Update(kDt);
    }

    eng::Node* m_pParent = nullptr;
    KaHudSwooshNoticeManager* m_pMgr = nullptr;
};

TEST_F(KaHudSwooshNoticeManagerTest, TurnPairSweepsInDriftsAndLeavesWithoutHolding) {
    m_pMgr->AddNotices(kTurnLeft, kTurnRight, 0.0f);
    KaHudSwooshNotice* left = m_pMgr->GetCurrentLeft();
    KaHudSwooshNotice* right = m_pMgr->GetCurrentRight();
    ASSERT_TRUE(left && right);
    ASSERT_EQ(m_pMgr->GetCount(), 2);
    KaSprite* ls = left->GetSprite();
    EXPECT_EQ(ls->getZOrder(), 220000);
    EXPECT_FLOAT_EQ(ls->getPositionX(), -512.0f);
    EXPECT_FLOAT_EQ(right->GetSprite()->getPositionX(), 1512.0f);
    EXPECT_FALSE(ls->isVisible());

    bool held = false;
    int frames = 0;
    // The cap of 200 frames ends the loop should the state never change; the sweep in needs about
    // 80.
    while (left->GetState() == KaHudSwooshNotice::kFlyingIn && frames < 200) {
        m_pMgr->Update(kDt);
        ++frames;
        EXPECT_TRUE(ls->isVisible());
    }
    EXPECT_NEAR(frames * kDt, 4.0f / 3.0f, 2 * kDt);
    EXPECT_EQ(left->GetState(), KaHudSwooshNotice::kFlyingOut);
    // 20 pixels a second for 1.33 s, each to its own side.
    EXPECT_NEAR(left->GetMiddle().x, 512.0f + 26.7f, 0.5f);
    EXPECT_NEAR(right->GetMiddle().x, 512.0f - 26.7f, 0.5f);
    EXPECT_NEAR(ls->getPositionX(), left->GetMiddle().x, 0.01f);
    EXPECT_FLOAT_EQ(ls->getPositionY(), 384.0f);

    frames = 0;
    while (left->GetState() != KaHudSwooshNotice::kFinished && frames < 200) {
        // With a hold time of 0 the holding state must not show up even for one frame.
        held = held || left->GetState() == KaHudSwooshNotice::kHolding;
        m_pMgr->Update(kDt);
        ++frames;
    }
    EXPECT_FALSE(held);
    EXPECT_NEAR(frames * kDt, 1.0f / 3.0f, 2 * kDt);
    // The finished banner is still in the list here, so its sprite can be read; the next update
    // removes both.
    EXPECT_GT(ls->getPositionX(), 1400.0f);
    EXPECT_EQ(m_pMgr->GetCount(), 2);  // finished banners go on the next update
    m_pMgr->Update(kDt);
    EXPECT_EQ(m_pMgr->GetCount(), 0);
    EXPECT_EQ(m_pMgr->GetCurrentLeft(), nullptr);
    EXPECT_EQ(m_pMgr->GetCurrentRight(), nullptr);
    EXPECT_EQ(m_pParent->getChildrenCount(), 0u);
}

TEST_F(KaHudSwooshNoticeManagerTest, RepeatedWinPairKeepsItsBannersAndRestartsTheHold) {
    m_pMgr->AddNotices(kWinLeft, kWinRight, 20.0f);
    KaHudSwooshNotice* left = m_pMgr->GetCurrentLeft();
    Run(0.5f);
    m_pMgr->AddNotices(kWinLeft, kWinRight, 20.0f);  // during the fly-in
    Run(1.0f);
    // 1.5 s have run and the sweep in takes 1.33 s, so the hold is about 0.17 s old.
    ASSERT_EQ(left->GetState(), KaHudSwooshNotice::kHolding);
    Run(15.0f);
    m_pMgr->AddNotices(kWinLeft, kWinRight, 20.0f);  // during the hold
    EXPECT_EQ(m_pMgr->GetCount(), 2);
    EXPECT_EQ(m_pMgr->GetCurrentLeft(), left);
    EXPECT_FALSE(left->IsFading());
    // About 15.2 s of the hold had passed; without the restart these 19 s would run beyond its 20
    // s.
    Run(19.0f);
    EXPECT_EQ(left->GetState(), KaHudSwooshNotice::kHolding);
    Run(1.2f);  // 20 s after the restart, and 0.2 s into the 1/3 s sweep out
    ASSERT_EQ(left->GetState(), KaHudSwooshNotice::kFlyingOut);

    // Flying out, the same pair comes in anew and the leaving banners fade.
    m_pMgr->AddNotices(kWinLeft, kWinRight, 20.0f);
    EXPECT_EQ(m_pMgr->GetCount(), 4);
    EXPECT_NE(m_pMgr->GetCurrentLeft(), left);
    EXPECT_TRUE(left->IsFading());
}

TEST_F(KaHudSwooshNoticeManagerTest, DifferentPairFadesTheOldBannersWhileTheNewSweepIn) {
    m_pMgr->AddNotices(kWinLeft, kWinRight, 20.0f);
    KaHudSwooshNotice* oldLeft = m_pMgr->GetCurrentLeft();
    KaHudSwooshNotice* oldRight = m_pMgr->GetCurrentRight();
    // Long enough to get past the sweep in, so the old pair is holding when it is replaced.
    Run(2.0f);
    m_pMgr->AddNotices(kTurnLeft, kTurnRight, 0.0f);
    ASSERT_EQ(m_pMgr->GetCount(), 4);
    EXPECT_TRUE(oldLeft->IsFading() && oldRight->IsFading());
    KaHudSwooshNotice* newLeft = m_pMgr->GetCurrentLeft();
    EXPECT_NE(newLeft, oldLeft);
    EXPECT_FALSE(newLeft->IsFading());

    // The fade takes about 0.2 s: after 0.1 s half of 255 is left, and after 0.21 s nothing.
    m_pMgr->Update(0.1f);
    EXPECT_NEAR(oldLeft->GetSprite()->getOpacity(), 127, 1);
    m_pMgr->Update(0.11f);
    EXPECT_EQ(oldLeft->GetSprite()->getOpacity(), 0);
    EXPECT_EQ(oldRight->GetSprite()->getOpacity(), 0);
    EXPECT_EQ(newLeft->GetSprite()->getOpacity(), 255);
    // The faded banners keep their own motion: still holding.
    EXPECT_EQ(oldLeft->GetState(), KaHudSwooshNotice::kHolding);
    EXPECT_EQ(newLeft->GetState(), KaHudSwooshNotice::kFlyingIn);
}

TEST_F(KaHudSwooshNoticeManagerTest, MissingImageOrParentMakesNoBannerAndDeinitClearsAll) {
    m_pMgr->AddNotices(kTurnLeft, kTurnRight, 0.0f);
    KaHudSwooshNotice* left = m_pMgr->GetCurrentLeft();
    // The sides are handled separately. Only the right one is replaced, which leaves the left
    // banner, the fading old right one and the new right one: 3 in all.
    m_pMgr->AddNotices("Textures/NoSuchBanner.png", kWinRight, 0.0f);
    EXPECT_EQ(m_pMgr->GetCurrentLeft(), left);  // the left side keeps showing
    EXPECT_FALSE(left->IsFading());
    EXPECT_EQ(m_pMgr->GetCount(), 3);

    m_pMgr->SetParentNode(nullptr);
    m_pMgr->AddNotices(kWinLeft, kTurnRight, 0.0f);
    EXPECT_EQ(m_pMgr->GetCount(), 3);
    m_pMgr->SetParentNode(m_pParent);

    EXPECT_EQ(m_pParent->getChildrenCount(), 3u);
    m_pMgr->Deinit();
    EXPECT_EQ(m_pMgr->GetCount(), 0);
    EXPECT_EQ(m_pMgr->GetCurrentLeft(), nullptr);
    EXPECT_EQ(m_pParent->getChildrenCount(), 0u);

    // The destructor deletes what is left, sprites included (checked in TearDown).
    m_pMgr->AddNotices(kTurnLeft, kTurnRight, 0.0f);
    // A second CreateInstance returns the existing manager instead of making another.
    EXPECT_EQ(KaHudSwooshNoticeManager::CreateInstance(), m_pMgr);
}

TEST(KaHangdownManagerTest, DeletesItsHangdownsAndTheSingleton) {
    // Raises a counter owned by the test from its destructor, so deletions can still be counted
    // once the objects are gone.
    struct Counted : KaHangdownManager::Hangdown {
        explicit Counted(int& n) : deleted(n) {}
        ~Counted() override { ++deleted; }
        int& deleted;
    };
    int deleted = 0;
    KaHangdownManager* m = KaHangdownManager::CreateInstance();
    EXPECT_EQ(KaHangdownManager::CreateInstance(), m);
    m->AddHangdown(new Counted(deleted));
    m->DeleteAllHangdowns();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(m->GetCount(), 0);
    m->AddHangdown(new Counted(deleted));
    m->AddHangdown(new Counted(deleted));
    // One was deleted earlier and two are still held, so the count reaches 3; the global pointer
    // goes back to null.
    KaHangdownManager::DeleteInstance();
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(g_pKaHangdownManager, nullptr);
}

}  // namespace
