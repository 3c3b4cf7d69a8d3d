// Where the network's own log lines go: the game binds the in-game log and the console, tests capture.
#pragma once

#include <cstdint>

// Classes/net never includes the HUD or the console. Without a sink every line is dropped.
class KaNetLogSink
{
public:
    virtual ~KaNetLogSink() = default;
    // One line of the in-game log in the given colour. The text is data, never a format.
    virtual void HudLogLine(const char* pText, std::uint8_t r, std::uint8_t g, std::uint8_t b)
    {
        (void)pText; (void)r; (void)g; (void)b;
    }
    // One line of the developer console's output (refusals of bad relay replies and the like).
    virtual void ConsoleLine(const char* pText) { (void)pText; }
    // One line of the game server's log on the console in magenta (255, 0, 255); the console's
    // colour then goes back to white.
    virtual void ServerConsoleLine(const char* pText) { (void)pText; }

    // The process-wide sink (null: none). The sink is not owned.
    static void Set(KaNetLogSink* pSink);
    static KaNetLogSink* Get();

    // Forwarders that do nothing without a sink.
    static void Hud(const char* pText, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    static void Console(const char* pText);
    static void ServerConsole(const char* pText);
};
