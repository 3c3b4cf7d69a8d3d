// The camera manager: creation, lookup by name hash and activation of the gameplay camera.
#include "KaCameraManager.h"

#include "KaCamera.h"
#include "KaCameraGameplay.h"
#include "KaConfigManager.h"
#include "RyString.h"

// Holds the single camera manager, which owns its cameras and remembers which one is current. A
// gameplay camera has to be created before it can be activated, since activation searches the list
// by name hash and does nothing when the search fails. Deleting the manager deletes the cameras
// too, so camera pointers must not outlive it.
KaCameraManager* g_pKaCameraManager = nullptr;

void KaCameraManager::CreateInstance()
{
    if (g_pKaCameraManager == nullptr)
        g_pKaCameraManager = new KaCameraManager();
}

void KaCameraManager::DeleteInstance()
{
    delete g_pKaCameraManager;
    g_pKaCameraManager = nullptr;
}

bool KaCameraManager::IsFreeEyeCamAllowed()
{
    return g_pKaConfigManager != nullptr && g_pKaConfigManager->GetBool("AllowFreeEyeCam", false);
}

KaCameraManager::~KaCameraManager()
{
    DeleteAllCameras();
}

KaCameraGameplay* KaCameraManager::CreateGameplayCamera()
{
    KaCameraGameplay* camera = new KaCameraGameplay();
    camera->SetName(kGameplayCameraName);
    camera->Init();
    m_Cameras.PushBack(camera);
    return camera;
}

KaCameraGameplay* KaCameraManager::FindGameplayCamera() const
{
    // Hashed at compile time; it matches because SetName applies the same function to the same
    // name.
    constexpr std::uint32_t hGameplay = RyHashString(kGameplayCameraName);
    for (RyList::Node* n = m_Cameras.First(); n != m_Cameras.End(); n = n->pNext)
    {
        KaCamera* camera = static_cast<KaCamera*>(n->pItem);
        if (camera->hName == hGameplay)
            return camera->AsCameraGameplay();
    }
    return nullptr;
}

void KaCameraManager::ActivateGameplayCamera()
{
    KaCameraGameplay* camera = FindGameplayCamera();
    if (camera == nullptr)
        return;
    // The old camera is deactivated before the new one starts. Activating the current camera again
    // runs both calls on it.
    if (m_pCurrentCamera != nullptr)
        m_pCurrentCamera->OnDeactivate();
    camera->OnActivate();
    m_pCurrentCamera = camera;
}

void KaCameraManager::DeleteAllCameras()
{
    // The current camera is among them; it must not be left dangling.
    m_pCurrentCamera = nullptr;
    // The cameras go first while the list nodes still stand; Clear then drops the nodes that hold
    // the dead pointers.
    for (RyList::Node* n = m_Cameras.First(); n != m_Cameras.End(); n = n->pNext)
        delete static_cast<KaCamera*>(n->pItem);
    m_Cameras.Clear();
}
