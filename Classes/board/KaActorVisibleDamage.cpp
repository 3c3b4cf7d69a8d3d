// The damage marker: eases after its card, snaps once the card sits in a board slot.
#include "KaActorVisibleDamage.h"

#include <cstdio>

#include "Director.h"
#include "KaActorManager.h"
#include "KaActorVisibleCardBomb.h"
#include "KaFontDefs.h"
#include "KaGameBitCardBuilding.h"
#include "KaLabelBmFont.h"
#include "KaSprite.h"
#include "KaUtils.h"

namespace
{
// Draws a marker with a shadow and a count that trails a building card. Each Update builds
// whatever sprite is still absent, finds the card's actor by id, eases vPosition towards a point
// offset from it, and then places sprites and label from that one vPosition. Subclasses can change
// the card lookup, offset, texture, z order and label through the virtual methods and keep this
// motion. The shadow and label are held here, so both Deinit and the destructor give them up.
constexpr float kSpeed = 2.5f;
constexpr int kLabelZ = 226001;
constexpr float kLabelDx = 35.0f;
constexpr float kLabelDy = -18.0f;
} // namespace

KaActorVisibleDamage::~KaActorVisibleDamage()
{
    KaActorVisibleCardBomb::ReleaseSprite(pShadow);
    ReleaseLabel();
}

void KaActorVisibleDamage::Init(eng::Node* parent)
{
    KaActorVisible::Init(parent);
    fApproachSpeed = kSpeed;
}

void KaActorVisibleDamage::Deinit()
{
    DestroySprite();
    KaActorVisibleCardBomb::ReleaseSprite(pShadow);
    ReleaseLabel();
    KaActorVisible::Deinit();
}

void KaActorVisibleDamage::SetScale(const eng::Vec2& s)
{
    KaActorVisible::SetScale(s);
    if (pShadow != nullptr)
    {
        // Both axes take the vertical screen factor, so the shadow keeps its proportions whatever
        // the window's shape.
        pShadow->setScaleX(s.x * KaUtils::GetScaleY());
        pShadow->setScaleY(s.y * KaUtils::GetScaleY());
    }
}

void KaActorVisibleDamage::ReleaseLabel()
{
    if (pCountLabel == nullptr)
        return;
    // Leaving the parent ends only the parent's hold. The retain made in UpdateLabel needs its own
    // release, and the null lets UpdateLabel build a new label later.
    if (pCountLabel->getParent() != nullptr)
        pCountLabel->removeFromParentAndCleanup(true);
    pCountLabel->release();
    pCountLabel = nullptr;
}

KaActorVisible* KaActorVisibleDamage::FindCardActor() const
{
    // Actor id 0 counts as no actor. Update repeats this lookup, so no card actor pointer is kept
    // between frames.
    if (pModel == nullptr || g_pKaActorManager == nullptr || pModel->uActorId == 0)
        return nullptr;
    KaActor* actor = g_pKaActorManager->FindActor(pModel->uActorId);
    return actor != nullptr ? actor->AsCardBuilding() != nullptr ? actor->AsActorVisible() : nullptr : nullptr;
}

void KaActorVisibleDamage::Update(float dt)
{
    KaActorVisible::Update(dt);
    const int z = SpriteZ();
    bool built = false;
    if (pShadow == nullptr &&
        (pShadow = KaActorVisibleCardBomb::MakeSprite(*this, pParentNode, "Textures/ActorVisibleDropShadowSmallSquare.png", z)))
    {
        pShadow->setVisible(true);
        built = true;
    }
    if (pSprite == nullptr && (pSprite = KaActorVisibleCardBomb::MakeSprite(*this, pParentNode, MarkerTexture(), z)))
    {
        pSprite->setVisible(true);
        built = true;
    }
    if (built)
        ApplyFreshSpriteScale();

    KaActorVisible* card = FindCardActor();
    eng::Vec2 target;
    // A card at (100, 200) that is not dragged gives (50, 110) with the default offset (-50, -90).
    // Adding vDragOffset keeps the marker with a card being dragged.
    if (card != nullptr)
        target = KaActorVisibleCardBomb::Sum(KaActorVisibleCardBomb::Sum(card->vPosition, card->vDragOffset), CardOffset());
    Approach(vPosition, target, fApproachSpeed, dt);
    // A snap request stays pending until the card's vExtraOffset is non-zero, the sign that it has
    // taken a board slot. Jumping earlier would spend the request on a target that is about to
    // move.
    if (bSnap && card != nullptr && (card->vExtraOffset.x != 0.0f || card->vExtraOffset.y != 0.0f))
    {
        vPosition = target;
        bSnap = 0;
    }

    if (pSprite != nullptr)
        pSprite->setPosition(KaActorVisibleCardBomb::ScreenPointOf(vPosition));
    if (pShadow != nullptr)
        pShadow->setPosition(KaActorVisibleCardBomb::ScreenPointOf(KaActorVisibleCardBomb::Sum(
            vPosition, eng::Vec2(KaActorVisibleCardBomb::kShadowDx, KaActorVisibleCardBomb::kShadowDy))));
    UpdateLabel();
}

void KaActorVisibleDamage::UpdateLabel()
{
    // A single point of damage shows the bare marker; a count that falls back below 2 drops the
    // label.
    if (pModel == nullptr || pModel->iDamage < 2)
    {
        ReleaseLabel();
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "x%i", pModel->iDamage);
    if (pCountLabel == nullptr)
    {
        const float width = eng::Director::instance().getWinSize().width;
        pCountLabel = KaLabelBmFont::create(text, KaUtils::MakeFontPath("old_sans_black_48.fnt"), width,
                                            eng::TextAlign::Left, eng::Vec2());
        if (pCountLabel == nullptr)
            return;
        pCountLabel->retain();
        pCountLabel->setColor(eng::Rgb(255, 255, 255));
        pCountLabel->setOpacity(255);
        pCountLabel->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
        if (pParentNode != nullptr)
            pParentNode->addChild(pCountLabel, kLabelZ);
    }
    pCountLabel->setString(text);
    // The vertical factor, as every other piece offset: a wide window must not push the count
    // off its marker.
    const float k = g_fKaGlobalZoom * KaUtils::GetScaleY();
    const eng::Vec2 screen = KaActorVisibleCardBomb::ScreenPointOf(vPosition);
    // With k at 0.5 the label sits (17.5, -9) from the marker's screen point.
    pCountLabel->setPosition(screen.x + kLabelDx * k, screen.y + kLabelDy * k);
    pCountLabel->setScale(2.0f * g_fKaGlobalZoom);
}
