// Shared pieces of the control tests: a parent that records what its children report, touch
// lists in window coordinates, showing an element at once, two loaded sound effects.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../platform/SoundTestFiles.h"
#include "GuiTestSupport.h"
#include "KaConfigManager.h"
#include "KaSoundManager.h"
#include "RyString.h"
#include "Touch.h"

namespace guitest {

// A second texture of another size.
constexpr const char* kWideTexture = "Textures/GuiButtonBackUp.png";
constexpr float kWideW = 260.0f, kWideH = 62.0f;

// Records the kind, sender and ints of every message a child sends up.
struct RecordingParent : KaGui {
    struct Got {
        std::uint32_t kind, sender;
        std::vector<std::int32_t> ints;
    };
    void HandleMessage(const KaGuiMessage& m) override {
        Got g{m.GetKind(), m.GetSender(), {}};
        for (int i = 0; i < m.GetIntCount(); ++i) g.ints.push_back(m.GetInt(i));
        got.push_back(g);
    }
    std::vector<std::uint32_t> Kinds() const {
        std::vector<std::uint32_t> k;
        for (const Got& g : got) k.push_back(g.kind);
        return k;
    }
    std::vector<Got> got;
};

// Touches at window points (y up), in list order; the list holds eng::Touch*.
class Touches {
public:
    Touches(std::initializer_list<eng::Vec2> points) {
        for (const eng::Vec2& p : points) {
            m_Touches.push_back(std::make_unique<eng::Touch>());
            m_Touches.back()->begin((int)m_Touches.size() - 1,
                                    eng::Vec2(p.x, (float)boardtest::kWinH - p.y));
            m_List.PushBack(m_Touches.back().get());
        }
    }
    RyList* List() { return &m_List; }

private:
    std::vector<std::unique_ptr<eng::Touch>> m_Touches;
    RyList m_List;
};

// Shows the element and runs its appear animation to the end.
inline void ShowNow(KaGuiAnim* e) {
    e->Show();
    for (int i = 0; i < 30 && e->GetVisibility() != KaGuiAnim::kShown; ++i) e->Update(0.02f);
}

// A sound manager with two short effects loaded under the given names; removed afterwards.
class TwoEffects {
public:
    TwoEffects(const char* first, const char* second) {
        soundtest::WriteWav(m_Folder.Root() + "/Beep.wav", 0.5);
        KaConfigManager::CreateInstance();
        KaSoundManager::CreateInstance();
        const std::string path = m_Folder.Root() + "/Beep.wav";
        a = g_pKaSoundManager->LoadSoundEffect(path.c_str(), first);
        b = g_pKaSoundManager->LoadSoundEffect(path.c_str(), second);
    }
    ~TwoEffects() {
        KaSoundManager::DeleteInstance();
        KaConfigManager::DeleteInstance();
    }
    BoSoundEffect* a = nullptr;
    BoSoundEffect* b = nullptr;

private:
    soundtest::DataFolder m_Folder;
};

// A host with a recording parent for the controls under test.
struct ControlTest : GuiTest {
    void SetUp() override {
        GuiTest::SetUp();
        if (IsSkipped()) return;
        host = std::make_unique<Host>();
        parent = host->Add(new RecordingParent);
    }
    void TearDown() override {
        host.reset();
        GuiTest::TearDown();
    }
    std::unique_ptr<Host> host;
    RecordingParent* parent = nullptr;
};

}  // namespace guitest
