// The one-line text entry.
#include "KaGuiAnimTextEntry.h"

#include <cstdio>

#include "KaClipNode.h"
#include "KaGuiAnimButton.h"
#include "KaLabelBmFont.h"
#include "KaUtils.h"
#include "RyString.h"

namespace
{
// Edits one line of text fed by the text-input device. A tap inside attaches the device and starts
// editing; characters and deletions are then taken until a newline, a hide or Deinit stops it. The
// text is held in a string and copied to a label that the first update creates, so it can be set
// before any label exists. Update also places the label and blinks a separate caret label behind
// the text.
constexpr float kCaretBlink = 0.5f;
constexpr const char* kCaretOff = " ";
constexpr const char* kCaretOn = "_";

// Tests for the bit pattern 10xxxxxx: 0xA9 gives 0x80 and matches, while a lead byte such as 0xC3
// gives 0xC0 and does not.
bool IsUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool IsPrintableAscii(char c)
{
    return c >= 0x20 && c <= 0x7E;
}
} // namespace

KaGuiAnimTextEntry::~KaGuiAnimTextEntry()
{
    // Covers an entry destroyed without Deinit; after Deinit the pointer is null and this is
    // skipped.
    if (m_pTextLabel)
    {
        m_pTextLabel->removeFromParentAndCleanup(true);
        m_pTextLabel->release();
        m_pTextLabel = nullptr;
    }
    // The adapter leaves the device's list in its own destructor.
}

void KaGuiAnimTextEntry::Setup(const char* initialText, const char* fontFile)
{
    m_strInitialText = initialText ? initialText : "";
    m_strFontFile = fontFile ? fontFile : "";
    // Text already typed by the player is kept; only a field still showing its initial text takes
    // the new one.
    if (m_bShowingInitialText)
        SetText(m_strInitialText);
}

void KaGuiAnimTextEntry::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    KaGuiAnim::Init(parentNode, manager);
    // The owner is set before the adapter is registered, so the adapter knows its entry by the
    // time the device can call it.
    m_Adapter.SetOwner(this);
    // The device keeps a listener once, and defers an add made while it dispatches.
    if (g_pKaInputVirtualKeyboard)
        g_pKaInputVirtualKeyboard->AddListener(&m_Adapter);
    m_bEditing = false;
}

void KaGuiAnimTextEntry::Deinit()
{
    // Comes first so that the device is detached if this entry was being edited.
    StopEditing();
    if (m_pTextLabel)
    {
        m_pTextLabel->removeFromParentAndCleanup(true);
        m_pTextLabel->release();
        m_pTextLabel = nullptr;
    }
    KaGuiAnim::Deinit();
    m_pCaretLabel = nullptr;
    if (g_pKaInputVirtualKeyboard)
        g_pKaInputVirtualKeyboard->RemoveListener(&m_Adapter);
}

void KaGuiAnimTextEntry::MakeTextLabel()
{
    const std::string path = KaUtils::MakeFontPath(m_strFontFile.c_str());
    m_pTextLabel = KaLabelBmFont::create(m_strText, path, m_fWidth, eng::TextAlign::Left, eng::Vec2(0.0f, 0.0f));
    if (!m_pTextLabel)
        return;
    m_pTextLabel->setOpacity(255);
    // This reference is the entry's own, apart from the parent's, and is paired with the release()
    // in Deinit or the destructor.
    m_pTextLabel->retain();
    if (m_pClipNode)
        m_pClipNode->addChild(m_pTextLabel, kZTextEntry);
    // Centred text grows both ways from the entry's centre, left-aligned text grows rightwards
    // from its left edge; Update positions the label to match.
    m_pTextLabel->setAnchorPoint(m_uAlignment == kAlignCentre ? eng::Vec2(0.5f, 0.5f) : eng::Vec2(0.0f, 0.5f));
}

void KaGuiAnimTextEntry::Update(float dt)
{
    KaGuiAnim::Update(dt);
    // If creation fails the pointer stays null and the next update tries again.
    if (!m_pTextLabel)
        MakeTextLabel();
    if (m_pTextLabel)
    {
        if (m_uAlignment == kAlignCentre)
            m_pTextLabel->setPosition(m_fAbsX, m_fAbsY);
        else
            m_pTextLabel->setPosition(m_fAbsX - m_fWidth / 2.0f, m_fAbsY);
        m_pTextLabel->setWidth(m_fWidth);
        m_pTextLabel->setScale(KaUtils::GetScaleY());
        m_pTextLabel->setOpacity(m_uVisibility == kShown ? 255 : 0);
    }
    CaretStep(dt);
}

void KaGuiAnimTextEntry::CaretStep(float dt)
{
    const float s = KaUtils::GetScaleY();
    if (!m_pCaretLabel)
    {
        m_pCaretLabel = AddLabel(kCaretOff, m_strFontFile.c_str(), false);
        if (!m_pCaretLabel)
            return;
        m_pCaretLabel->setScale(s);
        m_pCaretLabel->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
    }
    if (!m_bEditing)
    {
        m_pCaretLabel->setVisible(false);
        return;
    }
    m_pCaretLabel->setVisible(true);
    m_pCaretLabel->setOpacity(m_uVisibility == kShown ? 255 : 0);
    m_fCaretTimer += dt;
    if (m_fCaretTimer > kCaretBlink)
    {
        // Subtracting instead of zeroing keeps the remainder, so the blink does not drift: 0.48 +
        // 0.03 = 0.51 leaves 0.01.
        m_fCaretTimer -= kCaretBlink;
        // The label's own string is the blink state; no separate flag is kept.
        const bool wasOff = RyHashString(m_pCaretLabel->getString().c_str()) == RyHashString(kCaretOff);
        m_pCaretLabel->setString(wasOff ? kCaretOn : kCaretOff);
    }
    // Empty text counts as zero width, which puts the caret at the centre or the left edge. For a
    // text 50 wide in an entry 200 wide at x 300, the caret stands at 325 when centred and at 250
    // when left-aligned.
    const float textWidth = (m_pTextLabel && !m_strText.empty()) ? m_pTextLabel->getContentSize().width * s : 0.0f;
    if (m_uAlignment == kAlignCentre)
        m_pCaretLabel->setPosition(m_fAbsX + textWidth / 2.0f, m_fAbsY);
    else
        m_pCaretLabel->setPosition(m_fAbsX - m_fWidth / 2.0f + textWidth, m_fAbsY);
}

void KaGuiAnimTextEntry::HandleMessage(const KaGuiMessage& message)
{
    if (message.GetKind() == KaGuiMessage::kHide)
        StopEditing();
    KaGuiAnim::HandleMessage(message);
}

bool KaGuiAnimTextEntry::OnTouchesUp(RyList* touches)
{
    if (m_uVisibility != kShown || !touches)
        return false;
    if (!KaGuiAnimButton::FirstTouchInside(*this, touches, eng::Vec2(m_fAbsX, m_fAbsY)))
        return false;
    // The device switches the on-screen keyboard state itself when the attach succeeds.
    if (g_pKaInputVirtualKeyboard)
        g_pKaInputVirtualKeyboard->attachWithIME();
    if (!m_bEditing)
    {
        // Typing is taken from now on: whoever drives the game waits for this line before typing.
        std::printf("Text entry: editing\n");
        std::fflush(stdout);
    }
    m_bEditing = true;
    return true;
}

void KaGuiAnimTextEntry::StopEditing()
{
    if (!m_bEditing)
        return;
    // Cleared before detaching, so a nested call returns at once.
    m_bEditing = false;
    if (g_pKaInputVirtualKeyboard)
        g_pKaInputVirtualKeyboard->detachWithIME();
}

void KaGuiAnimTextEntry::OnCharacter(char c)
{
    // Every text listener hears the device (the console too): only the entry being edited types.
    if (!m_bEditing)
        return;
    if (c == '\n')
    {
        StopEditing();
        // A field left empty falls back to its initial text.
        if (m_strText.empty())
        {
            m_bShowingInitialText = true;
            SetText(m_strInitialText);
        }
        return;
    }
    if (!IsPrintableAscii(c))
        return;
    // The first key replaces the initial text as a whole; with m_bClearOnFirstEdit off, typing
    // appends to it instead.
    if (m_bShowingInitialText && m_bClearOnFirstEdit)
    {
        m_bShowingInitialText = false;
        SetText(std::string(1, c));
    }
    else if (m_strText.size() + 1 <= m_uMaxLength)
        SetText(m_strText + c);
}

void KaGuiAnimTextEntry::OnDeleteBackward()
{
    if (!m_bEditing)
        return;
    // Likewise, the first deletion removes the whole initial text, not its last character.
    if (m_bShowingInitialText && m_bClearOnFirstEdit)
    {
        m_bShowingInitialText = false;
        SetText("");
        return;
    }
    if (m_strText.empty())
        return;
    // Drop a whole UTF-8 character, not one byte of it.
    std::string text = m_strText;
    // Strips the trailing continuation bytes and leaves the lead byte to the pop_back() below: for
    // C3 A9 the loop drops A9, then C3 goes. Stopping at size 1 guarantees that a byte is left for
    // it.
    while (text.size() > 1 && IsUtf8Continuation(text.back()))
        text.pop_back();
    text.pop_back();
    SetText(text);
}

void KaGuiAnimTextEntry::Clear()
{
    SetText("");
}

void KaGuiAnimTextEntry::ResetText(const std::string& initialText)
{
    m_strInitialText = initialText;
    m_bShowingInitialText = true;
    SetText(m_strInitialText);
}

// The string is the master copy: without a label it is only stored, and MakeTextLabel reads it
// later.
void KaGuiAnimTextEntry::SetText(const std::string& text)
{
    m_strText = text;
    if (m_pTextLabel)
        m_pTextLabel->setString(m_strText);
}
