// One settings file in memory: lines of words, the first word of a line its key.
#pragma once

#include "RyList.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

class BoConfig
{
public:
    // Words are stored in buffers of this size: at most 63 characters and the terminator.
    static constexpr int kWordSize = 64;
    // Load refuses a larger file (with a line on standard error naming it).
    static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

    // One line: its key (word 0) and its values (words 1, 2, ...).
    class Line
    {
    public:
        Line() = default;
        Line(const Line&) = delete;
        Line& operator=(const Line&) = delete;
        virtual ~Line();

        // Appends a copy of the text cut to 63 characters.
        void AppendWord(const char* text);
        // Deletes every word after the key.
        void ClearValues();
        // Word i (0 is the key), or null when the line has fewer words.
        const char* GetWord(int index) const;
        const char* GetKey() const { return GetWord(0); }
        int GetWordCount() const { return m_Words.GetCount(); }

        RyList m_Words; // items: char[kWordSize] buffers
    };

    BoConfig() = default;
    BoConfig(const BoConfig&) = delete;
    BoConfig& operator=(const BoConfig&) = delete;
    virtual ~BoConfig();

    // Appends the file's lines to those held; false when it does not open or is larger than
    // kMaxFileBytes.
    bool Load(const char* path);
    // Reads the settings format from an open file (see the .cpp for the rules).
    void ReadAllLinesFsm(std::FILE* file);
    // The same reader over bytes in memory.
    void ReadAllLines(const unsigned char* data, std::size_t size);

    // First line, in file order, whose key equals the text byte for byte; null when none.
    Line* FindLine(const char* key) const;
    // Appends a line whose only word is the key; null for a null or empty key.
    Line* CreateLine(const char* key);
    static void ClearLineValues(Line* line);
    static void AppendIntToLine(Line* line, int value);     // "%i"
    static void AppendFloatToLine(Line* line, float value); // "%f"
    static void AppendStringToLine(Line* line, const char* text);

    // Writes the lines (words joined by one space, lines by "\n", none after the last), closes.
    void Write(std::FILE* file) const;
    // The same without closing; false when a write failed.
    bool WriteTo(std::FILE* file) const;
    void Clear();

    int GetLineCount() const { return m_Lines.GetCount(); }
    const RyList& GetLines() const { return m_Lines; } // items: Line*

    // Readers of word 1 of a found line. Missing word: 0, false or null. Unreadable text reads 0.
    static int ParseInt(const Line* line);             // "%i"
    static float ParseFloat(const Line* line);         // "%f"
    static bool ParseBool(const Line* line);           // exactly "true"/"false", else "%i" != 0
    static std::uint32_t ParseHex(const Line* line);   // "%x"
    static const char* ParseString(const Line* line);  // word 1 unchanged
    // The same for any word index.
    static int ParseIntWord(const Line* line, int index);
    static float ParseFloatWord(const Line* line, int index);

private:
    RyList m_Lines; // items: Line*, owned
};
