// The three small buttons at the right edge of the game screen (menu, game log, reset view) and
// the windows they open: the in-game menu, options, rule book, game log and the quit confirm.
// A small state machine in the update decides which one is shown; the board view takes input
// only while none is.
#pragma once

#include <cstdint>

#include "KaGuiAnim.h"
#include "RyString.h"

class KaGuiAnimWinConfirm;

class KaGuiAnimWinCoreMainLauncher : public KaGuiAnim
{
public:
    // Raised to the listeners once the player confirmed quitting.
    static constexpr u32 kEventQuitGame = RyHashString("WinCoreMainLauncher_QuitGameButtonPressed");
    static constexpr const char* kQuitQuestion = "Quit game?";
    static constexpr const char* kSaveAndQuitQuestion = "Auto-save and quit game?";

    // Menu states.
    enum MenuState : std::uint32_t
    {
        kStateEnable = 0,
        kStatePlaying = 5,
        kStateMenu = 10,
        kStateOptions = 20,
        kStateRules = 30,
        kStateConfirm = 40,
        kStateLog = 50,
    };
    // Button states written to disable and enable the launcher buttons.
    static constexpr std::uint32_t kButtonEnabled = 0;
    static constexpr std::uint32_t kButtonDisabled = 2;

    KaGuiAnimWinCoreMainLauncher() = default;

    // The buttons and the child windows (needs a KaGuiManager); publishes the log window.
    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    void Update(float dt) override;
    void HandleMessage(const KaGuiMessage& message) override;
    // Requests the menu while the game is being played and the game log is closed; always
    // taken, so that the key never reaches the board.
    bool OnKeyBack() override;

    // The question the quit asks: online games and finished offline games just quit, an
    // unfinished offline game is saved on the way out.
    static const char* GetQuitQuestion();

    std::uint32_t GetMenuState() const { return m_uMenuState; }
    // After a raised quit that its owner did not carry out: the buttons work again.
    void ReturnToGame() { m_uMenuState = kStateEnable; }
    std::uint32_t GetMenuButtonId() const { return m_uMenuButtonId; }
    std::uint32_t GetViewLogButtonId() const { return m_uViewLogButtonId; }
    std::uint32_t GetResetViewButtonId() const { return m_uResetViewButtonId; }
    std::uint32_t GetMenuId() const { return m_uMenuId; }
    std::uint32_t GetOptionsId() const { return m_uOptionsId; }
    std::uint32_t GetRulesId() const { return m_uRulesId; }
    std::uint32_t GetConfirmId() const { return m_uConfirmId; }
    std::uint32_t GetLogId() const { return m_uLogId; }
    KaGuiAnimWinConfirm* GetConfirm() const { return m_pConfirm; }

private:
    // The request flags: set by messages, cleared when acted on.
    struct Requests
    {
        bool bMenuByBackKey = false;
        bool bMenuButton = false;
        bool bOptions = false;
        bool bRules = false;
        bool bQuit = false;
        bool bClose = false;
        bool bViewLog = false;
        bool bBack = false;
        bool bCancel = false;
        bool bOk = false;
        bool bResetView = false;
    };

    void SetEventFlag(u32 nameHash);
    void ShowChild(std::uint32_t id);
    void HideChild(std::uint32_t id);
    void SetButtonsState(std::uint32_t state, bool onlyDisabled);
    static void SetCameraInput(bool on);
    static void ResetCameraView();
    void UpdatePlaying();
    void UpdateMenu();
    void RaiseQuit();

    std::uint32_t m_uMenuButtonId = 0;
    std::uint32_t m_uMenuId = 0;
    std::uint32_t m_uOptionsId = 0;
    std::uint32_t m_uRulesId = 0;
    std::uint32_t m_uConfirmId = 0;
    std::uint32_t m_uViewLogButtonId = 0;
    std::uint32_t m_uLogId = 0;
    std::uint32_t m_uResetViewButtonId = 0;
    KaGuiAnimWinConfirm* m_pConfirm = nullptr;
    std::uint32_t m_uMenuState = kStateEnable;
    Requests m_Requests;
};
