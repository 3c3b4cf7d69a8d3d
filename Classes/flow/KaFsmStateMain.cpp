// The game screen: the in-game state and its child, the in-game core state.
#include "KaFsmStateMain.h"
