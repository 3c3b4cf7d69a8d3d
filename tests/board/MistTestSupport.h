// Shared set-up of the mist, sky and particle tests: the board test window with a current
// gameplay camera at a chosen position and zoom.
#pragma once
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "KaActorVisible.h"
#include "KaCameraGameplay.h"
#include "KaCameraManager.h"

namespace misttest {

class CameraTest : public boardtest::BoardTest {
protected:
    void SetUp() override {
        boardtest::BoardTest::SetUp();
        if (IsSkipped()) return;
        KaCameraManager::CreateInstance();
        camera = g_pKaCameraManager->CreateGameplayCamera();
        g_pKaCameraManager->ActivateGameplayCamera();
        SetCamera(0.0f, 0.0f, 1.0f);
    }
    void TearDown() override {
        KaCameraManager::DeleteInstance();
        g_fKaGlobalZoom = 1.0f;
        boardtest::BoardTest::TearDown();
    }
    void SetCamera(float x, float y, float zoom) {
        camera->fPositionX = x;
        camera->fPositionY = y;
        camera->ApplyZoom(zoom);
    }
    // The window centre in the engine's pixels.
    static float CentreX() { return boardtest::kWinW / 2.0f; }
    static float CentreY() { return boardtest::kWinH / 2.0f; }

    KaCameraGameplay* camera = nullptr;
};

}  // namespace misttest
