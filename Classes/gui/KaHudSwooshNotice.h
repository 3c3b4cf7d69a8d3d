// One swoosh banner: sweeps in to the middle of the screen, may stay, and sweeps out.
#pragma once
#include <cstdint>

#include "Types.h"

class KaSprite;
namespace eng { class Node; }

class KaHudSwooshNotice {
public:
    enum State : std::int32_t { kFlyingIn = 0, kHolding = 1, kFlyingOut = 2, kFinished = 5, kMade = 6 };
    enum Drift : std::int32_t { kDriftRight = 2, kDriftLeft = 3 };

    KaHudSwooshNotice() = default;
    KaHudSwooshNotice(const KaHudSwooshNotice&) = delete;
    KaHudSwooshNotice& operator=(const KaHudSwooshNotice&) = delete;
    // Takes the sprite out of its parent and releases it when still held.
    virtual ~KaHudSwooshNotice();

    // Takes over the retained sprite (a child of parent) and starts the fly-in from start.
    // Positions are screen pixels.
    void Setup(KaSprite* sprite, eng::Node* parent, std::uint32_t imageHash, float holdTime,
               const eng::Vec2& start, const eng::Vec2& middle, const eng::Vec2& end, std::int32_t drift);
    // One step of the motion (dt in seconds).
    void Update(float dt);
    // Starts fading out while the motion goes on.
    void StartFading() { m_bFading = true; }
    // Restarts the timer (a holding banner holds anew).
    void RestartTimer() { m_fTimer = 0.0f; }
    // Removes the sprite from its parent with clean-up and releases it.
    void ReleaseSprite();

    std::int32_t GetState() const { return m_iState; }
    float GetTimer() const { return m_fTimer; }
    float GetHoldTime() const { return m_fHoldTime; }
    std::uint32_t GetImageHash() const { return m_uImageHash; }
    bool IsFading() const { return m_bFading; }
    const eng::Vec2& GetMiddle() const { return m_Middle; }
    KaSprite* GetSprite() const { return m_pSprite; }

    // The ease a / (e^(1 - k a) + a).
    static float Ease(float a, float k);

private:
    KaSprite* m_pSprite = nullptr;
    eng::Node* m_pParent = nullptr;
    std::int32_t m_iState = kMade;
    float m_fTimer = 0.0f;
    float m_fHoldTime = 0.0f;
    eng::Vec2 m_Start;
    eng::Vec2 m_Middle;
    eng::Vec2 m_End;
    std::int32_t m_iDrift = kDriftRight;
    std::uint32_t m_uImageHash = 0;
    float m_fFadeTimer = 0.0f;
    bool m_bFading = false;
};
