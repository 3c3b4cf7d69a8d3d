// The base of every object of the board scene that is updated once per frame.
#pragma once

#include <cstdint>
#include <string>

namespace eng
{
class Node;
}
class BoCsvIn;
class BoCsvOut;
class KaGameState;
class KaSprite;
class KaActorVisible;
class KaActorVisibleCardBomb;
class KaActorVisibleCardBuilding;
class KaActorVisibleImplosionToken;
class KaActorVisiblePlayer;
class KaActorVisibleWorker;

// What KaActor::GetType returns; the console prints the counts under these names.
enum KaActorType : int
{
    TYPE_ACTOR = 0,
    TYPE_ACTOR_VISIBLE,
    TYPE_ACTOR_VISIBLE_BOMBER,
    TYPE_ACTOR_VISIBLE_CARD_BOMB,
    TYPE_ACTOR_VISIBLE_CARD_BUILDING,
    TYPE_ACTOR_VISIBLE_DAMAGE,
    TYPE_ACTOR_VISIBLE_DAMAGE_MANAGER,
    TYPE_ACTOR_VISIBLE_ESPIONAGE,
    TYPE_ACTOR_VISIBLE_FIGHTER,
    TYPE_ACTOR_VISIBLE_IMPLOSION_TOKEN,
    TYPE_ACTOR_VISIBLE_LOADED_BOMB,
    TYPE_ACTOR_VISIBLE_LOADED_BOMB_MANAGER,
    TYPE_ACTOR_VISIBLE_MAINBOARD,
    TYPE_ACTOR_VISIBLE_MONEY,
    TYPE_ACTOR_VISIBLE_MONEY_MANAGER,
    TYPE_ACTOR_VISIBLE_PLAYER,
    TYPE_ACTOR_VISIBLE_PLAYERBOARD,
    TYPE_ACTOR_VISIBLE_PLUTONIUM,
    TYPE_ACTOR_VISIBLE_URANIUM,
    TYPE_ACTOR_VISIBLE_WORKER,
    TYPE_ACTOR_VISIBLE_YELLOWCAKE,
    TYPE_ACTOR_VISIBLE_YELLOWCAKE_MANAGER,
    TYPE_ACTOR_WORKER,
    TYPE_ACTOR_COUNT
};

// The console word of a type value; "?" outside the table.
const char* KaActorTypeName(int type);

class KaActor
{
public:
    // Where Save, Load and WriteHeader read and write: one row of a scene table.
    struct SaveContext
    {
        BoCsvOut* pOut = nullptr;
        const BoCsvIn* pIn = nullptr;
        int iRow = 0;
    };

    // Played by Kill when no death sound is listed for the actor.
    static constexpr std::uint32_t kKillSoundHash = 0x6331A411u;

    KaActor() = default;
    KaActor(const KaActor&) = delete;
    KaActor& operator=(const KaActor&) = delete;
    virtual ~KaActor() = default;

    // Keeps the parent node and takes a fresh id from the actor manager.
    virtual void Init(eng::Node* parent);
    virtual void Deinit();
    virtual void Update(float dt);
    // Plays the actor's death sound and queues it for deletion.
    virtual void Kill();
    virtual int GetType() const { return TYPE_ACTOR; }
    virtual std::uint32_t GetTypeNameHash() const { return 0; }

    // Type tests without RTTI: each piece class answers itself in its own slot.
    virtual KaActorVisible* AsActorVisible() { return nullptr; }
    virtual KaActorVisibleCardBomb* AsCardBomb() { return nullptr; }
    virtual KaActorVisibleCardBuilding* AsCardBuilding() { return nullptr; }
    virtual KaActorVisibleImplosionToken* AsImplosionToken() { return nullptr; }
    virtual KaActorVisiblePlayer* AsPlayer() { return nullptr; }
    virtual KaActorVisibleWorker* AsWorker() { return nullptr; }

    // The "hGuid" column of a scene table.
    virtual void Save(SaveContext& context) const;
    // Reads "hGuid" with "%u" from the context's row; a missing cell gives 0.
    virtual void Load(const SaveContext& context);
    virtual void WriteHeader(SaveContext& context) const;
    // True for pieces drawn from textures rescaled by the texture scaler.
    virtual bool UsesScaledTexture() const { return false; }

    // A sprite of the data path ("Textures/..."), scaled by the screen scale, retained, at (0, 0),
    // hidden and added under the parent at z 0. Null (nothing added) when the image is missing.
    KaSprite* CreateSprite(eng::Node* parent, const std::string& path) const;

    eng::Node* pParentNode = nullptr;
    std::uint32_t hGuid = 0;
    // The client's replica this actor reads; set by its creator.
    KaGameState* pGameState = nullptr;
};
