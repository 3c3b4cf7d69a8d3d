// The script interface's out-of-line destructor.
#include "KaScript.h"

KaScript::~KaScript() = default;
