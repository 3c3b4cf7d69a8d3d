// Shared set-up of the camera tests: a 1536 x 1536 frame (width factor 1.5, screen scale 2, so
// mixing the two factors shows), a fresh settings manager and the global zoom reset.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "Director.h"
#include "KaActorVisible.h"
#include "KaConfigManager.h"
#include "KaUtils.h"
#include "RyList.h"
#include "Touch.h"
#include "View.h"

namespace cameratest {

constexpr float kW = 1536.0f;
constexpr float kH = 1536.0f;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_OldFrame = eng::View::instance().getFrameSize();
        eng::View::instance().setFrameSize(kW, kH);
        KaUtils::SetScaleFactors(kW, kH);
        KaConfigManager::DeleteInstance();
        KaConfigManager::CreateInstance();
        g_fKaGlobalZoom = 1.0f;
    }
    void TearDown() override {
        KaConfigManager::DeleteInstance();
        g_fKaGlobalZoom = 1.0f;
        KaUtils::SetScaleFactors(1024.0f, 768.0f);
        eng::View::instance().setFrameSize(m_OldFrame.width, m_OldFrame.height);
    }
    // A settings line; a null word gives a key without a value.
    static void SetKey(const char* key, const char* word) {
        BoConfig::Line* line = g_pKaConfigManager->PrepareUserLine(key);
        if (word != nullptr) line->AppendWord(word);
    }

private:
    eng::Size m_OldFrame;
};

// Fingers in view coordinates and the touch list a packet points at.
class Fingers {
public:
    explicit Fingers(std::vector<eng::Vec2> starts) : m_Touches(starts.size()) {
        for (size_t i = 0; i < starts.size(); ++i) m_Touches[i].begin((int)i, starts[i]);
        Relist(starts.size());
    }
    // Moves the fingers; only the first `listed` appear in the list.
    void Move(std::vector<eng::Vec2> to, size_t listed) {
        for (size_t i = 0; i < to.size(); ++i) m_Touches[i].moveTo(to[i]);
        Relist(listed);
    }
    RyList* List() { return &m_List; }

private:
    void Relist(size_t listed) {
        m_List.Clear();
        for (size_t i = 0; i < listed; ++i) m_List.PushBack(&m_Touches[i]);
    }
    std::vector<eng::Touch> m_Touches;
    RyList m_List;
};

}  // namespace cameratest
