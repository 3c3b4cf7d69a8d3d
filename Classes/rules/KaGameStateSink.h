// Where a game state's log lines and sound cues go: the executable binds them, tests capture them.
#pragma once

#include <cstdint>

// The rules never include the console, the HUD, the log window or the sound manager. The game
// installs one sink that forwards each call to them; without a sink every call is dropped, so the
// rules run headless (tests, tools). Search copies and the server's state never reach the sink.
class KaGameStateSink
{
public:
    virtual ~KaGameStateSink() = default;

    // The setting bLogGameToConsole (absent: false): whether console lines are printed at all.
    virtual bool IsGameLoggedToConsole() const { return false; }
    // One line on the developer console's output, in the console's client colour or in its current
    // colour; afterwards the console colour goes back to its default.
    virtual void ConsoleLine(const char* pText, bool bClientColour) { (void)pText; (void)bClientColour; }
    // One plain line of the in-game log (KaHudLog::Printf on the published log), in the colour of
    // the seat (a seat outside 1..5: the default colour).
    virtual void HudLogLine(int iSeat, const char* pText) { (void)iSeat; (void)pText; }
    // One plain line of the game-log window (KaGuiAnimWinLog::AddMessageF), coloured as above.
    virtual void GameLogWindowLine(int iSeat, const char* pText) { (void)iSeat; (void)pText; }
    // KaSoundManager::PlaySoundEffect by the effect's name hash, at the effects volume.
    virtual void PlaySoundEffect(std::uint32_t uSoundId) { (void)uSoundId; }

    // The process-wide sink (null: none). The sink is not owned.
    static void Set(KaGameStateSink* pSink);
    static KaGameStateSink* Get();
};
