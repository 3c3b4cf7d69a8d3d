// The game's log sinks: console lines into the console output, in-game log lines into the published
// in-game log, sound cues to the sound manager.
#include "KaGameLogSinks.h"

#include <cstdio>

#include "KaConfigManager.h"
#include "KaGuiAnimWinLog.h"
#include "KaHudLog.h"
#include "KaLuaApi.h"
#include "KaPlayerColours.h"
#include "KaSoundManager.h"

namespace
{
KaGameLogSinks* s_pInstance = nullptr;

const eng::Rgb kWhite(255, 255, 255);

// A seat outside 1..5 writes in white.
eng::Rgb SeatColour(int iSeat)
{
    return (iSeat >= 1 && iSeat <= KaPlayerColours::kSeatCount) ? GetPlayerColour(iSeat) : kWhite;
}

// The text is data: it never reaches a format. The in-game log also goes to standard output, as
// the seats' own notices do, so a game can be followed from the terminal.
void WriteHudLog(const char* pText, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    if (pText == nullptr || g_pKaHudLog == nullptr)
        return;
    g_pKaHudLog->AddMessage(pText, eng::Rgb(r, g, b));
    std::fputs(pText, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
} // namespace

KaGameLogSinks* KaGameLogSinks::CreateInstance()
{
    if (s_pInstance == nullptr)
    {
        s_pInstance = new KaGameLogSinks();
        s_pInstance->Install();
    }
    return s_pInstance;
}

void KaGameLogSinks::DeleteInstance()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

KaGameLogSinks* KaGameLogSinks::GetInstance() { return s_pInstance; }

KaGameLogSinks::~KaGameLogSinks() { Uninstall(); }

void KaGameLogSinks::Install()
{
    BoConsoleOutput::Set(&m_Output);
    KaGameStateSink::Set(this);
    KaNetLogSink::Set(this);
    KaLuaApi::SetHudLogWriter(&WriteHudLog);
}

void KaGameLogSinks::Uninstall()
{
    if (BoConsoleOutput::Get() == &m_Output)
        BoConsoleOutput::Set(nullptr);
    if (KaGameStateSink::Get() == this)
        KaGameStateSink::Set(nullptr);
    if (KaNetLogSink::Get() == this)
        KaNetLogSink::Set(nullptr);
    if (KaLuaApi::GetHudLogWriter() == &WriteHudLog)
        KaLuaApi::SetHudLogWriter(nullptr);
}

bool KaGameLogSinks::IsGameLoggedToConsole() const
{
    const KaConfigManager* pConfig = KaConfigManager::GetInstance();
    return pConfig != nullptr && pConfig->GetBool("bLogGameToConsole", false);
}

void KaGameLogSinks::ConsoleLine(const char* pText, bool bClientColour)
{
    if (pText == nullptr)
        return;
    if (bClientColour)
        m_Output.SetColour(m_Output.GetClientColour());
    m_Output.AddLine(pText);
    m_Output.ResetColour();
}

// Into the in-game log while it is published; a seat outside 1..5 writes in white.
void KaGameLogSinks::HudLogLine(int iSeat, const char* pText)
{
    const eng::Rgb colour = SeatColour(iSeat);
    WriteHudLog(pText, colour.r, colour.g, colour.b);
}

// Into the game-log window while it is published, coloured as the in-game log's lines.
void KaGameLogSinks::GameLogWindowLine(int iSeat, const char* pText)
{
    if (pText == nullptr || g_pKaGuiAnimWinLog == nullptr)
        return;
    const eng::Rgb colour = SeatColour(iSeat);
    // The text is data: it never reaches a format.
    g_pKaGuiAnimWinLog->AddMessage(pText, colour);
}

void KaGameLogSinks::PlaySoundEffect(std::uint32_t uSoundId)
{
    if (g_pKaSoundManager != nullptr)
        g_pKaSoundManager->PlaySoundEffect(uSoundId);
}

// Into the in-game log while it is published, in the line's own colour.
void KaGameLogSinks::HudLogLine(const char* pText, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    WriteHudLog(pText, r, g, b);
}

void KaGameLogSinks::ConsoleLine(const char* pText)
{
    if (pText != nullptr)
        m_Output.AddLine(pText);
}

void KaGameLogSinks::ServerConsoleLine(const char* pText)
{
    if (pText == nullptr)
        return;
    m_Output.SetColour(kServerColour);
    m_Output.AddLine(pText);
    m_Output.SetColour(kAfterServerColour);
}
