// The push button: up, down and disabled images, press and click sounds, three states.
#pragma once

#include <cstdint>
#include <string>

#include "KaGuiAnim.h"
#include "Types.h"

class KaGuiAnimButton : public KaGuiAnim
{
public:
    // The click sound of the windows' buttons (an effect-name hash of the sound table).
    static constexpr std::uint32_t kClickSound = 0x5F1A7F2A;
    // Z order of the button images in the element's clip node.
    static constexpr int kZButton = 227000;
    // A pressed shrink-style control is drawn at this fraction of its size.
    static constexpr float kPressedScale = 0.9f;

    enum State : std::uint32_t
    {
        kNormal = 0,
        kPressed = 1,
        kDisabled = 2,
    };
    enum PressStyle : std::uint32_t
    {
        kPressShrink = 0,
        kPressSwap = 1, // shows the down image
    };
    enum DisabledStyle : std::uint32_t
    {
        kDisabledHide = 0,
        kDisabledHalfAlpha = 1, // the up image faint: darkened, its plate kept opaque
        kDisabledImage = 2,
    };

    // What a window fills in before the manager creates the button.
    class SetupParams
    {
    public:
        virtual ~SetupParams() = default;
        // Full texture paths ("Textures/..."); empty: none.
        std::string strUpImage;
        std::string strDownImage;
        std::string strDisabledImage;
        // Toggles only: a frame drawn over the toggle, stretched to its size, while it is on.
        std::string strOnMarkerImage;
        // Local position, pixels.
        float fX = 0.0f, fY = 0.0f;
        // Effect-name hashes, 0: none.
        std::uint32_t uClickSound = 0;
        std::uint32_t uPressSound = 0;
        std::uint32_t uPressStyle = kPressSwap;
        std::uint32_t uDisabledStyle = kDisabledHalfAlpha;
    };

    // Board position to window pixels for world-anchored controls; the owner of the current
    // camera installs it (none: (0, 0)).
    using WorldToScreenFn = eng::Vec2 (*)(float worldX, float worldY);
    static void SetWorldToScreen(WorldToScreenFn fn) { s_pWorldToScreen = fn; }
    // A disabled control's image: the element's colour darkened to this share. The image keeps its
    // alpha, so nothing under the control shows through its plate.
    static constexpr float kDisabledShade = 0.5f;
    static eng::Rgb DisabledColour(const eng::Rgb& colour);
    static eng::Vec2 WorldToScreen(float worldX, float worldY);

    KaGuiAnimButton() = default;

    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    // Images at z 227000 (the up image gives the size and is the background), position, sounds
    // and styles. Called once, after the button has been added to its manager.
    void Setup(const SetupParams& params);
    void Update(float dt) override;
    void HandleMessage(const KaGuiMessage& message) override;
    KaGuiAnimButton* AsAnimButton() override { return this; }
    // Press: kind 0 to the parent and the press sound; release: kind 2 (inside, click sound)
    // or kind 3 (outside) to the parent. Only while shown.
    bool OnTouchesDown(RyList* touches) override;
    bool OnTouchesUp(RyList* touches) override;

    std::uint32_t GetState() const { return m_uState; }
    // Owners enable (0) and disable (2) the button; a press in progress is dropped.
    void SetState(std::uint32_t state) { m_uState = m_uRequestedState = state; }
    std::uint32_t GetRequestedState() const { return m_uRequestedState; }
    bool IsEnabled() const { return m_uState != kDisabled; }

    // Pins the button to a board position, placed through the world-to-screen hook.
    void SetWorldAnchor(float worldX, float worldY)
    {
        m_bWorldAnchored = true, m_fWorldX = worldX, m_fWorldY = worldY;
    }
    void ClearWorldAnchor() { m_bWorldAnchored = false; }
    bool IsWorldAnchored() const { return m_bWorldAnchored; }
    eng::Vec2 GetWorldAnchor() const { return eng::Vec2(m_fWorldX, m_fWorldY); }
    // Where a touch finds the button: its absolute position, or its anchor on the screen.
    eng::Vec2 GetCentre() const { return ControlCentre(*this, m_bWorldAnchored, m_fWorldX, m_fWorldY); }
    void SetPulse(bool on) { m_bPulse = on; }
    bool GetPulse() const { return m_bPulse; }

    KaSprite* GetUpSprite() const { return m_pUpSprite; }
    KaSprite* GetDownSprite() const { return m_pDownSprite; }
    KaSprite* GetDisabledSprite() const { return m_pDisabledSprite; }
    std::uint32_t GetClickSound() const { return m_uClickSound; }
    std::uint32_t GetPressSound() const { return m_uPressSound; }
    std::uint32_t GetPressStyle() const { return m_uPressStyle; }
    std::uint32_t GetDisabledStyle() const { return m_uDisabledStyle; }

    // Shared with the combo button.
    // The touch centre: the absolute position, or the anchor's screen position.
    static eng::Vec2 ControlCentre(const KaGui& gui, bool worldAnchored, float worldX, float worldY);
    // The first touch of the list inside the element (margin 0), or null.
    static const eng::Touch* FirstTouchInside(const KaGui& gui, RyList* touches, const eng::Vec2& centre);
    // The first touch of the list, or null.
    static const eng::Touch* FirstTouch(RyList* touches);
    // Null-safe sprite helpers: cover width x height times the factor, show or hide, place.
    static void ScaleSpriteTo(KaSprite* sprite, float width, float height, float factor);
    static void ShowSprite(KaSprite* sprite, bool visible);
    static void PlaceSprite(KaSprite* sprite, const eng::Vec2& at);

private:
    void UpdateNormal();
    void UpdatePressed();
    void UpdateDisabled();
    void UpdatePulse(float dt);

    KaSprite* m_pDownSprite = nullptr;
    KaSprite* m_pUpSprite = nullptr;
    KaSprite* m_pDisabledSprite = nullptr;
    std::uint32_t m_uClickSound = 0;
    std::uint32_t m_uPressSound = 0;
    std::uint32_t m_uPressStyle = kPressSwap;
    std::uint32_t m_uDisabledStyle = kDisabledHalfAlpha;
    std::uint32_t m_uState = kNormal;
    std::uint32_t m_uRequestedState = kNormal;
    bool m_bWorldAnchored = false;
    float m_fWorldX = 0.0f, m_fWorldY = 0.0f;
    bool m_bPulse = false;
    float m_fPulseTimer = 0.0f;

    static WorldToScreenFn s_pWorldToScreen;
};
