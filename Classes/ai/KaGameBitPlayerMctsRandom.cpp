// The random playout seat adds nothing to the playout player.
#include "KaGameBitPlayerMctsRandom.h"
