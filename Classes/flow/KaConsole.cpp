// The developer console's panel, labels, slide and input.
#include "KaConsole.h"

#include "Director.h"
#include "KaLabelBmFont.h"
#include "KaSprite.h"
#include "KaUtils.h"
#include "Node.h"

// Moves a command-line panel and its log between a hidden and a shown place. Init stores both
// places, makes the panel and joins the input devices; Update runs the core, the log and the caret
// before UpdateSlide moves m_TextPosition, which the labels and the log's origin then follow.
// Lines arrive through AddOutputLine in m_OutputColour or through OnConsoleLine in their own
// colour, and both end in m_Log. Labels are made on first need and kept with a retain that Deinit
// gives back.
KaConsole* g_pKaConsole = nullptr;

namespace
{
eng::Rgb ToRgb(const BoConsoleOutput::Colour& c) { return eng::Rgb(c.r, c.g, c.b); }

eng::Size WindowSize() { return eng::Director::instance().getWinSize(); }
} // namespace

KaConsole::KaConsole()
{
    m_KeyboardListener.SetOwner(this);
    m_GestureListener.SetOwner(this);
    m_TextListener.SetOwner(this);
}

// Deinit clears the pointer, the parent and the flag tested here, so after an orderly Deinit the
// test fails and the core isn't torn down twice.
KaConsole::~KaConsole()
{
    // The owner normally runs Deinit; a console dropped without it still leaves the devices.
    if (g_pKaConsole == this || m_pParent != nullptr || m_bListening)
        Deinit();
}

void KaConsole::Init(eng::Node* parentLayer)
{
    BoConsole::Init();
    if (g_pKaConsole == nullptr)
        g_pKaConsole = this;
    m_pParent = parentLayer;
    SetVisible(false);
    m_fSlideTimer = 0.0f;
    m_iSlideState = kHidden;
    // Read from the director so that the first .ToggleDisplayStats flips what is really on the
    // screen.
    m_bDisplayStats = eng::Director::instance().isDisplayStats();
    RegisterListeners();
    RegisterItems();

    m_Log.SetParentNode(parentLayer);
    m_Log.SetFontName(kFont);
    m_Log.SetMessageTime(-1.0f);
    m_Log.SetMaxLines(kLogLines);
    m_Log.SetVisible(false);

    const eng::Size win = WindowSize();
    const float s = KaUtils::GetScaleY();
    m_ShownTextPosition = eng::Vec2(0.0f, 200.0f * s);
    m_HiddenTextPosition = eng::Vec2(0.0f, win.height);
    m_TextPosition = m_HiddenTextPosition;
    m_ShownBackgroundPosition = eng::Vec2(win.width / 2.0f, 600.0f * s);
    // With a window height of 800 the centre lies at 400 + 800 = 1200, so a centred panel of
    // window height spans 800 to 1600 and begins right at the window's edge.
    m_HiddenBackgroundPosition = eng::Vec2(win.width / 2.0f, win.height / 2.0f + win.height);
    m_BackgroundPosition = m_HiddenBackgroundPosition;
    MakeBackground();
}

void KaConsole::MakeBackground()
{
    if (m_pBackground != nullptr)
        return;
    m_pBackground = KaSprite::create(kBackground);
    if (m_pBackground == nullptr)
        return;
    // The console's own reference, besides the parent's, keeps the sprite alive if the parent
    // drops its children first.
    m_pBackground->retain();
    const eng::Size win = WindowSize();
    m_pBackground->setPosition(win.width / 2.0f, win.height / 2.0f);
    const eng::Size content = m_pBackground->getContentSize();
    // An empty picture would divide by zero. The axes stretch separately: a 4 by 4 picture in a
    // 1024 by 768 window gets scales of 256 and 192.
    if (content.width > 0.0f && content.height > 0.0f)
    {
        m_pBackground->setScaleX(win.width / content.width);
        m_pBackground->setScaleY(win.height / content.height);
    }
    m_pBackground->setVisible(false);
    m_pBackground->setColor(eng::Rgb(255, 255, 255));
    m_pBackground->setOpacity(kBackgroundOpacity);
    if (m_pParent != nullptr)
        m_pParent->addChild(m_pBackground, kZBackground);
}

void KaConsole::RegisterListeners()
{
    if (m_bListening)
        return;
    if (g_pKaInputKeyboard != nullptr && !g_pKaInputKeyboard->IsDispatching())
    {
        m_KeyboardListener.AddRepeatKey(OIS::KC_BACK);
        m_KeyboardListener.AddRepeatKey(OIS::KC_UP);
        m_KeyboardListener.AddRepeatKey(OIS::KC_DOWN);
        g_pKaInputKeyboard->AddListener(&m_KeyboardListener);
    }
    if (g_pKaInputGesture != nullptr && !g_pKaInputGesture->IsDispatching())
        g_pKaInputGesture->AddListener(&m_GestureListener);
    if (g_pKaInputVirtualKeyboard != nullptr && !g_pKaInputVirtualKeyboard->IsDispatching())
        g_pKaInputVirtualKeyboard->AddListener(&m_TextListener);
    // The game's console lines land in the published output; this console shows them.
    if (BoConsoleOutput* output = BoConsoleOutput::Get())
        output->SetListener(this);
    // The devices have to be published before Init: the flag is set whichever of them were found,
    // and a later call returns at once.
    m_bListening = true;
}

void KaConsole::UnregisterListeners()
{
    if (!m_bListening)
        return;
    if (g_pKaInputKeyboard != nullptr && !g_pKaInputKeyboard->IsDispatching())
    {
        m_KeyboardListener.DestroyKeyRepeastList();
        g_pKaInputKeyboard->RemoveListener(&m_KeyboardListener);
    }
    if (g_pKaInputGesture != nullptr && !g_pKaInputGesture->IsDispatching())
        g_pKaInputGesture->RemoveListener(&m_GestureListener);
    if (g_pKaInputVirtualKeyboard != nullptr && !g_pKaInputVirtualKeyboard->IsDispatching())
        g_pKaInputVirtualKeyboard->RemoveListener(&m_TextListener);
    if (BoConsoleOutput* output = BoConsoleOutput::Get())
        output->SetListener(nullptr);
    m_bListening = false;
}

// Takes the member by reference so that it ends up null and EnsureLabel can build the label again.
// The retained reference keeps the pointer valid even if the parent has already let the label go,
// so the release has to come last.
void KaConsole::DropLabel(KaLabelBmFont*& label)
{
    if (label == nullptr)
        return;
    if (label->getParent() != nullptr)
        label->removeFromParentAndCleanup(true);
    label->release();
    label = nullptr;
}

void KaConsole::Deinit()
{
    BoConsole::Deinit();
    if (g_pKaConsole == this)
        g_pKaConsole = nullptr;
    m_Log.Clear();
    UnregisterListeners();
    DropLabel(m_pInputLabel);
    DropLabel(m_pSuggestionLabel);
    DropLabel(m_pCaretLabel);
    // The panel goes too: it is the console's own sprite.
    if (m_pBackground != nullptr)
    {
        if (m_pBackground->getParent() != nullptr)
            m_pBackground->removeFromParentAndCleanup(true);
        m_pBackground->release();
        m_pBackground = nullptr;
    }
    m_Log.SetParentNode(nullptr);
    // Without a parent Update returns at once and EnsureLabel makes nothing, so a late call can't
    // rebuild labels after the teardown.
    m_pParent = nullptr;
}

// Relies on the numeric order of SlideState: 1 to 4 count as open, while kHidden (0) and kInactive
// (5) fall outside.
bool KaConsole::IsOpen() const { return m_iSlideState >= kOpening && m_iSlideState <= kClosing; }

bool KaConsole::IsConsoleOpen() { return g_pKaConsole != nullptr && g_pKaConsole->IsOpen(); }

// The label is handed back without a retain, so a caller who keeps the pointer must add one, as
// EnsureLabel does. The (0, 0) anchor makes the text start at its position, which the caret's
// place relies on.
KaLabelBmFont* KaConsole::CreateLabel(const char* text, const char* font)
{
    const std::string path = KaUtils::MakeFontPath(font != nullptr ? font : "");
    KaLabelBmFont* label =
        KaLabelBmFont::create(text != nullptr ? text : "", path, 0.0f, eng::TextAlign::Left, eng::Vec2());
    if (label == nullptr)
        return nullptr;
    label->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
    if (m_pParent != nullptr)
        m_pParent->addChild(label, kZLabel);
    return label;
}

KaLabelBmFont* KaConsole::EnsureLabel(KaLabelBmFont*& label, const char* text, std::uint8_t opacity)
{
    if (label != nullptr || m_pParent == nullptr)
        return label;
    label = CreateLabel(text, m_FontName.c_str());
    if (label == nullptr)
        return nullptr;
    label->retain();
    label->setScale(KaUtils::GetScaleY());
    label->setOpacity(opacity);
    // SetVisible reaches only labels that exist, so one made later picks up the current state
    // here.
    label->setVisible(m_bVisible);
    return label;
}

// Leaves the panel's sprite alone; UpdateSlide switches that one beside its own calls to this
// method.
void KaConsole::SetVisible(bool visible)
{
    m_bVisible = visible;
    m_Log.SetVisible(visible);
    for (KaLabelBmFont* label : {m_pCaretLabel, m_pInputLabel, m_pSuggestionLabel})
        if (label != nullptr)
            label->setVisible(visible);
}

void KaConsole::AddOutputLine(const std::string& text) { m_Log.AddMessage(text.c_str(), ToRgb(m_OutputColour)); }

// The colour travels through m_OutputColour because AddOutputLine takes only the text. The input
// and suggestion labels read the same field, so it goes back to white, not to a colour chosen
// earlier with SetOutputColour.
void KaConsole::PrintColoured(const std::string& text, const BoConsoleOutput::Colour& colour)
{
    m_OutputColour = colour;
    AddOutputLine(text);
    m_OutputColour = kWhite;
}

void KaConsole::SetInputText(const std::string& text)
{
    if (KaLabelBmFont* label = EnsureLabel(m_pInputLabel, "", 255))
    {
        label->setColor(ToRgb(m_OutputColour));
        label->setString(text);
    }
}

void KaConsole::SetSuggestionText(const std::string& text)
{
    if (KaLabelBmFont* label = EnsureLabel(m_pSuggestionLabel, "", 128))
    {
        label->setColor(ToRgb(m_OutputColour));
        label->setString(text);
    }
}

void KaConsole::ClearOutput() { m_Log.Clear(); }

void KaConsole::OnConsoleLine(const BoConsoleOutput::Line& line)
{
    m_Log.AddMessage(line.text.c_str(), ToRgb(line.colour));
}

void KaConsole::OnConsoleCleared() { m_Log.Clear(); }

void KaConsole::OnKeyPressed(OIS::KeyCode) {}

void KaConsole::OnKeyReleased(OIS::KeyCode key)
{
    m_eLastKeyReleased = key;
    if (key == OIS::KC_BACK || key == OIS::KC_DELETE || key == OIS::KC_LEFT)
        SetBackspaceTimer(kKeyRepeatRestart);
}

// Narrower than IsOpen: characters are dropped in kOpening and kClosing, so a panel on its way out
// takes no more typing.
void KaConsole::OnCharacter(char c)
{
    if (m_iSlideState == kSlidingIn || m_iSlideState == kOpen)
        BoConsole::OnCharacter(c);
}

void KaConsole::OnCharacter2(char) {}

void KaConsole::OnDeleteBackward()
{
    if (m_iSlideState == kSlidingIn || m_iSlideState == kOpen)
        BoConsole::OnBackspace();
}

void KaConsole::UpdateLabels(float dt)
{
    if (!m_bVisible)
        return;
    m_fCaretTimer += dt;
    if (m_fCaretTimer >= kCaretPeriod)
    {
        m_fCaretTimer = 0.0f;
        m_bCaretShown = !m_bCaretShown;
    }
    KaLabelBmFont* caret = EnsureLabel(m_pCaretLabel, " ", 255);
    if (caret == nullptr)
        return;
    caret->setString(m_bCaretShown ? "_" : " ");
    // The content width is unscaled, so the next line applies the scale EnsureLabel gave the
    // label: 100 wide at scale 1.5 puts the caret 150 to the right of the text's start.
    const float inputWidth = m_pInputLabel != nullptr ? m_pInputLabel->getContentSize().width : 0.0f;
    caret->setPosition(m_TextPosition.x + inputWidth * KaUtils::GetScaleY(), m_TextPosition.y);
}

void KaConsole::PlaceBackground(const eng::Vec2& p)
{
    m_BackgroundPosition = p;
    if (m_pBackground != nullptr)
        m_pBackground->setPosition(p);
}

void KaConsole::UpdateSlide()
{
    auto toward = [](eng::Vec2& p, const eng::Vec2& goal, float k) {
        p.x += (goal.x - p.x) * k;
        p.y += (goal.y - p.y) * k;
    };
    switch (m_iSlideState)
    {
    case kHidden:
        m_TextPosition = m_HiddenTextPosition;
        m_BackgroundPosition = m_HiddenBackgroundPosition;
        break;
    case kOpening:
        // The timer ran on while the panel was hidden. From zero, the next Update gives k = 2 *
        // dt, so the slide begins with a small step.
        m_fSlideTimer = 0.0f;
        SetVisible(true);
        if (m_pBackground != nullptr)
            m_pBackground->setVisible(true);
        m_iSlideState = kSlidingIn;
        break;
    case kSlidingIn:
    case kClosing:
    {
        const bool in = m_iSlideState == kSlidingIn;
        // k is the share of the remaining distance covered this frame, and it grows with time. At
        // dt = 0.125 it is 0.25, 0.5, 0.75 and 1, leaving 0.75, 0.375, 0.094 and 0 of the way; the
        // fifth frame has k = 1.25, is held at 1 and ends the slide. The goal is thus reached
        // before the state changes.
        const float k = 2.0f * m_fSlideTimer;
        toward(m_TextPosition, in ? m_ShownTextPosition : m_HiddenTextPosition, k > 1.0f ? 1.0f : k);
        eng::Vec2 p = m_BackgroundPosition;
        toward(p, in ? m_ShownBackgroundPosition : m_HiddenBackgroundPosition, k > 1.0f ? 1.0f : k);
        PlaceBackground(p);
        if (k > 1.0f)
        {
            m_fSlideTimer = 0.0f;
            SetVisible(in);
            if (m_pBackground != nullptr)
                m_pBackground->setVisible(in);
            m_iSlideState = in ? kOpen : kHidden;
        }
        break;
    }
    case kOpen:
        m_TextPosition = m_ShownTextPosition;
        break;
    default:
        break;
    }
}

void KaConsole::Update(float dt)
{
    if (m_pParent == nullptr)
        return;
    BoConsole::Update(dt);
    m_Log.Update(dt);
    UpdateLabels(dt);
    m_fSlideTimer += dt;
    UpdateSlide();
    if (m_pInputLabel != nullptr)
        m_pInputLabel->setPosition(m_TextPosition);
    if (m_pSuggestionLabel != nullptr)
        m_pSuggestionLabel->setPosition(m_TextPosition);
    // Lifts the log one scaled text line above the input: a line height of 20 at scale 1.5 with
    // the text at y = 300 puts the origin at 330. Until the input label exists there is no lift.
    const float lineHeight = m_pInputLabel != nullptr ? m_pInputLabel->getLineHeight() : 0.0f;
    m_Log.SetOrigin(m_TextPosition.x, m_TextPosition.y + lineHeight * KaUtils::GetScaleY());
}
