// The process-wide network log sink pointer.
#include "KaNetLogSink.h"

namespace
{
// Holds the one sink pointer that the static forwarders share; each forwarder passes its line on
// only when both the sink and the text are non-null, so callers need no check.
KaNetLogSink* s_pSink = nullptr;
}

void KaNetLogSink::Set(KaNetLogSink* pSink) { s_pSink = pSink; }

KaNetLogSink* KaNetLogSink::Get() { return s_pSink; }

void KaNetLogSink::Hud(const char* pText, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    if (s_pSink && pText)
        s_pSink->HudLogLine(pText, r, g, b);
}

void KaNetLogSink::Console(const char* pText)
{
    if (s_pSink && pText)
        s_pSink->ConsoleLine(pText);
}

void KaNetLogSink::ServerConsole(const char* pText)
{
    if (s_pSink && pText)
        s_pSink->ServerConsoleLine(pText);
}
