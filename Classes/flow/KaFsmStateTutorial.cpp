// The tutorial picture, left by a tap.
#include "KaFsmStateTutorial.h"
