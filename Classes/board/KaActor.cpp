// The actor base: id, life cycle, death sound, the scene-table cell and the sprite maker.
#include "KaActor.h"

#include <cstdio>

#include "BoCsvIn.h"
#include "BoCsvOut.h"
#include "KaActorManager.h"
#include "KaParticleManager.h"
#include "KaSoundManager.h"
#include "KaSprite.h"
#include "KaStartup.h"
#include "KaTextureUtils.h"
#include "KaUtils.h"
#include "RyString.h"

namespace
{
// Indexed directly by KaActorType, so the order must follow the enum. A new type needs its name at
// the same position, or the names after it shift.
const char* const kTypeNames[TYPE_ACTOR_COUNT] = {
    "TYPE_ACTOR",
    "TYPE_ACTOR_VISIBLE",
    "TYPE_ACTOR_VISIBLE_BOMBER",
    "TYPE_ACTOR_VISIBLE_CARD_BOMB",
    "TYPE_ACTOR_VISIBLE_CARD_BUILDING",
    "TYPE_ACTOR_VISIBLE_DAMAGE",
    "TYPE_ACTOR_VISIBLE_DAMAGE_MANAGER",
    "TYPE_ACTOR_VISIBLE_ESPIONAGE",
    "TYPE_ACTOR_VISIBLE_FIGHTER",
    "TYPE_ACTOR_VISIBLE_IMPLOSION_TOKEN",
    "TYPE_ACTOR_VISIBLE_LOADED_BOMB",
    "TYPE_ACTOR_VISIBLE_LOADED_BOMB_MANAGER",
    "TYPE_ACTOR_VISIBLE_MAINBOARD",
    "TYPE_ACTOR_VISIBLE_MONEY",
    "TYPE_ACTOR_VISIBLE_MONEY_MANAGER",
    "TYPE_ACTOR_VISIBLE_PLAYER",
    "TYPE_ACTOR_VISIBLE_PLAYERBOARD",
    "TYPE_ACTOR_VISIBLE_PLUTONIUM",
    "TYPE_ACTOR_VISIBLE_URANIUM",
    "TYPE_ACTOR_VISIBLE_WORKER",
    "TYPE_ACTOR_VISIBLE_YELLOWCAKE",
    "TYPE_ACTOR_VISIBLE_YELLOWCAKE_MANAGER",
    "TYPE_ACTOR_WORKER",
};

const char* const kGuidColumn = "hGuid";
} // namespace

const char* KaActorTypeName(int type)
{
    return (type >= 0 && type < TYPE_ACTOR_COUNT) ? kTypeNames[type] : "?";
}

// The id is only drawn here; the actor can be found by it once AddActor has registered it.
void KaActor::Init(eng::Node* parent)
{
    pParentNode = parent;
    hGuid = KaActorManager::NewGuid();
}

// Clears the id, which is why the manager takes the actor out of its id table before calling this.
void KaActor::Deinit()
{
    hGuid = 0;
    pParentNode = nullptr;
}

void KaActor::Update(float) {}

// The effects run while the actor is still intact, and deletion is only queued, so the pointer
// stays valid until the manager's next flush. The default sound plays only if the sound manager
// returns null for the actor's own event.
void KaActor::Kill()
{
    if (g_pKaParticleManager != nullptr)
        g_pKaParticleManager->CreateParticleSystemsForActorEvent(this, 0.0f, 0.0f);
    if (g_pKaSoundManager != nullptr && g_pKaSoundManager->PlaySoundEvent(this) == nullptr)
        g_pKaSoundManager->PlaySoundEffect(kKillSoundHash);
    if (g_pKaActorManager != nullptr)
        g_pKaActorManager->MarkForDeletion(this);
}

void KaActor::Save(SaveContext& context) const
{
    if (context.pOut != nullptr)
        context.pOut->AppendUnsignedIntToLastRow(hGuid);
}

void KaActor::Load(const SaveContext& context)
{
    unsigned int value = 0;
    const char* cell = context.pIn != nullptr ? context.pIn->GetCell(context.iRow, RyHashString(kGuidColumn)) : nullptr;
    // A cell that does not start with a number gives 0 as well. AddActor replaces an id of 0 with
    // a fresh one, so loading has to come before adding for a saved id to be kept.
    if (cell == nullptr || std::sscanf(cell, "%u", &value) != 1)
        value = 0;
    hGuid = value;
}

void KaActor::WriteHeader(SaveContext& context) const
{
    // The header cell must take the same place in its row as the id that Save appends, or the
    // column would name other values.
    if (context.pOut != nullptr)
        context.pOut->AppendStringToLastRow(kGuidColumn);
}

KaSprite* KaActor::CreateSprite(eng::Node* parent, const std::string& path) const
{
    KaSprite* sprite = nullptr;
    // A scale factor of exactly 1 needs no rescaled texture, so such pieces load straight from the
    // path like all others.
    if (UsesScaledTexture() && g_fKaTextureScaler != 1.0f)
        sprite = KaSprite::createWithTexture(KaTextureUtils::AddUiImageScaled(path, g_fKaTextureScaler));
    else
        sprite = KaSprite::create(path);
    if (sprite == nullptr)
        return nullptr;
    // Pieces use the vertical factor on both axes, so a wide window does not stretch them.
    sprite->setScaleX(KaUtils::GetScaleY());
    sprite->setScaleY(KaUtils::GetScaleY());
    // This reference is for the caller, who has to release it; it keeps the sprite alive even
    // without a parent.
    sprite->retain();
    sprite->setPosition(0.0f, 0.0f);
    if (parent != nullptr)
        parent->addChild(sprite);
    // The sprite starts hidden, so whoever asked for it must place it and make it visible.
    sprite->setVisible(false);
    return sprite;
}
