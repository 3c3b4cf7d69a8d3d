// The setup screen of an offline game.
#include "KaFsmStateSetupOfflineGame.h"
