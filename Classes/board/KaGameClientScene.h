// The board scene over a game client's replica: every piece, made once when the game starts.
#pragma once

class KaGameBitPlayer;
class KaGameClient;
class KaActorVisibleDamageManager;
class KaActorVisibleLoadedBombManager;
class KaActorVisibleMoneyManager;
class KaActorVisibleYellowCakeManager;

class KaGameClientScene
{
public:
    // Slots of the client's piece managers.
    enum ManagerSlot
    {
        SlotYellowCake = 0,
        SlotMoney = 1,
        SlotDamage = 2,
        SlotLoadedBomb = 3,
    };

    // Called once per seated player, after its watcher and board, to add its HUD guide.
    using AddGuideFn = void (*)(KaGameBitPlayer* player);

    // Builds every piece in the fixed order (main board, seats' watchers and boards, track
    // pieces, building cards, bomb cards, workers, enabled implosion tokens, the four managers)
    // under the actor manager's sprite layer; the seat colours follow the seats. Nothing
    // without an actor manager or a replica.
    static void CreateVisibleActors(KaGameClient& client, AddGuideFn addGuide);

    // The client's managers as the scene build kept them (null before it ran).
    static KaActorVisibleYellowCakeManager* GetYellowCakeManager(const KaGameClient& client);
    static KaActorVisibleMoneyManager* GetMoneyManager(const KaGameClient& client);
    static KaActorVisibleDamageManager* GetDamageManager(const KaGameClient& client);
    static KaActorVisibleLoadedBombManager* GetLoadedBombManager(const KaGameClient& client);

    // Every piece jumps to its place: the four managers, then every visible actor in list
    // order. Managers the client does not have are skipped.
    static void Snap(const KaGameClient& client);
};
