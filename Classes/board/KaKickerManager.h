// Owner of the floating texts of the game screen: raises them, updates them, deletes them when done.
#pragma once

#include <string>

#include "RyList.h"
#include "Types.h"

namespace eng
{
class Node;
}
class KaActor;

class KaKickerManager
{
public:
    // Makes the manager when none exists.
    static void CreateInstance();
    // Deinitialises and deletes the manager; nothing when none exists.
    static void DeleteInstance();

    KaKickerManager() = default;
    KaKickerManager(const KaKickerManager&) = delete;
    KaKickerManager& operator=(const KaKickerManager&) = delete;
    virtual ~KaKickerManager();

    // Deletes every kicker and empties the list.
    void Deinit();
    // Raises the text at the screen point over a visible actor; nothing for any other actor.
    void AddKicker(KaActor* actor, const std::string& text, const eng::Vec2& screenPoint);
    // Updates every unfinished kicker and deletes the finished ones.
    void Update(float dt);

    // Items: KaKicker*, owned.
    RyList Kickers;
    // The in-game layer, set by its creator: the kickers' labels go under it.
    eng::Node* pParentNode = nullptr;
};

extern KaKickerManager* g_pKaKickerManager;
