// One settings file in memory, and its five-state reader.
#include "BoConfig.h"

#include "BoSkipNote.h"

#include "BoFile.h"
#include "RyMemoryTracker.h"
#include "RyString.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <vector>

namespace
{
// Turns settings text into a list of lines, each a list of fixed-size word buffers, and writes
// that list back as text. Load checks the size, fetches the bytes, notes the first bad line and
// passes the bytes to ReadAllLines, the state machine in which ReadAllLinesFsm also ends. Reading
// appends and clears nothing, so after two loads FindLine meets the earlier file's lines first.
// Callers find or create a line, then read or replace its values through the static helpers. The
// lists hold untyped pointers, so words and lines are deleted by hand before their nodes go.
constexpr int kEnd = 0xFF; // the byte 0xFF and the end of the file both end the reading

bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// Leaves out the line feed, which ends a line instead of separating words. The carriage return is
// blank in both tests, so "a 1\r\n" yields the words "a" and "1" with no stray byte.
bool IsInnerBlank(int c) { return c == ' ' || c == '\t' || c == '\r'; }

// Every word gets a full 64-byte buffer. A text of 70 characters keeps its first 63, with the
// terminator at index 63; null gives an empty word, not a missing one.
char* NewWord(const char* text)
{
    RY_MEM_OWNER("BoConfig::Line::AppendWord");
    char* word = new char[BoConfig::kWordSize];
    std::size_t n = text ? std::strlen(text) : 0;
    if (n > static_cast<std::size_t>(BoConfig::kWordSize - 1))
        n = BoConfig::kWordSize - 1;
    // Keeps memcpy from getting a null source when the text is null.
    if (n > 0)
        std::memcpy(word, text, n);
    word[n] = 0;
    return word;
}

void DeleteWord(void* word)
{
    RY_MEM_OWNER("BoConfig::Line::ClearValues");
    delete[] static_cast<char*>(word);
}

// Byte source over memory: every byte as 0..255, the end as 0xFF.
struct ByteReader
{
    const unsigned char* p;
    const unsigned char* end;
    int Next() { return p < end ? *p++ : kEnd; }
};
} // namespace

BoConfig::Line::~Line()
{
    for (RyList::Node* n = m_Words.First(); n != m_Words.End(); n = n->pNext)
        DeleteWord(n->pItem);
    m_Words.Clear();
}

void BoConfig::Line::AppendWord(const char* text) { m_Words.PushBack(NewWord(text)); }

// Starts at the second node, so the key and the line's place in the file survive when values are
// replaced.
void BoConfig::Line::ClearValues()
{
    RyList::Node* n = m_Words.First();
    if (n == m_Words.End())
        return;
    n = n->pNext;
    while (n != m_Words.End())
    {
        DeleteWord(n->pItem);
        // RemoveNode returns the following node, which carries the walk past the one just removed.
        n = m_Words.RemoveNode(n);
    }
}

// Walks from the head on each call. The result is the line's own buffer, so a value pointer dies
// with ClearValues or with the line.
const char* BoConfig::Line::GetWord(int index) const
{
    if (index < 0)
        return nullptr;
    int i = 0;
    for (RyList::Node* n = m_Words.First(); n != m_Words.End(); n = n->pNext, ++i)
        if (i == index)
            return static_cast<const char*>(n->pItem);
    return nullptr;
}

BoConfig::~BoConfig() { Clear(); }

// Deleting a line frees its words through ~Line. Pointers obtained from FindLine or CreateLine
// dangle afterwards.
void BoConfig::Clear()
{
    for (RyList::Node* n = m_Lines.First(); n != m_Lines.End(); n = n->pNext)
    {
        RY_MEM_OWNER("BoConfig::Clear");
        delete static_cast<Line*>(n->pItem);
    }
    m_Lines.Clear();
}

namespace
{
// The first line of the file that cannot be a setting (a key without a value, or a control
// byte), noted once on standard error; the reader keeps such a line but nothing can use it.
void NoteFirstBadLine(const char* path, const std::vector<unsigned char>& bytes)
{
    int lineNumber = 1;
    std::size_t i = 0;
    while (i < bytes.size())
    {
        std::size_t end = i;
        while (end < bytes.size() && bytes[end] != '\n')
            ++end;
        int words = 0;
        bool inWord = false;
        bool control = false;
        bool comment = false;
        for (std::size_t k = i; k < end; ++k)
        {
            const unsigned char c = bytes[k];
            const bool blank = c == ' ' || c == '\t' || c == '\r';
            if (!blank && c < 0x20)
                control = true;
            if (!blank && !inWord)
            {
                // Only the first word can make the whole line a comment, as in the reader; words
                // is still 0 here because it is raised below.
                if (words == 0 && c == '/' && k + 1 < end && bytes[k + 1] == '/')
                    comment = true;
                ++words;
            }
            // A word counts at the step from blank to non-blank: "hp 10" gives 2, "hp" gives 1 and
            // is noted, an empty line gives 0 and passes.
            inWord = !blank;
        }
        if (!comment && control)
            return BoSkipNote::Line(path, lineNumber, "it holds a control byte");
        if (!comment && words == 1)
            return BoSkipNote::Line(path, lineNumber, "a key without a value");
        i = end + 1;
        ++lineNumber;
    }
}
} // namespace

bool BoConfig::Load(const char* path)
{
    // A settings file is a few kilobytes; one past the limit is refused before it is read, so
    // that a damaged or runaway file cannot hold up the start.
    struct stat st;
    // A failed stat refuses nothing here; ReadAllBytes then decides the outcome. A file of exactly
    // 16777216 bytes still passes.
    if (path != nullptr && ::stat(path, &st) == 0 && st.st_size > static_cast<off_t>(kMaxFileBytes))
    {
        std::fprintf(stderr, "%s: %lld bytes pass the limit of %zu bytes for a settings file; it is not read.\n",
                     path, static_cast<long long>(st.st_size), kMaxFileBytes);
        return false;
    }
    std::vector<unsigned char> bytes;
    if (!BoFile::ReadAllBytes(path, &bytes))
        return false;
    NoteFirstBadLine(path, bytes);
    ReadAllLines(bytes.data(), bytes.size());
    return true;
}

// Gathers everything from the current position in pieces, then parses it in one go. The file stays
// open for the caller, and neither Load's size limit nor its bad-line note applies.
void BoConfig::ReadAllLinesFsm(std::FILE* file)
{
    std::vector<unsigned char> bytes;
    unsigned char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    ReadAllLines(bytes.data(), bytes.size());
}

// States: 10 line start, 20 word, 30 between words, 40 rest of an over-long word, 50 comment.
// A line exists from its first non-blank byte; a line that starts with a "//" word is dropped.
void BoConfig::ReadAllLines(const unsigned char* data, std::size_t size)
{
    ByteReader in{data, data + size};
    int state = 10;
    int c = 0;
    Line* line = nullptr;
    for (;;)
    {
        switch (state)
        {
        case 10:
            c = in.Next();
            if (IsBlank(c))
                break;
            if (c == kEnd)
                return;
            RY_MEM_OWNER("BoConfig::ReadAllLinesFsm");
            line = new Line;
            m_Lines.PushBack(line);
            // c already holds the word's first byte, so state 20 has to store before it reads.
            state = 20;
            break;
        case 20:
        {
            char buffer[kWordSize];
            int stored = 0;
            // Takes up to 64 bytes, one more than a word can keep, so a full buffer marks a
            // possible remainder. c is then the first byte not stored.
            while (!IsBlank(c) && c != kEnd && stored < kWordSize)
            {
                buffer[stored++] = static_cast<char>(c);
                c = in.Next();
            }
            if (stored >= 2 && buffer[0] == '/' && buffer[1] == '/')
            {
                if (line->GetWordCount() == 0)
                {
                    // The line being read is the last one: no search from the head, which
                    // made a file of many comment lines take quadratic time.
                    m_Lines.RemoveNode(m_Lines.Last());
                    RY_MEM_OWNER("BoConfig::ReadAllLinesFsm");
                    delete line;
                    line = nullptr;
                }
                state = 50;
                break;
            }
            const int keep = stored < kWordSize ? stored : kWordSize - 1;
            buffer[keep] = 0;
            line->AppendWord(buffer);
            // The full buffer must be tested first: c may then be an ordinary byte, which would
            // otherwise reach the return and end the reading early.
            if (stored == kWordSize)
                state = 40;
            else if (IsInnerBlank(c))
                state = 30;
            else if (c == '\n')
                state = 10;
            else
                return;
            break;
        }
        case 30:
            c = in.Next();
            if (c == '\n')
                state = 10;
            else if (c == kEnd)
                return;
            else if (!IsInnerBlank(c))
                state = 20;
            break;
        case 40:
            // A word of exactly 64 bytes arrives with its blank already in c; nothing is skipped,
            // and that blank chooses between the next line and the next word.
            while (!IsBlank(c))
            {
                if (c == kEnd)
                    return;
                c = in.Next();
            }
            state = (c == '\n') ? 10 : 30;
            break;
        case 50:
            // The byte that ended the comment word counts: a comment ending at a line feed
            // must not swallow the next line.
            while (c != '\n')
            {
                if (c == kEnd)
                    return;
                c = in.Next();
            }
            state = 10;
            break;
        }
    }
}

BoConfig::Line* BoConfig::FindLine(const char* key) const
{
    if (key == nullptr)
        return nullptr;
    for (RyList::Node* n = m_Lines.First(); n != m_Lines.End(); n = n->pNext)
    {
        Line* line = static_cast<Line*>(n->pItem);
        const char* k = line->GetKey();
        if (k != nullptr && std::strcmp(k, key) == 0)
            return line;
    }
    return nullptr;
}

// Does not look for an existing key: if there is one, FindLine goes on returning the earlier line.
// The new line belongs to the config, so callers must not delete it.
BoConfig::Line* BoConfig::CreateLine(const char* key)
{
    if (key == nullptr || key[0] == 0)
        return nullptr;
    RY_MEM_OWNER("BoConfig::CreateLine");
    Line* line = new Line;
    line->AppendWord(key);
    m_Lines.PushBack(line);
    return line;
}

void BoConfig::ClearLineValues(Line* line)
{
    if (line != nullptr)
        line->ClearValues();
}

void BoConfig::AppendIntToLine(Line* line, int value)
{
    if (line == nullptr)
        return;
    char word[kWordSize];
    std::snprintf(word, sizeof word, "%i", value);
    line->AppendWord(word);
}

// Six decimals are kept: 0.5 becomes "0.500000", but 0.0000001 becomes "0.000000". The longest
// finite float takes 47 characters with its sign, so it fits the buffer.
void BoConfig::AppendFloatToLine(Line* line, float value)
{
    if (line == nullptr)
        return;
    char word[kWordSize];
    std::snprintf(word, sizeof word, "%f", static_cast<double>(value));
    line->AppendWord(word);
}

void BoConfig::AppendStringToLine(Line* line, const char* text)
{
    if (line != nullptr)
        line->AppendWord(text);
}

bool BoConfig::WriteTo(std::FILE* file) const
{
    if (file == nullptr)
        return false;
    bool ok = true;
    bool firstLine = true;
    for (RyList::Node* n = m_Lines.First(); n != m_Lines.End(); n = n->pNext)
    {
        if (!firstLine)
            ok = std::fputc('\n', file) != EOF && ok;
        firstLine = false;
        const Line* line = static_cast<const Line*>(n->pItem);
        bool firstWord = true;
        for (RyList::Node* w = line->m_Words.First(); w != line->m_Words.End(); w = w->pNext)
        {
            if (!firstWord)
                ok = std::fputc(' ', file) != EOF && ok;
            firstWord = false;
            // The write stands before "&& ok" so that it is still attempted after an earlier
            // failure, while ok stays false once it has become false.
            ok = std::fputs(static_cast<const char*>(w->pItem), file) >= 0 && ok;
        }
    }
    return ok;
}

// Takes over the file: it is closed even after a failed write, so the caller must not use it
// again. Callers that need the result use WriteTo.
void BoConfig::Write(std::FILE* file) const
{
    if (file == nullptr)
        return;
    WriteTo(file);
    std::fclose(file);
}

int BoConfig::ParseIntWord(const Line* line, int index)
{
    return line ? RyStringToInt(line->GetWord(index)) : 0;
}

float BoConfig::ParseFloatWord(const Line* line, int index)
{
    return line ? RyStringToFloat(line->GetWord(index)) : 0.0f;
}

int BoConfig::ParseInt(const Line* line) { return ParseIntWord(line, 1); }
float BoConfig::ParseFloat(const Line* line) { return ParseFloatWord(line, 1); }

// Words other than the two exact spellings are read as numbers, so "2" gives true while "0" and
// "True" give false.
bool BoConfig::ParseBool(const Line* line)
{
    const char* word = line ? line->GetWord(1) : nullptr;
    if (word == nullptr)
        return false;
    if (std::strcmp(word, "false") == 0)
        return false;
    if (std::strcmp(word, "true") == 0)
        return true;
    return RyStringToInt(word) != 0;
}

std::uint32_t BoConfig::ParseHex(const Line* line)
{
    return line ? RyStringToHex(line->GetWord(1)) : 0u;
}

// Hands out the line's own buffer, not a copy, so it must not outlive the line's values.
const char* BoConfig::ParseString(const Line* line) { return line ? line->GetWord(1) : nullptr; }
