// What the seats' watchers show on the game screen.
#include "KaPlayerWatcherHook.h"

#include <cstdio>

#include "KaGuiAnimWinLog.h"
#include "KaHudLog.h"
#include "KaHudSwooshNoticeManager.h"

namespace
{
// Passes watcher messages to the banner manager, HUD log and log window, dropping those whose
// display does not exist.
const eng::Rgb kWhite(255, 255, 255);
}

void KaPlayerWatcherHook::AddNotices(const std::string& leftImage, const std::string& rightImage, float hold)
{
    if (g_pKaHudSwooshNoticeManager != nullptr)
        g_pKaHudSwooshNoticeManager->AddNotices(leftImage.c_str(), rightImage.c_str(), hold);
}

// The line is printed even without a HUD log, and flushed so that it appears at once when output
// is piped.
void KaPlayerWatcherHook::HudLogLine(const char* text)
{
    if (text == nullptr)
        return;
    if (g_pKaHudLog != nullptr)
        g_pKaHudLog->AddMessage(text, kWhite);
    std::printf("%s\n", text);
    std::fflush(stdout);
}

void KaPlayerWatcherHook::GameLogWindowLine(const char* text)
{
    if (text != nullptr && g_pKaGuiAnimWinLog != nullptr)
        g_pKaGuiAnimWinLog->AddMessage(text, kWhite);
}
