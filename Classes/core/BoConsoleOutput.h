// The developer console's output: coloured lines kept whether or not a console panel is shown.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

// The game's log lines land here even though no panel ever opens; a drawn console shows them
// through its listener. Lines take the current colour; writers that change it set it back.
class BoConsoleOutput
{
public:
    struct Colour
    {
        std::uint8_t r, g, b;
        bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
        bool operator!=(const Colour& o) const { return !(*this == o); }
    };

    struct Line
    {
        std::string text;
        Colour colour;
    };

    // Told of every line and every clearing (the drawn console's log).
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void OnConsoleLine(const Line& line) = 0;
        virtual void OnConsoleCleared() = 0;
    };

    static constexpr Colour kDefaultColour{255, 255, 255};
    // The game clients' lines, apart from the server's magenta and the plain white lines.
    static constexpr Colour kClientColour{128, 255, 128};
    // Oldest lines go first beyond this, so a long logged game cannot grow the buffer forever.
    static constexpr int kDefaultLineLimit = 512;

    explicit BoConsoleOutput(int lineLimit = kDefaultLineLimit);
    BoConsoleOutput(const BoConsoleOutput&) = delete;
    BoConsoleOutput& operator=(const BoConsoleOutput&) = delete;
    ~BoConsoleOutput();

    // One line in the current colour.
    void AddLine(const std::string& text);
    void AddLine(const std::string& text, Colour colour);
    void Clear();

    void SetColour(Colour colour) { m_Colour = colour; }
    void SetColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) { m_Colour = Colour{r, g, b}; }
    Colour GetColour() const { return m_Colour; }
    // Back to the default colour (white).
    void ResetColour() { m_Colour = kDefaultColour; }
    Colour GetClientColour() const { return m_ClientColour; }
    void SetClientColour(Colour colour) { m_ClientColour = colour; }

    int GetLineCount() const { return static_cast<int>(m_Lines.size()); }
    int GetLineLimit() const { return m_iLineLimit; }
    // Line 0 is the oldest kept.
    const Line& GetLine(int index) const { return m_Lines[static_cast<std::size_t>(index)]; }
    const Line& GetLastLine() const { return m_Lines.back(); }

    // One listener at most (null: none); not owned.
    void SetListener(Listener* pListener) { m_pListener = pListener; }

    // The process-wide output (null: none), not owned; the game publishes one at start.
    static void Set(BoConsoleOutput* pOutput);
    static BoConsoleOutput* Get();

private:
    std::deque<Line> m_Lines;
    int m_iLineLimit;
    Colour m_Colour = kDefaultColour;
    Colour m_ClientColour = kClientColour;
    Listener* m_pListener = nullptr;
};
