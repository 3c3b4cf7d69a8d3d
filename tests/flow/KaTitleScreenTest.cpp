// The title-screen picture: five pieces in drawing order at their design places, and the title
// track that the menu states start once.
#include "KaTitleScreen.h"

#include "BoConfig.h"
#include "KaConfigManager.h"
#include "KaFsmState.h"
#include "KaGameSetup.h"
#include "KaSoundManager.h"
#include "KaSprite.h"
#include "../board/BoardTestSupport.h"
#include "Layer.h"

#include <gtest/gtest.h>

namespace
{
// A window that is wider than the design, so the width factor and the screen scale differ.
constexpr float kWinW = 1280.0f;
constexpr float kWinH = 720.0f;

// Gives each test an empty layer in a window of known size, on which BuildTitleScreen places its
// sprites. The layer is retained in SetUp and released in TearDown, so it and its children stay
// valid for the whole test.
class KaTitleScreenTest : public boardtest::BoardTest
{
protected:
    void SetUp() override
    {
        boardtest::BoardTest::SetUp();
        if (IsSkipped())
            return;
        // The view's frame size and the scale factors are set separately and have to agree, since
        // the expected places are worked out from both sides of the same window.
        eng::View::instance().setFrameSize(kWinW, kWinH);
        KaUtils::SetScaleFactors(kWinW, kWinH);
        m_pLayer = eng::Layer::create();
        m_pLayer->retain();
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped SetUp, when no layer was made.
        if (m_pLayer != nullptr)
            m_pLayer->release();
        boardtest::BoardTest::TearDown();
    }

    eng::Node* m_pLayer = nullptr;
};
} // namespace

TEST_F(KaTitleScreenTest, BuildsTheFivePiecesInDrawingOrderAtTheirPlaces)
{
    const KaTitleScreenSprites sprites = BuildTitleScreen(m_pLayer);
    ASSERT_NE(sprites.pLogo, nullptr);
    ASSERT_NE(sprites.pWorkers, nullptr);
    ASSERT_NE(sprites.pBombers, nullptr);
    ASSERT_NE(sprites.pFighters, nullptr);

    const auto& children = m_pLayer->getChildren();
    // The background has no field checked here; it is reached as the first child, behind the other
    // four.
    ASSERT_EQ(children.size(), 5u);
    EXPECT_EQ(children[1], sprites.pBombers);
    EXPECT_EQ(children[2], sprites.pFighters);
    EXPECT_EQ(children[3], sprites.pLogo);
    EXPECT_EQ(children[4], sprites.pWorkers);
    // With the same z-order on each piece, the order in which they were added decides what is
    // drawn on top.
    for (const eng::Node* child : children)
        EXPECT_EQ(child->getZOrder(), 0);

    // Places stretch with each side on its own: w is 1280 / 1024 = 1.25 and s is 720 / 768 =
    // 0.9375. The logo's 500, 530 becomes 625, 496.875.
    const float w = kWinW / 1024.0f;
    const float s = kWinH / 768.0f;
    const struct
    {
        const eng::Node* sprite;
        float x, y;
    } places[] = {
        {children[0], kWinW / 2, kWinH / 2},
        {sprites.pBombers, 900 * w, 450 * s},
        {sprites.pFighters, 100 * w, 450 * s},
        {sprites.pLogo, 500 * w, 530 * s},
        {sprites.pWorkers, 505 * w, 80 * s},
    };
    for (const auto& place : places)
    {
        EXPECT_FLOAT_EQ(place.sprite->getPositionX(), place.x);
        EXPECT_FLOAT_EQ(place.sprite->getPositionY(), place.y);
    }
    // The logo takes the height factor on both axes, so it keeps its shape although its place is
    // stretched sideways.
    EXPECT_FLOAT_EQ(sprites.pLogo->getScaleX(), s);
    EXPECT_FLOAT_EQ(sprites.pLogo->getScaleY(), s);

    // The background covers the whole window; the workers' strip spans the wider side and more.
    const eng::Rect bg = children[0]->getBoundingBox();
    EXPECT_LE(bg.x, 0.0f);
    EXPECT_LE(bg.y, 0.0f);
    // Half a pixel is allowed at the far edges for rounding in the scaled size.
    EXPECT_GE(bg.x + bg.w, kWinW - 0.5f);
    EXPECT_GE(bg.y + bg.h, kWinH - 0.5f);
    // Here the width is the larger side, so the strip is 1.05 * 1280 = 1344 pixels wide, with the
    // same factor for its height.
    const float workersScale = 1.05f * kWinW / sprites.pWorkers->getContentSize().width;
    EXPECT_FLOAT_EQ(sprites.pWorkers->getScaleX(), workersScale);
    EXPECT_FLOAT_EQ(sprites.pWorkers->getScaleY(), workersScale);
}

TEST_F(KaTitleScreenTest, WorkersFollowTheHeightInATallWindow)
{
    // Replaces the size from SetUp, and has to come before BuildTitleScreen, which sets the scales
    // from it.
    eng::View::instance().setFrameSize(600.0f, 800.0f);
    KaUtils::SetScaleFactors(600.0f, 800.0f);
    const KaTitleScreenSprites sprites = BuildTitleScreen(m_pLayer);
    ASSERT_NE(sprites.pWorkers, nullptr);
    // The larger side is now the height, so the strip must be 1.05 * 800 = 840 pixels high.
    EXPECT_FLOAT_EQ(sprites.pWorkers->getScaleY(), 1.05f * 800.0f / sprites.pWorkers->getContentSize().height);
}

TEST(KaGameSetupTest, StartsAsBeforeAnySetup)
{
    KaGameSetup setup;
    setup.iGameKind = KaGameSetup::GAME_KIND_OFFLINE;
    // Seats count from 1 and the array from 0, so index 4 is read back as seat 5.
    setup.aSeatChoices[4] = 7;
    EXPECT_EQ(setup.GetSeatChoice(5), 7u);
    EXPECT_EQ(setup.GetSeatChoice(6), 0u);
    setup.Reset();
    EXPECT_EQ(setup.iGameKind, KaGameSetup::GAME_KIND_NONE);
    EXPECT_FALSE(setup.bLoadGame);
    EXPECT_EQ(setup.GetSeatChoice(5), 0u);
    // Reads the global as it stands, so a test in the same process that leaves a game kind set
    // there would make this fail.
    EXPECT_EQ(g_KaGameSetup.iGameKind, KaGameSetup::GAME_KIND_NONE);
}

namespace
{
// The smallest menu state: its Init does nothing but the shared call, so the tests see that call's
// effects alone.
class MenuState : public KaFsmState
{
public:
    void Init() override { InitWithTitleMusic(); }
};

class TitleMusicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KaUtils::SetDataRoot(VORSTAL_RESOURCES_DIR);
        KaConfigManager::CreateInstance();
        // Music is switched on in the configuration before the sound manager is created, and
        // TearDown takes the managers down in the reverse order.
        BoConfig::AppendStringToLine(g_pKaConfigManager->PrepareUserLine("bPlayMusic"), "true");
        KaSoundManager::CreateInstance();
        KaInputKeyboard::CreateInstance();
    }
    void TearDown() override
    {
        KaInputKeyboard::DeleteInstance();
        KaSoundManager::DeleteInstance();
        KaConfigManager::DeleteInstance();
        KaUtils::SetDataRoot("");
    }
};
} // namespace

TEST_F(TitleMusicTest, StartsTheTitleTrackOnceAndKeepsATrackThatPlays)
{
    MenuState first;
    first.Init();
    EXPECT_EQ(g_pKaInputKeyboard->GetListenerCount(), 1);
    ASSERT_TRUE(g_pKaSoundManager->HasMusicTrack()) << "Sounds/MusicTrackTitle.ogg did not load";
    const eng::AudioChannel channel = g_pKaSoundManager->GetMusicChannel();
    EXPECT_TRUE(channel);
    // Leaving the first state must not unload the track, or the second could not find it on the
    // same channel.
    first.Deinit();

    // The next menu finds the track loaded: same channel, no restart.
    MenuState second;
    second.Init();
    EXPECT_TRUE(g_pKaSoundManager->GetMusicChannel() == channel);
    second.Deinit();
}

// Only the keyboard exists here, with no sound or configuration manager, so Init has to pass over
// the music and still add its listener.
TEST(TitleMusicWithoutSoundTest, InitStillListensToTheKeyboard)
{
    KaInputKeyboard::CreateInstance();
    MenuState state;
    state.Init();
    EXPECT_EQ(g_pKaInputKeyboard->GetListenerCount(), 1);
    state.Deinit();
    // Deinit has to take the listener out again while the keyboard still exists.
    EXPECT_EQ(g_pKaInputKeyboard->GetListenerCount(), 0);
    KaInputKeyboard::DeleteInstance();
}
