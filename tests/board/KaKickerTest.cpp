// Floating texts: the wave of hops, the hold and fade, the drift, the layout and the deletion.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "KaActorManager.h"
#include "KaActorVisible.h"
#include "KaKicker.h"
#include "KaKickerCharacter.h"
#include "KaKickerManager.h"
#include "KaLabelBmFont.h"
#include "KaUtils.h"

namespace {

// Answers the player test; the kicker only asks whether the answer is null.
struct PlayerPiece : KaActorVisible {
    // The result is just a non-null token. The object is no KaActorVisiblePlayer, so reading a
    // member through the pointer would be undefined.
    KaActorVisiblePlayer* AsPlayer() override { return reinterpret_cast<KaActorVisiblePlayer*>(this); }
};

// Fixture with an actor manager, a kicker manager and a node that receives the labels. The tests
// step the kicker manager by hand, so time moves only by the amounts they pass.
class Kickers : public boardtest::BoardTest {
protected:
    void SetUp() override {
        boardtest::BoardTest::SetUp();
        // A skip in the base does not end this function, so it returns before building anything
        // and parent stays null.
        if (IsSkipped()) return;
        KaActorManager::CreateInstance();
        KaKickerManager::CreateInstance();
        parent = eng::Node::create();
        // The extra reference keeps the node alive if the release pool is drained. TearDown gives
        // it back.
        parent->retain();
        g_pKaKickerManager->pParentNode = parent;
    }
    void TearDown() override {
        // The kickers go first, while the actors they follow and the node that holds their labels
        // still exist.
        KaKickerManager::DeleteInstance();
        KaActorManager::DeleteInstance();
        // TearDown also runs after a skipped SetUp, where parent was never made.
        if (parent) parent->release();
        boardtest::BoardTest::TearDown();
    }
    // The actor manager takes the piece over, so a test must not delete it. The returned pointer
    // holds until the manager destroys the piece.
    template <class T = KaActorVisible> T* AddPiece(eng::Vec2 at = eng::Vec2()) {
        T* piece = new T();
        piece->Init(nullptr);
        piece->vPosition = at;
        EXPECT_TRUE(g_pKaActorManager->AddActor(piece));
        return piece;
    }
    // Null unless exactly one kicker exists, so asserting on the result also checks the count.
    KaKicker* Only() const {
        return g_pKaKickerManager->Kickers.GetCount() == 1 ? static_cast<KaKicker*>(g_pKaKickerManager->Kickers.FrontItem())
                                                            : nullptr;
    }
    // Copies the pointers in list order, not the characters, so the result dangles as soon as the
    // kicker is deleted.
    static std::vector<KaKickerCharacter*> CharactersOf(const KaKicker* k) {
        std::vector<KaKickerCharacter*> out;
        k->Characters.ForEach<KaKickerCharacter>([&](KaKickerCharacter* c) { out.push_back(c); });
        return out;
    }
    eng::Node* parent = nullptr;
};

TEST_F(Kickers, CharactersHopInTurnHoldFadeAndTheKickerIsDeletedAfterAboutPointEightFourSeconds) {
    KaActorVisible* piece = AddPiece();
    g_pKaKickerManager->AddKicker(piece, "+12", eng::Vec2(300.0f, 200.0f));
    KaKicker* kicker = Only();
    ASSERT_NE(kicker, nullptr);
    const std::vector<KaKickerCharacter*> chars = CharactersOf(kicker);
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(parent->getChildrenCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(chars[i]->pLabel, nullptr);
        EXPECT_EQ(chars[i]->pLabel->getString(), std::string(1, "+12"[i]));
        EXPECT_EQ(chars[i]->pLabel->getZOrder(), KaKickerCharacter::kZOrder);
        EXPECT_EQ(chars[i]->pLabel->getParent(), parent);
    }

    // Steps of about 2 ms are finer than the 5 ms tolerance on the start times and close enough
    // together to catch the top of the hop.
    const float dt = 1.0f / 480.0f;
    float t = 0.0f;
    // -1 marks a character not seen yet, so only its first visible frame is recorded.
    float firstShown[3] = {-1, -1, -1};
    float peak = 0.0f;
    int sawFull = 0;
    // The 2 second limit ends the loop if the kicker is never removed. The check on t then fails
    // instead of the test hanging.
    while (g_pKaKickerManager->Kickers.GetCount() > 0 && t < 2.0f) {
        g_pKaKickerManager->Update(dt);
        t += dt;
        // This update may have deleted the kicker, and both chars and kicker point at freed memory
        // then, so the loop must leave before reading them.
        if (g_pKaKickerManager->Kickers.GetCount() == 0) break;
        for (int i = 0; i < 3; ++i) {
            const std::uint8_t o = chars[i]->pLabel->getOpacity();
            if (o > 0 && firstShown[i] < 0) firstShown[i] = t;
            // One bit for each character, so all three together give 1 + 2 + 4 = 7.
            if (o == 255) sawFull |= 1 << i;
        }
        // Height above the drifting text line of the first character.
        peak = std::fmax(peak, chars[0]->pLabel->getPositionY() - kicker->vPosition.y);
    }
    EXPECT_NEAR(firstShown[0], 0.0f, 0.005f);
    EXPECT_NEAR(firstShown[1], 0.05f, 0.005f);
    EXPECT_NEAR(firstShown[2], 0.10f, 0.005f);
    EXPECT_NEAR(peak, 15.0f, 0.05f);
    EXPECT_EQ(sawFull, 7) << "each character brightens to full when its fade starts";
    // Last start 0.1 + hop pi/20 + hold 0.25 + fade 1/3, then one more update to delete it.
    EXPECT_NEAR(t, 0.1f + 3.14159265f / 20.0f + 0.25f + 1.0f / 3.0f, 0.02f);
    EXPECT_EQ(parent->getChildrenCount(), 0u) << "the labels leave the scene with the kicker";
}

TEST_F(Kickers, CharactersAreLaidOutCentredByTheirScaledWidths) {
    KaUtils::SetScaleFactors(1536.0f, 1152.0f);  // screen scale 1.5
    KaActorVisible* piece = AddPiece();
    g_pKaKickerManager->AddKicker(piece, "+1234", eng::Vec2(100.0f, 50.0f));
    KaKicker* kicker = Only();
    ASSERT_NE(kicker, nullptr);
    const std::vector<KaKickerCharacter*> chars = CharactersOf(kicker);
    ASSERT_EQ(chars.size(), 5u);
    float total = 0.0f;
    // The content size is unscaled, so each width is multiplied by the screen scale before it
    // counts towards the line.
    for (KaKickerCharacter* c : chars) total += c->pLabel->getContentSize().width * 1.5f;
    ASSERT_GT(total, 0.0f);
    // The line starts half its width to the left of the text position. Scaled widths of 15 and 30,
    // for example, give a total of 45 and offsets of -22.5 and -7.5.
    float x = -total / 2.0f;
    for (KaKickerCharacter* c : chars) {
        EXPECT_FLOAT_EQ(c->fOffsetX, x);
        EXPECT_FLOAT_EQ(c->fOffsetY, 0.0f);
        EXPECT_FLOAT_EQ(c->pLabel->getScaleX(), 1.5f);
        // With the anchor at the left edge, fOffsetX is where the character begins, so adding its
        // width gives the start of the next one.
        EXPECT_FLOAT_EQ(c->pLabel->getAnchorPoint().x, 0.0f);
        EXPECT_EQ(c->pLabel->getAlignment(), eng::TextAlign::Left);
        // Placed at once, before the first update, so nothing shows at the parent's origin.
        EXPECT_FLOAT_EQ(c->pLabel->getPositionX(), 100.0f + x);
        EXPECT_FLOAT_EQ(c->pLabel->getPositionY(), 50.0f);
        x += c->pLabel->getContentSize().width * 1.5f;
    }
    EXPECT_FLOAT_EQ(x, total / 2.0f);
}

TEST_F(Kickers, TheTextDriftsUpOverAPieceFollowingItButOverAPlayerStaysAtItsBase) {
    KaUtils::SetScaleFactors(2048.0f, 1536.0f);  // screen scale 2: drift 20 px/s
    // Both actors start at the same place and make the same move, so a difference between the two
    // texts comes from the player test alone.
    KaActorVisible* piece = AddPiece(eng::Vec2(10.0f, 20.0f));
    PlayerPiece* player = AddPiece<PlayerPiece>(eng::Vec2(10.0f, 20.0f));
    g_pKaKickerManager->AddKicker(piece, "5", eng::Vec2(300.0f, 200.0f));
    g_pKaKickerManager->AddKicker(player, "5", eng::Vec2(300.0f, 200.0f));
    KaKicker* overPiece = static_cast<KaKicker*>(g_pKaKickerManager->Kickers.FrontItem());
    KaKicker* overPlayer = static_cast<KaKicker*>(g_pKaKickerManager->Kickers.BackItem());

    piece->vPosition = eng::Vec2(40.0f, 60.0f);
    player->vPosition = eng::Vec2(40.0f, 60.0f);
    // A quarter second at 20 px/s drifts 5 px. The piece's text takes the piece's new position,
    // giving (40, 65), while the player's text keeps the position passed to AddKicker, giving
    // (300, 205).
    g_pKaKickerManager->Update(0.25f);
    EXPECT_FLOAT_EQ(overPiece->vPosition.x, 40.0f);
    EXPECT_FLOAT_EQ(overPiece->vPosition.y, 65.0f);
    EXPECT_FLOAT_EQ(overPlayer->vPosition.x, 300.0f);
    EXPECT_FLOAT_EQ(overPlayer->vPosition.y, 205.0f);

    // Once the piece is gone the text stops where it is and still finishes.
    g_pKaActorManager->MarkForDeletion(piece);
    // Marking only queues the piece and this call destroys it. From here on the piece pointer
    // dangles, and the kicker has to find out that its actor is gone.
    g_pKaActorManager->DeleteAllActorsInPendingDeletionList();
    // The drift stops as well: y stays 65, where a live piece would give 70. A single character
    // lasts about 0.74 s, so the kicker still exists at 0.5 s and can be read.
    g_pKaKickerManager->Update(0.25f);
    EXPECT_FLOAT_EQ(overPiece->vPosition.x, 40.0f);
    EXPECT_FLOAT_EQ(overPiece->vPosition.y, 65.0f);
    for (int i = 0; i < 200 && g_pKaKickerManager->Kickers.GetCount() > 0; ++i) g_pKaKickerManager->Update(0.05f);
    EXPECT_EQ(g_pKaKickerManager->Kickers.GetCount(), 0);
}

TEST_F(Kickers, AnEmptyTextFinishesOnItsFirstUpdateAndGoesOnTheNext) {
    KaActorVisible* piece = AddPiece();
    g_pKaKickerManager->AddKicker(piece, "", eng::Vec2(1.0f, 1.0f));
    KaKicker* kicker = Only();
    ASSERT_NE(kicker, nullptr);
    EXPECT_TRUE(kicker->Characters.IsEmpty());
    EXPECT_FALSE(kicker->bFinished);
    // With no character to wait for, this update sets bFinished but leaves the kicker in the list.
    // Removal waits for the next update, which is why the flag can still be read here.
    g_pKaKickerManager->Update(0.01f);
    EXPECT_TRUE(kicker->bFinished);
    EXPECT_EQ(g_pKaKickerManager->Kickers.GetCount(), 1);
    g_pKaKickerManager->Update(0.01f);
    EXPECT_EQ(g_pKaKickerManager->Kickers.GetCount(), 0);
}

TEST_F(Kickers, OnlyVisibleActorsGetTexts) {
    // This actor is registered but not visible. It and the null below must be turned away before a
    // kicker or a label is made.
    KaActor* plain = new KaActor();
    plain->Init(nullptr);
    ASSERT_TRUE(g_pKaActorManager->AddActor(plain));
    g_pKaKickerManager->AddKicker(plain, "+3", eng::Vec2());
    g_pKaKickerManager->AddKicker(nullptr, "+3", eng::Vec2());
    EXPECT_EQ(g_pKaKickerManager->Kickers.GetCount(), 0);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(Kickers, MultiByteCharactersStayWholeAndTheManagerTakesItsKickersWithIt) {
    KaActorVisible* piece = AddPiece();
    // The bytes C3 A9 are one UTF-8 character, so this text has three bytes but two characters. A
    // split by bytes would give three labels.
    g_pKaKickerManager->AddKicker(piece, "\xC3\xA9+", eng::Vec2());
    g_pKaKickerManager->AddKicker(piece, "+9", eng::Vec2());
    KaKicker* first = static_cast<KaKicker*>(g_pKaKickerManager->Kickers.FrontItem());
    const std::vector<KaKickerCharacter*> chars = CharactersOf(first);
    ASSERT_EQ(chars.size(), 2u);
    // The start delay goes by characters: the second one waits one delay, where counting bytes
    // would make it wait two.
    EXPECT_FLOAT_EQ(chars[1]->fTimer, -KaKicker::kCharacterDelay);
    EXPECT_EQ(parent->getChildrenCount(), 4u);
    // Both kickers are still running here, so the manager must delete them and take their labels
    // off the parent, which outlives it.
    KaKickerManager::DeleteInstance();
    EXPECT_EQ(g_pKaKickerManager, nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

}  // namespace
