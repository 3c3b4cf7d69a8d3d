// What the setup screens decided, kept for the game start.
#include "KaGameSetup.h"

KaGameSetup g_KaGameSetup;

std::uint32_t KaGameSetup::GetSeatChoice(int iSeat) const
{
    return (iSeat >= 1 && iSeat <= kSeatCount) ? aSeatChoices[iSeat - 1] : 0;
}
