// A shared library that allocates through the global operators, like a system library does.
#include "ForeignLib.h"

namespace
{
int* s_pKeptForever = nullptr;
}

void ForeignKeepBlock()
{
    if (s_pKeptForever == nullptr)
        s_pKeptForever = new int(42);
}

int* ForeignMakeBlock() { return new int(7); }
