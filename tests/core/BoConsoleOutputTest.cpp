// The console output: colours per line, the line limit, the listener and the published pointer.
#include "BoConsoleOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Colour = BoConsoleOutput::Colour;

// Keeps a copy of the text of each line it is told about and counts the clears, so a test can
// compare what was announced with what the output still holds.
class Recorder : public BoConsoleOutput::Listener
{
public:
    void OnConsoleLine(const BoConsoleOutput::Line& line) override { lines.push_back(line.text); }
    void OnConsoleCleared() override { ++clears; }
    std::vector<std::string> lines;
    int clears = 0;
};
} // namespace

TEST(BoConsoleOutputTest, LinesKeepTheColourTheyWereWrittenIn)
{
    BoConsoleOutput out;
    out.AddLine("plain");
    out.SetColour(255, 0, 255);
    out.AddLine("server");
    // A colour given with the call wins over the 255, 0, 255 set above.
    out.AddLine("given", Colour{1, 2, 3});
    out.ResetColour();
    out.AddLine("after");
    ASSERT_EQ(out.GetLineCount(), 4);
    EXPECT_EQ(out.GetLine(0).colour, BoConsoleOutput::kDefaultColour);
    EXPECT_EQ(out.GetLine(1).colour, (Colour{255, 0, 255}));
    EXPECT_EQ(out.GetLine(2).colour, (Colour{1, 2, 3}));
    EXPECT_EQ(out.GetLine(3).colour, (Colour{255, 255, 255}));
    EXPECT_EQ(out.GetColour(), BoConsoleOutput::kDefaultColour);
    EXPECT_NE(out.GetClientColour(), BoConsoleOutput::kDefaultColour);
}

TEST(BoConsoleOutputTest, OldestLinesGoBeyondTheLimit)
{
    BoConsoleOutput out(3);
    for (int i = 0; i < 5; ++i)
        out.AddLine(std::to_string(i));
    // Five lines against a limit of three: "0" and "1" drop out, and index 0 moves on to the
    // oldest line left.
    ASSERT_EQ(out.GetLineCount(), 3);
    EXPECT_EQ(out.GetLine(0).text, "2");
    EXPECT_EQ(out.GetLastLine().text, "4");
    // A limit of 0 is raised to 1, which leaves room for the line just added.
    EXPECT_EQ(BoConsoleOutput(0).GetLineLimit(), 1);
}

TEST(BoConsoleOutputTest, ListenerSeesLinesAndClears)
{
    BoConsoleOutput out(2);
    Recorder rec;
    out.SetListener(&rec);
    out.AddLine("a");
    out.AddLine("b");
    out.AddLine("c");
    out.Clear();
    // With a limit of 2, "a" has left the output by the time "c" is in. The listener still got all
    // three, and the dropped line did not count as a clear.
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(rec.clears, 1);
    EXPECT_EQ(out.GetLineCount(), 0);
}

TEST(BoConsoleOutputTest, DestroyedOutputIsNoLongerPublished)
{
    BoConsoleOutput kept;
    {
        BoConsoleOutput gone;
        BoConsoleOutput::Set(&gone);
        EXPECT_EQ(BoConsoleOutput::Get(), &gone);
    }
    // The destructor withdrew the published pointer, so nobody is handed a dead object.
    EXPECT_EQ(BoConsoleOutput::Get(), nullptr);
    BoConsoleOutput::Set(&kept);
    {
        BoConsoleOutput other;
    }
    // The object that just ended was not the published one, so a destructor must compare before it
    // clears the pointer.
    EXPECT_EQ(BoConsoleOutput::Get(), &kept);
    BoConsoleOutput::Set(nullptr);
}
