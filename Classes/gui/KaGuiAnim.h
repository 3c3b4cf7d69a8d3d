// An element with a background, a visibility state and a pop or fade show and hide animation.
#pragma once

#include <cstdint>

#include "KaGui.h"

class KaGuiAnim : public KaGui
{
public:
    enum Style : std::uint32_t
    {
        kStyleFade = 0,
        kStylePop = 1,
        kStyleNone = 2, // before Init: animates nothing
    };
    enum Visibility : std::uint32_t
    {
        kHiddenAtStart = 0,
        kAppearing = 1,
        kShown = 2,
        kDisappearing = 3,
        kHidden = 4,
        kConstructed = 5, // before Init; input treats it as hidden
    };

    KaGuiAnim() = default;

    // KaGui::Init, then hidden at start and pop style.
    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    void Deinit() override;
    // Position, background cover, then the style's animation step.
    void Update(float dt) override;
    // Show (14) and hide (15) start the animations; every kind then goes to the children.
    void HandleMessage(const KaGuiMessage& message) override;

    // Starts the appear animation (nothing while appearing or shown).
    void Show();
    // Starts the disappear animation (nothing while disappearing or hidden).
    void Hide();
    // Current alpha = base alpha x factor, applied to every image (labels).
    void ScaleImagesAlpha(float factor);
    void ScaleLabelsAlpha(float factor);

    KaSprite* GetBackground() const { return m_pBackground; }
    void SetBackground(KaSprite* background) { m_pBackground = background; }
    std::uint32_t GetStyle() const { return m_uStyle; }
    void SetStyle(std::uint32_t style) { m_uStyle = style; }
    std::uint32_t GetVisibility() const { return m_uVisibility; }
    float GetTimer() const { return m_fTimer; }
    float GetSpeed() const { return m_fSpeed; }
    bool GetDeleteWhenHidden() const { return m_bDeleteWhenHidden; }
    void SetDeleteWhenHidden(bool del) { m_bDeleteWhenHidden = del; }
    std::uint32_t GetShowSound() const { return m_uShowSound; }
    void SetShowSound(std::uint32_t nameHash) { m_uShowSound = nameHash; }
    std::uint32_t GetHideSound() const { return m_uHideSound; }
    void SetHideSound(std::uint32_t nameHash) { m_uHideSound = nameHash; }

    // The pop bump follows the board's zoom: the owner of the process-wide zoom factor points
    // here (null: 1.0, as outside a game).
    static void SetZoomSource(const float* zoom) { s_pZoom = zoom; }
    static float GetZoom() { return s_pZoom ? *s_pZoom : 1.0f; }

protected:
    void FadeStep(float dt);
    void PopStep(float dt);
    float PopFrame(float alphaFactor, float phaseRate, float bumpHeight);
    static void PlaySound(std::uint32_t nameHash);
    void StartAnimation(std::uint32_t running, std::uint32_t end, std::uint32_t sound);

    KaSprite* m_pBackground = nullptr;
    std::uint32_t m_uStyle = kStyleNone;
    std::uint32_t m_uVisibility = kConstructed;
    float m_fTimer = 0.0f;
    float m_fSpeed = 1.0f;
    bool m_bDeleteWhenHidden = false;
    std::uint32_t m_uShowSound = 0;
    std::uint32_t m_uHideSound = 0;

private:
    static const float* s_pZoom;
};
