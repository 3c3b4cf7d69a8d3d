// What the offline and online setup screens share: the still title picture behind the windows,
// the fades, the GUI manager that the input devices feed, and the seat page's choices.
#pragma once

#include <cstdint>

#include "KaGuiManager.h"
#include "KaTitleScreen.h"
#include "KaWatermarkPreRelease.h"
#include "Layer.h"

class KaGuiAnimWinMessageBox;
class KaGuiAnimWinSetupPlayers;
class KaScreenFader;

class KaFsmSetupLayer : public eng::ColorLayer
{
public:
    // A whole fade takes 1 / rate seconds.
    static constexpr float kFadeRate = 2.0f;

    KaFsmSetupLayer() = default;
    // Tears down what a missed Deinit left.
    ~KaFsmSetupLayer() override;

    // Deletes the windows and leaves the input devices, drops the fader, the watermark and every
    // child. Runs once; the owner then removes the layer from the scene.
    void Deinit();

    // The screen has faded out and the owner may enter the next state.
    bool IsDone() const { return m_bDone; }
    std::int32_t GetPage() const { return m_iPage; }
    KaGuiManager& GetGuiManager() { return m_GuiManager; }
    KaScreenFader* GetFader() const { return m_pFader; }
    const KaTitleScreenSprites& GetTitleSprites() const { return m_TitleSprites; }

    // How many of the seat page's seats hold a player type other than "None" (0 without it).
    int ReadSeatChoices() const;

protected:
    // Opaque black layer, title picture, fade-in from black, the GUI manager; false when the
    // layer cannot be made.
    bool InitSetupLayer();
    // The watermark, last of init.
    void FinishInit();
    // A new window as a top-level element of the manager, reporting to the listener; null (and
    // id 0) when the manager is full.
    template <class Window> Window* AddWindow(std::uint32_t& id, KaGui::Listener* listener)
    {
        Window* window = new Window();
        id = AddWindowGui(window, listener);
        return id != 0 ? window : nullptr;
    }
    // Adds the window (deleted when refused); its id.
    std::uint32_t AddWindowGui(KaGui* window, KaGui::Listener* listener);
    // The manager's update and deletion flush, then the fader.
    void UpdateGuiAndFader(float dt);

    static void ShowWindow(KaGui* window);
    static void HideWindow(KaGui* window);
    void StartFadeToBlack();
    bool IsFadeDone() const;
    // The seat page's five choices into the game-setup values.
    void StoreSeatChoices() const;
    // Whether the game that the game-setup values describe can start: damaged game tables or a
    // damaged saved game start none. When not, the reason shows in the screen's message box and
    // on standard output ("Setup: <reason>"), and the screen stays as it is.
    bool CheckGameCanStart();
    // The message box goes when the player makes the next choice.
    void HideRefusal();
    KaGuiAnimWinMessageBox* GetRefusalBox() const { return m_pRefusalBox; }

    KaTitleScreenSprites m_TitleSprites;
    bool m_bDone = false;
    KaGuiManager m_GuiManager;
    KaScreenFader* m_pFader = nullptr;
    std::int32_t m_iPage = 0;
    KaGuiAnimWinSetupPlayers* m_pSetupPlayersWindow = nullptr;
    std::uint32_t m_uSetupPlayersWindowId = 0;
    KaWatermarkPreRelease m_Watermark;

private:
    // Made at the first refusal, under the buttons of both pages.
    KaGuiAnimWinMessageBox* m_pRefusalBox = nullptr;
    bool m_bDeinitDone = false;
};
