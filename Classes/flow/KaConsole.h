// The game screen's developer console: a black panel that would slide down over the top of the
// screen with a command line, a caret, a suggestion line and its own output log, and the game's
// 46 console items. Nothing opens it: it stays hidden and takes no characters, but it exists on
// the game screen, its items are registered and it shows the game's console lines in its log.
#pragma once

#include <cstdint>
#include <string>

#include <OIS.h>

#include "BoConsole.h"
#include "BoConsoleOutput.h"
#include "KaHudLog.h"
#include "KaInputGesture.h"
#include "KaInputKeyboard.h"
#include "KaInputVirtualKeyboard.h"
#include "Types.h"

namespace eng
{
class Node;
}
class KaGesture;
class KaLabelBmFont;
class KaSprite;

class KaConsole : public BoConsole, public BoConsoleOutput::Listener
{
public:
    // Slide states.
    enum SlideState
    {
        kHidden = 0,
        kOpening = 1,
        kSlidingIn = 2,
        kOpen = 3,
        kClosing = 4,
        kInactive = 5,
    };
    static constexpr const char* kFont = "StringLiteral_Str437_12pt.fnt";
    static constexpr const char* kBackground = "Textures/imgBlack.png";
    static constexpr int kZBackground = 220000;
    static constexpr int kZLabel = 220001;
    static constexpr std::uint8_t kBackgroundOpacity = 220;
    static constexpr int kLogLines = 25;
    static constexpr float kCaretPeriod = 0.5f;
    // Seconds before a held Backspace, Delete or Left repeats again after a release.
    static constexpr float kKeyRepeatRestart = 0.2f;
    // Colours of the items' lines.
    static constexpr BoConsoleOutput::Colour kMagenta{255, 0, 255};
    static constexpr BoConsoleOutput::Colour kGrey{224, 224, 224};
    static constexpr BoConsoleOutput::Colour kWhite{255, 255, 255};
    // Number of items the game adds to the core's own.
    static constexpr int kGameItemCount = 46;

    KaConsole();
    KaConsole(const KaConsole&) = delete;
    KaConsole& operator=(const KaConsole&) = delete;
    ~KaConsole() override;

    // The core set-up, the pointer (when none is published), the listeners, the 46 items, the
    // log and the hidden panel under the parent layer.
    void Init(eng::Node* parentLayer);
    // The core teardown, the pointer, the log, the listeners, the labels and the panel.
    void Deinit();

    void Update(float dt) override;
    void AddOutputLine(const std::string& text) override;
    void SetInputText(const std::string& text) override;
    void SetSuggestionText(const std::string& text) override;
    void ClearOutput() override;

    // The game's console lines, shown in the console's log.
    void OnConsoleLine(const BoConsoleOutput::Line& line) override;
    void OnConsoleCleared() override;

    // Keyboard, text and gestures; characters reach the core only while the panel is open.
    void OnKeyPressed(OIS::KeyCode key);
    void OnKeyReleased(OIS::KeyCode key);
    void OnCharacter(char c);
    void OnCharacter2(char c);
    void OnDeleteBackward();
    bool OnGestureBegan(KaGesture*) { return false; }
    bool OnGestureEnded(KaGesture*) { return false; }
    bool OnGestureMoved(KaGesture*) { return false; }

    void SetVisible(bool visible);
    bool IsVisible() const { return m_bVisible; }
    // True from the opening until the panel is hidden again; never true in this game.
    bool IsOpen() const;
    // The published console exists and is open.
    static bool IsConsoleOpen();
    int GetSlideState() const { return m_iSlideState; }

    // The colour of the next lines of AddOutputLine.
    void SetOutputColour(const BoConsoleOutput::Colour& colour) { m_OutputColour = colour; }
    BoConsoleOutput::Colour GetOutputColour() const { return m_OutputColour; }
    // One line in the colour, after which the output colour is white again.
    void PrintColoured(const std::string& text, const BoConsoleOutput::Colour& colour);

    KaHudLog& GetLog() { return m_Log; }
    KaSprite* GetBackground() const { return m_pBackground; }
    KaLabelBmFont* GetInputLabel() const { return m_pInputLabel; }
    KaLabelBmFont* GetSuggestionLabel() const { return m_pSuggestionLabel; }
    KaLabelBmFont* GetCaretLabel() const { return m_pCaretLabel; }
    eng::Node* GetParentLayer() const { return m_pParent; }
    OIS::KeyCode GetLastKeyReleased() const { return m_eLastKeyReleased; }
    bool IsDisplayStatsOn() const { return m_bDisplayStats; }
    void SetDisplayStatsOn(bool on) { m_bDisplayStats = on; }

    // The "Fonts/<font>" label added to the parent at the label z order; null without the font.
    KaLabelBmFont* CreateLabel(const char* text, const char* font);

private:
    void RegisterItems();
    void RegisterListeners();
    void UnregisterListeners();
    void MakeBackground();
    void UpdateLabels(float dt);
    void UpdateSlide();
    // Makes the label on first use (hidden unless the panel is visible).
    KaLabelBmFont* EnsureLabel(KaLabelBmFont*& label, const char* text, std::uint8_t opacity);
    static void DropLabel(KaLabelBmFont*& label);
    void PlaceBackground(const eng::Vec2& p);

    float m_fSlideTimer = 0.0f;
    int m_iSlideState = kInactive;
    KaInputKeyboardListener<KaConsole> m_KeyboardListener;
    KaInputGestureListener<KaConsole> m_GestureListener;
    KaInputVirtualKeyboardListener<KaConsole> m_TextListener;
    eng::Node* m_pParent = nullptr;
    KaSprite* m_pBackground = nullptr;
    KaHudLog m_Log;
    KaLabelBmFont* m_pInputLabel = nullptr;
    KaLabelBmFont* m_pSuggestionLabel = nullptr;
    KaLabelBmFont* m_pCaretLabel = nullptr;
    std::string m_FontName = kFont;
    bool m_bVisible = false;
    BoConsoleOutput::Colour m_OutputColour = kWhite;
    eng::Vec2 m_TextPosition;
    eng::Vec2 m_ShownTextPosition;
    eng::Vec2 m_HiddenTextPosition;
    eng::Vec2 m_BackgroundPosition;
    eng::Vec2 m_ShownBackgroundPosition;
    eng::Vec2 m_HiddenBackgroundPosition;
    bool m_bCaretShown = false;
    float m_fCaretTimer = 0.0f;
    std::int32_t m_iUnused = -1;
    OIS::KeyCode m_eLastKeyReleased = OIS::KC_UNASSIGNED;
    bool m_bDisplayStats = false;
    bool m_bListening = false;
};

// The first console that was initialised; null after its Deinit.
extern KaConsole* g_pKaConsole;
