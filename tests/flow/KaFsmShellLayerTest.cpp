// The title menu layer: the noise and drift of the title picture, the fades and the page machine
// driven by the windows' events with a fixed frame time, the web buttons' opener.
#include "KaFsmShellLayer.h"

#include <string>
#include <vector>

#include "../board/BoardTestSupport.h"
#include "KaGuiAnimWin.h"
#include "KaGuiAnimWinShellMain.h"
#include "KaGuiAnimWinShellMainMore.h"
#include "KaScreenFader.h"
#include "KaSprite.h"
#include "RyString.h"

namespace
{
// Drives a title menu layer on its own, without a scene or a state machine. Window events go
// straight into the layer, time passes only through the frames a test runs, and the results are
// read from the page, the windows' visibility and the flags that tell where the menu leads. An
// event is acted on in a later update and only on a page that accepts it, so tests run frames
// after each one. Addresses to open are collected in this list, which is global because the opener
// is a plain function that cannot reach the fixture.
std::vector<std::string> g_Opened;
bool RecordUrl(const std::string& url)
{
    g_Opened.push_back(url);
    return true;
}

class ShellLayerTest : public boardtest::BoardTest
{
protected:
    void SetUp() override
    {
        boardtest::BoardTest::SetUp();
        if (IsSkipped())
            return;
        // The list outlives each test, so an earlier test's entries have to go.
        g_Opened.clear();
        KaFsmShellLayer::SetUrlOpener(&RecordUrl);
        m_pLayer = KaFsmShellLayer::create();
        ASSERT_NE(m_pLayer, nullptr);
        // No parent node holds the layer, so the test needs a reference of its own; TearDown gives
        // it back.
        m_pLayer->retain();
    }
    void TearDown() override
    {
        // Null when the set-up was skipped or the layer could not be made, as TearDown runs in
        // those cases too.
        if (m_pLayer)
        {
            m_pLayer->Deinit();
            m_pLayer->release();
        }
        // The opener is shared by all layers of this class and would otherwise stay in place after
        // the test.
        KaFsmShellLayer::SetUrlOpener(nullptr);
        boardtest::BoardTest::TearDown();
    }
    // One frame: the update, then the fader's draw (its done test reads the last draw).
    void Frame(float dt = 0.05f)
    {
        m_pLayer->update(dt);
        if (m_pLayer->GetFader())
            m_pLayer->GetFader()->draw();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    void Event(const char* name)
    {
        KaGuiMessage m(KaGuiMessage::kEventToListeners, 0);
        m.AddInt(static_cast<std::int32_t>(RyHashString(name)));
        m_pLayer->OnGuiEvent(m);
    }
    std::uint32_t Visibility(std::uint32_t id)
    {
        // The id must belong to an existing animated window, since neither the lookup nor the cast
        // is checked.
        return static_cast<KaGuiAnim*>(m_pLayer->GetGuiManager().FindGui(id))->GetVisibility();
    }
    // Fades in and waits for the main window.
    void ToMain()
    {
        // 15 frames are 0.75 s, which covers the fade-in; the ten after them give the main window
        // 0.5 s to appear.
        Frames(15);
        ASSERT_EQ(m_pLayer->GetPage(), KaFsmShellLayer::kPageMain);
        Frames(10);
        ASSERT_EQ(Visibility(m_pLayer->GetMainWindowId()), KaGuiAnim::kShown);
    }

    KaFsmShellLayer* m_pLayer = nullptr;
};
} // namespace

// Half way between two lattice points each gradient is multiplied by a distance of one half and a
// weight of one half, hence the factor 0.25. The right-hand distance is negative, hence the minus:
// 0.375 - 0.046875 = 0.328125.
TEST(TitleNoise, ZeroAtTheLatticeAndTheGradientsBetween)
{
    for (float x : {0.0f, 1.0f, 7.0f, 255.0f, 256.0f, 2000.0f, -3.0f})
        EXPECT_FLOAT_EQ(KaFsmShellLayer::Noise(x), 0.0f) << x;
    // Half way between 0 and 1: gradients 1.5 (151 mod 16 = 7) and 0.1875 (160 mod 16 = 0).
    EXPECT_FLOAT_EQ(KaFsmShellLayer::Noise(0.5f), 1.5f * 0.25f - 0.1875f * 0.25f);
    // Below zero the lattice wraps to the permutation's last entry (180 mod 16 = 4: 0.9375).
    EXPECT_FLOAT_EQ(KaFsmShellLayer::Noise(-0.5f), 0.9375f * 0.25f - 1.5f * 0.25f);
    // Smooth: small steps never jump, and the drift stays within the largest gradient.
    float last = KaFsmShellLayer::Noise(0.0f);
    for (int i = 1; i <= 4000; ++i)
    {
        // The position is worked out from the index, so rounding does not pile up over the 4000
        // steps from 0 to 40.
        const float n = KaFsmShellLayer::Noise(i * 0.01f);
        ASSERT_LT(std::abs(n - last), 0.05f) << i;
        ASSERT_LE(std::abs(n), 1.5f);
        last = n;
    }
}

TEST_F(ShellLayerTest, ThePictureDriftsAroundItsDesignPlaces)
{
    const KaTitleScreenSprites& sprites = m_pLayer->GetTitleSprites();
    ASSERT_NE(sprites.pWorkers, nullptr);
    // At clock zero both noises are read at whole numbers, 0 and 2000, where they vanish, so the
    // sprites stand exactly at their design places.
    m_pLayer->AnimateTitleScreen(0.0f);
    EXPECT_FLOAT_EQ(sprites.pWorkers->getPositionX(), 505.0f);
    EXPECT_FLOAT_EQ(sprites.pWorkers->getPositionY(), 80.0f);
    EXPECT_FLOAT_EQ(sprites.pBombers->getPositionY(), 430.0f);
    m_pLayer->AnimateTitleScreen(4.0f);  // a = 0.5
    const float h = KaFsmShellLayer::Noise(0.5f);
    // The vertical drift runs at half the pace of the horizontal one: a = 0.5 gives 2000 + 0.25.
    const float v = KaFsmShellLayer::Noise(2000.25f);
    EXPECT_FLOAT_EQ(m_pLayer->GetClock(), 4.0f);
    // With h = 0.328125 the workers move 26.25 to the right, to 531.25, while the fighters below
    // move only 4.921875; the different factors give the picture depth.
    EXPECT_FLOAT_EQ(sprites.pWorkers->getPositionX(), 505.0f + 80.0f * h);
    EXPECT_FLOAT_EQ(sprites.pLogo->getPositionY(), 530.0f + 30.0f * v);
    EXPECT_FLOAT_EQ(sprites.pFighters->getPositionX(), 100.0f + 15.0f * h);
}

TEST_F(ShellLayerTest, PagesOpenAndCloseWithTheMainWindowBetween)
{
    // This value differs from the one a window has after being shown and hidden again, which the
    // loop below checks for.
    EXPECT_EQ(Visibility(m_pLayer->GetMainWindowId()), KaGuiAnim::kHiddenAtStart);
    ToMain();
    struct Case
    {
        const char* open;
        std::int32_t page;
        std::uint32_t window;
    };
    for (const Case c : {Case{"MoreButtonPressed", KaFsmShellLayer::kPageMore, m_pLayer->GetMoreWindowId()},
                         Case{"OptionsButtonPressed", KaFsmShellLayer::kPageOptions, m_pLayer->GetOptionsWindowId()},
                         Case{"RulesButtonPressed", KaFsmShellLayer::kPageRules, m_pLayer->GetRulesWindowId()}})
    {
        Event(c.open);
        // These 0.6 s must cover both the main window's hide and the other window's show, as both
        // are checked as finished.
        Frames(12);
        EXPECT_EQ(m_pLayer->GetPage(), c.page) << c.open;
        EXPECT_EQ(Visibility(c.window), KaGuiAnim::kShown) << c.open;
        EXPECT_EQ(Visibility(m_pLayer->GetMainWindowId()), KaGuiAnim::kHidden) << c.open;
        Event("BackButtonPressed");
        Frames(12);  // the hide takes half a second
        EXPECT_EQ(m_pLayer->GetPage(), KaFsmShellLayer::kPageMain) << c.open;
        EXPECT_EQ(Visibility(c.window), KaGuiAnim::kHidden) << c.open;
        EXPECT_EQ(Visibility(m_pLayer->GetMainWindowId()), KaGuiAnim::kShown) << c.open;
    }
    EXPECT_FALSE(m_pLayer->IsDone());
    // A back that arrives on the main page waits and closes the next sub-page at once.
    Event("BackButtonPressed");
    Frames(2);
    Event("OptionsButtonPressed");
    // Two frames are 0.1 s, far less than a hide takes: the page changes ahead of the windows'
    // animations.
    Frames(2);
    EXPECT_EQ(m_pLayer->GetPage(), KaFsmShellLayer::kPageMain);
}

TEST_F(ShellLayerTest, PlayOfflineFadesToBlackInHalfASecondThenIsDone)
{
    ToMain();
    Event("PlayOfflineButtonPressed");
    // A frame of no length lets the layer take the event while the fade still stands at its start.
    Frame(0.0f);
    EXPECT_EQ(m_pLayer->GetPage(), KaFsmShellLayer::kPageLeaving);
    EXPECT_EQ(m_pLayer->GetFader()->iDirection, KaScreenFader::DIRECTION_TO_OPAQUE);
    EXPECT_LT(m_pLayer->GetFader()->GetOpacity(), 0.01f);  // no flash of black first
    EXPECT_EQ(Visibility(m_pLayer->GetMainWindowId()), KaGuiAnim::kDisappearing);
    // Nine frames are 0.45 s, just short of the half second; three more make 0.6 s.
    Frames(9);
    EXPECT_FALSE(m_pLayer->IsDone());
    Frames(3);
    EXPECT_TRUE(m_pLayer->IsDone());
    EXPECT_TRUE(m_pLayer->IsPlayOffline());
    EXPECT_FALSE(m_pLayer->IsPlayOnline());
}

TEST_F(ShellLayerTest, WebButtonsOpenTheirPageAndReloadOnceBackOnTheMainPage)
{
    ToMain();
    Event("MoreButtonPressed");
    Frames(10);
    // Both events arrive before the next frame, so neither may overwrite the other.
    Event("QuorvelGamesButtonPressed");
    Event("TuvButtonPressed");
    Frames(10);
    // Comparing the whole list also shows that each page was opened once, although ten frames have
    // passed.
    EXPECT_EQ(g_Opened, (std::vector<std::string>{KaFsmShellLayer::kPublisherPageUrl, KaFsmShellLayer::kStudioPageUrl}));
    EXPECT_EQ(m_pLayer->GetPage(), KaFsmShellLayer::kPageMore);
    // The reload is already noted here, but the layer stays on this page until the player goes
    // back.
    EXPECT_TRUE(m_pLayer->IsReload());
    Event("BackButtonPressed");
    Frames(2);
    EXPECT_EQ(m_pLayer->GetPage(), KaFsmShellLayer::kPageLeaving);
    Frames(15);
    EXPECT_TRUE(m_pLayer->IsDone());
    // A backward search that starts at position 0 can match only there, so this tests how the
    // address begins.
    for (const std::string& url : g_Opened)
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
}

TEST_F(ShellLayerTest, CreditsLeaveFromTheMorePageAndOtherEventsWait)
{
    ToMain();
    Event("MoreButtonPressed");
    Frames(10);
    Event("OptionsButtonPressed");  // not the more page's: waits for the main page
    Frames(2);
    EXPECT_EQ(m_pLayer->GetPage(), KaFsmShellLayer::kPageMore);
    // The options event is still waiting, and must not keep this one from being taken.
    Event("CreditsButtonPressed");
    Frames(15);
    EXPECT_TRUE(m_pLayer->IsDone());
    EXPECT_TRUE(m_pLayer->IsCredits());
}
