// The credits roll, left by a tap.
#pragma once

#include "KaFsmState.h"

class KaFsmStateCredits : public KaFsmState
{
};
