// The bomb design choice (the dealt cards as a centred row, one taken) and the bomb card picker
// (the seat's bombs it can test or load).
#include "KaGuiAnimWinPlayerBombCardPicker.h"
#include "KaGuiAnimWinPlayerBombDesignChoice.h"

#include "KaGameBitCardBomb.h"
#include "PlayerWindowTestSupport.h"

using namespace windowtest;

namespace {

// Both windows are driven the same way: a test starts a game, writes the bomb cards and the seat's
// money straight into the state, opens the window and works its toggles by id. What a press
// reports is read from the shared event log, which is cleared between presses wherever an exact
// list is compared. An id of 0 means that the window did not make that control. Windows are
// deleted before the next one opens in the same test.
class BombCardsTest : public PlayerWindowTest {
protected:
    // Deals the deck's first cards into the given slots, the others undealt.
    void Deal(std::vector<int> slots) {
        // The loop runs over the whole deck, so it also clears every owner. Cards given to a seat
        // must therefore be set after this call, or they are lost again.
        for (int i = 0; i < state->m_BombDeck.GetCount(); ++i) {
            KaGameBitCardBomb* c = state->m_BombDeck.GetCard(i);
            // The index in the list is the card's place in the deck, the value is its slot: {5, 0,
            // 2} puts card 0 in slot 5, card 1 in slot 0 and card 2 in slot 2. An empty list
            // leaves nothing dealt.
            c->iDealtSlot = i < (int)slots.size() ? slots[i] : -1;
            c->iOwner = -1;
        }
    }
    KaGuiAnimWinPlayerBombDesignChoice* OpenDesign(int seat) {
        auto* win = new KaGuiAnimWinPlayerBombDesignChoice();
        win->SetSeat(seat);
        win->SetGameState(state);
        return Open(win);
    }
    KaGuiAnimWinPlayerBombCardPicker* OpenPicker(bool testing) {
        auto* win = new KaGuiAnimWinPlayerBombCardPicker();
        win->SetSeat(1);
        win->SetGameState(state);
        // The mode is set before opening because the tests read the offered cards right after
        // Open, without a frame in between.
        win->SetForTesting(testing);
        return Open(win);
    }
    // The seat's bomb: built, of a type, with a load cost.
    KaGameBitCardBomb* Bomb(int index, int type, int loadCost, bool tested = false, bool loaded = false) {
        // Each field the tests rely on is written, so nothing left by the deal shows through. The
        // owner matches the seat that OpenPicker uses.
        KaGameBitCardBomb* c = state->m_BombDeck.GetCard(index);
        c->iOwner = 1;
        c->iDealtSlot = -1;
        c->bBuilt = true;
        c->iBombType = type;
        c->iLoadCost = loadCost;
        c->bTested = tested;
        c->bLoaded = loaded;
        return c;
    }
    std::vector<int> Offered(KaGuiAnimWinPlayerBombCardPicker* win) {
        std::vector<int> ids;
        // Stops at the first null card, so the offered cards are expected to be numbered from 0
        // without gaps. The ids come back in the window's own order.
        for (int k = 0; win->GetCard(k); ++k) ids.push_back(win->GetCard(k)->iId);
        return ids;
    }
};

TEST_F(BombCardsTest, DesignCardsFormACentredRowInSlotOrder) {
    StartGame(1, 2);
    const struct {
        std::vector<int> slots;
        std::vector<float> xs;  // by slot, in slot order
    } cases[] = {
        {{5, 0, 2}, {-127.5f, -2.5f, 122.5f}},
        {{0, 1, 2, 3, 4, 5}, {-315, -190, -65, 60, 185, 310}},
    };
    // The row is closed up, not spread by slot number. With slots 0, 2 and 5 dealt, the three
    // cards stand 125 apart at -127.5, -2.5 and 122.5. Six cards run from -315 to 310, and both
    // rows have their middle at -2.5.
    for (const auto& c : cases) {
        Deal(c.slots);
        KaGuiAnimWinPlayerBombDesignChoice* win = OpenDesign(1);
        std::vector<float> xs;
        // Walks the slots in rising order and skips those without a toggle, so the order in which
        // the deck was dealt does not matter.
        for (int slot = 0; slot < KaGuiAnimWinPlayerBombDesignChoice::kDealtSlots; ++slot)
            if (win->GetCardToggleId(slot)) xs.push_back(DesignOffset(win->GetCardToggleId(slot)).x);
        EXPECT_EQ(xs, c.xs);
        manager->DeleteAllGuis();
    }
}

TEST_F(BombCardsTest, DesignTakesOneCardAndOnlyTheTurnOwnerCancels) {
    StartGame(1, 2);
    // Card k lies in slot k here, so deck index and slot can be used for each other below.
    Deal({0, 1, 2, 3});
    KaGuiAnimWinPlayerBombDesignChoice* win = OpenDesign(1);
    EXPECT_EQ(Text(win->GetTitle()), "Player 1, select a Bomb to Design.");
    ASSERT_NE(win->GetCancelButtonId(), 0u);
    EXPECT_EQ(win->GetViewBombCardsToggleId(), 0u);
    // The id in the texture name is padded to two digits, so id 7 would end in "07.jpg".
    EXPECT_EQ(Image(win->GetCardToggleId(2)), "Textures/ActorVisibleCardBomb" +
                                                  std::string(state->m_BombDeck.GetCard(2)->iId < 10 ? "0" : "") +
                                                  std::to_string(state->m_BombDeck.GetCard(2)->iId) + ".jpg");
    EXPECT_FALSE(Enabled(win->GetOkButtonId()));
    Click(win->GetCardToggleId(0));
    // The second card replaces the first. Only one may stay on, since the result has room for a
    // single card.
    Click(win->GetCardToggleId(2));
    Frames(1);
    EXPECT_FALSE(On(win->GetCardToggleId(0)));
    EXPECT_TRUE(Enabled(win->GetOkButtonId()));
    Screenshot("bomb-design-choice");
    Click(win->GetOkButtonId());
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].name, KaGuiAnimWinPlayerBombDesignChoice::kEventResult);
    // The result is the card's id, not the slot that was clicked.
    EXPECT_EQ(log.events[0].ints, std::vector<std::int32_t>{state->m_BombDeck.GetCard(2)->iId});
    log.events.clear();
    Click(win->GetCancelButtonId());
    EXPECT_EQ(log.Names(), std::vector<u32>{KaGuiAnimWinPlayerBombDesignChoice::kEventCanceled});
    manager->DeleteAllGuis();
    // Another seat choosing in seat 1's turn.
    win = OpenDesign(2);
    EXPECT_EQ(win->GetCancelButtonId(), 0u);
}

TEST_F(BombCardsTest, TwoPeopleSeeTheirOwnCardsFromTheDesignChoice) {
    StartGame(2, 1);
    Deal({0, 1, 2});
    // Given after Deal, which would have reset the owner, and taken from beyond the three dealt
    // cards so that it is no part of the choice itself.
    state->m_BombDeck.GetCard(8)->iOwner = 2;
    KaGuiAnimWinPlayerBombDesignChoice* win = OpenDesign(2);
    ASSERT_NE(win->GetViewBombCardsToggleId(), 0u);
    EXPECT_FLOAT_EQ(DesignOffset(win->GetViewBombCardsToggleId()).x, 405.0f);
    // The same toggle is pressed twice and raises a different event for on and for off.
    Click(win->GetViewBombCardsToggleId());
    Click(win->GetViewBombCardsToggleId());
    EXPECT_EQ(log.Names(), (std::vector<u32>{KaGuiAnimWinPlayerBombDesignChoice::kEventViewBombCardsOn,
                                             KaGuiAnimWinPlayerBombDesignChoice::kEventViewBombCardsOff}));
}

TEST_F(BombCardsTest, PickerOffersOnlyTheBombsOfTheMode) {
    StartGame(1, 2);
    // Frees all cards first, so the seat owns just the bombs set up below.
    Deal({});
    // This is the limit for loading: the cost of 4 can just be paid, the cost of 5 cannot.
    state->GetPlayer(1)->iMoney = 4;
    using B = KaGameBitCardBomb;
    const int plutonium = Bomb(0, B::TypePlutonium, 3)->iId;
    const int uranium = Bomb(1, B::TypeUranium, 4)->iId;
    Bomb(2, B::TypePlutonium, 2, /*tested*/ true);
    const int loaded = Bomb(3, B::TypePlutonium, 1, false, /*loaded*/ true)->iId;
    Bomb(4, B::TypeUranium, 5);  // too dear to load
    // A built bomb of another seat, which must be missing in both modes.
    state->m_BombDeck.GetCard(5)->iOwner = 2;
    state->m_BombDeck.GetCard(5)->bBuilt = true;

    KaGuiAnimWinPlayerBombCardPicker* win = OpenPicker(true);
    EXPECT_EQ(win->GetMode(), KaGuiAnimWinPlayerBombCardPicker::kModeTest);
    // For a test only untested plutonium counts, and neither load cost nor being loaded matters.
    // Cards 1 and 4 drop out as uranium, card 2 as already tested.
    EXPECT_EQ(Offered(win), (std::vector<int>{plutonium, loaded}));
    EXPECT_EQ(Text(win->GetTitle()), "Player 1, select a Bomb.");
    manager->DeleteAllGuis();

    win = OpenPicker(false);
    // For loading both types count if the seat can pay. Card 3 drops out as loaded, card 4 as too
    // dear, and the tested card 2 is missing although it costs only 2.
    EXPECT_EQ(Offered(win), (std::vector<int>{plutonium, uranium}));
    // This row starts at a fixed left edge, at -377 and then -252, unlike the centred row of the
    // design choice.
    for (int k = 0; k < 2; ++k) EXPECT_FLOAT_EQ(DesignOffset(win->GetCardToggleId(k)).x, k * 125.0f - 377.0f);
    EXPECT_FALSE(Enabled(win->GetOkButtonId()));
    // The index counts the offered cards, so 1 is the uranium bomb.
    Click(win->GetCardToggleId(1));
    Frames(1);
    Screenshot("bomb-card-picker");
    Click(win->GetOkButtonId());
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].name, KaGuiAnimWinPlayerBombCardPicker::kEventResult);
    EXPECT_EQ(log.events[0].ints, std::vector<std::int32_t>{uranium});
    manager->DeleteAllGuis();
    log.events.clear();

    // Nothing to pick: Ok stays off, Cancel still answers.
    state->GetPlayer(1)->iMoney = 0;
    win = OpenPicker(false);
    // Without money the costs of 3 and 4 are out of reach too, and the bomb that costs 1 is
    // already loaded.
    EXPECT_TRUE(Offered(win).empty());
    Frames(1);
    EXPECT_FALSE(Enabled(win->GetOkButtonId()));
    Click(win->GetCancelButtonId());
    EXPECT_EQ(log.Names(), std::vector<u32>{KaGuiAnimWinPlayerBombCardPicker::kEventCanceled});
}

}  // namespace
