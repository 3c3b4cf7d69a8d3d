// The start state of a normal run: the splash pictures, then the title menu.
#pragma once

#include "KaFsmState.h"

class KaFsmStateBoot : public KaFsmState
{
};
