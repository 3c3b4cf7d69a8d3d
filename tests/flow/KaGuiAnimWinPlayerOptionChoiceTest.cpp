// The factory output and reactor input windows: the card's options laid out from -150, one on
// at a time, Ok only for an option the seat can pay, the option's word as the result.
#include "KaGuiAnimWinPlayerFactoryOutputChoice.h"
#include "KaGuiAnimWinPlayerReactorInputChoice.h"

#include "KaGameBitCardBuilding.h"
#include "PlayerWindowTestSupport.h"

using namespace windowtest;

namespace {

// The two windows share the option toggles, so one set of helpers serves both. A test writes the
// options into one building card, opens the window with that card's id, and compares where the
// toggles stand, when Ok is enabled and which word is reported. The card has to be written before
// the window opens, since the layout is read straight afterwards. The seat's stocks may change
// while it is open.
class OptionTest : public PlayerWindowTest {
protected:
    KaGameBitCardBuilding* Card() { return state->m_BuildingDeck.GetCard(0); }
    template <class W> W* OpenFor() {
        auto* win = new W();
        win->SetSeat(1);
        win->SetGameState(state);
        // The window gets only the id and finds the card through the game state set above.
        win->SetBuildingCardId(Card()->iId);
        return Open(win);
    }
    // Design x of each option's toggle, NAN where it is not offered.
    std::vector<float> Xs(KaGuiAnimWinPlayerOptionChoice* win) {
        std::vector<float> xs;
        // An option without a toggle is entered as -1, so the whole layout can be compared as one
        // vector.
        for (int o = 0; o < KaGuiAnimWinPlayerOptionChoice::kOptions; ++o)
            xs.push_back(win->GetOptionToggleId(o) ? DesignOffset(win->GetOptionToggleId(o)).x : -1.0f);
        return xs;
    }
};

TEST_F(OptionTest, FactoryLaysOutTheCardsOptions) {
    StartGame(1, 2);
    using F = KaGuiAnimWinPlayerFactoryOutputChoice;
    // Options fill places 300 apart from -150, in the order fighters, bombers, money, though money
    // comes first in the vector. Money 2, fighters 2 and bombers 1 give -150 for the fighters, 150
    // for the bombers and 450 for the money. Without fighters the others move up, to -150 and 150.
    const struct {
        int money, fighters, bombers;
        std::vector<float> xs;  // Money2, Fighters1, Fighters2, Bombers1, Bombers2; -1 none
    } cases[] = {
        {0, 2, 1, {-1, -1, -150, 150, -1}},
        {2, 2, 1, {450, -1, -150, 150, -1}},
        {2, 1, 2, {450, -150, -1, -1, 150}},
        {2, 0, 1, {150, -1, -1, -150, -1}},
    };
    for (const auto& c : cases) {
        Card()->iOutOptionMoney = c.money;
        Card()->iOutOptionFighters = c.fighters;
        Card()->iOutOptionBombers = c.bombers;
        F* win = OpenFor<F>();
        EXPECT_EQ(Xs(win), c.xs) << c.money << c.fighters << c.bombers;
        manager->DeleteAllGuis();
    }
    // The card still holds the last case, money 2 and bombers 1, so exactly the two toggles
    // clicked below exist.
    F* win = OpenFor<F>();
    EXPECT_EQ(Text(win->GetTitle()), "Player 1, select the output of this factory.");
    EXPECT_EQ(Image(win->GetOptionToggleId(F::kBombers1)), "Textures/GuiButtonFactoryChoiceBomber1.png");
    EXPECT_FALSE(Enabled(win->GetOkButtonId()));
    Click(win->GetOptionToggleId(F::kMoney2));
    Click(win->GetOptionToggleId(F::kBombers1));
    Frames(1);
    EXPECT_FALSE(On(win->GetOptionToggleId(F::kMoney2)));
    EXPECT_TRUE(Enabled(win->GetOkButtonId()));
    Screenshot("factory-output-choice");
    Click(win->GetOkButtonId());
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].name, F::kEventResult);
    // The result is the hash of the option's word, cast because the event carries signed integers.
    EXPECT_EQ(log.events[0].ints, std::vector<std::int32_t>{(std::int32_t)RyHashString("PlayerSelectedOptionBombers1")});
    // The only choice turned off: no Ok.
    Click(win->GetOptionToggleId(F::kBombers1));
    Frames(1);
    EXPECT_FALSE(Enabled(win->GetOkButtonId()));
}

TEST_F(OptionTest, ReactorOffersOnlyWhatTheCardAsksAndOkOnlyWhatTheSeatCanPay) {
    StartGame(1, 2);
    using R = KaGuiAnimWinPlayerReactorInputChoice;
    KaGameBitPlayer* p = state->GetPlayer(1);
    Card()->iInOptionUranium = 1;
    Card()->iInOptionCake = 3;
    p->iUranium = 0;
    p->iYellowcake = 2;
    R* win = OpenFor<R>();
    EXPECT_EQ(Text(win->GetTitle()), "Player 1, select the input for this Reactor.");
    EXPECT_EQ(Xs(win), (std::vector<float>{-150, -1, 150, -1, -1}));
    EXPECT_EQ(Image(win->GetOptionToggleId(R::kYellowCake3)), "Textures/GuiButtonReactorChoiceYellowCake3.png");
    // Neither can be paid: both are drawn disabled and a click picks nothing.
    for (int option : {R::kUranium, R::kYellowCake3}) {
        Click(win->GetOptionToggleId(option));
        Frames(1);
        EXPECT_EQ(Toggle(win->GetOptionToggleId(option))->GetState(), KaGuiAnimToggle::kDisabled);
        EXPECT_FALSE(Enabled(win->GetOkButtonId()));
    }
    Click(win->GetOkButtonId());
    EXPECT_TRUE(log.events.empty());
    // Yellowcake enough: that option comes back, and once picked Ok takes it; uranium stays out.
    p->iYellowcake = 3;
    Frames(1);
    EXPECT_EQ(Toggle(win->GetOptionToggleId(R::kYellowCake3))->GetState(), KaGuiAnimToggle::kOff);
    EXPECT_EQ(Toggle(win->GetOptionToggleId(R::kUranium))->GetState(), KaGuiAnimToggle::kDisabled);
    Click(win->GetOptionToggleId(R::kYellowCake3));
    Frames(1);
    EXPECT_TRUE(On(win->GetOptionToggleId(R::kYellowCake3)));
    EXPECT_TRUE(Toggle(win->GetOptionToggleId(R::kYellowCake3))->GetOnMarkerSprite()->isVisible());
    EXPECT_TRUE(Enabled(win->GetOkButtonId()));
    Screenshot("reactor-input-choice");
    Click(win->GetOkButtonId());
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].name, R::kEventResult);
    EXPECT_EQ(log.events[0].ints, std::vector<std::int32_t>{(std::int32_t)RyHashString("PlayerSelectedOptionYellowCake3")});
    manager->DeleteAllGuis();

    // A card that asks for yellowcake only offers and accepts nothing else.
    Card()->iInOptionUranium = 0;
    Card()->iInOptionCake = 7;
    p->iUranium = 5;
    p->iYellowcake = 7;
    win = OpenFor<R>();
    EXPECT_EQ(Xs(win), (std::vector<float>{-1, -1, -1, -1, -150}));
    Click(win->GetOptionToggleId(R::kYellowCake7));
    Frames(1);
    EXPECT_TRUE(Enabled(win->GetOkButtonId()));
}

}  // namespace

// The seat player opens a choice window only when it can be answered: a card amount the window
// has no toggle for, or only options the seat cannot pay, would leave a window with no way out.
TEST(OptionWindowAnswerable, OnlyWhenAnOfferedOptionCanBeTaken) {
    const struct {
        int money, fighters, bombers;
        bool answerable;
    } factories[] = {{3, 0, 0, false}, {2, 0, 0, true}, {0, 3, 3, false}, {0, 0, 2, true}, {0, 1, 0, true}};
    for (const auto& c : factories) {
        KaGameBitCardBuilding card;
        card.iOutOptionMoney = c.money;
        card.iOutOptionFighters = c.fighters;
        card.iOutOptionBombers = c.bombers;
        EXPECT_EQ(KaGuiAnimWinPlayerFactoryOutputChoice::CanBeAnswered(card), c.answerable)
            << c.money << c.fighters << c.bombers;
    }
    const struct {
        int cake, uranium, haveCake, haveUranium;
        bool answerable;
    } reactors[] = {
        {5, 0, 9, 0, false}, {5, 1, 9, 0, false}, {5, 1, 9, 1, true}, {3, 1, 3, 0, true}, {7, 0, 6, 0, false},
    };
    for (const auto& c : reactors) {
        KaGameBitCardBuilding card;
        card.iInOptionCake = c.cake;
        card.iInOptionUranium = c.uranium;
        KaGameBitPlayer player;
        player.iYellowcake = c.haveCake;
        player.iUranium = c.haveUranium;
        EXPECT_EQ(KaGuiAnimWinPlayerReactorInputChoice::CanBeAnswered(card, player), c.answerable)
            << c.cake << c.uranium << c.haveCake << c.haveUranium;
    }
}
