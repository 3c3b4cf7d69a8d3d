// The game screen at the shipped 1024 x 768 and at 1920 x 1080, as a person at seat 1 meets it:
// the seat's fighter and bomber rows are not under the bar's plates at the start view, the log's
// lines stay inside the window, and an open window draws over the log and the HUD.
#include "GameScreenTestSupport.h"

#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "Director.h"
#include "KaActorVisiblePlayerBoard.h"
#include "KaCameraGameplay.h"
#include "KaCameraManager.h"
#include "KaFsmMainLayer.h"
#include "KaFsmStateMainCore.h"
#include "KaGameBitPlayerHuman.h"
#include "KaGuiAnimWinCoreMainLauncher.h"
#include "KaGuiMessage.h"
#include "KaGui.h"
#include "KaGuiAnimButton.h"
#include "KaGuiAnimWinPlayerBar.h"
#include "KaGuiManager.h"
#include "KaHud.h"
#include "KaHudLog.h"
#include "KaLabelBmFont.h"
#include "KaLogMessage.h"
#include "KaSprite.h"
#include "RyList.h"
#include "Texture.h"
#include "View.h"

namespace
{
struct ScreenSize
{
    const char* name;
    int width, height;
};

bool Overlap(const eng::Rect& a, const eng::Rect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string Describe(const eng::Rect& r)
{
    return std::to_string((int)r.x) + "," + std::to_string((int)r.y) + " " + std::to_string((int)r.w) + "x" +
           std::to_string((int)r.h);
}

// Where a sprite's texture is opaque (alpha of 128 or more), on the screen: the box of those
// pixels mapped through the sprite's box. Empty when the texture file cannot be read.
eng::Rect OpaqueBox(const KaSprite& sprite)
{
    const eng::Texture* texture = sprite.getTexture();
    SDL_Surface* loaded = texture ? IMG_Load(texture->key().c_str()) : nullptr;
    SDL_Surface* image = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded)
        SDL_FreeSurface(loaded);
    if (!image)
        return eng::Rect();
    int left = image->w, right = -1, top = image->h, bottom = -1;
    const auto* pixels = static_cast<const std::uint8_t*>(image->pixels);
    for (int y = 0; y < image->h; ++y)
        for (int x = 0; x < image->w; ++x)
            if (pixels[y * image->pitch + x * 4 + 3] >= 128)
            {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    const float w = static_cast<float>(image->w), h = static_cast<float>(image->h);
    SDL_FreeSurface(image);
    if (right < 0)
        return eng::Rect();
    const eng::Rect box = sprite.getBoundingBox();
    // Texture rows run down, screen y up.
    return eng::Rect(box.x + box.w * left / w, box.y + box.h * (h - bottom - 1) / h, box.w * (right - left + 1) / w,
                     box.h * (bottom - top + 1) / h);
}

class GameScreenLayout : public gamescreentest::GameScreenTest, public ::testing::WithParamInterface<ScreenSize>
{
protected:
    void SetUp() override
    {
        gamescreentest::GameScreenTest::SetUp();
        if (IsSkipped())
            return;
        const ScreenSize size = GetParam();
        eng::View::instance().setFrameSize((float)size.width, (float)size.height);
        KaUtils::SetScaleFactors((float)size.width, (float)size.height);
    }

    // Seat 1, a person, is asked for its first action with the bar up.
    KaGameBitPlayerHuman* StartPersonsTurn()
    {
        SetupOffline({"Human", "AiEasy"});
        Enter();
        for (int i = 0; i < 3000; ++i)
        {
            Frames(1);
            KaGameBitPlayerHuman* human = Person();
            if (human && human->GetPlayerBar() && human->GetPlayerBar()->GetVisibility() == KaGuiAnim::kShown)
            {
                Frames(30);
                return human;
            }
        }
        return nullptr;
    }
    static KaGameBitPlayerHuman* Person()
    {
        const RyList& clients = KaGameGlobals::GetClients();
        KaGameClient* client = clients.IsEmpty() ? nullptr : static_cast<KaGameClient*>(clients.FrontItem());
        KaGameState* state = client ? client->GetGameState() : nullptr;
        KaGameBitPlayer* player = state ? state->GetPlayer(1) : nullptr;
        return player ? dynamic_cast<KaGameBitPlayerHuman*>(player) : nullptr;
    }
};
} // namespace

TEST_P(GameScreenLayout, TheSeatsRowsTheLogAndTheWindowsStandWhereAPersonReadsThem)
{
    KaGameBitPlayerHuman* human = StartPersonsTurn();
    ASSERT_NE(human, nullptr);
    const eng::Size window = eng::Director::instance().getWinSize();
    KaCameraGameplay* camera = g_pKaCameraManager->FindGameplayCamera();
    ASSERT_NE(camera, nullptr);

    // The seat's fighter and bomber rows (cells 46 board pixels, drawn at twice that) on screen.
    const eng::Vec2 board = KaActorVisiblePlayerBoard::GetBoardPosition(1);
    const eng::Vec2 low = camera->WorldToScreen(eng::Vec2(board.x - 515 - 46, board.y + 278 - 46));
    const eng::Vec2 high = camera->WorldToScreen(eng::Vec2(board.x + 515 + 46, board.y + 384 + 46));
    const eng::Rect rows(low.x, std::max(0.0f, low.y), high.x - low.x, high.y - std::max(0.0f, low.y));
    ASSERT_GT(rows.h, 0.0f) << "the rows are on screen at the start view";
    KaGuiAnimWinPlayerBar* bar = human->GetPlayerBar();
    for (std::uint32_t id : {bar->GetEndTurnButtonId(), bar->GetRetrieveWorkersButtonId(), bar->GetUndoButtonId(),
                             bar->GetRestartTurnButtonId(), bar->GetLoadBombButtonId(), bar->GetTestBombButtonId()})
    {
        KaGui* gui = g_pKaGuiManager->FindGui(id);
        KaGuiAnimButton* button = gui ? gui->AsAnimButton() : nullptr;
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->GetUpSprite()->isVisible());
        const eng::Rect plate = OpaqueBox(*button->GetUpSprite());
        ASSERT_GT(plate.w, 0.0f);
        EXPECT_FALSE(Overlap(plate, rows)) << "plate " << Describe(plate) << " rows " << Describe(rows);
    }

    // Three long lines: inside the window with a margin, newest at the bottom.
    KaHudLog& log = KaFsmMainLayer::Get()->GetHudLog();
    for (const char* line : {"P2 claims Construction, takes $14 Building.  Pays $1 to the Bribe Pile.",
                             "P1 uses Plant Building Card and earns 2 Uranium.",
                             "P2 claims Mine and earns 3 Yellowcake.  All opponents earn 1 Yellowcake."})
        log.AddMessage(line, eng::Rgb(255, 255, 255));
    // The layer's own update (the engine's scheduler runs it in the game) ages and stacks them.
    for (int i = 0; i < 2; ++i)
        KaFsmMainLayer::Get()->update(gamescreentest::kDt);
    const eng::Rect lines = log.GetLinesBox();
    const float margin = 8.0f * KaUtils::GetScaleY();
    EXPECT_GE(lines.x, margin);
    EXPECT_GE(lines.y, margin);
    EXPECT_LE(lines.x + lines.w, window.width - margin) << Describe(lines);
    EXPECT_LE(lines.y + lines.h, window.height - margin) << Describe(lines);
    ASSERT_NE(log.GetBacking(), nullptr);
    EXPECT_TRUE(log.GetBacking()->isVisible());

    // Windows, the game's and the menus' (the rule book's among them), draw over the log, its
    // plate and the HUD's guides.
    const int windowZ = std::min(KaGui::kZClipNode, g_pKaGuiManagerInGame->GetParentNode()->getZOrder());
    log.GetMessages().ForEach<KaLogMessage>([&](KaLogMessage* m) { EXPECT_LT(m->m_pLabel->getZOrder(), windowZ); });
    EXPECT_LT(log.GetBacking()->getZOrder(), windowZ);
    int hudNodes = 0;
    for (eng::Node* child : KaFsmMainLayer::Get()->getChildren())
        if (child->getZOrder() >= 220000 && child->getZOrder() < 221000)
        {
            ++hudNodes;
            EXPECT_LT(child->getZOrder(), windowZ);
        }
    EXPECT_GT(hudNodes, 0) << "the HUD's guides were found on the layer";

    // The menu (and from it the rule book) opens over a shade that covers the log and the HUD.
    KaFsmStateMainCore& core = screen.GetCore();
    ASSERT_NE(core.GetMenuShade(), nullptr);
    EXPECT_FALSE(core.GetMenuShade()->isVisible());
    auto* launcher = dynamic_cast<KaGuiAnimWinCoreMainLauncher*>(g_pKaGuiManagerInGame->FindGui(core.GetLauncherId()));
    ASSERT_NE(launcher, nullptr);
    launcher->HandleMessage(KaGuiMessage(KaGuiMessage::kButtonClicked, launcher->GetMenuButtonId()));
    Frames(30);
    EXPECT_TRUE(core.IsMenuWindowOpen());
    EXPECT_TRUE(core.GetMenuShade()->isVisible());
    const eng::Rect shade = core.GetMenuShade()->getBoundingBox();
    EXPECT_TRUE(shade.x <= 0 && shade.y <= 0 && shade.x + shade.w >= window.width && shade.y + shade.h >= window.height)
        << Describe(shade);
    Leave();
}

INSTANTIATE_TEST_SUITE_P(Screens, GameScreenLayout,
                         ::testing::Values(ScreenSize{"1024x768", 1024, 768}, ScreenSize{"1920x1080", 1920, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return std::string(info.param.name); });
