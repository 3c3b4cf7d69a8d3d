// The game's log sinks: console lines into the console output, sound cues to the sound manager.
#include "KaGameLogSinks.h"

#include "KaConfigManager.h"
#include "KaSoundManager.h"

namespace
{
KaGameLogSinks* s_pInstance = nullptr;
}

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
}

void KaGameLogSinks::Uninstall()
{
    if (BoConsoleOutput::Get() == &m_Output)
        BoConsoleOutput::Set(nullptr);
    if (KaGameStateSink::Get() == this)
        KaGameStateSink::Set(nullptr);
    if (KaNetLogSink::Get() == this)
        KaNetLogSink::Set(nullptr);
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

// No in-game log exists yet: its lines are dropped.
void KaGameLogSinks::HudLogLine(int iSeat, const char* pText)
{
    (void)iSeat;
    (void)pText;
}

// No game-log window exists yet: its lines are dropped.
void KaGameLogSinks::GameLogWindowLine(int iSeat, const char* pText)
{
    (void)iSeat;
    (void)pText;
}

void KaGameLogSinks::PlaySoundEffect(std::uint32_t uSoundId)
{
    if (g_pKaSoundManager != nullptr)
        g_pKaSoundManager->PlaySoundEffect(uSoundId);
}

// No in-game log exists yet: its lines are dropped.
void KaGameLogSinks::HudLogLine(const char* pText, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    (void)pText;
    (void)r;
    (void)g;
    (void)b;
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
