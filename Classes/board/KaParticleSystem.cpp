// A particle effect: settings from the table, the start placement and the following.
#include "KaParticleSystem.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "BoCsvIn.h"
#include "Director.h"
#include "KaActor.h"
#include "KaActorManager.h"
#include "KaActorVisible.h"
#include "KaCCParticleSystemQuad.h"
#include "KaMistCloud.h"
#include "KaParticleManager.h"
#include "KaUtils.h"

namespace
{
// Turns a row of the settings table into a visible particle quad and keeps that quad on its world
// point. The owner fills in the name, piece, direction, position and placement; ReadSettings then
// finds the row by the hash of the name, so the name has to be set first. Start builds the quad
// and leaves it in pQuad, the pointer that FollowActor and the destructor both test before doing
// anything. From then on FollowActor projects the stored world position to the screen again on
// each call.
constexpr float kDegreesPerRadian = 57.29577951308232f;

// Event and billboard kinds 0..4 by the hash of the prefixed, upper-cased word.
constexpr std::uint32_t kEventHashes[] = {0xBAFA8E90u, 0x251EE673u, 0x26F57227u, 0xB7CD476Cu, 0x45F8810Eu};
// The place in the array is the kind. Entry 3 here has to match kBillboardAlongVelocity and entry
// 1 of the event hashes kEventKill, so reordering either table changes what an effect does.
constexpr std::uint32_t kBillboardHashes[] = {0x3794690Au, 0x8D275295u, 0x2436B512u, 0xF143BD1Du, 0x17481BB4u};

// Joins prefix and word, raises a to z to capitals and looks the hash up by linear search, so
// "kill" and "Kill" give the same kind. A null word hashes the prefix alone. The none value has to
// lie outside 0..N-1, as 5 does for the five-entry tables.
template <std::size_t N>
std::int32_t KindOf(const char* prefix, const char* word, const std::uint32_t (&hashes)[N], std::int32_t none)
{
    std::string text = prefix;
    text += word ? word : "";
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    const std::uint32_t h = RyHashString(text.c_str());
    for (std::size_t i = 0; i < N; ++i)
        if (hashes[i] == h)
            return static_cast<std::int32_t>(i);
    return none;
}

// The fallback replaces only a null cell; whatever text a cell does hold goes to the parser.
float FloatCell(const BoCsvIn& table, int row, std::uint32_t column, float fallback)
{
    const char* cell = table.GetCell(row, column);
    return cell ? RyStringToFloat(cell) : fallback;
}

std::int32_t IntCell(const BoCsvIn& table, int row, std::uint32_t column, std::int32_t fallback)
{
    const char* cell = table.GetCell(row, column);
    return cell ? RyStringToInt(cell) : fallback;
}

bool BoolCell(const BoCsvIn& table, int row, std::uint32_t column, bool fallback)
{
    const char* cell = table.GetCell(row, column);
    return cell ? RyStringToBool(cell) : fallback;
}
} // namespace

std::int32_t KaParticleSystem::EventKindOf(const char* word)
{
    return KindOf("TYPE_", word, kEventHashes, kEventNone);
}

std::int32_t KaParticleSystem::BillboardKindOf(const char* word)
{
    return KindOf("BILLBOARD_TYPE_", word, kBillboardHashes, kBillboardNone);
}

KaParticleSystem::~KaParticleSystem()
{
    if (pQuad != nullptr)
        pQuad->release();
}

// The constructor relies on this alone, as the fields have no initialisers of their own: a new
// field must be set here too.
void KaParticleSystem::Clear()
{
    pQuad = nullptr;
    sName.ClearString();
    pActor = nullptr;
    hActorGuid = 0;
    fPositionX = fPositionY = 0.0f;
    fPreviousPositionX = fPreviousPositionY = 0.0f;
    fOffsetX = fOffsetY = 0.0f;
    fDirectionX = fDirectionY = 0.0f;
    bStarted = false;
    bFollowActor = false;
    iEventKind = kEventNone;
    iBillboardKind = kBillboardNone;
    iPlacement = PLACEMENT_NONE;
    bAnimatedTexture = false;
    bActorLost = false;
    iFrameWidth = iFrameHeight = kDefaultFrameSide;
    iFrameIndex = iFrameCount = 0;
    iZOrder = kDefaultZOrder;
    fFrameInterval = 0.0f;
    fDelay = 0.0f;
    fTimeToLive = kDefaultTimeToLive;
    fDelayTimer = fAliveTimer = 0.0f;
}

void KaParticleSystem::ReadSettings(const BoCsvIn& settings)
{
    using M = KaParticleManager;
    // Row 0 is refused along with negative results, so only rows from 1 on supply settings.
    const int row = settings.FindRow(RyHashString(sName.GetCString()));
    if (row <= 0)
        return;
    fDelay = FloatCell(settings, row, M::kColDelay, 0.0f);
    fTimeToLive = FloatCell(settings, row, M::kColTimeToLive, kDefaultTimeToLive);
    fOffsetX = FloatCell(settings, row, M::kColOffsetX, 0.0f);
    fOffsetY = FloatCell(settings, row, M::kColOffsetY, 0.0f);
    // An absent cell leaves the kind as it was, while an unknown word sets kBillboardNone.
    if (const char* word = settings.GetCell(row, M::kColBillboard))
        iBillboardKind = BillboardKindOf(word);
    bAnimatedTexture = BoolCell(settings, row, M::kColAnimatedTexture, false);
    fFrameInterval = FloatCell(settings, row, M::kColFrameInterval, 0.0f);
    iFrameWidth = IntCell(settings, row, M::kColFrameWidth, kDefaultFrameSide);
    iFrameHeight = IntCell(settings, row, M::kColFrameHeight, kDefaultFrameSide);
    bFollowActor = BoolCell(settings, row, M::kColFollowActor, false);
}

KaCCParticleSystemQuad* KaParticleSystem::CreateQuad()
{
    const std::string file = std::string(sName.c_str()) + ".plist";
    return KaCCParticleSystemQuad::create(KaUtils::MakeParticlePath(file.c_str()));
}

// A plain rotation by the direction's angle: with direction (0, 1) an offset of (10, 0) becomes
// (0, 10). A zero direction gives angle 0 and leaves the offset unturned.
eng::Vec2 KaParticleSystem::TurnedOffset() const
{
    const float a = std::atan2(fDirectionY, fDirectionX);
    const float c = std::cos(a);
    const float s = std::sin(a);
    return eng::Vec2(fOffsetX * c - fOffsetY * s, fOffsetY * c + fOffsetX * s);
}

eng::Vec2 KaParticleSystem::RaisedScreenPoint(const eng::Vec2& world) const
{
    eng::Vec2 p = KaMistCloud::ScreenPointOf(world);
    // The raise shrinks and grows with the board: at zoom 0.5 and screen scale 1 it is 32 pixels.
    p.y += kScreenRaise * g_fKaGlobalZoom * KaUtils::GetScaleY();
    return p;
}

bool KaParticleSystem::Start(eng::Node* parent)
{
    pQuad = CreateQuad();
    if (pQuad == nullptr)
    {
        char line[160];
        // snprintf cuts a long name to fit the buffer and still ends the line with a null.
        std::snprintf(line, sizeof line, "Particle effect \"%s\": its definition file cannot be read.", sName.c_str());
        KaParticleManager::Report(line);
        return false;
    }
    pQuad->pSystem = this;
    if (iPlacement == PLACEMENT_WORLD || iPlacement == PLACEMENT_ACTOR)
    {
        pQuad->setScale(g_fKaGlobalZoom);
        // The quad takes its angle in degrees, atan2 gives radians: direction (0, 1) becomes 90.
        pQuad->fEmissionAngle = std::atan2(fDirectionY, fDirectionX) * kDegreesPerRadian;
        const eng::Vec2 offset = TurnedOffset();
        pQuad->setPosition(RaisedScreenPoint(eng::Vec2(fPositionX + offset.x, fPositionY + offset.y)));
        // Previous and current position start equal, so no movement is on record before the first
        // follow.
        fPreviousPositionX = fPositionX;
        fPreviousPositionY = fPositionY;
    }
    else if (iPlacement == PLACEMENT_SCREEN)
    {
        const eng::Size win = eng::Director::instance().getWinSize();
        pQuad->setPosition(win.width / 2.0f, win.height / 2.0f);
    }
    else
        pQuad->setPosition(0.0f, 0.0f);
    pQuad->setVisible(true);
    // A frame width of 0 or less would divide by zero; such an effect is not animated.
    if (bAnimatedTexture && iFrameWidth > 0)
        iFrameCount = pQuad->iTextureWidth / iFrameWidth;
    if (bAnimatedTexture)
        pQuad->scheduleUpdate();
    if (parent != nullptr)
        parent->addChild(pQuad, iZOrder);
    return true;
}

void KaParticleSystem::FollowActor()
{
    if (pQuad == nullptr || !pQuad->isVisible())
        return;
    const eng::Vec2 offset = TurnedOffset();
    if (bFollowActor)
    {
        // The piece may have been deleted: only the id table says whether the pointer is alive.
        const bool alive = g_pKaActorManager != nullptr && hActorGuid != 0 &&
                           g_pKaActorManager->FindActor(hActorGuid) == pActor;
        // pActor is dereferenced only after the id lookup has confirmed it, since it may dangle. A
        // live piece that is not a visible actor leaves the position unchanged.
        KaActorVisible* visible = alive ? pActor->AsActorVisible() : nullptr;
        if (!alive)
            bActorLost = true;
        else if (visible != nullptr)
        {
            fPreviousPositionX = fPositionX;
            fPreviousPositionY = fPositionY;
            const eng::Vec2 p = visible->GetPosition();
            fPositionX = p.x;
            fPositionY = p.y;
        }
    }
    // Done for effects that do not follow as well, because zoom and camera can change under a
    // fixed world point. After the piece is lost, the last known position stays in use.
    pQuad->setPosition(RaisedScreenPoint(eng::Vec2(fPositionX + offset.x, fPositionY + offset.y)));
    pQuad->setScale(g_fKaGlobalZoom);
}
