// Owner of the cameras and of the current one; one per game screen.
#pragma once

#include "RyList.h"

class KaCamera;
class KaCameraGameplay;

class KaCameraManager
{
public:
    static constexpr const char* kGameplayCameraName = "Gameplay";

    // Makes the singleton when none exists.
    static void CreateInstance();
    // Deletes it (and its cameras) and clears the pointer.
    static void DeleteInstance();
    // AllowFreeEyeCam as a boolean (false when absent); read by the game screen on start.
    static bool IsFreeEyeCamAllowed();

    KaCameraManager() = default;
    KaCameraManager(const KaCameraManager&) = delete;
    KaCameraManager& operator=(const KaCameraManager&) = delete;
    virtual ~KaCameraManager();

    // A new initialised camera named "Gameplay", appended to the list.
    KaCameraGameplay* CreateGameplayCamera();
    // The first camera named "Gameplay" by hash, or null.
    KaCameraGameplay* FindGameplayCamera() const;
    // The gameplay camera becomes current (the old one is deactivated); nothing without one.
    void ActivateGameplayCamera();
    // Deletes every camera; no camera is current afterwards.
    void DeleteAllCameras();

    KaCamera* GetCurrentCamera() const { return m_pCurrentCamera; }
    const RyList& GetCameras() const { return m_Cameras; }

private:
    KaCamera* m_pCurrentCamera = nullptr;
    RyList m_Cameras; // items: owned KaCamera*
};

extern KaCameraManager* g_pKaCameraManager;
