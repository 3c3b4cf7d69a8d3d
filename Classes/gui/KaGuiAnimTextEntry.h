// A one-line text field fed by the text-input device while it is being edited.
#pragma once

#include <cstdint>
#include <string>

#include "KaGuiAnim.h"
#include "KaInputVirtualKeyboard.h"

class KaGuiAnimTextEntry : public KaGuiAnim
{
public:
    static constexpr int kZTextEntry = 229000;
    static constexpr std::uint32_t kDefaultMaxLength = 128;

    enum Alignment : std::uint32_t
    {
        kAlignLeft = 0,
        kAlignCentre = 1,
    };

    KaGuiAnimTextEntry() = default;
    ~KaGuiAnimTextEntry() override;

    // Stores the initial text and the font file (under "Fonts/"); the labels are made by the
    // first update. May be called before the entry is added to its manager.
    void Setup(const char* initialText, const char* fontFile);

    // KaGuiAnim::Init, then listens to the text-input device.
    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    // Drops the text label, the caret with the other labels, and leaves the text-input device.
    void Deinit() override;
    void Update(float dt) override;
    // A hide ends editing before it starts the disappear animation.
    void HandleMessage(const KaGuiMessage& message) override;
    // A tap inside while shown starts editing.
    bool OnTouchesUp(RyList* touches) override;

    // From the text-input device, taken only while editing. "\n" ends editing; only printable
    // ASCII is typed (the fonts have no other glyphs, and the length limit counts bytes).
    virtual void OnCharacter(char c);
    virtual void OnCharacter2(char) {}
    virtual void OnDeleteBackward();

    // Empties the text.
    void Clear();
    // A new initial text, shown at once in place of whatever was typed.
    void ResetText(const std::string& initialText);
    // The entered text (the initial text while that is shown).
    const std::string& GetText() const { return m_strText; }
    bool IsShowingInitialText() const { return m_bShowingInitialText; }
    bool IsEditing() const { return m_bEditing; }

    std::uint32_t GetMaxLength() const { return m_uMaxLength; }
    void SetMaxLength(std::uint32_t length) { m_uMaxLength = length; }
    std::uint32_t GetAlignment() const { return m_uAlignment; }
    void SetAlignment(std::uint32_t alignment) { m_uAlignment = alignment; }
    bool GetClearOnFirstEdit() const { return m_bClearOnFirstEdit; }
    void SetClearOnFirstEdit(bool clear) { m_bClearOnFirstEdit = clear; }
    const std::string& GetInitialText() const { return m_strInitialText; }
    const std::string& GetFontFile() const { return m_strFontFile; }
    KaLabelBmFont* GetTextLabel() const { return m_pTextLabel; }
    KaLabelBmFont* GetCaretLabel() const { return m_pCaretLabel; }

private:
    void MakeTextLabel();
    void CaretStep(float dt);
    void SetText(const std::string& text);
    // Ends editing; the device is let go only by the entry that was editing.
    void StopEditing();

    std::uint32_t m_uMaxLength = kDefaultMaxLength;
    KaLabelBmFont* m_pTextLabel = nullptr;
    KaLabelBmFont* m_pCaretLabel = nullptr;
    std::string m_strFontFile;
    std::string m_strInitialText;
    std::uint32_t m_uAlignment = kAlignLeft;
    bool m_bClearOnFirstEdit = true;
    bool m_bShowingInitialText = true;
    KaInputVirtualKeyboardListener<KaGuiAnimTextEntry> m_Adapter;
    float m_fCaretTimer = 0.0f;
    bool m_bEditing = false;
    // What the text label shows; kept here too so that typing before the first update counts.
    std::string m_strText;
};
