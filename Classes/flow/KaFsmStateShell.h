// The title menu.
#pragma once

#include "KaFsmState.h"

class KaFsmStateShell : public KaFsmState
{
};
