// The parking-spot input window: the workers it offers by the spot's anchor, the limits of the
// action per need (one list per need, so mixed cards can be filled), Ok only for a complete
// placement, and the chosen workers parked on the spot.
#include "KaGuiAnimWinPlayerParkingSpotInput.h"

#include <memory>

#include "KaActorVisibleCardBomb.h"
#include "KaActorVisibleCardBuilding.h"
#include "KaGameBitBoardLocation.h"
#include "KaGameBitCardBomb.h"
#include "KaGameBitCardBuilding.h"
#include "KaWorkerParkingSpot.h"
#include "PlayerWindowTestSupport.h"

using namespace windowtest;

namespace {

// Checks the window that asks a seat which workers go on a parking spot. A test first points the
// spot at a board location, a building card or a bomb card, then opens the window on it, clicks
// worker toggles and reads back which are on, whether Ok is enabled and who is parked. The fixture
// owns the spot and lends it to the window as a raw pointer, so the spot must outlive the open
// window. Toggle ids, worker kinds and on/off strings all follow the order of the window's toggle
// units, so one index fits them all.
class SpotInputTest : public PlayerWindowTest {
protected:
    void SetUp() override {
        PlayerWindowTest::SetUp();
        // A skip in the base SetUp returns from that function only, so it is checked again here
        // before the game state is touched.
        if (IsSkipped()) return;
        StartGame(1, 2);
        // Seat 1 starts with laborers only: one engineer and one scientist of its own as well.
        state->HirePermanentEngineer(1);
        state->HirePermanentScientist(1);
    }
    void TearDown() override {
        // The windows hold the spot's raw pointer, so the manager goes before the spot does.
        manager.reset();
        spot.reset();
        PlayerWindowTest::TearDown();
    }
    using Win = KaGuiAnimWinPlayerParkingSpotInput;
    Win* OpenFor() {
        auto* win = new Win();
        win->SetSeat(1);
        win->SetGameState(state);
        // Seat, state and spot are all set before Open, because the tests read the finished toggle
        // list straight after it.
        win->SetSpot(spot.get());
        return Open(win);
    }
    void AtLocation(int type) {
        spot = std::make_unique<KaWorkerParkingSpot>();
        spot->pBoardLocation = state->m_BoardLocations.FindByType(type);
        // A failed ASSERT leaves this helper only; the calling test runs on.
        ASSERT_NE(spot->pBoardLocation, nullptr);
    }
    // Seat 1 uses the first building card of the deck, asking for what is given; its piece is on
    // the board.
    KaGameBitCardBuilding* AtBuilding(int any, int engineers, int scientists) {
        KaGameBitCardBuilding* card = state->m_BuildingDeck.GetCard(0);
        card->iOwner = 1;
        card->iMarketSlot = -1;
        card->iBuildingType = KaGameBitCardBuilding::TypeFactory;
        // The card's other inputs are cleared so that the three worker needs below are all it asks
        // for.
        card->iInMoney = card->iInCake = card->iInUranium = card->iInOptionCake = card->iInOptionUranium = 0;
        card->iInAnyWorker = any;
        card->iInEngineer = engineers;
        card->iInScientist = scientists;
        auto* piece = new KaActorVisibleCardBuilding();
        piece->pModel = card;
        g_pKaActorManager->AddActor(piece);
        card->uActorId = piece->hGuid;
        // This destroys the spot of an earlier call, so a window opened on that one has to be
        // deleted first.
        spot = std::make_unique<KaWorkerParkingSpot>();
        spot->pBuildingCard = piece;
        return card;
    }
    // Hires contract workers for seat 1 (they come gray).
    void HireContract(int engineers, int scientists) {
        for (int i = 0; i < engineers; ++i) state->HireContractEngineer(1);
        for (int i = 0; i < scientists; ++i) state->HireContractScientist(1);
    }
    // Only the seat's workers of the kinds listed stay free.
    void KeepFreeOnly(std::initializer_list<int> kinds, int perKind = 99) {
        // Counts the workers kept of each kind and is indexed by the kind itself, so the kinds
        // passed in must lie between 0 and 2.
        int kept[3] = {0, 0, 0};
        for (int i = 0; i < state->m_WorkerPool.All.GetCount(); ++i) {
            KaGameBitWorker* w = state->m_WorkerPool.All.Get(i);
            if (w->iOwner != 1 || !w->IsFree()) continue;
            bool keep = false;
            // The count goes up only when the kind matches. With {E} and perKind 1 the first free
            // engineer sees 0 < 1 and stays, the second sees 1 < 1 and is sent out, and no laborer
            // matches at all.
            for (int k : kinds) keep = keep || (k == w->iKind && kept[k]++ < perKind);
            // The comma joins both assignments under the one if, so a kept worker is left
            // untouched.
            if (!keep) w->iRoundPlaced = 0, w->iBoardLocationId = 99;  // out on the board
        }
    }
    std::vector<std::uint32_t> Toggles(Win* win) {
        std::vector<std::uint32_t> ids;
        for (const auto& u : win->GetToggleUnits()) ids.push_back(u.uToggleId);
        return ids;
    }
    std::vector<int> Kinds(Win* win) {
        std::vector<int> kinds;
        for (const auto& u : win->GetToggleUnits()) kinds.push_back(u.pWorker->iKind);
        return kinds;
    }
    std::string OnUnits(Win* win) {
        std::string s;
        for (std::uint32_t id : Toggles(win)) s += On(id) ? '1' : '0';
        return s;
    }
    // Reads the spot and not the window, in parking order, so it shows what Ok really did.
    std::vector<KaGameBitWorker*> Parked() {
        std::vector<KaGameBitWorker*> out;
        spot->GetParkedWorkers().ForEach<KaGameBitWorker>([&](KaGameBitWorker* w) { out.push_back(w); });
        return out;
    }
    std::unique_ptr<KaWorkerParkingSpot> spot;
};

constexpr int E = KaGameBitWorker::KindEngineer, L = KaGameBitWorker::KindLaborer, S = KaGameBitWorker::KindScientist;

TEST_F(SpotInputTest, OneEngineerOnTheFactoryMoneyLocation) {
    KeepFreeOnly({E}, 1);
    AtLocation(KaGameBitBoardLocation::FactoryMoney);
    Win* win = OpenFor();
    EXPECT_EQ(Text(win->GetTitle()), "Player 1, select workers to place.");
    EXPECT_EQ(Text(win->GetPlaceLabel()), "Arms Contract");
    ASSERT_EQ(Toggles(win).size(), 1u);
    EXPECT_EQ(Image(Toggles(win)[0]), "Textures/ActorVisibleWorkerEngineerBlue.png");
    EXPECT_FALSE(Enabled(win->GetOkButtonId()));
    Click(Toggles(win)[0]);
    Frames(1);
    EXPECT_TRUE(Enabled(win->GetOkButtonId()));
    Click(win->GetOkButtonId());
    EXPECT_EQ(log.Names(), std::vector<u32>{Win::kEventResult});
    EXPECT_EQ(Parked(), std::vector<KaGameBitWorker*>{win->GetToggleUnits()[0].pWorker});
    // The window lets go of the spot once the result is out, though its toggle units can still be
    // read.
    EXPECT_EQ(win->GetSpot(), nullptr);
}

TEST_F(SpotInputTest, ASingleWorkerLocationTakesOneAndOffersEachKindInItsRow) {
    HireContract(1, 1);
    AtLocation(KaGameBitBoardLocation::FactoryMoneyShared);
    Win* win = OpenFor();
    std::vector<std::uint32_t> t = Toggles(win);
    // Own laborer, engineer, scientist, then the contract ones (no contract laborer).
    EXPECT_EQ(Kinds(win), (std::vector<int>{L, E, S, E, S}));
    EXPECT_EQ(Image(t[3]), "Textures/ActorVisibleWorkerEngineerGray.png");
    // Toggles in the row stand 85 design units apart: -150 + 4 * 85 = 190 for the fifth.
    const float xs[] = {-150, -65, 20, 105, 190};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(DesignOffset(t[i]).x, xs[i]);
    Click(t[0]);
    Click(t[2]);
    Frames(1);
    // The limit is one worker, so the scientist's click turned the laborer off instead of being
    // refused.
    EXPECT_EQ(OnUnits(win), "00100");
    EXPECT_TRUE(Enabled(win->GetOkButtonId()));
    Screenshot("parking-spot-input");
    // Cancel parks nothing.
    Click(win->GetCancelButtonId());
    EXPECT_EQ(log.Names(), std::vector<u32>{Win::kEventCanceled});
    EXPECT_TRUE(Parked().empty());
}

TEST_F(SpotInputTest, DesignBombTakesOneEngineerAndOneScientist) {
    HireContract(1, 0);
    AtLocation(KaGameBitBoardLocation::DesignBomb);
    Win* win = OpenFor();
    std::vector<std::uint32_t> t = Toggles(win);
    ASSERT_EQ(Kinds(win), (std::vector<int>{E, S, E}));
    Click(t[0]);
    Click(t[1]);
    Click(t[2]);
    Frames(1);
    // The second engineer takes the place of the first, while the scientist counts against a limit
    // of its own and stays on.
    EXPECT_EQ(OnUnits(win), "011");
    // The claim itself must be open to the seat, so that the Ok checks around it turn on the picks
    // alone.
    ASSERT_TRUE(state->CanClaimDesignBomb(state->GetPlayer(1)));
    EXPECT_TRUE(Enabled(win->GetOkButtonId()));
    Click(t[1]);
    Frames(1);
    EXPECT_FALSE(Enabled(win->GetOkButtonId()));
}

TEST_F(SpotInputTest, BuildingCardsKeepOneListPerNeed) {
    // Anyone twice: a third pick drops the first.
    const KaGameBitCardBuilding* card = AtBuilding(2, 0, 0);
    Win* win = OpenFor();
    EXPECT_EQ(Text(win->GetPlaceLabel()), "Factory No. " + std::to_string(card->iId));
    std::vector<std::uint32_t> t = Toggles(win);
    ASSERT_GE(t.size(), 3u);
    Click(t[0]);
    Click(t[1]);
    Click(t[2]);
    Frames(1);
    EXPECT_EQ(OnUnits(win).substr(0, 3), "011");
    // The window still points at the first spot, which the next AtBuilding replaces, so it has to
    // go first.
    manager->DeleteAllGuis();
    log.events.clear();

    // Anyone and an engineer: one of each list fills the card; the engineer listed twice parks once.
    AtBuilding(1, 1, 0);
    win = OpenFor();
    t = Toggles(win);
    const auto& units = win->GetToggleUnits();
    int anyLaborer = -1, anyEngineer = -1, engineer = -1;
    // Finds the first toggle of each sort; the index found serves both the units and the ids in t.
    for (int i = 0; i < (int)units.size(); ++i) {
        if (units[i].iNeed == Win::kNeedAny && units[i].pWorker->iKind == L && anyLaborer < 0) anyLaborer = i;
        if (units[i].iNeed == Win::kNeedAny && units[i].pWorker->iKind == E && anyEngineer < 0) anyEngineer = i;
        if (units[i].iNeed == Win::kNeedEngineer && engineer < 0) engineer = i;
    }
    ASSERT_TRUE(anyLaborer >= 0 && anyEngineer >= 0 && engineer >= 0);
    EXPECT_EQ(units[anyEngineer].pWorker, units[engineer].pWorker);
    Click(t[anyEngineer]);
    Click(t[engineer]);
    Frames(1);
    EXPECT_TRUE(On(t[anyEngineer]) && On(t[engineer]));
    // Both toggles are on but they stand for one worker, and the card needs two, so Ok stays off.
    EXPECT_EQ(win->ChosenWorkers().size(), 1u);
    EXPECT_FALSE(Enabled(win->GetOkButtonId()));
    Click(t[anyLaborer]);  // replaces the engineer among the anyone picks
    Frames(1);
    EXPECT_FALSE(On(t[anyEngineer]));
    EXPECT_TRUE(Enabled(win->GetOkButtonId()));
    spot->AddParkedWorker(units[engineer].pWorker);  // dropped there before the tap
    Click(win->GetOkButtonId());
    // The engineer was parked by hand before Ok, so it keeps its first place and is not added
    // again; the laborer follows.
    EXPECT_EQ(Parked(), (std::vector<KaGameBitWorker*>{units[engineer].pWorker, units[anyLaborer].pWorker}));
}

TEST_F(SpotInputTest, ACardWhosePieceIsGoneOffersNothing) {
    KaGameBitCardBuilding* card = AtBuilding(1, 0, 0);
    g_pKaActorManager->RemoveActorId(card->uActorId);
    Win* win = OpenFor();
    // The spot still holds its pointer to the piece, yet the window must offer nothing once the
    // piece has left the actor manager. Cancel remains as the way out.
    EXPECT_TRUE(win->GetToggleUnits().empty());
    EXPECT_FALSE(Enabled(win->GetOkButtonId()));
    Click(win->GetCancelButtonId());
    EXPECT_EQ(log.Names(), std::vector<u32>{Win::kEventCanceled});
}

TEST_F(SpotInputTest, BombCardsOfferTheirEngineersAndScientists) {
    HireContract(1, 1);
    KaGameBitCardBomb* card = state->m_BombDeck.GetCard(0);
    card->iInEngineer = 1;
    card->iInScientist = 1;
    auto* piece = new KaActorVisibleCardBomb();
    piece->pModel = card;
    g_pKaActorManager->AddActor(piece);
    card->uActorId = piece->hGuid;
    spot = std::make_unique<KaWorkerParkingSpot>();
    spot->pBombCard = piece;
    Win* win = OpenFor();
    EXPECT_EQ(Kinds(win), (std::vector<int>{E, S, E, S}));
    std::vector<std::uint32_t> t = Toggles(win);
    Click(t[0]);
    Click(t[2]);  // the second engineer replaces the first
    Click(t[1]);
    Frames(1);
    // Each need holds one pick: the engineer at 2 pushed out the one at 0, and the scientist at 1
    // is untouched by that.
    EXPECT_EQ(OnUnits(win), "0110");
}

}  // namespace
