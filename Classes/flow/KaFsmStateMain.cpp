// The game screen's top state.
#include "KaFsmStateMain.h"

#include "Director.h"
#include "KaActorManager.h"
#include "KaActorSorter.h"
#include "KaActorVisible.h"
#include "KaActorVisiblePlayer.h"
#include "KaCameraGameplay.h"
#include "KaCameraManager.h"
#include "KaFsmMainLayer.h"
#include "KaGameGlobals.h"
#include "KaGameState.h"
#include "KaGuiAnim.h"
#include "KaGuiAnimButton.h"
#include "KaGuiManager.h"
#include "KaHangdownManager.h"
#include "KaHud.h"
#include "KaHudSwooshNoticeManager.h"
#include "KaInputDispatcher.h"
#include "KaKickerManager.h"
#include "KaLuaState.h"
#include "KaParticleManager.h"
#include "KaScriptManager.h"
#include "KaSoundManager.h"
#include "RyString.h"
#include "Scene.h"

namespace
{

// World-anchored buttons and combos follow the current camera.
eng::Vec2 WorldToScreenOfCamera(float worldX, float worldY)
{
    // Without a camera the world position is passed through unchanged as the screen position.
    KaCamera* camera = g_pKaCameraManager ? g_pKaCameraManager->GetCurrentCamera() : nullptr;
    return camera ? camera->WorldToScreen(eng::Vec2(worldX, worldY)) : eng::Vec2(worldX, worldY);
}
} // namespace

KaFsmMainLayer* KaFsmStateMain::CreateLayer()
{
    return eng::createNode<KaFsmMainLayer>();
}

void KaFsmStateMain::Init()
{
    KaFsmState::Init();
    // The child table gets a pointer to a member of this state; nothing is allocated for the core
    // state, and it is entered only in Update.
    m_Children.AddState(RyHashString(kCoreStateName), &m_Core);
    m_iStep = 0;

    KaActorManager::CreateInstance();
    KaActorSorter::CreateInstance();
    KaLuaState::CreateInstance();
    KaKickerManager::CreateInstance();
    KaScriptManager::CreateInstance();
    KaHud::CreateInstance();
    KaHudSwooshNoticeManager::CreateInstance();
    KaParticleManager::CreateInstance();
    KaHangdownManager::CreateInstance();
    KaInputDispatcher::CreateInstance();
    KaGuiManager::CreateInstance();
    // Comes after the singletons because it gives the input dispatcher its targets, and the
    // dispatcher has to exist for that.
    InstallBindings();

    if (g_pKaSoundManager != nullptr)
    {
        // The previous screen's track is dropped first. The in-game track is loaded only if the
        // sound manager then really holds none.
        g_pKaSoundManager->StopMusicTrack();
        g_pKaSoundManager->UnloadMusicTrack();
        if (!g_pKaSoundManager->HasMusicTrack())
        {
            g_pKaSoundManager->LoadMusicTrack(kMusicTrack);
            g_pKaSoundManager->PlayMusicTrack();
        }
    }
}

void KaFsmStateMain::InstallBindings()
{
    KaGameClientView::Set(&m_ClientView);
    KaActorVisiblePlayer::Hook::Set(&m_WatcherHook);
    KaGuiAnim::SetZoomSource(&g_fKaGlobalZoom);
    KaGuiAnimButton::SetWorldToScreen(&WorldToScreenOfCamera);
    if (g_pKaInputDispatcher != nullptr)
        g_pKaInputDispatcher->SetTargets(&m_InputTargets);
}

// The client view and the watcher hook are withdrawn only if they are still the ones of this
// state, so a replacement installed by someone else stays in place. The zoom source and the button
// projection are reset in any case.
void KaFsmStateMain::RemoveBindings()
{
    if (KaGameClientView::Get() == &m_ClientView)
        KaGameClientView::Set(nullptr);
    if (KaActorVisiblePlayer::Hook::Get() == &m_WatcherHook)
        KaActorVisiblePlayer::Hook::Set(nullptr);
    KaGuiAnim::SetZoomSource(nullptr);
    KaGuiAnimButton::SetWorldToScreen(nullptr);
}

// Runs once for each new layer, after it was put into the running scene. The singletons were
// created in Init, before there was a layer, so their parent node has to be supplied here.
void KaFsmStateMain::HandOutLayer()
{
    if (g_pKaActorManager != nullptr)
        g_pKaActorManager->pSpriteParentNode = m_pLayer;
    if (g_pKaKickerManager != nullptr)
        g_pKaKickerManager->pParentNode = m_pLayer;
    if (g_pKaHud != nullptr)
        g_pKaHud->SetParentNode(m_pLayer);
    if (g_pKaHudSwooshNoticeManager != nullptr)
        g_pKaHudSwooshNoticeManager->SetParentNode(m_pLayer);
    if (g_pKaParticleManager != nullptr)
        g_pKaParticleManager->SetParentNode(m_pLayer);
    if (g_pKaInputDispatcher != nullptr)
        g_pKaInputDispatcher->RegisterListeners(m_pLayer);
    KaFsmMainLayer::Set(m_pLayer);
    KaGameState::SetGameLayer(m_pLayer);
    if (g_pKaGuiManager != nullptr)
    {
        g_pKaGuiManager->SetParentNode(m_pLayer);
        // The dispatcher feeds it.
        g_pKaGuiManager->SetRegistered(0);
    }
}

std::uint32_t KaFsmStateMain::Update(float dt)
{
    // A layer that could not be made is tried again on the next update; the steps below go on
    // regardless.
    if (m_pLayer == nullptr)
    {
        m_pLayer = CreateLayer();
        if (m_pLayer != nullptr)
        {
            // The factory returns an autoreleased node, so this reference keeps it alive even when
            // no scene is running to hold it.
            m_pLayer->retain();
            if (eng::Scene* running = eng::Director::instance().getRunningScene())
                running->addChild(m_pLayer);
            HandOutLayer();
        }
    }

    switch (m_iStep)
    {
    // A frame of its own for building the layer. The core state's Init fetches the root layer
    // through KaFsmMainLayer::Get, so it must not be entered before HandOutLayer has run.
    case 0:
        m_iStep = 1;
        return 0;
    case 1:
        m_Children.ChangeState(RyHashString(kCoreStateName));
        m_iStep = 2;
        return 0;
    default:
        break;
    }
    // A change that was asked for but not yet carried out is applied first, so the update below
    // goes to the new child.
    if (m_Children.GetPendingId() != 0)
        m_Children.ApplyPendingChange();
    if (KaFsmState* child = m_Children.GetCurrentState())
        return child->Update(dt);
    return 0;
}

// Takes things down from the inside out: the core state needs the server and client to save the
// game, the singletons need the layer they draw under, and so the layer goes last.
void KaFsmStateMain::Deinit()
{
    KaFsmState::Deinit();
    KaGameGlobals::Deinit();

    KaGuiManager::DeleteInstance();
    KaInputDispatcher::DeleteInstance();
    if (g_pKaHudSwooshNoticeManager != nullptr)
        g_pKaHudSwooshNoticeManager->Deinit();
    KaHudSwooshNoticeManager::DeleteInstance();
    KaHud::DeleteInstance();
    KaScriptManager::DeleteInstance();
    KaKickerManager::DeleteInstance();
    KaLuaState::DeleteInstance();
    KaActorSorter::DeleteInstance();
    KaActorManager::DeleteInstance();
    KaHangdownManager::DeleteInstance();
    KaParticleManager::DeleteInstance();
    RemoveBindings();

    if (g_pKaSoundManager != nullptr)
        g_pKaSoundManager->UnloadMusicTrack();

    if (m_pLayer != nullptr)
    {
        // Taken out of the scene before its own Deinit; the release comes last because the calls
        // before it still use the node.
        m_pLayer->removeFromParentAndCleanup(true);
        m_pLayer->Deinit();
        m_pLayer->release();
        m_pLayer = nullptr;
        // Withdraws the layer from the two places where HandOutLayer had set it.
        KaFsmMainLayer::Set(nullptr);
        KaGameState::SetGameLayer(nullptr);
    }
}
