// The tutorial picture, left by a tap.
#pragma once

#include "KaFsmState.h"

class KaFsmStateTutorial : public KaFsmState
{
};
