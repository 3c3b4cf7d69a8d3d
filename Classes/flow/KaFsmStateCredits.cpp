// The credits roll, left by a tap.
#include "KaFsmStateCredits.h"
