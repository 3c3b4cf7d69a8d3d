// The settings file reader, its writer and the readers of a found line.
#include "BoConfig.h"
#include "BoSkipNote.h"

#include "CoreTestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The lines of a parsed text, each as its words joined by '|'.
std::vector<std::string> Parse(const std::string& text)
{
    BoConfig config;
    config.ReadAllLines(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    std::vector<std::string> out;
    // End() only marks where to stop and is not read as a line.
    for (RyList::Node* n = config.GetLines().First(); n != config.GetLines().End(); n = n->pNext)
    {
        const BoConfig::Line* line = static_cast<const BoConfig::Line*>(n->pItem);
        std::string joined;
        for (int i = 0; i < line->GetWordCount(); ++i)
            joined += (i ? "|" : "") + std::string(line->GetWord(i));
        out.push_back(joined);
    }
    return out;
}

using Lines = std::vector<std::string>;
} // namespace

TEST(BoConfigReader, LinesWordsAndComments)
{
    struct Case { std::string text; Lines lines; };
    const std::string w70(70, 'w');
    // A word keeps its first 63 characters: of 70 the last 7 are dropped, and the next word starts
    // after the blank as usual. Two slashes open a comment only where a word begins, so "a//b"
    // stays one word. The byte 0xFF ends the reading of the whole text and not just of its line:
    // the word before it is kept, but "lost 1" on the next line is gone.
    const Case cases[] = {
        {"", {}},
        {"// only a comment\n\n   \t\n// another", {}},
        {"iResolution 1024 768 //comment more words\nnext 1", {"iResolution|1024|768", "next|1"}},
        {"//x dropped\nkey a//b", {"key|a//b"}},
        {"  key   v1\t v2  \n\n\n  other", {"key|v1|v2", "other"}},
        {"key " + w70 + " after\n", {"key|" + w70.substr(0, 63) + "|after"}},
        {w70 + "\nnext", {w70.substr(0, 63), "next"}},
        {"key " + std::string(64, 'z') + "\nnext", {"key|" + std::string(63, 'z'), "next"}},
        {"key before\xFF" "after\nlost 1", {"key|before"}},
        {"\xFFkey 1", {}},
        {"last line without feed", {"last|line|without|feed"}},
        // A comment word that ends at a line feed must not swallow the next line.
        {"a 1 //\nb 2\n//\nc 3", {"a|1", "b|2", "c|3"}},
        // Windows line ends: the carriage return never sticks to a word.
        {"key 1 2\r\nother x\r\n// note\r\nlast\r", {"key|1|2", "other|x", "last"}},
        {"/ single slash\n", {"/|single|slash"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Parse(c.text), c.lines) << "input: " << c.text;
}

TEST(BoConfigReader, LoadAppendsAndRefusesMissingFiles)
{
    const std::string dir = coretest::MakeScratchDir();
    coretest::WriteBytes(dir + "/a.ini", "k 1\n");
    coretest::WriteBytes(dir + "/b.ini", "k 2\nm 3");
    coretest::WriteBytes(dir + "/empty.ini", "");
    BoConfig config;
    EXPECT_FALSE(config.Load((dir + "/missing.ini").c_str()));
    EXPECT_FALSE(config.Load(dir.c_str())); // a folder is not a settings file
    // An empty file loads with success and adds no lines, so the return value tells it from a
    // missing one.
    EXPECT_TRUE(config.Load((dir + "/empty.ini").c_str()));
    EXPECT_EQ(config.GetLineCount(), 0);
    EXPECT_TRUE(config.Load((dir + "/a.ini").c_str()));
    EXPECT_TRUE(config.Load((dir + "/b.ini").c_str()));
    // One line from a.ini and two from b.ini make 3. The repeated key k keeps both its lines, and
    // a lookup stops at the earlier one.
    EXPECT_EQ(config.GetLineCount(), 3);
    EXPECT_EQ(BoConfig::ParseInt(config.FindLine("k")), 1); // the first line wins
    EXPECT_EQ(config.FindLine("K"), nullptr);               // keys are case-sensitive
    EXPECT_EQ(BoConfig::ParseInt(config.FindLine("m")), 3);
}

TEST(BoConfigReader, WindowsFileFixture)
{
    BoConfig config;
    ASSERT_TRUE(config.Load(coretest::Fixture("crlf_settings.ini").c_str()));
    EXPECT_STREQ(BoConfig::ParseString(config.FindLine("SkipToState")), "Shell");
    EXPECT_TRUE(BoConfig::ParseBool(config.FindLine("bDisplayStats")));
    // Word 0 is the key, so index 2 asks for the second value of the line.
    EXPECT_EQ(BoConfig::ParseIntWord(config.FindLine("iResolution"), 2), 768);
}

TEST(BoConfigValues, ReadersOfWordOne)
{
    BoConfig config;
    const std::string text = "i 0x10\nf 2.5\nbt true\nbT True\nbn 3\nb0 0\nh DEADbeef\n"
                             "s word more\nempty\nbad abc\n";
    config.ReadAllLines(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    // The prefix picks the base: 0x10 is 1 * 16 + 0 = 16.
    EXPECT_EQ(BoConfig::ParseInt(config.FindLine("i")), 16);
    EXPECT_FLOAT_EQ(BoConfig::ParseFloat(config.FindLine("f")), 2.5f);
    EXPECT_TRUE(BoConfig::ParseBool(config.FindLine("bt")));
    EXPECT_FALSE(BoConfig::ParseBool(config.FindLine("bT"))); // not the word "true": read as a number
    // A word other than "true" counts as a number, and 3 is true because it is not zero. "True"
    // above gives 0 in the same way and so is false.
    EXPECT_TRUE(BoConfig::ParseBool(config.FindLine("bn")));
    EXPECT_FALSE(BoConfig::ParseBool(config.FindLine("b0")));
    // ParseHex needs no 0x in front and takes digits of either case.
    EXPECT_EQ(BoConfig::ParseHex(config.FindLine("h")), 0xDEADBEEFu);
    EXPECT_STREQ(BoConfig::ParseString(config.FindLine("s")), "word");
    // A key alone is still found here, so the readers themselves must cope with the missing word:
    // the numbers give 0, the bool false and the string null.
    const BoConfig::Line* empty = config.FindLine("empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(BoConfig::ParseInt(empty), 0);
    EXPECT_FALSE(BoConfig::ParseBool(empty));
    EXPECT_EQ(BoConfig::ParseString(empty), nullptr);
    // Text that is no number reads as 0, so a caller cannot tell it from a real zero or from a
    // missing line.
    EXPECT_EQ(BoConfig::ParseInt(config.FindLine("bad")), 0);
    EXPECT_EQ(BoConfig::ParseFloat(config.FindLine("bad")), 0.0f);
    // The null of a failed FindLine can be passed straight on to ParseInt.
    EXPECT_EQ(BoConfig::ParseInt(nullptr), 0);
}

TEST(BoConfigWriter, WordsJoinedBySpacesNoFinalLineFeed)
{
    BoConfig config;
    EXPECT_EQ(config.CreateLine(""), nullptr);
    EXPECT_EQ(config.CreateLine(nullptr), nullptr);
    // The line that comes back is already part of the config, so values are appended through the
    // pointer with no later step to add it.
    BoConfig::Line* res = config.CreateLine("iResolution");
    BoConfig::AppendIntToLine(res, 1024);
    BoConfig::AppendIntToLine(res, 768);
    BoConfig::Line* vol = config.CreateLine("fVolumeMusic");
    BoConfig::AppendFloatToLine(vol, 0.25f);
    // Keys are cut on this side as well: 70 letters go in and 63 are written.
    BoConfig::AppendStringToLine(config.CreateLine(std::string(70, 'k').c_str()), "v");
    // Clearing drops the values but keeps the key and its place in the file. The 0.25 goes, and
    // the 1.0 appended next becomes the only value.
    BoConfig::ClearLineValues(vol);
    BoConfig::AppendFloatToLine(vol, 1.0f);
    BoConfig::ClearLineValues(nullptr);

    const std::string dir = coretest::MakeScratchDir();
    const std::string path = dir + "/out.ini";
    // The test keeps no handle to close and reads the file right afterwards, so Write itself has
    // to see that the bytes are out.
    config.Write(std::fopen(path.c_str(), "wb"));
    EXPECT_EQ(coretest::ReadBytes(path),
              "iResolution 1024 768\nfVolumeMusic 1.000000\n" + std::string(63, 'k') + " v");

    BoConfig none;
    // This is the file written above. Opening it with "wb" empties it, and a config without lines
    // adds nothing.
    none.Write(std::fopen(path.c_str(), "wb"));
    EXPECT_EQ(coretest::ReadBytes(path), "");
}

TEST(BoConfigBadLines, TheFirstBadLineOfAFileIsNamedOnceOnStandardError)
{
    const std::string dir = coretest::MakeScratchDir();
    const std::string path = dir + "/Settings.ini";
    coretest::WriteBytes(path, "// comment\nfVolume 0.5\nbFullScreen\nbad\x01line here\nalso_bad\n");
    // What has been noted is remembered outside the config objects, so a note from an earlier test
    // could otherwise silence this one.
    BoSkipNote::Reset();
    BoConfig config;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(config.Load(path.c_str()));
    // A second object reading the same path adds no second note, so the limit does not belong to
    // the single config.
    BoConfig again;
    ASSERT_TRUE(again.Load(path.c_str()));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, path + ", line 3: a key without a value; the line is skipped.\n");
    EXPECT_NE(config.FindLine("fVolume"), nullptr) << "good lines are still read";
}

TEST(BoConfigBadLines, AGoodFileSaysNothing)
{
    const std::string dir = coretest::MakeScratchDir();
    const std::string path = dir + "/Good.ini";
    coretest::WriteBytes(path, "// a comment line\n\nfVolume 0.5\n  iWidth   1280  \n");
    BoSkipNote::Reset();
    BoConfig config;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(config.Load(path.c_str()));
    // Comments, blank lines and extra blanks around words do not count as bad lines.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
