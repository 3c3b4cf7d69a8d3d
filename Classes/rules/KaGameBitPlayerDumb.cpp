// The passive player.
#include "KaGameBitPlayerDumb.h"

// Init sets state 0 with no request pending, and the first Update moves it to 1, where later
// updates leave it.
void KaGameBitPlayerDumb::Init(void*)
{
    iState = 0;
    iPendingState = RequestNone;
}

void KaGameBitPlayerDumb::Update(float)
{
    if (iState == 0)
        iState = 1;
}
