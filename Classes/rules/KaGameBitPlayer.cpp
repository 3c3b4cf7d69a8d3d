// The player base: clamped stock changes and the values an undo snapshot keeps.
#include "KaGameBitPlayer.h"

namespace
{
// Sums in 64 bits so a huge amount cannot overflow before the clamp.
int AddClamped(int value, int n, int high)
{
    // With a limit of 10, 8 + 5 gives 13 and is cut to 10; 2 - 3 gives -1 and becomes 0.
    const long long sum = static_cast<long long>(value) + n;
    if (sum < 0)
        return 0;
    // The sum now lies in 0..high and high is an int, so the cast loses nothing.
    return sum > high ? high : static_cast<int>(sum);
}
} // namespace

// What the clamp cuts off is dropped without notice: taking 5 from a stock of 3 leaves 0, so a
// caller that must pay in full has to test the stock beforehand.
void KaGameBitPlayer::AddFighters(int n) { iFighters = AddClamped(iFighters, n, kMaxAircraft); }
void KaGameBitPlayer::AddBombers(int n) { iBombers = AddClamped(iBombers, n, kMaxAircraft); }
void KaGameBitPlayer::AddUranium(int n) { iUranium = AddClamped(iUranium, n, kMaxFissile); }
void KaGameBitPlayer::AddPlutonium(int n) { iPlutonium = AddClamped(iPlutonium, n, kMaxFissile); }
// The limit is the largest int, so a huge gain stops there instead of wrapping to a negative
// amount.
void KaGameBitPlayer::AddMoney(int n) { iMoney = AddClamped(iMoney, n, 0x7FFFFFFF); }
void KaGameBitPlayer::AddYellowcake(int n) { iYellowcake = AddClamped(iYellowcake, n, 0x7FFFFFFF); }

void KaGameBitPlayer::CopyValuesFrom(const KaGameBitPlayer& o)
{
    // The pending request is copied too, so a restored player still has the same question to
    // answer.
    iState = o.iState;
    iPendingState = o.iPendingState;
    iSeat = o.iSeat;
    iMoney = o.iMoney;
    iYellowcake = o.iYellowcake;
    iFighters = o.iFighters;
    iBombers = o.iBombers;
    iUranium = o.iUranium;
    iPlutonium = o.iPlutonium;
    iSpies = o.iSpies;
    iSpyPlacementsLeft = o.iSpyPlacementsLeft;
    iScore = o.iScore;
    bMayPlace = o.bMayPlace;
    bRetrieved = o.bRetrieved;
    bBombActionDone = o.bBombActionDone;
    iRepairOrdinal = o.iRepairOrdinal;
    iBuildingsOwned = o.iBuildingsOwned;
    iBombCardsTaken = o.iBombCardsTaken;
}

// A true answer also says nothing about the game state link, the board piece or the playout mode,
// which are not compared.
bool KaGameBitPlayer::SameValuesAs(const KaGameBitPlayer& o) const
{
    // State and pending state belong to the deciding player, not to the game.
    return iSeat == o.iSeat && iMoney == o.iMoney && iYellowcake == o.iYellowcake && iFighters == o.iFighters &&
           iBombers == o.iBombers && iUranium == o.iUranium && iPlutonium == o.iPlutonium && iSpies == o.iSpies &&
           iSpyPlacementsLeft == o.iSpyPlacementsLeft && iScore == o.iScore && bMayPlace == o.bMayPlace &&
           bRetrieved == o.bRetrieved && bBombActionDone == o.bBombActionDone &&
           iRepairOrdinal == o.iRepairOrdinal && iBuildingsOwned == o.iBuildingsOwned &&
           iBombCardsTaken == o.iBombCardsTaken;
}
