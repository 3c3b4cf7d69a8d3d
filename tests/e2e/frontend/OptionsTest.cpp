// The options window as a person uses it: the music slider dragged, Back writing the settings
// file, the display size left alone when its slider was not touched, a second start reading it.
#include "FrontEndScreens.h"

#include <fstream>
#include <sstream>

namespace
{
class Options : public e2e::GameTest
{
protected:
    std::string Settings(const e2e::Game& g) const
    {
        std::ifstream in(g.DataFolder() / "Ini" / "Settings.ini");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteSettings(const e2e::Game& g, const std::string& text) const
    {
        std::ofstream(g.DataFolder() / "Ini" / "Settings.ini") << text;
    }
    // The music volume a settings text holds (-1 without one).
    double Volume(const std::string& settings) const
    {
        const std::size_t at = settings.find("fVolumeMusic ");
        return at == std::string::npos ? -1.0 : std::stod(settings.substr(at + 13));
    }
    // Opens the options from the title menu.
    void Open(e2e::Game& g)
    {
        ASSERT_TRUE(g.Click(0, -75));
        ASSERT_TRUE(g.WaitForLine("Title menu: options")) << g.Error();
    }
    // The design x of a slider value on the music slider's track (x -200 times the width
    // factor, 256 long).
    double MusicKnobX(const e2e::Game& g, double value) const
    {
        return g.Wide(-200.0) + 256.0 * value - 128.0;
    }
};
} // namespace

TEST_F(Options, MusicDraggedThenBackWritesTheSettingsAndKeepsTheDisplaySize)
{
    WriteSettings(game, "iResolution 1024 768\n");
    ASSERT_TRUE(frontend::StartAtTitle(game, "fVolumeMusic 1.0\nfVolumeEffects 1.0\n")) << game.Error();
    Open(game);
    EXPECT_TRUE(game.WaitForTexture("options", "GuiButtonBackUp.png", 0, -190, -110, 0)) << game.Output();
    EXPECT_TRUE(game.WaitForTexture("options", "ActorVisibleYellowCake.png", MusicKnobX(game, 1.0), 160))
        << "the music knob at full volume";
    ASSERT_TRUE(game.Drag(MusicKnobX(game, 1.0), 160, MusicKnobX(game, 0.5), 160));
    EXPECT_TRUE(game.WaitForTexture("options-dragged", "ActorVisibleYellowCake.png", MusicKnobX(game, 0.5),
                                         160))
        << "the music knob half way";
    ASSERT_TRUE(game.Click(0, -190));
    ASSERT_TRUE(game.WaitForLine("Title menu: main")) << game.Error();
    const std::string saved = Settings(game);
    EXPECT_NEAR(Volume(saved), 0.5, 0.02) << saved;
    EXPECT_NE(saved.find("fVolumeEffects 1.000000"), std::string::npos) << saved;
    EXPECT_NE(saved.find("fVelocityPanMaxSpeedPercent 1.000000"), std::string::npos) << saved;
    EXPECT_NE(saved.find("iResolution 1024 768"), std::string::npos) << saved;

    // A second start reads the new volume: its knob stands half way, and Escape writes it back.
    e2e::Game second;
    WriteSettings(second, saved);
    ASSERT_TRUE(frontend::StartAtTitle(second)) << second.Error();
    Open(second);
    EXPECT_TRUE(second.WaitForTexture("options-second", "ActorVisibleYellowCake.png",
                                         MusicKnobX(second, Volume(saved)), 160))
        << second.Output();
    ASSERT_TRUE(second.Key("Escape"));
    ASSERT_TRUE(second.WaitForLine("Title menu: main")) << second.Error();
    EXPECT_FLOAT_EQ(Volume(Settings(second)), Volume(saved)) << Settings(second);
}

TEST_F(Options, AnUntouchedDisplaySliderWritesNoDisplaySize)
{
    ASSERT_TRUE(frontend::StartAtTitle(game)) << game.Error();
    Open(game);
    ASSERT_TRUE(game.Key("Escape"));
    ASSERT_TRUE(game.WaitForLine("Title menu: main")) << game.Error();
    const std::string saved = Settings(game);
    EXPECT_NE(saved.find("fVolumeMusic"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("iResolution"), std::string::npos) << saved;
}

// A pan speed set by hand beyond the track: its knob stands at the track's end, and a Back that
// did not move it writes the hand-set value again.
TEST_F(Options, AHandSetPanSpeedSurvivesABackThatDidNotMoveIt)
{
    WriteSettings(game, "fVelocityPanMaxSpeedPercent 1.5\n");
    ASSERT_TRUE(frontend::StartAtTitle(game)) << game.Error();
    Open(game);
    EXPECT_TRUE(game.WaitForTexture("options-hand-set", "ActorVisibleYellowCake.png", 128.0, 30))
        << "the pan knob at the end of its track";
    ASSERT_TRUE(game.Click(0, -190));
    ASSERT_TRUE(game.WaitForLine("Title menu: main")) << game.Error();
    const std::string saved = Settings(game);
    EXPECT_NE(saved.find("fVelocityPanMaxSpeedPercent 1.500000"), std::string::npos) << saved;
}
