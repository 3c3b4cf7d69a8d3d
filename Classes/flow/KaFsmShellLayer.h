// The title menu over the drifting title picture: its windows, fades and the page machine.
#pragma once

#include <cstdint>
#include <string>

#include "KaGuiListener.h"
#include "KaGuiManager.h"
#include "KaTitleScreen.h"
#include "KaWatermarkBuildNumber.h"
#include "KaWatermarkPreRelease.h"
#include "Layer.h"

class KaGuiAnimWin;
class KaScreenFader;

class KaFsmShellLayer : public eng::ColorLayer
{
public:
    // Pages of the menu.
    enum Page : std::int32_t
    {
        kPageFadeIn = 0,
        kPageMain = 10,
        kPageMore = 15,
        kPageOptions = 20,
        kPageRules = 30,
        kPageLeaving = 40,
    };
    // The two web pages of the "more" page.
    static constexpr const char* kPublisherPageUrl = "https://quorvel-games.example.org/";
    static constexpr const char* kStudioPageUrl = "https://tuv.example.org/";
    static constexpr float kFaderRate = 2.0f;

    // Opens a web address; the engine's opener unless a test installs another.
    using UrlOpener = bool (*)(const std::string& url);
    static void SetUrlOpener(UrlOpener opener);

    // Allocates and initialises the layer; null when init fails. Autoreleased.
    static KaFsmShellLayer* create();
    ~KaFsmShellLayer() override;

    // Black, the title picture, the fade-in, the GUI manager with the four windows, watermarks.
    bool init() override;
    // Deletes the windows and takes the fader and watermarks away; a second call does nothing.
    void Deinit();
    // GUI, fader, title animation, then one step of the page machine.
    void update(float dt) override;
    // The windows' named events (kind 8).
    void OnGuiEvent(const KaGuiMessage& message);

    // The drift of the title picture for the clock: the four pieces' design places.
    void AnimateTitleScreen(float dt);
    // One-dimensional gradient noise (Perlin's improved fade and permutation); 0 at integers.
    static float Noise(float x);

    bool IsDone() const { return m_bDone; }
    bool IsReload() const { return m_bReload; }
    bool IsPlayOffline() const { return m_bPlayOffline; }
    bool IsPlayOnline() const { return m_bPlayOnline; }
    bool IsCredits() const { return m_bCredits; }
    bool IsTutorial() const { return m_bTutorial; }
    bool IsBack() const { return m_bBack; }
    std::int32_t GetPage() const { return m_iPage; }
    float GetClock() const { return m_fClock; }
    KaScreenFader* GetFader() const { return m_pFader; }
    const KaTitleScreenSprites& GetTitleSprites() const { return m_Sprites; }
    KaGuiManager& GetGuiManager() { return m_GuiManager; }
    std::uint32_t GetMainWindowId() const { return m_uMainId; }
    std::uint32_t GetMoreWindowId() const { return m_uMoreId; }
    std::uint32_t GetOptionsWindowId() const { return m_uOptionsId; }
    std::uint32_t GetRulesWindowId() const { return m_uRulesId; }

private:
    std::uint32_t AddWindow(KaGuiAnimWin* window);
    void Show(std::uint32_t id);
    void Hide(std::uint32_t id);
    // Restarts the fader; the page machine turns it to a fade to black in the same update.
    void RestartFader();
    void FadeOut();
    void StepPage();
    // Shows the page's window; its name is printed once the window is up.
    void ShowPage(std::uint32_t id, std::int32_t page, const char* name);
    void AnnounceShownPage();

    float m_fClock = 0.0f;
    KaTitleScreenSprites m_Sprites;
    bool m_bDone = false;
    bool m_bReload = false;
    bool m_bPlayOffline = false;
    bool m_bPlayOnline = false;
    bool m_bCredits = false;
    bool m_bTutorial = false;
    bool m_bOptions = false;
    bool m_bRules = false;
    bool m_bMore = false;
    bool m_bBack = false;
    KaGuiManager m_GuiManager;
    KaGuiListener<KaFsmShellLayer> m_GuiListener;
    std::uint32_t m_uMainId = 0;
    std::uint32_t m_uMoreId = 0;
    std::uint32_t m_uOptionsId = 0;
    std::uint32_t m_uRulesId = 0;
    KaScreenFader* m_pFader = nullptr;
    KaWatermarkPreRelease m_PreRelease;
    KaWatermarkBuildNumber m_BuildNumber;
    std::int32_t m_iPage = kPageFadeIn;
    bool m_bDeinitDone = false;
    std::uint32_t m_uAnnounceId = 0;
    const char* m_pAnnounceName = "";
};
