// Owned byte string, the name hash, and the text conversions shared by the readers.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>

using u32 = std::uint32_t;

// The name hash: FNV-1a over bytes sign-extended and ORed with 0x20 (folds ASCII case).
// Null and "" hash to 0, which every table treats as "no name".
inline constexpr u32 RyHashString(const char* text)
{
    if (text == nullptr || *text == 0)
        return 0;
    u32 h = 0x811C9DC5u;
    for (const char* p = text; *p; ++p)
    {
        const u32 c = static_cast<u32>(static_cast<std::int32_t>(static_cast<signed char>(*p)));
        h ^= (c | 0x20u);
        h *= 16777619u;
    }
    return h;
}

// The same hash without the case fold (the developer console's item table).
inline constexpr u32 RyHashStringExact(const char* text)
{
    if (text == nullptr || *text == 0)
        return 0;
    u32 h = 0x811C9DC5u;
    for (const char* p = text; *p; ++p)
    {
        h ^= static_cast<u32>(static_cast<std::int32_t>(static_cast<signed char>(*p)));
        h *= 16777619u;
    }
    return h;
}

// An owned, zero-terminated byte string; null buffer when empty.
class RyString
{
public:
    RyString() = default;
    explicit RyString(const char* text) { SetCString(text); }
    RyString(const RyString& other) { SetCString(other.m_pText); }
    RyString& operator=(const RyString& other);
    virtual ~RyString();

    // Copies the text in when the string is empty; keeps the old text otherwise. Null clears.
    void SetCString(const char* text);
    // Releases the text (the recorded size stays as it was).
    void ClearString();

    const char* GetCString() const { return m_pText; }
    // The text, or "" when the string is empty.
    const char* c_str() const { return m_pText ? m_pText : ""; }
    bool IsEmpty() const { return m_pText == nullptr; }
    // Size in bytes including the terminating zero, as of the last copy.
    int GetSize() const { return m_iSize; }

private:
    char* m_pText = nullptr;
    int m_iSize = 0;
};

// A text shared for the whole process, equal to the given one (null for null): names that every
// copy of a game state carries are kept once, not allocated per copy.
const char* RyInternString(const char* pText);

// "%i" reading: decimal, 0x hex, leading-0 octal, optional sign, leading blanks skipped.
// Text that does not begin with a number reads as 0.
int RyStringToInt(const char* text);
// "true"/"false" in any letter case by their hash; else the number read as by RyStringToInt, != 0.
bool RyStringToBool(const char* text);
// "%f" reading; 0 when the text does not begin with a number.
float RyStringToFloat(const char* text);
// "%x" reading; 0 when the text does not begin with a hex number.
u32 RyStringToHex(const char* text);

std::string RyToString(bool value);          // "true" / "false"
std::string RyToString(unsigned char value); // "%u"
std::string RyToString(char value);          // "%c"
std::string RyToString(unsigned int value);  // "%u"
std::string RyToString(int value);           // "%i"
std::string RyToString(float value);         // "%f"
std::string RyToHexString(unsigned int value); // "%x"

// The game's log lines: a format of size characters or more (or null) prints nothing; the text is
// cut to size - 1 bytes. False when there is nothing to print.
bool RyFormatLine(char* out, std::size_t size, const char* format, va_list args);
