// The setup screen of an offline game.
#pragma once

#include "KaFsmState.h"

class KaFsmStateSetupOfflineGame : public KaFsmState
{
};
