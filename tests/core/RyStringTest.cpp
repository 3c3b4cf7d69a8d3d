// The name hash, the owned string and the text conversions.
#include "RyString.h"

#include <gtest/gtest.h>

// Plain FNV-1a of an empty text would be the start value 0x811C9DC5. Both hash functions return 0
// for it instead, so 0 can stand for "no name".
TEST(RyHashString, NullAndEmptyAreZero)
{
    EXPECT_EQ(RyHashString(nullptr), 0u);
    EXPECT_EQ(RyHashString(""), 0u);
    EXPECT_EQ(RyHashStringExact(""), 0u);
}

// The fold sets bit 0x20 of each character before it is mixed in. "a", "true" and "false" already
// have that bit everywhere, so both columns agree; the capital in "Shell" and "Boot" makes them
// differ.
TEST(RyHashString, ReferenceValues)
{
    struct Case { const char* text; u32 folded; u32 exact; };
    // "a" is the plain FNV-1a value; the rest come from our own implementation of the fold.
    const Case cases[] = {
        {"a", 0xE40C292Cu, 0xE40C292Cu},
        {"true", 0x4DB211E5u, 0x4DB211E5u},
        {"false", 0x0B069958u, 0x0B069958u},
        {"Shell", 0x11E1FC01u, 0xBA1969A1u},
        {"Boot", 0xD094A1D5u, 0x377438F5u},
        {"A\xE9", 0xC5DB181Fu, 0x862A653Fu},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(RyHashString(c.text), c.folded) << c.text;
        EXPECT_EQ(RyHashStringExact(c.text), c.exact) << c.text;
    }
}

TEST(RyHashString, FoldMakesThesePairsEqual)
{
    // Setting bit 0x20 is not a true lower-casing, so it also joins characters that are not
    // letters: '@' is 0x40 and becomes 0x60, the backquote, and a tab is 0x09 and becomes 0x29,
    // the closing bracket.
    const char* pairs[][2] = {{"Shell", "sHELL"}, {"x@", "x`"}, {"x[", "x{"}, {"x_", "x\x7F"}, {"x\t", "x)"}};
    for (auto& p : pairs)
        EXPECT_EQ(RyHashString(p[0]), RyHashString(p[1])) << p[0];
    EXPECT_NE(RyHashString("Shell"), RyHashString("Shel"));
}

TEST(RyHashString, HighBytesAreSignExtended)
{
    // 0xE9 sign-extended is 0xFFFFFFE9: the upper 24 bits of the state flip as well.
    u32 h = 0x811C9DC5u;
    // 0xE9 already contains bit 0x20, so the fold changes nothing here and the result depends on
    // the sign extension alone.
    h ^= (0xFFFFFFE9u | 0x20u);
    h *= 16777619u;
    EXPECT_EQ(RyHashString("\xE9"), h);
}

TEST(RyString, SetKeepsFirstTextUntilCleared)
{
    RyString s;
    EXPECT_TRUE(s.IsEmpty());
    // A text that is already held wins over a later one; passing null drops it and makes room for
    // the next. The size counts the terminator, so "first" gives 6. ClearString leaves the size as
    // it was, hence 7 for "second" at the end.
    s.SetCString("first");
    s.SetCString("second");
    EXPECT_STREQ(s.GetCString(), "first");
    EXPECT_EQ(s.GetSize(), 6);
    s.SetCString(nullptr);
    EXPECT_EQ(s.GetCString(), nullptr);
    s.SetCString("second");
    EXPECT_STREQ(s.GetCString(), "second");
    s.ClearString();
    EXPECT_EQ(s.GetCString(), nullptr);
    EXPECT_EQ(s.GetSize(), 7);
}

TEST(RyString, CopiesOwnTheirText)
{
    RyString a("abc");
    RyString b(a);
    RyString c;
    c = a;
    // Clearing the source after both copies shows that neither the copy constructor nor the
    // assignment shares its buffer.
    a.ClearString();
    EXPECT_STREQ(b.GetCString(), "abc");
    EXPECT_STREQ(c.GetCString(), "abc");
}

TEST(RyStringConversions, ToInt)
{
    struct Case { const char* text; int value; };
    // The prefix picks the base, so "010" is octal 8. Parsing stops at the first character that
    // does not fit, and values above the signed range wrap to 32 bits: 4294967295 becomes -1.
    const Case cases[] = {{"0x1F", 31}, {"010", 8}, {"  -12xyz", -12}, {"+7", 7}, {"abc", 0},
                          {"", 0}, {nullptr, 0}, {"4294967295", -1}, {"0xFFFFFFFF", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(RyStringToInt(c.text), c.value) << (c.text ? c.text : "(null)");
}

TEST(RyStringConversions, ToBoolFoldsCaseOfTheWords)
{
    struct Case { const char* text; bool value; };
    // Text that is neither word counts as a number, true when it is not zero: "2" is true, while
    // "abc" parses to 0 and is false.
    const Case cases[] = {{"true", true}, {"TRUE", true}, {"True", true}, {"FaLsE", false},
                          {"0", false}, {"2", true}, {"abc", false}, {nullptr, false}};
    for (const Case& c : cases)
        EXPECT_EQ(RyStringToBool(c.text), c.value) << (c.text ? c.text : "(null)");
}

TEST(RyStringConversions, FloatAndHexStartFromZero)
{
    EXPECT_FLOAT_EQ(RyStringToFloat("1.25x"), 1.25f);
    EXPECT_EQ(RyStringToFloat("x"), 0.0f);
    EXPECT_EQ(RyStringToHex("ff"), 255u);
    EXPECT_EQ(RyStringToHex("0xDEADBEEF"), 0xDEADBEEFu);
    EXPECT_EQ(RyStringToHex("zz"), 0u);
}

TEST(RyStringConversions, ToString)
{
    // The overload decides the form: an unsigned char prints as a number, a char as a character.
    // 4000000000 is above the signed maximum and would turn negative if it went through int.
    // Floats get six decimals, and 1e20f shows the nearest value a float can hold.
    EXPECT_EQ(RyToString(true), "true");
    EXPECT_EQ(RyToString(false), "false");
    EXPECT_EQ(RyToString(static_cast<unsigned char>(200)), "200");
    EXPECT_EQ(RyToString('x'), "x");
    EXPECT_EQ(RyToString(4000000000u), "4000000000");
    EXPECT_EQ(RyToString(-5), "-5");
    EXPECT_EQ(RyToString(0.5f), "0.500000");
    EXPECT_EQ(RyToString(1e20f), "100000002004087734272.000000");
    EXPECT_EQ(RyToHexString(255u), "ff");
    EXPECT_EQ(RyToHexString(0u), "0");
}
