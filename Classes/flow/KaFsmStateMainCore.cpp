// The in-game core state: starts and runs one game.
#include "KaFsmStateMainCore.h"
