// The process-wide game-state sink pointer.
#include "KaGameStateSink.h"

namespace
{
KaGameStateSink* s_pSink = nullptr;
}

void KaGameStateSink::Set(KaGameStateSink* pSink) { s_pSink = pSink; }

KaGameStateSink* KaGameStateSink::Get() { return s_pSink; }
