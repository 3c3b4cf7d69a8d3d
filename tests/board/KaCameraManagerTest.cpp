// The camera manager: the singleton, the gameplay camera's creation, lookup and activation, and
// the AllowFreeEyeCam setting.
#include <gtest/gtest.h>

#include "CameraTestSupport.h"
#include "KaCamera.h"
#include "KaCameraGameplay.h"
#include "KaCameraManager.h"

namespace {

using cameratest::CameraTest;

// Each test here runs against a manager made fresh in SetUp and reached through
// g_pKaCameraManager. The cases create gameplay cameras, look them up and activate them, while the
// manager holds both the list of cameras and the current one. The singleton case deletes the
// manager itself, so the fixture relies on a second DeleteInstance doing nothing. The setting case
// leaves the cameras alone and rebuilds the configuration singleton for each value it reads.
class CameraManager : public CameraTest {
protected:
    void SetUp() override {
        // The base fixture comes up before the manager and goes down after it, so the manager
        // lives wholly within the base's lifetime.
        CameraTest::SetUp();
        KaCameraManager::CreateInstance();
    }
    void TearDown() override {
        KaCameraManager::DeleteInstance();
        CameraTest::TearDown();
    }
};

TEST_F(CameraManager, SingletonIsMadeOnceAndDeletedWithItsPointer) {
    KaCameraManager* first = g_pKaCameraManager;
    ASSERT_NE(first, nullptr);
    KaCameraManager::CreateInstance();
    EXPECT_EQ(g_pKaCameraManager, first);
    KaCameraManager::DeleteInstance();
    EXPECT_EQ(g_pKaCameraManager, nullptr);
    // The pointer is already null, so this call must do nothing. TearDown then deletes once more
    // under the same condition.
    KaCameraManager::DeleteInstance();
}

TEST_F(CameraManager, GameplayCameraIsNamedInitialisedAndFoundByHash) {
    KaCameraManager& m = *g_pKaCameraManager;
    EXPECT_EQ(m.FindGameplayCamera(), nullptr);
    KaCameraGameplay* cam = m.CreateGameplayCamera();
    ASSERT_NE(cam, nullptr);
    EXPECT_STREQ(cam->GetName(), "Gameplay");
    EXPECT_EQ(cam->hName, RyHashString("Gameplay"));
    EXPECT_FLOAT_EQ(cam->fDamping, 0.9f);
    EXPECT_EQ(cam->AsCameraGameplay(), cam);
    EXPECT_EQ(m.FindGameplayCamera(), cam);
    // A second one is listed after the first, which stays the one found.
    m.CreateGameplayCamera();
    EXPECT_EQ(m.GetCameras().GetCount(), 2);
    EXPECT_EQ(m.FindGameplayCamera(), cam);
}

TEST_F(CameraManager, ActivationNeedsAGameplayCameraAndDeletionForgetsTheCurrentOne) {
    KaCameraManager& m = *g_pKaCameraManager;
    m.ActivateGameplayCamera();
    EXPECT_EQ(m.GetCurrentCamera(), nullptr);
    KaCameraGameplay* cam = m.CreateGameplayCamera();
    m.ActivateGameplayCamera();
    EXPECT_EQ(m.GetCurrentCamera(), cam);
    m.ActivateGameplayCamera();
    EXPECT_EQ(m.GetCurrentCamera(), cam);
    m.DeleteAllCameras();
    EXPECT_EQ(m.GetCameras().GetCount(), 0);
    // The current camera was one of those just deleted, so the pointer has to be cleared or it
    // would dangle.
    EXPECT_EQ(m.GetCurrentCamera(), nullptr);
    EXPECT_EQ(m.FindGameplayCamera(), nullptr);
}

TEST_F(CameraManager, FreeEyeCamSettingReadsAsBoolean) {
    struct Case {
        const char* word;  // null: a key without a value
        bool present, allowed;
    };
    const Case cases[] = {{nullptr, false, false}, {nullptr, true, false}, {"true", true, true},
                          {"false", true, false}, {"1", true, true}};
    for (const Case& c : cases) {
        // A new configuration drops the key left by the case before, so each value is read on its
        // own.
        KaConfigManager::DeleteInstance();
        KaConfigManager::CreateInstance();
        if (c.present) SetKey("AllowFreeEyeCam", c.word);
        EXPECT_EQ(KaCameraManager::IsFreeEyeCamAllowed(), c.allowed) << (c.word ? c.word : "-");
    }
    // With no configuration manager at all, the setting must still answer false.
    KaConfigManager::DeleteInstance();
    EXPECT_FALSE(KaCameraManager::IsFreeEyeCamAllowed());
}

}  // namespace
