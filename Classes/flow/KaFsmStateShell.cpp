// The title menu.
#include "KaFsmStateShell.h"
