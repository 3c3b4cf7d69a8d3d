// The setup screen of an online game.
#include "KaFsmStateSetupOnlineGame.h"
