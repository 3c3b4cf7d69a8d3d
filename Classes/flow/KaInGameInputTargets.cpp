// The receivers of the game screen's input dispatcher.
#include "KaInGameInputTargets.h"

#include "KaActorSorter.h"
#include "KaActorVisible.h"
#include "KaCameraGameplay.h"
#include "KaCameraManager.h"
#include "KaGameBitPlayerHuman.h"
#include "KaGuiManager.h"
#include "KaHud.h"
#include "KaUiButtonManager.h"

// Connects the input dispatcher to the live GUI managers, HUD, camera and board pieces. The class
// holds no state: its methods look up a global or use the pointer passed in, and test it first, so
// input may arrive while parts of the screen do not exist. A missing receiver counts as not having
// handled the packet.
bool KaInGameInputTargets::GameGuiHandleInputPacket(KaInputDispatcher::InputPacket* packet)
{
    return g_pKaGuiManagerInGame != nullptr && g_pKaGuiManagerInGame->HandleInputPacket(packet);
}

bool KaInGameInputTargets::GlobalGuiHandleInputPacket(KaInputDispatcher::InputPacket* packet)
{
    return g_pKaGuiManager != nullptr && g_pKaGuiManager->HandleInputPacket(packet);
}

bool KaInGameInputTargets::PlayerGuidesHandleInput(KaInputDispatcher::InputPacket* packet)
{
    return g_pKaHud != nullptr && g_pKaHud->HandleInput(packet);
}

bool KaInGameInputTargets::HasCameraManager() { return g_pKaCameraManager != nullptr; }

// Null covers both a missing manager and a manager that finds no gameplay camera; the camera
// methods below accept it.
KaCameraGameplay* KaInGameInputTargets::GetGameplayCamera()
{
    return g_pKaCameraManager != nullptr ? g_pKaCameraManager->FindGameplayCamera() : nullptr;
}

// The result is false even after the camera has handled the packet, so watching an event does not
// claim it.
bool KaInGameInputTargets::CameraHandleInput(KaCameraGameplay* camera, KaInputDispatcher::InputPacket* packet)
{
    if (camera != nullptr && packet != nullptr)
        camera->HandleInput(*packet);
    return false;
}

void KaInGameInputTargets::CameraSetMode(KaCameraGameplay* camera, int mode)
{
    if (camera != nullptr)
        camera->SetMode(mode);
}

// Without a camera the point comes back unchanged, still in screen coordinates.
eng::Vec2 KaInGameInputTargets::CameraScreenToWorld(KaCameraGameplay* camera, const eng::Vec2& p)
{
    return camera != nullptr ? camera->ScreenToWorld(p) : p;
}

bool KaInGameInputTargets::TouchWorkerParkingSpots(KaInputDispatcher::InputPacket* packet)
{
    return packet != nullptr && KaGameBitPlayerHuman::TouchWorkerParkingSpots(*packet);
}

// Replaces the contents of out, so a reused vector does not gather old actors. The pointers are
// borrowed from the pick list.
void KaInGameInputTargets::GetTouchableActors(std::vector<KaActorVisible*>& out)
{
    // The sorter's pick list holds only visible actors, in list order.
    out.clear();
    g_KaActorPickList.ForEach<KaActorVisible>([&out](KaActorVisible* actor) { out.push_back(actor); });
}

int KaInGameInputTargets::GetActorZOrder(KaActorVisible* actor) { return actor != nullptr ? actor->iZOrder : 0; }

bool KaInGameInputTargets::ActorHitTest(KaActorVisible* actor, const eng::Vec2& world)
{
    return actor != nullptr && actor->HitTest(world);
}

bool KaInGameInputTargets::ActorIsWorker(KaActorVisible* actor) { return actor != nullptr && actor->AsWorker() != nullptr; }

// True means the touch was delivered, whatever the actor did with it.
bool KaInGameInputTargets::ActorHandleTouch(KaActorVisible* actor, KaInputDispatcher::InputPacket* packet)
{
    if (actor == nullptr || packet == nullptr)
        return false;
    actor->HandleTouch(*packet);
    return true;
}

// Does nothing while the HUD or its button manager is missing. The request is not remembered, so a
// listener added too early must be added again.
void KaInGameInputTargets::AddUiButtonListener(KaUiButtonManagerListener* listener)
{
    if (KaUiButtonManager* buttons = g_pKaHud ? g_pKaHud->GetUiButtonManager() : nullptr)
        buttons->AddListener(listener);
}

void KaInGameInputTargets::RemoveUiButtonListener(KaUiButtonManagerListener* listener)
{
    if (KaUiButtonManager* buttons = g_pKaHud ? g_pKaHud->GetUiButtonManager() : nullptr)
        buttons->RemoveListener(listener);
}
