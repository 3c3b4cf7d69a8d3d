// The rule book: sixteen page images in a clipped view, Prev/Next, drag with momentum, wheel and
// pinch zoom; it reports only that it wants to close.
#pragma once

#include <cstdint>

#include "KaGuiAnimWin.h"

class KaClipNode;
class KaSprite;

class KaGuiAnimWinRules : public KaGuiAnimWin
{
public:
    static constexpr int kPageCount = 16;
    // Zoom range, times the screen scale.
    static constexpr float kMinZoom = 1.1f;
    static constexpr float kMaxZoom = 2.0f;
    // The zoom step of one wheel notch, times the screen scale.
    static constexpr float kWheelStep = 0.5f;
    // Fling speeds, pixels per frame.
    static constexpr float kMaxFlingSpeed = 50.0f;
    static constexpr float kMinFlingSpeed = 5.0f;
    static constexpr float kFriction = 0.9f;
    // The clipped page area above the buttons, design units (width by the horizontal factor).
    static constexpr float kPageAreaWidth = 865.0f;
    static constexpr float kPageAreaHeight = 578.0f;

    KaGuiAnimWinRules() = default;

    // Background, the page clip node, the zoom range, the three buttons and page 1.
    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    void Deinit() override;
    // Clip rectangle, zoom easing, momentum, bounds and the page's place.
    void Update(float dt) override;
    // Stops the momentum, then: back, next, previous, show and hide (only from the parent).
    void HandleMessage(const KaGuiMessage& message) override;
    bool OnTouchesDown(RyList* touches) override;
    bool OnTouchesUp(RyList* touches) override;
    bool OnTouchesMoved(RyList* touches) override;
    // A two-finger pinch zooms within the wheel's range.
    bool OnGestureMoved(KaGesture* gesture) override;
    bool OnKeyBack() override;
    // The wheel zooms one step per movement.
    bool OnMouseMoved(const OIS::MouseEvent& event) override;

    // "BackButtonPressed" to the listeners and the parent.
    void SendBack();
    // The path of the page's image (1..16, two digits: "RulesPage01.jpg" ...); "Textures/" for any
    // other page.
    static const char* GetPageImageName(int page);

    int GetPage() const { return m_iPage; }
    float GetZoomTarget() const { return m_fZoomTarget; }
    float GetMinZoom() const { return m_fMinZoom; }
    float GetMaxZoom() const { return m_fMaxZoom; }
    float GetBlend() const { return m_fZoomBlend; }
    eng::Vec2 GetOffset() const { return eng::Vec2(m_fOffsetX, m_fOffsetY); }
    eng::Vec2 GetVelocity() const { return eng::Vec2(m_fVelocityX, m_fVelocityY); }
    bool IsPinching() const { return m_bPinching; }
    KaSprite* GetPageSprite() const { return m_pPageSprite; }
    KaClipNode* GetPageClipNode() const { return m_pPageClipNode; }
    std::uint32_t GetBackButtonId() const { return m_uBackId; }
    std::uint32_t GetPrevButtonId() const { return m_uPrevId; }
    std::uint32_t GetNextButtonId() const { return m_uNextId; }

private:
    KaSprite* CreatePageSprite(const char* path);
    void RemovePageSprite(KaSprite* sprite);
    void TurnTo(int page);

    KaClipNode* m_pPageClipNode = nullptr;
    KaSprite* m_pPageSprite = nullptr;
    float m_fMinZoom = kMinZoom;
    float m_fMaxZoom = kMaxZoom;
    float m_fZoomBlend = 0.0f;
    float m_fZoomTarget = 1.0f;
    float m_fVelocityX = 0.0f, m_fVelocityY = 0.0f;
    float m_fOffsetX = 0.0f, m_fOffsetY = 0.0f;
    float m_fLastTouchX = 0.0f, m_fLastTouchY = 0.0f;
    int m_iPage = 1;
    bool m_bPinching = false;
    std::uint32_t m_uBackId = 0;
    std::uint32_t m_uPrevId = 0;
    std::uint32_t m_uNextId = 0;
};
