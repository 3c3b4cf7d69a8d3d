// The receivers of the game screen's input dispatcher: the two GUI managers, the gameplay camera
// and the board's touchable pieces.
#pragma once

#include "KaInputDispatcher.h"

class KaInGameInputTargets : public KaInputDispatcher::Targets
{
public:
    bool GameGuiHandleInputPacket(KaInputDispatcher::InputPacket* packet) override;
    bool GlobalGuiHandleInputPacket(KaInputDispatcher::InputPacket* packet) override;
    // The HUD's player guides.
    bool PlayerGuidesHandleInput(KaInputDispatcher::InputPacket* packet) override;
    bool HasCameraManager() override;
    KaCameraGameplay* GetGameplayCamera() override;
    // The camera watches every board event and never takes one.
    bool CameraHandleInput(KaCameraGameplay* camera, KaInputDispatcher::InputPacket* packet) override;
    void CameraSetMode(KaCameraGameplay* camera, int mode) override;
    eng::Vec2 CameraScreenToWorld(KaCameraGameplay* camera, const eng::Vec2& p) override;
    // The parking spots of this machine's human seats.
    bool TouchWorkerParkingSpots(KaInputDispatcher::InputPacket* packet) override;
    void GetTouchableActors(std::vector<KaActorVisible*>& out) override;
    int GetActorZOrder(KaActorVisible* actor) override;
    bool ActorHitTest(KaActorVisible* actor, const eng::Vec2& world) override;
    bool ActorIsWorker(KaActorVisible* actor) override;
    bool ActorHandleTouch(KaActorVisible* actor, KaInputDispatcher::InputPacket* packet) override;
    // The HUD's button bar.
    void AddUiButtonListener(KaUiButtonManagerListener* listener) override;
    void RemoveUiButtonListener(KaUiButtonManagerListener* listener) override;
};
