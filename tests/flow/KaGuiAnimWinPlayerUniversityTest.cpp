// The university windows: the hires of the main-board locations by type, and the workers of a
// University card with its limits per kind.
#include "KaGuiAnimWinPlayerUniversityHires.h"
#include "KaGuiAnimWinPlayerUniversityOutputChoice.h"

#include "KaGameBitCardBuilding.h"
#include "PlayerWindowTestSupport.h"

using namespace windowtest;

namespace {

// Opens the two university windows on a real game and checks what they offer, how picks push each
// other out and what they report. The hires window is set up with a board location type and has a
// fixed set of offers, where a toggle id of 0 means no offer. The output window is set up with a
// card id and lists units whose number follows from the card's outputs. Results come back through
// the shared event log, which carries worker name hashes, so tests clear the log and delete old
// windows between steps.
class UniversityTest : public PlayerWindowTest {
protected:
    KaGuiAnimWinPlayerUniversityHires* OpenHires(int type) {
        auto* win = new KaGuiAnimWinPlayerUniversityHires();
        win->SetSeat(1);
        win->SetGameState(state);
        win->SetLocationType(type);
        return Open(win);
    }
    // A University card of seat 1 producing what is given.
    KaGuiAnimWinPlayerUniversityOutputChoice* OpenOutput(int outEngineer, int outScientist, int optionEngineer,
                                                         int optionScientist) {
        // Rewrites the outputs of the deck's first card in place. Each call sets all five, so
        // nothing from an earlier call in the same test is left over.
        KaGameBitCardBuilding* card = state->m_BuildingDeck.GetCard(0);
        card->iBuildingType = KaGameBitCardBuilding::TypeUniversity;
        card->iOutLaborer = 0;
        card->iOutEngineer = outEngineer;
        card->iOutScientist = outScientist;
        card->iOutOptionEngineer = optionEngineer;
        card->iOutOptionScientist = optionScientist;
        auto* win = new KaGuiAnimWinPlayerUniversityOutputChoice();
        win->SetSeat(1);
        win->SetGameState(state);
        // The window gets the card's id instead of a pointer, so the outputs must be written
        // before it opens.
        win->SetBuildingCardId(card->iId);
        return Open(win);
    }
    // Ids come in the order of the window's unit list, so an index into them also fits
    // GetToggleUnits.
    std::vector<std::uint32_t> UnitToggles(KaGuiAnimWinPlayerUniversityOutputChoice* win) {
        std::vector<std::uint32_t> ids;
        for (const auto& u : win->GetToggleUnits()) ids.push_back(u.uToggleId);
        return ids;
    }
    // Which units are on, as a string of 0 and 1.
    std::string OnUnits(KaGuiAnimWinPlayerUniversityOutputChoice* win) {
        std::string s;
        for (std::uint32_t id : UnitToggles(win)) s += On(id) ? '1' : '0';
        return s;
    }
};

TEST_F(UniversityTest, HiresOfferTheNextOwnAndSupplyWorkersOfTheLocation) {
    StartGame(1, 2);
    using H = KaGuiAnimWinPlayerUniversityHires;
    const struct {
        int type;
        const char* title;
        // Indexed by offer, with the engineers in the first two places and the scientists in the
        // last two. Zero can stand for "not offered" because none of the expected offsets is 0.
        float x[H::kOffers];  // 0: not offered
    } cases[] = {
        {KaGameBitBoardLocation::UniversityEngineer, "Player 1, select an engineer to hire.", {-150, 150, 0, 0}},
        {KaGameBitBoardLocation::UniversityScientist, "Player 1, select a scientist to hire.", {0, 0, -150, 150}},
        {KaGameBitBoardLocation::UniversityHire, "Player 1, select an engineer or scientist to hire.", {-150, -50, 50, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        H* win = OpenHires(c.type);
        EXPECT_EQ(Text(win->GetTitle()), c.title);
        for (int offer = 0; offer < H::kOffers; ++offer) {
            // Compares presence on both sides, so an offer that should be missing fails the test
            // just as one that should be there and is not.
            EXPECT_EQ(win->GetToggleId(offer) != 0, c.x[offer] != 0) << offer;
            if (c.x[offer] != 0) {
                EXPECT_FLOAT_EQ(DesignOffset(win->GetToggleId(offer)).x, c.x[offer]);
            }
        }
        // Only this location offers both kinds, so the picking is tried here, where a choice can
        // cross from an engineer to a scientist.
        if (c.type == KaGameBitBoardLocation::UniversityHire) {
            EXPECT_EQ(Image(win->GetToggleId(H::kOwnScientist)), "Textures/ActorVisibleWorkerScientistBlue.png");
            EXPECT_EQ(Image(win->GetToggleId(H::kSupplyEngineer)), "Textures/ActorVisibleWorkerEngineerGray.png");
            EXPECT_FALSE(Enabled(win->GetOkButtonId()));
            Click(win->GetToggleId(H::kOwnEngineer));
            Click(win->GetToggleId(H::kSupplyScientist));
            Frames(1);
            // One hire is allowed in total, not one per kind: the scientist picked second has
            // turned the engineer off.
            EXPECT_FALSE(On(win->GetToggleId(H::kOwnEngineer)));
            Screenshot("university-hires");
            Click(win->GetOkButtonId());
            ASSERT_EQ(log.events.size(), 1u);
            EXPECT_EQ(log.events[0].name, H::kEventResult);
            // The event carries a single int, the name hash of the chosen worker, cast because the
            // message holds signed values.
            EXPECT_EQ(log.events[0].ints,
                      std::vector<std::int32_t>{(std::int32_t)win->GetWorker(H::kSupplyScientist)->GetNameHash()});
            // The same window is used again after Ok; clearing the log leaves the cancel event as
            // its only entry.
            log.events.clear();
            Click(win->GetCancelButtonId());
            EXPECT_EQ(log.Names(), std::vector<u32>{H::kEventCanceled});
        }
        manager->DeleteAllGuis();
        log.events.clear();
    }
}

TEST_F(UniversityTest, HiresWithNobodyLeftReportNobody) {
    StartGame(1, 2);
    // No own engineer left: only the supply's, at 150.
    for (int i = 0; i < state->m_WorkerPool.Engineers.GetCount(); ++i)
        if (state->m_WorkerPool.Engineers.Get(i)->iOwner == 1 && !state->m_WorkerPool.Engineers.Get(i)->bContract)
            state->m_WorkerPool.Engineers.Get(i)->bHired = true;
    using H = KaGuiAnimWinPlayerUniversityHires;
    H* win = OpenHires(KaGameBitBoardLocation::UniversityEngineer);
    EXPECT_EQ(win->GetToggleId(H::kOwnEngineer), 0u);
    // The supply's engineer keeps its place at 150 and does not move into the gap left by the
    // missing offer.
    EXPECT_FLOAT_EQ(DesignOffset(win->GetToggleId(H::kSupplyEngineer)).x, 150.0f);
    manager->DeleteAllGuis();
    // Nobody at all: Ok at once, reporting 0.
    for (int i = 0; i < state->m_WorkerPool.Engineers.GetCount(); ++i) state->m_WorkerPool.Engineers.Get(i)->bHired = true;
    win = OpenHires(KaGameBitBoardLocation::UniversityEngineer);
    // With offers on show Ok waits for a pick; with none there is nothing to pick, so it has to be
    // enabled from the start or the player could only cancel.
    EXPECT_TRUE(Enabled(win->GetOkButtonId()));
    Click(win->GetOkButtonId());
    ASSERT_EQ(log.events.size(), 1u);
    // The result event is still sent, with 0 in place of a worker's name hash.
    EXPECT_EQ(log.events[0].ints, std::vector<std::int32_t>{0});
}

TEST_F(UniversityTest, OutputKeepsTheCardsLimitPerKind) {
    StartGame(1, 2);
    // Two engineers: up to two of the seat's and two of the supply's; a third pick drops the first.
    KaGuiAnimWinPlayerUniversityOutputChoice* win = OpenOutput(2, 0, 0, 0);
    std::vector<std::uint32_t> t = UnitToggles(win);
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(Text(win->GetTitle()), "Player 1, select your workers.");
    const int n = (int)t.size();
    // n / 2 is an integer division, so rows of 4 and 5 units both start at -150. With n = 4 the
    // places are -150, -65, 20 and 105.
    for (int i = 0; i < n; ++i) EXPECT_FLOAT_EQ(DesignOffset(t[i]).x, 85.0f * i - 75.0f * (n / 2));
    Click(t[0]);
    Click(t[1]);
    Click(t[2]);
    Frames(1);
    EXPECT_EQ(OnUnits(win).substr(0, 3), "011");
    Click(win->GetOkButtonId());
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].name, KaGuiAnimWinPlayerUniversityOutputChoice::kEventResult);
    // Units 1 and 2 are reported, one hash each; unit 0, pushed out by the third pick, must not be
    // among them.
    EXPECT_EQ(log.events[0].ints, (std::vector<std::int32_t>{(std::int32_t)win->GetToggleUnits()[1].pWorker->GetNameHash(),
                                                             (std::int32_t)win->GetToggleUnits()[2].pWorker->GetNameHash()}));
    manager->DeleteAllGuis();
    log.events.clear();

    // Engineers or scientists: a scientist after two engineers turns both off.
    win = OpenOutput(0, 0, 2, 2);
    t = UnitToggles(win);
    std::vector<int> engineers, scientists;
    // Sorts the unit indices by kind, so that the clicks below do not depend on where each kind
    // stands in the row.
    for (int i = 0; i < (int)t.size(); ++i)
        (win->GetToggleUnits()[i].pWorker->iKind == KaGameBitWorker::KindEngineer ? engineers : scientists).push_back(i);
    ASSERT_GE(engineers.size(), 2u);
    ASSERT_GE(scientists.size(), 1u);
    Click(t[engineers[0]]);
    Click(t[engineers[1]]);
    Frames(1);
    EXPECT_TRUE(On(t[engineers[0]]) && On(t[engineers[1]]));
    Screenshot("university-output-choice");
    // The two options exclude each other, so a single scientist clears both engineers, not just
    // the oldest pick as within one kind.
    Click(t[scientists[0]]);
    Frames(1);
    EXPECT_FALSE(On(t[engineers[0]]) || On(t[engineers[1]]));
    EXPECT_TRUE(On(t[scientists[0]]));
    // Fewer workers than the card makes is allowed; Cancel reports itself.
    Click(win->GetOkButtonId());
    ASSERT_EQ(log.events.size(), 1u);
    // The card would allow two scientists, yet Ok accepts the one that is on and reports only that
    // one.
    EXPECT_EQ(log.events[0].ints.size(), 1u);
    log.events.clear();
    Click(win->GetCancelButtonId());
    EXPECT_EQ(log.Names(), std::vector<u32>{KaGuiAnimWinPlayerUniversityOutputChoice::kEventCanceled});
    manager->DeleteAllGuis();

    // One scientist: one choice.
    win = OpenOutput(0, 1, 0, 0);
    t = UnitToggles(win);
    // A limit of one still gives two units to choose from, in line with the two engineers above
    // being offered from the seat and from the supply.
    ASSERT_EQ(t.size(), 2u);
    Click(t[0]);
    Click(t[1]);
    Frames(1);
    // The second pick replaces the first, as the limit counts both units together.
    EXPECT_EQ(OnUnits(win), "01");
}

}  // namespace
