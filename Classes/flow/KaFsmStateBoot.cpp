// The start state of a normal run: the splash pictures, then the title menu.
#include "KaFsmStateBoot.h"
