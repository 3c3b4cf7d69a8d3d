// Shared set-up of the board tests: the engine tests' hidden window, the build tree's data.
#pragma once
#include <gtest/gtest.h>

#include "../engine/EngineTestSupport.h"
#include "Director.h"
#include "FileUtils.h"
#include "KaUtils.h"
#include "RefCounted.h"
#include "TextureCache.h"
#include "View.h"
#include "../support/NeededTool.h"

namespace boardtest {

using enginetest::kWinH;
using enginetest::kWinW;
using enginetest::scratchRoot;

// A texture and a font the generators put into the build tree.
constexpr const char* kTexture = "Textures/ParkingSpotIndicator.png";
constexpr int kTextureSide = 88;
constexpr const char* kFont = "old_sans_black_20.fnt";

// Window open at the test size, data from the build tree, scale factors of a 1024 x 768 window;
// afterwards the scene, the textures and the pool are released.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!enginetest::openView()) VORSTAL_NEEDS("a video driver");
        eng::View::instance().setFrameSize((float)kWinW, (float)kWinH);
        eng::FileUtils::instance().setSearchRoot(VORSTAL_RESOURCES_DIR);
        KaUtils::SetScaleFactors(1024.0f, 768.0f);
    }
    void TearDown() override {
        KaUtils::SetScaleFactors(1024.0f, 768.0f);
        eng::Director::instance().shutdown();
    }
};

}  // namespace boardtest
