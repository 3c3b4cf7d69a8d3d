// The game's binding of the rules' and the network's log sinks to the console output and sounds.
#pragma once

#include "BoConsoleOutput.h"
#include "KaGameStateSink.h"
#include "KaNetLogSink.h"

// Owns the console output the game's lines land in and publishes it while installed.
class KaGameLogSinks : public KaGameStateSink, public KaNetLogSink
{
public:
    static constexpr BoConsoleOutput::Colour kServerColour{255, 0, 255};
    static constexpr BoConsoleOutput::Colour kAfterServerColour{255, 255, 255};

    // Creates the process-wide binding and installs it (nothing when it exists).
    static KaGameLogSinks* CreateInstance();
    // Uninstalls and deletes it.
    static void DeleteInstance();
    static KaGameLogSinks* GetInstance();

    KaGameLogSinks() = default;
    KaGameLogSinks(const KaGameLogSinks&) = delete;
    KaGameLogSinks& operator=(const KaGameLogSinks&) = delete;
    ~KaGameLogSinks() override;

    // Publishes the output and both sinks.
    void Install();
    // Withdraws whatever of them is still this binding's.
    void Uninstall();

    BoConsoleOutput& GetOutput() { return m_Output; }

    // Game states.
    bool IsGameLoggedToConsole() const override;
    void ConsoleLine(const char* pText, bool bClientColour) override;
    void HudLogLine(int iSeat, const char* pText) override;
    void GameLogWindowLine(int iSeat, const char* pText) override;
    void PlaySoundEffect(std::uint32_t uSoundId) override;

    // The network.
    void HudLogLine(const char* pText, std::uint8_t r, std::uint8_t g, std::uint8_t b) override;
    void ConsoleLine(const char* pText) override;
    void ServerConsoleLine(const char* pText) override;

private:
    BoConsoleOutput m_Output;
};
