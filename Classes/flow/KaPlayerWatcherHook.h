// What the seats' watchers show on the game screen: swoosh banners, the in-game log and the
// game-log window.
#pragma once

#include "KaActorVisiblePlayer.h"

class KaPlayerWatcherHook : public KaActorVisiblePlayer::Hook
{
public:
    void AddNotices(const std::string& leftImage, const std::string& rightImage, float hold) override;
    // Also printed on standard output, so whoever watches the run sees the game's events.
    void HudLogLine(const char* text) override;
    void GameLogWindowLine(const char* text) override;
};
