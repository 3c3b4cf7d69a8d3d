// The game screen: the in-game state and its child, the in-game core state.
#pragma once

#include "KaFsmState.h"
#include "KaFsmStateMainCore.h"

class KaFsmStateMain : public KaFsmState
{
protected:
    KaFsmStateMainCore m_Core;
};
