// A floating text over a piece: its characters hop in a wave while the whole text drifts up.
#include "KaKicker.h"

#include <algorithm>

#include "KaActor.h"
#include "KaActorManager.h"
#include "KaActorVisible.h"
#include "KaKickerCharacter.h"
#include "KaUtils.h"

namespace
{
// The length of the UTF-8 sequence that starts with the byte; a stray byte counts as one.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}
} // namespace

// Deinit deletes the characters, and each of their destructors takes its own label off the screen.
KaKicker::~KaKicker()
{
    Deinit();
}

void KaKicker::Init(eng::Node* parent, std::uint32_t actorId, const std::string& text)
{
    // Clears a former text first, so a second Init neither leaks its characters nor leaves their
    // labels under the parent.
    Deinit();
    hActorId = actorId;
    fOffsetX = 0.0f;
    fRise = 0.0f;
    sText = text;
    int index = 0;
    for (std::size_t at = 0; at < text.size(); ++index)
    {
        // The cut to the bytes left handles a sequence broken off at the end: a 3-byte lead with 2
        // bytes remaining gives 2. The length is at least 1, so the loop ends.
        const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        KaKickerCharacter* character = new KaKickerCharacter();
        character->pOwner = this;
        character->pParentNode = parent;
        character->iState = KaKickerCharacter::STATE_HOPPING;
        // Index 2 starts at -0.10 s and stays hidden until its timer passes 0, two delays after
        // the first character.
        character->fTimer = -kCharacterDelay * static_cast<float>(index);
        character->CreateLabel(text.substr(at, length), kFont);
        Characters.PushBack(character);
        at += length;
    }
    // Only possible once every label exists, because centring needs the total width.
    LayOutCharacters();
}

void KaKicker::Deinit()
{
    for (RyList::Node* n = Characters.First(); n != Characters.End(); n = n->pNext)
        delete static_cast<KaKickerCharacter*>(n->pItem);
    Characters.Clear();
}

void KaKicker::LayOutCharacters()
{
    float total = 0.0f;
    Characters.ForEach<KaKickerCharacter>([&](KaKickerCharacter* c) { total += c->GetScreenWidth(); });
    // Widths 10, 20 and 10 give a total of 40, so the left edges land at -20, -10 and 10.
    float x = -total / 2.0f;
    Characters.ForEach<KaKickerCharacter>([&](KaKickerCharacter* c) {
        c->fOffsetX = x;
        c->fOffsetY = 0.0f;
        x += c->GetScreenWidth();
    });
}

void KaKicker::SetPosition(const eng::Vec2& p)
{
    vPosition = p;
    vBase = p;
    Characters.ForEach<KaKickerCharacter>([](KaKickerCharacter* c) { c->PlaceLabel(0.0f); });
}

void KaKicker::Update(float dt)
{
    fAge += dt;
    // Looked up by id on every update, so no pointer to a deleted actor is kept. Once the actor is
    // gone the text stays where it was and plays out.
    KaActor* actor = g_pKaActorManager != nullptr ? g_pKaActorManager->FindActor(hActorId) : nullptr;
    const float drift = kDriftRate * KaUtils::GetScaleY() * dt;
    // A player's text rises from the fixed base point; a visible actor's text rises from wherever
    // that actor is now.
    if (actor != nullptr && actor->AsPlayer() != nullptr)
    {
        fRise += drift;
        vPosition = eng::Vec2(vBase.x + fOffsetX, vBase.y + fRise);
    }
    else if (actor != nullptr && actor->AsActorVisible() != nullptr)
    {
        fRise += drift;
        const eng::Vec2 at = actor->AsActorVisible()->GetPosition();
        vPosition = eng::Vec2(at.x + fOffsetX, at.y + fRise);
    }
    // Computed after the move, since the characters place themselves from vPosition. An empty text
    // has no character to wait for and finishes on its first update.
    bool finished = true;
    Characters.ForEach<KaKickerCharacter>([&](KaKickerCharacter* c) {
        c->Update(dt);
        finished = finished && c->iState == KaKickerCharacter::STATE_FINISHED;
    });
    bFinished = finished;
}
