// The player base's stock clamps and the passive player.
#include <gtest/gtest.h>

#include "KaGameBitPlayerDumb.h"

TEST(KaGameBitPlayer, StocksStayWithinTheirLimits)
{
    // One player serves all cases, which works because each case sets its own field to the start
    // value first. The expected values show a floor of 0 and ceilings of 10 fighters, 8 uranium
    // and 2000 yellowcake. Money stops at the largest int: adding 0x7FFFFFF0 to itself would
    // overflow plain int arithmetic. The smallest int is written as -2147483647 - 1 because
    // 2147483648 is not an int literal.
    KaGameBitPlayer p;
    struct Case
    {
        void (KaGameBitPlayer::*add)(int);
        int KaGameBitPlayer::*field;
        int start;
        int n;
        int expected;
    } cases[] = {
        {&KaGameBitPlayer::AddBombers, &KaGameBitPlayer::iBombers, 1, -3, 0},
        {&KaGameBitPlayer::AddFighters, &KaGameBitPlayer::iFighters, 9, 4, 10},
        {&KaGameBitPlayer::AddUranium, &KaGameBitPlayer::iUranium, 6, 5, 8},
        {&KaGameBitPlayer::AddPlutonium, &KaGameBitPlayer::iPlutonium, 2, -2, 0},
        {&KaGameBitPlayer::AddMoney, &KaGameBitPlayer::iMoney, 3, -5, 0},
        {&KaGameBitPlayer::AddYellowcake, &KaGameBitPlayer::iYellowcake, 1000, 1000, 2000},
        {&KaGameBitPlayer::AddMoney, &KaGameBitPlayer::iMoney, 0x7FFFFFF0, 0x7FFFFFF0, 0x7FFFFFFF},
        {&KaGameBitPlayer::AddFighters, &KaGameBitPlayer::iFighters, 5, -2147483647 - 1, 0},
    };
    for (const Case& c : cases)
    {
        p.*c.field = c.start;
        (p.*c.add)(c.n);
        EXPECT_EQ(p.*c.field, c.expected) << c.start << " + " << c.n;
    }
}

TEST(KaGameBitPlayer, RequestsRecordThePendingState)
{
    KaGameBitPlayer p;
    EXPECT_EQ(p.iPendingState, 35);
    const struct
    {
        void (KaGameBitPlayer::*request)();
        int pending;
    } cases[] = {
        {&KaGameBitPlayer::RequestBonusWorkerPick, 2}, {&KaGameBitPlayer::RequestTakeTurn, 4},
        {&KaGameBitPlayer::RequestRepairs, 19},        {&KaGameBitPlayer::RequestNextRepair, 21},
        {&KaGameBitPlayer::RequestBombDesign, 22},     {&KaGameBitPlayer::RequestNextAirstrike, 18},
    };
    KaGameBitPlayerDumb dumb;
    dumb.Init(nullptr);
    for (const auto& c : cases)
    {
        (p.*c.request)();
        EXPECT_EQ(p.iPendingState, c.pending);
        // Calling through the base shows that the requests are virtual: the same member pointers
        // that change p must leave the passive player at 35.
        KaGameBitPlayer& asBase = dumb;
        (asBase.*c.request)();
        EXPECT_EQ(dumb.iPendingState, 35);
    }
}

TEST(KaGameBitPlayerDumb, InitAndUpdateOnlyStepTheState)
{
    KaGameBitPlayerDumb dumb;
    // A value other than 0 is needed here, or the next check could not tell that Init resets the
    // state.
    dumb.iState = 7;
    dumb.Init(nullptr);
    EXPECT_EQ(dumb.iState, 0);
    dumb.Update(0.016f);
    EXPECT_EQ(dumb.iState, 1);
    dumb.Update(0.016f);
    EXPECT_EQ(dumb.iState, 1);
    EXPECT_EQ(dumb.GetType(), KaGameBit::TYPE_PLAYER_DUMB);
    EXPECT_EQ(dumb.AsPlayerDumb(), &dumb);
    EXPECT_EQ(dumb.AsPlayer(), &dumb);
    KaGameBitPlayer base;
    EXPECT_EQ(base.AsPlayerDumb(), nullptr);
}

TEST(KaGameBitPlayer, CopyValuesKeepsLinksAndPlayoutMode)
{
    KaGameBitPlayer a, b;
    a.iSeat = 3;
    a.iMoney = 12;
    a.bMayPlace = false;
    a.iRepairOrdinal = 3;
    a.iBombCardsTaken = 2;
    a.iPlayoutMode = 1;
    b.CopyValuesFrom(a);
    EXPECT_TRUE(b.SameValuesAs(a));
    // The copy keeps its own mode, 2, although the source has 1. SameValuesAs has just returned
    // true, so it must leave the mode out of its comparison too.
    EXPECT_EQ(b.iPlayoutMode, 2);
    b.iSpies = 1;
    EXPECT_FALSE(b.SameValuesAs(a));
}
