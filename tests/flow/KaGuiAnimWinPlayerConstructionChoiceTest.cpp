// The construction choice: the market row by slot, the cards the seat can pay for, the result.
#include "KaGuiAnimWinPlayerConstructionChoice.h"

#include "KaGameBitCardBuilding.h"
#include "PlayerWindowTestSupport.h"

using namespace windowtest;

namespace {

// Opens the market row for seat 1 with a given amount of money and a first worker, then checks
// which cards can be chosen and what Ok reports. The helpers set everything the window reads
// before it opens. All windows of one test share a single game, so changes to the market last from
// one opening to the next.
class ConstructionTest : public PlayerWindowTest {
protected:
    KaGuiAnimWinPlayerConstructionChoice* OpenFor(int money, int workerKind) {
        // Starts a game only if there is none, so a test can start its own and change the market
        // before it calls this.
        if (!state) StartGame(1, 2);
        state->GetPlayer(1)->iMoney = money;
        auto* win = new KaGuiAnimWinPlayerConstructionChoice();
        win->SetSeat(1);
        win->SetGameState(state);
        // The seat's first worker of the kind (only its kind matters here).
        const RyArray<KaGameBitWorker>& workers = state->m_WorkerPool.ArrayOfKind(workerKind);
        // Runs backwards so that the last call made is for the lowest index, which leaves the
        // seat's first worker of that kind set.
        for (int i = workers.GetCount() - 1; i >= 0; --i)
            if (workers.Get(i)->iOwner == 1) win->SetFirstWorker(workers.Get(i));
        return Open(win);
    }
    // Which slots can be chosen, as a string of 0 and 1.
    std::string Choosable(KaGuiAnimWinPlayerConstructionChoice* win) {
        std::string s;
        for (int slot = 0; slot < KaGuiAnimWinPlayerConstructionChoice::kSlots; ++slot) {
            KaGuiAnimToggle* t = Toggle(win->GetCardToggleId(slot));
            // A slot without a toggle counts as 0, just like a disabled one.
            s += t && t->GetState() != KaGuiAnimToggle::kDisabled ? '1' : '0';
        }
        return s;
    }
};

TEST_F(ConstructionTest, TheSeatChoosesAmongTheCardsItCanPayFor) {
    // The worker's kind counts beside the money. An engineer with 0 opens the same two slots as a
    // laborer with 4, while a laborer with 0 opens none.
    const struct {
        int money;
        int kind;
        const char* choosable;
    } cases[] = {
        {4, KaGameBitWorker::KindLaborer, "1100000"},
        {0, KaGameBitWorker::KindEngineer, "1100000"},
        {0, KaGameBitWorker::KindLaborer, "0000000"},
        {10, KaGameBitWorker::KindScientist, "1111100"},
        {20, KaGameBitWorker::KindLaborer, "1111111"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        KaGuiAnimWinPlayerConstructionChoice* win = OpenFor(c.money, c.kind);
        EXPECT_EQ(Choosable(win), c.choosable);
        // Only the window goes; the game stays for the next case.
        manager->DeleteAllGuis();
    }
}

TEST_F(ConstructionTest, TheRowKeepsItsSlotsAndOkReportsOneCard) {
    StartGame(1, 2);
    // An empty slot leaves a gap.
    KaGameBitCardBuilding* gone = rulestest::MarketCard(*state, 3);
    ASSERT_NE(gone, nullptr);
    // Done before opening, so that the row is laid out with slot 3 empty.
    gone->iMarketSlot = -1;
    KaGuiAnimWinPlayerConstructionChoice* win = OpenFor(20, KaGameBitWorker::KindLaborer);
    EXPECT_EQ(Text(win->GetTitle()), "Player 1, select a building to construct.");
    EXPECT_EQ(win->GetCardToggleId(3), 0u);
    for (int slot : {0, 1, 2, 4, 5, 6}) {
        // The place comes from the slot number, not from a count of the cards: slot 4 stays at 123
        // although nothing stands at -2, where slot 3 would be.
        EXPECT_FLOAT_EQ(DesignOffset(win->GetCardToggleId(slot)).x, slot * 125.0f - 377.0f);
        EXPECT_FLOAT_EQ(manager->FindGui(win->GetCardToggleId(slot))->GetSize().height, 153.0f);
    }
    // Looked up by market slot, because the picture and the result both go by the card's id.
    const KaGameBitCardBuilding* card5 = rulestest::MarketCard(*state, 5);
    EXPECT_EQ(Image(win->GetCardToggleId(5)), "Textures/ActorVisibleCardBuilding" +
                                                  std::string(card5->iId < 10 ? "0" : "") + std::to_string(card5->iId) +
                                                  ".jpg");

    // Nothing chosen: -1.
    Click(win->GetOkButtonId());
    // Unlike the windows that keep Ok disabled until something is chosen, this one answers at
    // once.
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].name, KaGuiAnimWinPlayerConstructionChoice::kEventResult);
    EXPECT_EQ(log.events[0].ints, std::vector<std::int32_t>{-1});
    // One card at a time.
    Click(win->GetCardToggleId(1));
    Click(win->GetCardToggleId(5));
    Frames(1);
    EXPECT_FALSE(On(win->GetCardToggleId(1)));
    Screenshot("construction-choice");
    log.events.clear();
    Click(win->GetOkButtonId());
    ASSERT_EQ(log.events.size(), 1u);
    // The card's id is reported, not its slot 5.
    EXPECT_EQ(log.events[0].ints, std::vector<std::int32_t>{card5->iId});
    log.events.clear();
    Click(win->GetCancelButtonId());
    EXPECT_EQ(log.Names(), std::vector<u32>{KaGuiAnimWinPlayerConstructionChoice::kEventCanceled});
}

}  // namespace
