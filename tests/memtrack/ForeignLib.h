// A shared library that allocates through the global operators, like a system library does.
#pragma once

// Allocates one block that the library keeps until the process ends.
void ForeignKeepBlock();
// Allocates a block for the caller to delete.
int* ForeignMakeBlock();
