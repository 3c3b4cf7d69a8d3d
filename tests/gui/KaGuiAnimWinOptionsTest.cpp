// The options window: the display-size table and rows, the sliders acting at once (the playing
// music's volume in the same frame), and what Back writes to "Ini/Settings.ini".
#include "KaGuiAnimWinOptions.h"

#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/SoundTestFiles.h"
#include "Director.h"
#include "GuiTestSupport.h"
#include "View.h"
#include "KaCameraGameplay.h"
#include "KaCameraManager.h"
#include "KaConfigManager.h"
#include "KaGuiManager.h"
#include "KaLabelBmFont.h"
#include "KaSoundManager.h"
#include "KaUtils.h"
#include "Touch.h"

using namespace guitest;

namespace {

class OptionsTest : public ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        if (IsSkipped()) return;
        // Settings and music come from a scratch data folder; images still from the build tree.
        m_Root = m_Folder.Root();
        ::mkdir((m_Root + "/Ini").c_str(), 0755);
        KaUtils::SetDataRoot(m_Root.c_str());
        KaConfigManager::CreateInstance();
        g_fKaVolumeMusic = 0.8f;
        g_fKaVolumeEffects = 0.6f;
    }
    void TearDown() override {
        KaCameraManager::DeleteInstance();
        KaSoundManager::DeleteInstance();
        KaConfigManager::DeleteInstance();
        KaGuiAnimWinOptions::SetDesktopSizeOverride(0, 0);
        KaUtils::SetDataRoot("");
        g_fKaVolumeMusic = g_fKaVolumeEffects = 1.0f;
        ManagerTest::TearDown();
    }
    KaGuiAnimWinOptions* Make() {
        auto* win = new KaGuiAnimWinOptions;
        m_Manager.AddGui(win, nullptr);
        win->AddListener(&m_Recorder);
        win->HandleMessage(KaGuiMessage::Show());
        for (int i = 0; i < 100 && win->GetVisibility() != KaGuiAnim::kShown; ++i) Frame(win);
        EXPECT_EQ(win->GetVisibility(), KaGuiAnim::kShown);
        return win;
    }
    void Frame(KaGuiAnimWinOptions* win) { m_Manager.UpdateGui(win, 0.016f); }
    // Presses the slider's knob, drags it by dx window pixels in the same frame, releases it.
    void Drag(KaGuiAnimWinOptions* win, std::uint32_t sliderId, float dx) {
        KaGuiAnimSlider* slider = win->FindSlider(sliderId);
        ASSERT_NE(slider, nullptr);
        const eng::Vec2 knob = slider->GetKnob()->GetAbsolutePosition();
        const float h = eng::Director::instance().getWinSize().height;
        eng::Touch touch;
        touch.begin(0, eng::Vec2(knob.x, h - knob.y));
        RyList list;
        list.PushBack(&touch);
        ASSERT_TRUE(m_Manager.OnTouchesDown(&list));
        touch.moveTo(eng::Vec2(knob.x + dx, h - knob.y));
        m_Manager.OnTouchesMoved(&list);
        m_Manager.OnTouchesUp(&list);
    }
    std::string SavedFile() const {
        std::ifstream in(m_Root + "/Ini/Settings.ini");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    soundtest::DataFolder m_Folder;
    std::string m_Root;
    EventRecorder m_Recorder;
};

}  // namespace

TEST(OptionsTable, RowsAndTheSmallestRowThatHoldsASize) {
    EXPECT_EQ(KaGuiAnimWinOptions::GetResolution(0).width, 480);
    EXPECT_EQ(KaGuiAnimWinOptions::GetResolution(20).height, 4608);
    // Index 21 is the end marker. It and a negative index read as a zero size rather than running
    // off the table.
    EXPECT_EQ(KaGuiAnimWinOptions::GetResolution(21).width, 0);
    EXPECT_EQ(KaGuiAnimWinOptions::GetResolution(-1).height, 0);
    struct Case { int w, h, index; };
    // A result of 21, as for 1700 x 1300 or 9000 x 100, means that no row was chosen; it must not
    // be used as a size.
    for (const Case c : {Case{1000, 700, 3}, Case{1366, 768, 11}, Case{1700, 1300, 21}, Case{1920, 1080, 13},
                         Case{1152, 900, 21}, Case{1280, 1024, 10}, Case{4096, 3100, 19}, Case{9000, 100, 21},
                         Case{100, 100, 0}, Case{2048, 1, 15}})
        EXPECT_EQ(KaGuiAnimWinOptions::ResolutionIndexFromSize(c.w, c.h), c.index) << c.w << "x" << c.h;
}

// The desktop's row is one the desktop can show, never the end marker.
TEST(OptionsTable, TheDesktopRowFitsTheDesktop) {
    // This lookup goes the other way from ResolutionIndexFromSize: 1366 x 768 gives row 7 here and
    // row 11 there, so the two cannot be swapped. A desktop smaller than row 0 still gets row 0,
    // and a huge one stops at 20, short of the end marker.
    struct Case { int w, h, index; };
    for (const Case c : {Case{1920, 1080, 13}, Case{1366, 768, 7}, Case{1700, 1300, 12}, Case{300, 200, 0},
                         Case{10000, 10000, 20}, Case{1280, 1024, 10}})
        EXPECT_EQ(KaGuiAnimWinOptions::LargestIndexWithin(c.w, c.h), c.index) << c.w << "x" << c.h;
}

// Every row the slider starts on maps back to itself, also when a knob moved away comes back a
// little to either side of where it stood.
TEST(OptionsTable, TheSliderValueOfARowSelectsThatRow) {
    for (int desktop = 1; desktop < KaGuiAnimWinOptions::kResolutionCount; ++desktop)
        for (int current = 0; current <= desktop; ++current)
            for (float off : {0.0f, -0.4f, 0.4f}) {
                const float value = ((float)current + off) / (float)desktop;
                ASSERT_EQ(KaGuiAnimWinOptions::SelectedIndexFromValue(desktop, value), current)
                    << current << "/" << desktop << " off " << off;
            }
    EXPECT_EQ(KaGuiAnimWinOptions::SelectedIndexFromValue(13, 0.45f), 6);
    EXPECT_EQ(KaGuiAnimWinOptions::SelectedIndexFromValue(13, 2.0f), 13);
    EXPECT_EQ(KaGuiAnimWinOptions::SelectedIndexFromValue(0, 1.0f), 0);
    EXPECT_EQ(KaGuiAnimWinOptions::SelectedIndexFromValue(13, std::nanf("")), 0);
}

TEST_F(OptionsTest, SlidersStartFromTheVolumesAndSettingsAndTheCaptionNamesTheSize) {
    KaGuiAnimWinOptions::SetDesktopSizeOverride(1920, 1080);
    BoConfig::AppendStringToLine(g_pKaConfigManager->PrepareUserLine("fVelocityPanMaxSpeedPercent"), "0.4");
    auto* win = Make();
    EXPECT_EQ(win->GetDesktopIndex(), 13);
    EXPECT_EQ(win->GetCurrentIndex(), 0);  // the small test window
    EXPECT_FLOAT_EQ(win->FindSlider(win->GetMusicSliderId())->GetValue(), 0.8f);
    EXPECT_FLOAT_EQ(win->FindSlider(win->GetEffectsSliderId())->GetValue(), 0.6f);
    EXPECT_FLOAT_EQ(win->FindSlider(win->GetPanSliderId())->GetValue(), 0.4f);
    EXPECT_FLOAT_EQ(win->FindSlider(win->GetResolutionSliderId())->GetValue(), 0.0f);
    EXPECT_EQ(win->GetSelectedIndex(), 0);
    EXPECT_EQ(win->FindSlider(win->GetResolutionSliderId())->GetCaption()->getString(), "Display Size (480 x 320)");
    EXPECT_FLOAT_EQ(win->GetSize().width, 922.0f);
    EXPECT_FLOAT_EQ(win->GetBaseSize().height, 650.0f);
    EXPECT_FLOAT_EQ(win->FindSlider(win->GetMusicSliderId())->GetLocalPosition().x, -200.0f);

    Drag(win, win->GetResolutionSliderId(), 200.0f);
    Frame(win);
    EXPECT_TRUE(win->WasResolutionMoved());
    EXPECT_EQ(win->GetSelectedIndex(), 10);  // 200 of 256 track points of 13 rows
    EXPECT_NE(win->FindSlider(win->GetResolutionSliderId())->GetCaption()->getString().find("after restart)"),
              std::string::npos);
}

// The order of the setup counts: the tune is on disk before it is loaded, bPlayMusic is set before
// the sound manager is created, and the music is already playing when the slider moves. The camera
// is there so that the pan slider's effect can be read from it.
TEST_F(OptionsTest, DraggingTheMusicSliderSetsThePlayingMusicsVolumeInTheSameFrame) {
    soundtest::WriteWav(m_Root + "/Sounds/Tune.wav", 2.0);
    BoConfig::AppendStringToLine(g_pKaConfigManager->PrepareUserLine("bPlayMusic"), "true");
    KaSoundManager::CreateInstance();
    g_pKaSoundManager->LoadMusicTrack("Sounds/Tune.wav");
    ASSERT_TRUE(g_pKaSoundManager->HasMusicTrack());
    g_pKaSoundManager->PlayMusicTrack();
    KaCameraManager::CreateInstance();
    KaCameraGameplay* camera = g_pKaCameraManager->CreateGameplayCamera();

    auto* win = Make();
    // 128 of 256 track points is 0.5, so 0.8 falls to 0.3. The two drags of 1000 points overshoot
    // the track and must stop at its ends, 1 and 0.
    Drag(win, win->GetMusicSliderId(), -128.0f);  // half the track down from 0.8
    Drag(win, win->GetEffectsSliderId(), 1000.0f);
    Drag(win, win->GetPanSliderId(), -1000.0f);
    Frame(win);
    EXPECT_NEAR(g_fKaVolumeMusic, 0.3f, 1e-4);
    float volume = -1.0f;
    // Reads the volume from the playing channel itself, since the global alone would not show that
    // the music had changed.
    ASSERT_EQ(g_pKaSoundManager->GetMusicChannel().getVolume(&volume), eng::AUDIO_OK);
    EXPECT_NEAR(volume, 0.3f, 1e-2);
    EXPECT_FLOAT_EQ(g_fKaVolumeEffects, 1.0f);
    EXPECT_FLOAT_EQ(camera->fPanSpeedFactor, 0.0f);
}

TEST_F(OptionsTest, BackWritesTheThreeValuesAndTheSizeOnlyWhenItsSliderMoved) {
    KaGuiAnimWinOptions::SetDesktopSizeOverride(1920, 1080);
    BoConfig::Line* res = g_pKaConfigManager->PrepareUserLine("iResolution");
    // The saved size differs on purpose from row 0, where the slider starts in the small test
    // window. Writing the slider's row without a move would replace 1280 720 and be noticed.
    BoConfig::AppendIntToLine(res, 1280);
    BoConfig::AppendIntToLine(res, 720);
    auto* win = Make();
    // 64 of 256 track points is 0.25, so the music volume goes from 0.8 to 0.55.
    Drag(win, win->GetMusicSliderId(), -64.0f);
    Frame(win);
    EXPECT_TRUE(win->OnKeyBack());
    ASSERT_EQ(m_Recorder.events.size(), 1u);
    EXPECT_EQ(m_Recorder.events[0], KaGuiAnimWin::kEventBack);
    std::string saved = SavedFile();
    EXPECT_NE(saved.find("fVolumeMusic 0.55"), std::string::npos) << saved;
    EXPECT_NE(saved.find("fVolumeEffects 0.6"), std::string::npos) << saved;
    // This test saves no pan speed beforehand, so 1.0 is the value used when the setting is
    // absent.
    EXPECT_NE(saved.find("fVelocityPanMaxSpeedPercent 1.0"), std::string::npos) << saved;
    EXPECT_NE(saved.find("iResolution 1280 720"), std::string::npos) << saved;

    // The Back button does the same; a moved size slider now writes its row.
    Drag(win, win->GetResolutionSliderId(), 1000.0f);
    // The window is still up after the back key, which only saved and raised the event, so this
    // second drag finds its slider. It ends at the right of the track, on the desktop's row 13,
    // 1920 x 1080.
    Frame(win);
    win->HandleMessage(KaGuiMessage(KaGuiMessage::kButtonClicked, win->GetBackButtonId()));
    EXPECT_EQ(m_Recorder.events.size(), 2u);
    saved = SavedFile();
    EXPECT_NE(saved.find("iResolution 1920 1080"), std::string::npos) << saved;
    // The end marker's zero size must never reach the settings file.
    EXPECT_EQ(saved.find("iResolution 0 0"), std::string::npos) << saved;
}

// In a 1024 x 768 window on a 1280 x 1024 desktop the knob starts on row 3 of 10; dragged away and
// brought back short of where it stood, it still names the window's size and saves it.
TEST_F(OptionsTest, TheDisplayKnobBroughtBackNamesTheWindowsSize) {
    eng::View::instance().setFrameSize(1024.0f, 768.0f);
    KaGuiAnimWinOptions::SetDesktopSizeOverride(1280, 1024);
    auto* win = Make();
    ASSERT_EQ(win->GetCurrentIndex(), 3);
    ASSERT_EQ(win->GetDesktopIndex(), 10);
    Drag(win, win->GetResolutionSliderId(), 60.0f);
    Frame(win);
    EXPECT_EQ(win->GetSelectedIndex(), 5);
    Drag(win, win->GetResolutionSliderId(), -68.0f);
    Frame(win);
    EXPECT_EQ(win->GetSelectedIndex(), 3);
    EXPECT_EQ(win->FindSlider(win->GetResolutionSliderId())->GetCaption()->getString(), "Display Size (1024 x 768)");
    win->SaveSettings();
    EXPECT_NE(SavedFile().find("iResolution 1024 768"), std::string::npos) << SavedFile();
}

// A pan speed set by hand outside the track, or no number at all: the knob stands at an end of
// its track, the camera and the saved file keep the hand-set value until the knob is moved.
TEST_F(OptionsTest, AHandSetPanSpeedIsKeptUntilItsKnobMoves) {
    KaCameraManager::CreateInstance();
    KaCameraGameplay* camera = g_pKaCameraManager->CreateGameplayCamera();
    struct Case { const char* word; float knob, kept; const char* saved; };
    for (const Case c : {Case{"1.5", 1.0f, 1.5f, "fVelocityPanMaxSpeedPercent 1.500000"},
                         Case{"-2", 0.0f, -2.0f, "fVelocityPanMaxSpeedPercent -2.000000"},
                         Case{"nan", 1.0f, 1.0f, "fVelocityPanMaxSpeedPercent 1.000000"}}) {
        SCOPED_TRACE(c.word);
        BoConfig::Line* line = g_pKaConfigManager->PrepareUserLine("fVelocityPanMaxSpeedPercent");
        BoConfig::AppendStringToLine(line, c.word);
        auto* win = Make();
        KaGuiAnimSlider* pan = win->FindSlider(win->GetPanSliderId());
        EXPECT_FLOAT_EQ(pan->GetValue(), c.knob);
        Frame(win);
        EXPECT_FLOAT_EQ(camera->fPanSpeedFactor, c.kept);
        win->SaveSettings();
        EXPECT_NE(SavedFile().find(c.saved), std::string::npos) << SavedFile();
        m_Manager.MarkForDeletion(win);
        m_Manager.DeleteAllGuisInPendingDeletionList();
    }
    // Moved, the knob's value rules: from 1.5 (knob at 1.0) a quarter of the track down is 0.75.
    BoConfig::AppendStringToLine(g_pKaConfigManager->PrepareUserLine("fVelocityPanMaxSpeedPercent"), "1.5");
    auto* win = Make();
    Drag(win, win->GetPanSliderId(), -64.0f);
    Frame(win);
    EXPECT_FLOAT_EQ(camera->fPanSpeedFactor, 0.75f);
    win->SaveSettings();
    EXPECT_NE(SavedFile().find("fVelocityPanMaxSpeedPercent 0.750000"), std::string::npos) << SavedFile();
}

// While shown the window takes the whole of a touch, so a drag over it never pans the board.
TEST_F(OptionsTest, ADragOverTheShownWindowIsTheWindowsToItsEnd) {
    auto* win = Make();
    eng::Touch touch;
    touch.begin(0, eng::Vec2(20.0f, 20.0f));
    RyList list;
    list.PushBack(&touch);
    EXPECT_TRUE(win->OnTouchesDown(&list));
    touch.moveTo(eng::Vec2(120.0f, 20.0f));
    EXPECT_TRUE(win->OnTouchesMoved(&list));
    EXPECT_TRUE(win->OnTouchesUp(&list));
    win->HandleMessage(KaGuiMessage::Hide());
    for (int i = 0; i < 100; ++i) Frame(win);
    EXPECT_FALSE(win->OnTouchesMoved(&list));
}

TEST_F(OptionsTest, HiddenItWritesNothingAndShowHideComeOnlyFromItsParent) {
    auto* win = Make();
    win->HandleMessage(KaGuiMessage::Hide());
    // 1.6 s of frames let the window finish disappearing, after which the back key is still taken
    // but neither raises an event nor saves.
    for (int i = 0; i < 100; ++i) Frame(win);
    EXPECT_TRUE(win->OnKeyBack());
    EXPECT_TRUE(m_Recorder.events.empty());
    EXPECT_TRUE(SavedFile().empty());

    auto* parent = new TestWin;
    m_Manager.AddGui(parent, nullptr);
    auto* child = new KaGuiAnimWinOptions;
    m_Manager.AddGui(child, parent);
    // The first window had no parent and obeyed messages that named no sender. With a parent, a
    // show from id 777 is ignored and only the parent's id works.
    child->HandleMessage(KaGuiMessage(KaGuiMessage::kShow, 777));
    EXPECT_EQ(child->GetVisibility(), KaGuiAnim::kHiddenAtStart);
    child->HandleMessage(KaGuiMessage(KaGuiMessage::kShow, parent->GetId()));
    EXPECT_EQ(child->GetVisibility(), KaGuiAnim::kAppearing);
}
