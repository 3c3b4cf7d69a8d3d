// Owned byte string and the text conversions.
#include "RyString.h"

#include "RyMemoryTracker.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
// The shared texts: an open-addressed table by hash, in plain allocator memory that lives until
// the process ends (the game's tables hold a few dozen names).
struct NameTable
{
    // A null text marks a free slot; the hash cannot, because "" hashes to 0 and may still be
    // stored.
    struct Entry
    {
        u32 hash;
        char* text;
    };
    Entry* entries = nullptr;
    std::size_t capacity = 0;
    std::size_t count = 0;
};

NameTable& Names()
{
    // The table has no destructor to run at exit, so interned texts stay readable while other
    // statics are destroyed.
    static NameTable table;
    return table;
}

void Place(NameTable& t, NameTable::Entry e)
{
    // The capacity is a power of two, so the mask works as a modulo. The probe ends because Intern
    // keeps at least half the slots free.
    std::size_t i = e.hash & (t.capacity - 1);
    while (t.entries[i].text != nullptr)
        i = (i + 1) & (t.capacity - 1);
    t.entries[i] = e;
}

const char* Intern(const char* pName, u32 hash)
{
    NameTable& t = Names();
    // Names that differ only in letter case share a hash, so strcmp decides: "Foo" and "foo" get
    // separate texts.
    if (t.capacity != 0)
        for (std::size_t i = hash & (t.capacity - 1); t.entries[i].text != nullptr; i = (i + 1) & (t.capacity - 1))
            if (t.entries[i].hash == hash && std::strcmp(t.entries[i].text, pName) == 0)
                return t.entries[i].text;
    // Growth comes before the insert: 256 slots take 128 names, and the 129th doubles the table to
    // 512.
    if (2 * (t.count + 1) > t.capacity)
    {
        const std::size_t capacity = t.capacity == 0 ? 256 : 2 * t.capacity;
        auto* entries = static_cast<NameTable::Entry*>(std::calloc(capacity, sizeof(NameTable::Entry)));
        if (entries == nullptr)
            throw std::bad_alloc();
        NameTable old = t;
        t.entries = entries;
        t.capacity = capacity;
        // Only the entries are placed anew, since their slots depend on the capacity; the texts
        // keep their addresses, so pointers already handed out stay valid.
        for (std::size_t i = 0; i < old.capacity; ++i)
            if (old.entries[i].text != nullptr)
                Place(t, old.entries[i]);
        std::free(old.entries);
    }
    const std::size_t len = std::strlen(pName);
    char* text = static_cast<char*>(std::malloc(len + 1));
    if (text == nullptr)
        throw std::bad_alloc();
    std::memcpy(text, pName, len + 1);
    Place(t, NameTable::Entry{hash, text});
    ++t.count;
    return text;
}
} // namespace

const char* RyInternString(const char* pText)
{
    return pText ? Intern(pText, RyHashString(pText)) : nullptr;
}

RyString& RyString::operator=(const RyString& other)
{
    if (this != &other)
    {
        // SetCString keeps existing text, so the old text must go first. Without the self-check
        // above, this would free the very text to be copied.
        ClearString();
        SetCString(other.m_pText);
    }
    return *this;
}

RyString::~RyString() { ClearString(); }

void RyString::SetCString(const char* text)
{
    if (text == nullptr)
    {
        ClearString();
        return;
    }
    if (m_pText != nullptr)
        return;
    const std::size_t len = std::strlen(text);
    // Must directly precede the allocation, because the owner record applies to the next tracked
    // operation.
    RY_MEM_OWNER("RyString::SetCString");
    m_pText = new char[len + 1];
    std::memcpy(m_pText, text, len + 1);
    m_iSize = static_cast<int>(len + 1);
}

void RyString::ClearString()
{
    if (m_pText != nullptr)
    {
        RY_MEM_OWNER("RyString::ClearString");
        delete[] m_pText;
        m_pText = nullptr;
    }
}

int RyStringToInt(const char* text)
{
    if (text == nullptr)
        return 0;
    // Read wide and keep the low 32 bits, as the "%i" conversion stores an int.
    const long long v = std::strtoll(text, nullptr, 0);
    // "4294967295" therefore reads as -1.
    return static_cast<int>(static_cast<u32>(static_cast<unsigned long long>(v)));
}

bool RyStringToBool(const char* text)
{
    // Null hashes to 0 and matches neither word, so it falls through to the number reading and
    // gives false, as does "yes"; "2" gives true.
    const u32 h = RyHashString(text);
    if (h == RyHashString("false"))
        return false;
    if (h == RyHashString("true"))
        return true;
    return RyStringToInt(text) != 0;
}

float RyStringToFloat(const char* text)
{
    if (text == nullptr)
        return 0.0f;
    return std::strtof(text, nullptr);
}

u32 RyStringToHex(const char* text)
{
    if (text == nullptr)
        return 0;
    const unsigned long long v = std::strtoull(text, nullptr, 16);
    // Only the low 32 bits are kept: "1FFFFFFFF" gives 0xFFFFFFFF.
    return static_cast<u32>(v);
}

namespace
{
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
    char small[64];
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf uses up args, so a second pass needs its own copy.
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string out;
    if (n < 0)
        out.clear();
    else if (static_cast<std::size_t>(n) < sizeof small)
        out.assign(small, static_cast<std::size_t>(n));
    else
    {
        // The count n leaves out the terminator: 63 characters still fit in the small buffer, 64
        // come here. The extra byte holds the terminator and is trimmed again below.
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(&out[0], out.size(), format, copy);
        out.resize(static_cast<std::size_t>(n));
    }
    va_end(copy);
    return out;
}
} // namespace

std::string RyToString(bool value) { return value ? "true" : "false"; }
std::string RyToString(unsigned char value) { return Format("%u", static_cast<unsigned>(value)); }
// A zero char gives a string of length 1, not an empty one, because Format assigns by count.
std::string RyToString(char value) { return Format("%c", value); }
std::string RyToString(unsigned int value) { return Format("%u", value); }
std::string RyToString(int value) { return Format("%i", value); }
std::string RyToString(float value) { return Format("%f", static_cast<double>(value)); }
std::string RyToHexString(unsigned int value) { return Format("%x", value); }

bool RyFormatLine(char* out, std::size_t size, const char* format, va_list args)
{
    // On these early exits the output buffer is left untouched.
    if (out == nullptr || size == 0 || format == nullptr || std::strlen(format) >= size)
        return false;
    // Truncation still counts as success: with size 8, "%s" and a 20-character text, 7 characters
    // and the terminator are written and the result is true.
    return std::vsnprintf(out, size, format, args) >= 0;
}
