/*
 * Moves one sprite from a start through a middle to an end point, easing in, holding if asked and
 * easing out, until a finished state stops the motion. Setup hands over the sprite and starts the
 * timer; Update then drives the motion and, independently, the fade.
 */
#include "KaHudSwooshNotice.h"

#include <algorithm>
#include <cmath>

#include "KaSprite.h"

KaHudSwooshNotice::~KaHudSwooshNotice() { ReleaseSprite(); }

void KaHudSwooshNotice::ReleaseSprite() {
    if (!m_pSprite) return;
    m_pSprite->removeFromParentAndCleanup(true);
    m_pSprite->release();
    // Cleared so that a second call, such as the destructor's, does nothing.
    m_pSprite = nullptr;
}

void KaHudSwooshNotice::Setup(KaSprite* sprite, eng::Node* parent, std::uint32_t imageHash, float holdTime,
                              const eng::Vec2& start, const eng::Vec2& middle, const eng::Vec2& end,
                              std::int32_t drift) {
    m_pSprite = sprite;
    m_pParent = parent;
    m_uImageHash = imageHash;
    m_fHoldTime = holdTime;
    m_Start = start;
    m_Middle = middle;
    m_End = end;
    m_iDrift = drift;
    m_fTimer = 0.0f;
    m_iState = kFlyingIn;
    if (m_pSprite) m_pSprite->setPosition(start);
}

// Gives 0 at a = 0 and nears 1 without reaching it: with k = 8, a = 0.5 yields 0.5 / (e^-3 + 0.5),
// about 0.91.
float KaHudSwooshNotice::Ease(float a, float k) { return a / (std::pow(2.71828f, 1.0f - k * a) + a); }

void KaHudSwooshNotice::Update(float dt) {
    m_fTimer += dt;
    switch (m_iState) {
    case kFlyingIn: {
        if (m_pSprite) m_pSprite->setVisible(true);
        const float a = 1.5f * m_fTimer;
        m_Middle.x += (m_iDrift == kDriftRight ? 20.0f : -20.0f) * dt;
        const float f = Ease(a, 8.0f);
        const eng::Vec2 p(m_Start.x + (m_Middle.x - m_Start.x) * f, m_Start.y + (m_Middle.y - m_Start.y) * f);
        if (m_pSprite) m_pSprite->setPosition(p);
        if (a > 2.0f) {
            // Keeps the point reached, so the way out starts where the sprite stands, without a
            // jump.
            m_Middle = p;
            m_fTimer = 0.0f;
            m_iState = m_fHoldTime > 0.0f ? kHolding : kFlyingOut;
        }
        break;
    }
    case kHolding:
        if (m_fTimer > m_fHoldTime) {
            m_fTimer = 0.0f;
            m_iState = kFlyingOut;
        }
        break;
    case kFlyingOut: {
        const float a = 3.0f * m_fTimer;
        const float f = Ease(a, 4.0f);
        if (m_pSprite)
            m_pSprite->setPosition(m_Middle.x + (m_End.x - m_Middle.x) * f, m_Middle.y + (m_End.y - m_Middle.y) * f);
        // Reached after a third of a second, when the ease is 1 / (e^-3 + 1): the banner stops
        // about 95% of the way to m_End.
        if (a > 1.0f) {
            m_fTimer = 0.0f;
            m_iState = kFinished;
        }
        break;
    }
    default:
        break;
    }
    if (m_bFading) {
        // Five units a second make the fade last 0.2 s.
        m_fFadeTimer += 5.0f * dt;
        const float o = std::clamp(1.0f - m_fFadeTimer, 0.0f, 1.0f);
        if (m_pSprite) m_pSprite->setOpacity((std::uint8_t)(o * 255.0f));
    }
}
