// Every decision window at the shipped 1024 x 768 and at 1920 x 1080: its title and its buttons
// lie inside the panel it draws, and each is drawn over a board for a person to look at.
#include <cstdlib>
#include <functional>
#include <string>

#include "KaActorVisibleCardBuilding.h"
#include "KaGameBitBoardLocation.h"
#include "KaGameBitCardBomb.h"
#include "KaGameBitCardBuilding.h"
#include "KaGuiAnimWinPlayerAirstrike.h"
#include "KaGuiAnimWinPlayerBombCardPicker.h"
#include "KaGuiAnimWinPlayerBombDesignChoice.h"
#include "KaGuiAnimWinPlayerBonusWorkerChoice.h"
#include "KaGuiAnimWinPlayerConstructionChoice.h"
#include "KaGuiAnimWinPlayerFactoryOutputChoice.h"
#include "KaGuiAnimWinPlayerParkingSpotInput.h"
#include "KaGuiAnimWinPlayerReactorInputChoice.h"
#include "KaGuiAnimWinPlayerRepair.h"
#include "KaGuiAnimWinPlayerUniversityHires.h"
#include "KaGuiAnimWinPlayerUniversityOutputChoice.h"
#include "KaWorkerParkingSpot.h"
#include "PlayerWindowTestSupport.h"

using namespace windowtest;

namespace {

// Opens the decision windows one after another for seat 1 at each screen size and checks that the
// title and the listed buttons lie within the window's panel. Each block of the test prepares the
// cards or the spot its window needs, opens the window through Show, and hands the parts to
// ExpectInsidePanel, which measures them, saves a picture and closes the window again. All blocks
// share one game state, so what a block changes on the cards is still there for the blocks after
// it.
struct ScreenSize {
    const char* name;
    int width, height;
};

// What a window shows: its title and the ids of its own buttons (not those pinned to the board).
struct Parts {
    // Borrowed pointers: the window and its title are good only until ExpectInsidePanel deletes
    // the windows.
    KaGuiAnimWin* window = nullptr;
    KaLabelBmFont* title = nullptr;
    std::vector<std::uint32_t> buttons;
};

class WindowLayoutTest : public PlayerWindowTest, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        PlayerWindowTest::SetUp();
        if (IsSkipped()) return;
        const ScreenSize size = GetParam();
        // Frame size, scale factors and the root's centre are set before any window is opened, so
        // each window is laid out for the size under test. At 1920 x 1080 the root sits at 960,
        // 540.
        eng::View::instance().setFrameSize((float)size.width, (float)size.height);
        KaUtils::SetScaleFactors((float)size.width, (float)size.height);
        manager->GetRootGui()->SetAbsolutePosition(size.width / 2.0f, size.height / 2.0f);
        StartGame(1, 2);
        // One engineer and one scientist of the seat's own and one of each on contract, so the
        // worker windows have more than laborers to show.
        state->HirePermanentEngineer(1);
        state->HirePermanentScientist(1);
        state->HireContractEngineer(1);
        state->HireContractScientist(1);
    }
    void TearDown() override {
        // As the open window may still hold the spot's raw pointer, the manager is taken down
        // first.
        manager.reset();
        spot.reset();
        PlayerWindowTest::TearDown();
    }

    // A building card of seat 1's with its piece on the board.
    KaGameBitCardBuilding* OwnCard(int index, int type) {
        // The callers each use a different index, so the options set for one window do not show up
        // on the card of the next.
        KaGameBitCardBuilding* card = state->m_BuildingDeck.GetCard(index);
        card->iOwner = 1;
        card->iMarketSlot = -1;
        card->iBuildingType = type;
        auto* piece = new KaActorVisibleCardBuilding();
        piece->pModel = card;
        g_pKaActorManager->AddActor(piece);
        card->uActorId = piece->hGuid;
        return card;
    }

    // The panel's box, the title's and each button's, in pixels: the title and the buttons
    // inside the panel.
    void ExpectInsidePanel(const std::string& name, const Parts& parts) {
        // Puts the window's name into each failure message below, since one test walks through all
        // the windows.
        SCOPED_TRACE(name);
        ASSERT_NE(parts.window, nullptr);
        const eng::Vec2 c = parts.window->GetAbsolutePosition();
        const eng::Size size = parts.window->GetSize();
        // A window's position is its centre, so the box starts half a size before it: a 600 x 200
        // panel centred on 512, 384 starts at 212, 284.
        const eng::Rect panel(c.x - size.width / 2, c.y - size.height / 2, size.width, size.height);
        // Touching the panel's edge counts as inside. Both ends of each axis are compared, so it
        // does not matter whether y runs up or down.
        auto inside = [&](const eng::Rect& r) {
            return r.x >= panel.x && r.y >= panel.y && r.x + r.w <= panel.x + panel.w && r.y + r.h <= panel.y + panel.h;
        };
        // For failure messages only. Fractions are cut off, so a box that is out by less than a
        // pixel can read as if it fitted.
        auto text = [](const eng::Rect& r) {
            return std::to_string((int)r.x) + "," + std::to_string((int)r.y) + " " + std::to_string((int)r.w) + "x" +
                   std::to_string((int)r.h);
        };
        ASSERT_NE(parts.title, nullptr);
        const eng::Rect title = parts.title->getBoundingBox();
        // An empty title would have no width and could pass the test below without showing
        // anything.
        EXPECT_GT(title.w, 0.0f);
        EXPECT_TRUE(inside(title)) << "title " << text(title) << " panel " << text(panel);
        // Over a board the title needs the panel's dark ground under it, not the board's.
        EXPECT_GE(parts.window->GetImagesAlpha(), 0.85f);
        for (std::uint32_t id : parts.buttons) {
            KaGuiAnimButton* b = Button(id);
            ASSERT_NE(b, nullptr) << id;
            const eng::Vec2 at = b->GetCentre();
            const eng::Size bs = b->GetSize();
            // A button also reports its centre, so its box is built the same way as the panel's.
            const eng::Rect box(at.x - bs.width / 2, at.y - bs.height / 2, bs.width, bs.height);
            EXPECT_GT(bs.width, 0.0f);
            EXPECT_TRUE(inside(box)) << "button " << text(box) << " panel " << text(panel);
        }
        // The picture is taken while the window is still open. Afterwards the windows are deleted,
        // a frame is run and the event log is emptied, so the next window starts alone.
        Keep(name);
        manager->DeleteAllGuis();
        Frames(1);
        log.events.clear();
    }

    // Draws the window over the main board into the screen tests' kept folder.
    void Keep(const std::string& name) {
        const ScreenSize size = GetParam();
        eng::Node* layer = manager->GetParentNode();
        KaSprite* board = KaSprite::create("Textures/ActorVisibleMainBoard.jpg");
        ASSERT_NE(board, nullptr);
        board->setPosition(size.width / 2.0f, size.height / 2.0f);
        // Half size at a height of 768, growing with the screen: 1080 / 768 * 0.5 gives about
        // 0.70.
        board->setScale(size.height / 768.0f * 0.5f);
        layer->addChild(board, 0);
        const std::string folder = VORSTAL_KEPT_SCREENS;
        // With -p an existing folder is no error, and the quotes keep a path with spaces in one
        // piece. The result is not looked at here; without a folder the save below would fail its
        // check.
        std::system(("mkdir -p '" + folder + "'").c_str());
        eng::RenderTexture* target = eng::RenderTexture::create(size.width, size.height);
        ASSERT_NE(target, nullptr);
        // Holds the target through the drawing and the save; the release below is its counterpart.
        target->retain();
        target->beginWithClear(eng::Rgba(40, 48, 40, 255));
        // Visiting the layer's parent draws the whole layer, the board just added as well as the
        // window.
        layer->getParent()->visit();
        target->end();
        // The screen's name is part of the file name, as in DecisionWindow-Repair-1920x1080.png,
        // so the runs do not overwrite each other's pictures.
        EXPECT_TRUE(target->saveToFile(folder + "/DecisionWindow-" + name + "-" + size.name + ".png"));
        target->release();
        // Otherwise the boards would pile up in the layer from one window to the next.
        board->removeFromParentAndCleanup(true);
    }

    template <class W> Parts Show(W* win, std::initializer_list<std::uint32_t (W::*)() const> buttons) {
        Open(win);
        Parts p;
        p.window = win;
        p.title = win->GetTitle();
        // The getters are asked after Open. An id of 0 means the window has no such button, as
        // with Cancel in a repair outside the seat's own turn, and it is left out.
        for (auto getter : buttons)
            if (std::uint32_t id = (win->*getter)()) p.buttons.push_back(id);
        return p;
    }

    std::unique_ptr<KaWorkerParkingSpot> spot;
};

}  // namespace

TEST_P(WindowLayoutTest, EveryDecisionWindowHoldsItsTitleAndButtons) {
    {
        spot = std::make_unique<KaWorkerParkingSpot>();
        spot->pBoardLocation = state->m_BoardLocations.FindByType(KaGameBitBoardLocation::Construction);
        auto* win = new KaGuiAnimWinPlayerParkingSpotInput();
        win->SetSeat(1);
        win->SetGameState(state);
        win->SetSpot(spot.get());
        using W = KaGuiAnimWinPlayerParkingSpotInput;
        ExpectInsidePanel("ParkingSpotInput", Show(win, {&W::GetOkButtonId, &W::GetCancelButtonId}));
        // Comes after ExpectInsidePanel has deleted the window that points to this spot.
        spot.reset();
    }
    {
        auto* win = new KaGuiAnimWinPlayerConstructionChoice();
        win->SetSeat(1);
        win->SetGameState(state);
        using W = KaGuiAnimWinPlayerConstructionChoice;
        ExpectInsidePanel("ConstructionChoice", Show(win, {&W::GetOkButtonId, &W::GetCancelButtonId}));
    }
    for (int type : {KaGameBitBoardLocation::UniversityEngineer, KaGameBitBoardLocation::UniversityHire}) {
        auto* win = new KaGuiAnimWinPlayerUniversityHires();
        win->SetSeat(1);
        win->SetGameState(state);
        win->SetLocationType(type);
        using W = KaGuiAnimWinPlayerUniversityHires;
        // The location type goes into the name, so the two passes are kept as separate pictures.
        ExpectInsidePanel("UniversityHires" + std::to_string(type), Show(win, {&W::GetOkButtonId, &W::GetCancelButtonId}));
    }
    {
        KaGameBitCardBuilding* card = OwnCard(0, KaGameBitCardBuilding::TypeUniversity);
        // With no fixed output and two of each option, the card leaves a real choice between
        // engineers and scientists.
        card->iOutLaborer = card->iOutEngineer = card->iOutScientist = 0;
        card->iOutOptionEngineer = card->iOutOptionScientist = 2;
        auto* win = new KaGuiAnimWinPlayerUniversityOutputChoice();
        win->SetSeat(1);
        win->SetGameState(state);
        win->SetBuildingCardId(card->iId);
        using W = KaGuiAnimWinPlayerUniversityOutputChoice;
        ExpectInsidePanel("UniversityOutputChoice", Show(win, {&W::GetOkButtonId, &W::GetCancelButtonId}));
    }
    {
        KaGameBitCardBuilding* card = OwnCard(1, KaGameBitCardBuilding::TypeFactory);
        // Two fighters or one bomber and no money gives two toggles side by side.
        card->iOutOptionFighters = 2;
        card->iOutOptionBombers = 1;
        card->iOutOptionMoney = 0;
        auto* win = new KaGuiAnimWinPlayerFactoryOutputChoice();
        win->SetSeat(1);
        win->SetGameState(state);
        win->SetBuildingCardId(card->iId);
        using W = KaGuiAnimWinPlayerOptionChoice;
        // W is named outright because the getter belongs to the base class while win has the
        // derived type; left to deduction, the two arguments would give different types for W.
        ExpectInsidePanel("FactoryOutputChoice", Show<W>(win, {&W::GetOkButtonId}));
    }
    {
        KaGameBitCardBuilding* card = OwnCard(2, KaGameBitCardBuilding::TypeReactor);
        card->iInOptionUranium = 1;
        card->iInOptionCake = 3;
        auto* win = new KaGuiAnimWinPlayerReactorInputChoice();
        win->SetSeat(1);
        win->SetGameState(state);
        win->SetBuildingCardId(card->iId);
        using W = KaGuiAnimWinPlayerOptionChoice;
        // Only the layout counts here, so it does not matter whether the seat could pay for either
        // option.
        ExpectInsidePanel("ReactorInputChoice", Show<W>(win, {&W::GetOkButtonId}));
    }
    {
        auto* win = new KaGuiAnimWinPlayerAirstrike();
        win->SetSeat(1);
        win->SetGameState(state);
        using W = KaGuiAnimWinPlayerAirstrike;
        // No targets are set up, as buttons pinned to the board may lie outside the panel and are
        // not among the parts.
        ExpectInsidePanel("Airstrike", Show(win, {&W::GetDoneButtonId, &W::GetCancelButtonId}));
    }
    {
        auto* win = new KaGuiAnimWinPlayerRepair();
        win->SetSeat(1);
        win->SetGameState(state);
        using W = KaGuiAnimWinPlayerRepair;
        ExpectInsidePanel("Repair", Show(win, {&W::GetDoneButtonId, &W::GetCancelButtonId}));
    }
    {
        for (int i = 0; i < state->m_BombDeck.GetCount(); ++i) {
            KaGameBitCardBomb* c = state->m_BombDeck.GetCard(i);
            // Card 5 gets slot 5 and card 6 gets -1, so six cards lie open to choose from and none
            // has an owner.
            c->iDealtSlot = i < 6 ? i : -1;
            c->iOwner = -1;
        }
        auto* win = new KaGuiAnimWinPlayerBombDesignChoice();
        win->SetSeat(1);
        win->SetGameState(state);
        using W = KaGuiAnimWinPlayerBombDesignChoice;
        ExpectInsidePanel("BombDesignChoice", Show(win, {&W::GetOkButtonId, &W::GetCancelButtonId}));
    }
    {
        // Needs to follow the block above, which clears every owner: seat 1 then holds just these
        // three cards. They leave their dealt slots and are built but neither tested nor loaded.
        for (int i = 0; i < 3; ++i) {
            KaGameBitCardBomb* c = state->m_BombDeck.GetCard(i);
            c->iOwner = 1;
            c->iDealtSlot = -1;
            c->bBuilt = true;
            c->bTested = c->bLoaded = false;
            c->iLoadCost = 0;
        }
        auto* win = new KaGuiAnimWinPlayerBombCardPicker();
        win->SetSeat(1);
        win->SetGameState(state);
        win->SetForTesting(false);
        using W = KaGuiAnimWinPlayerBombCardPicker;
        ExpectInsidePanel("BombCardPicker", Show(win, {&W::GetOkButtonId, &W::GetCancelButtonId}));
    }
    {
        auto* win = new KaGuiAnimWinPlayerBonusWorkerChoice();
        // This window is given the seat but no game state.
        win->SetSeat(1);
        using W = KaGuiAnimWinPlayerBonusWorkerChoice;
        ExpectInsidePanel("BonusWorkerChoice", Show(win, {&W::GetOkButtonId}));
    }
}

// The size's name becomes the test's suffix, where gtest takes only letters, digits and
// underscores; 1024x768 fits because the x is a plain letter.
INSTANTIATE_TEST_SUITE_P(Screens, WindowLayoutTest,
                         ::testing::Values(ScreenSize{"1024x768", 1024, 768}, ScreenSize{"1920x1080", 1920, 1080}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return std::string(info.param.name); });
