// The options window.
#include "KaGuiAnimWinOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Director.h"
#include "KaCameraGameplay.h"
#include "KaCameraManager.h"
#include "KaConfigManager.h"
#include "KaGuiAnimSlider.h"
#include "KaGuiManager.h"
#include "KaLabelBmFont.h"
#include "KaSoundManager.h"
#include "KaUtils.h"
#include "View.h"

namespace
{
// Rows are sorted by width, then by height within a width. ResolutionIndexFromSize names its bands
// by row number and LargestIndexWithin lets the last fitting row win, so a new or moved row must
// keep the order and needs those numbers updated.
constexpr KaGuiAnimWinOptions::Resolution kResolutions[KaGuiAnimWinOptions::kResolutionCount] = {
    {480, 320},   {640, 480},   {800, 600},   {1024, 768},  {1152, 648},  {1152, 864},  {1280, 720},
    {1280, 768},  {1280, 800},  {1280, 960},  {1280, 1024}, {1600, 900},  {1600, 1200}, {1920, 1080},
    {1920, 1200}, {2048, 1536}, {2560, 1600}, {3840, 2160}, {4096, 3072}, {4096, 3112}, {8192, 4608},
};
// One past the last row, so GetResolution turns it into 0 x 0 instead of reading beyond the table.
constexpr int kNoRow = KaGuiAnimWinOptions::kResolutionCount;
constexpr float kTrackLength = 256.0f;

int g_iDesktopOverrideW = 0;
int g_iDesktopOverrideH = 0;

// NaN compares false both ways and would pass std::min/std::max unchanged.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::min(std::max(v, 0.0f), 1.0f); }

// The first row in [first, last] whose height holds the size's height, else kNoRow.
int RowByHeight(int first, int last, int height)
{
    for (int i = first; i <= last; ++i)
        if (height <= kResolutions[i].height)
            return i;
    return kNoRow;
}

// Takes the first source that answers: the override, if both sides are above zero, then the
// screen, then the window.
void DesktopSize(int& width, int& height)
{
    if (g_iDesktopOverrideW > 0 && g_iDesktopOverrideH > 0)
    {
        width = g_iDesktopOverrideW, height = g_iDesktopOverrideH;
        return;
    }
    if (eng::View::getDesktopSize(width, height))
        return;
    // No screen to ask: the window is all the desktop we know of.
    const eng::Size window = eng::Director::instance().getWinSize();
    width = static_cast<int>(window.width), height = static_cast<int>(window.height);
}
} // namespace

KaGuiAnimWinOptions::Resolution KaGuiAnimWinOptions::GetResolution(int index)
{
    if (index < 0 || index >= kResolutionCount)
        return Resolution{0, 0};
    return kResolutions[index];
}

// The width picks a band, then the first tall enough row in it wins: 1270 x 790 falls in rows 6 to
// 10 and gives row 8, 1280 x 800. Bands of one row go by width alone. A band whose rows are all
// too low gives kNoRow, not a wider row: 1280 x 1100 gives 21.
int KaGuiAnimWinOptions::ResolutionIndexFromSize(int width, int height)
{
    if (width <= 480)
        return 0;
    if (width <= 640)
        return 1;
    if (width <= 800)
        return 2;
    if (width <= 1024)
        return 3;
    if (width <= 1152)
        return RowByHeight(4, 5, height);
    if (width <= 1280)
        return RowByHeight(6, 10, height);
    if (width <= 1600)
        return RowByHeight(11, 12, height);
    if (width <= 1920)
        return RowByHeight(13, 14, height);
    if (width <= 2048)
        return 15;
    if (width <= 2560)
        return 16;
    if (width <= 3840)
        return 17;
    if (width <= 4096)
        return RowByHeight(18, 19, height);
    if (width <= 8192)
        return 20;
    return kNoRow;
}

int KaGuiAnimWinOptions::LargestIndexWithin(int width, int height)
{
    int best = 0;
    // The last match wins, which by table order is the widest fitting row and the tallest of that
    // width. 1366 x 768 holds row 7 (1280 x 768), while each later row is too high or too wide, so
    // the result is 7.
    for (int i = 0; i < kResolutionCount; ++i)
        if (kResolutions[i].width <= width && kResolutions[i].height <= height)
            best = i;
    return best;
}

int KaGuiAnimWinOptions::SelectedIndexFromValue(int desktopIndex, float value)
{
    // The nearest row: the knob of a row stands in the middle of the values that select it, so a
    // knob moved away and brought back by hand reads the row it started on.
    const int index = static_cast<int>(std::lround(static_cast<float>(desktopIndex) * Clamp01(value)));
    return std::min(std::max(index, 0), desktopIndex);
}

void KaGuiAnimWinOptions::SetDesktopSizeOverride(int width, int height)
{
    g_iDesktopOverrideW = width;
    g_iDesktopOverrideH = height;
}

void KaGuiAnimWinOptions::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgLarge.png", 0.5f, 0.0f, 0.0f);
    SetSize(FromDesignWide(922.0f), FromDesign(650.0f));

    int desktopW = 0, desktopH = 0;
    DesktopSize(desktopW, desktopH);
    // The desktop's row must fit the desktop: the smallest row holding it may be larger, or be
    // no row at all, and would then offer (and save) a size the screen cannot show.
    m_iDesktopIndex = LargestIndexWithin(desktopW, desktopH);
    const eng::Size window = eng::Director::instance().getWinSize();
    m_iCurrentIndex = ResolutionIndexFromSize(static_cast<int>(window.width), static_cast<int>(window.height));

    m_uBackId = AddWindowButton("GuiButtonBackUp.png", 0.0f, -190.0f);

    // A value set by hand beyond the track is kept (and saved again) until the knob is moved; the
    // knob shows it at the track's end. A word that is no number counts as the default.
    m_fPanStored = g_pKaConfigManager ? g_pKaConfigManager->GetFloat("fVelocityPanMaxSpeedPercent", 1.0f) : 1.0f;
    if (!std::isfinite(m_fPanStored))
        m_fPanStored = 1.0f;
    const float pan = Clamp01(m_fPanStored);
    m_fResolutionStart =
        m_iDesktopIndex == 0 ? 0.0f : Clamp01(static_cast<float>(m_iCurrentIndex) / static_cast<float>(m_iDesktopIndex));
    m_uMusicId = AddSlider("Music Volume", FromDesignWide(-200.0f), FromDesign(160.0f), g_fKaVolumeMusic);
    m_uEffectsId = AddSlider("Sound Effects Volume", FromDesignWide(200.0f), FromDesign(160.0f), g_fKaVolumeEffects);
    m_uPanId = AddSlider("Camera Velocity Panning Speed", 0.0f, FromDesign(30.0f), pan);
    m_uResolutionId = AddSlider("Display Resolution", 0.0f, FromDesign(-100.0f), m_fResolutionStart);
    m_iSelectedIndex = m_iCurrentIndex;
    m_bResolutionMoved = false;
    m_fPanStart = pan;
    m_bPanMoved = false;
}

// Returns the slider's id, or 0 when the host is not a KaGuiManager; FindSlider takes 0 as no
// slider, so the rest of the window copes without it. The caller has already converted x and y
// from design units.
std::uint32_t KaGuiAnimWinOptions::AddSlider(const char* caption, float x, float y, float value)
{
    KaGuiManager* guiManager = dynamic_cast<KaGuiManager*>(m_pManager);
    if (!guiManager)
        return 0;
    KaGuiAnimSlider::SetupParams params;
    params.fX = x;
    params.fY = y;
    params.fLabelOffsetX = 0.0f;
    params.fLabelOffsetY = FromDesign(55.0f);
    params.strTrackImage = "GuiSliderBackground.png";
    params.strLabelText = caption;
    params.fInitialValue = value;
    params.fTrackLength = kTrackLength;
    params.knob.strUpImage = KaUtils::MakeTexturePath("ActorVisibleYellowCake.png");
    params.knob.uClickSound = KaGuiAnimButton::kClickSound;
    params.knob.uPressStyle = KaGuiAnimButton::kPressShrink;
    return guiManager->CreateAndAddAnimSlider(params, this);
}

// Looks the slider up on each call instead of keeping a pointer. Callers must handle null: no
// manager, id 0, nothing found, or a gui that is not a slider.
KaGuiAnimSlider* KaGuiAnimWinOptions::FindSlider(std::uint32_t id) const
{
    KaGui* gui = (m_pManager && id != 0) ? m_pManager->FindGui(id) : nullptr;
    return gui ? gui->AsAnimSlider() : nullptr;
}

void KaGuiAnimWinOptions::Update(float dt)
{
    KaGuiAnimWin::Update(dt);
    if (KaGuiAnimSlider* music = FindSlider(m_uMusicId))
    {
        g_fKaVolumeMusic = Clamp01(music->GetValue());
        if (g_pKaSoundManager)
        {
            eng::AudioChannel channel = g_pKaSoundManager->GetMusicChannel();
            bool playing = false;
            if (channel && channel.isPlaying(&playing) == eng::AUDIO_OK && playing)
                channel.setVolume(g_fKaVolumeMusic);
        }
    }
    if (KaGuiAnimSlider* effects = FindSlider(m_uEffectsId))
        g_fKaVolumeEffects = Clamp01(effects->GetValue());
    if (KaGuiAnimSlider* pan = FindSlider(m_uPanId))
    {
        if (pan->GetValue() != m_fPanStart)
            m_bPanMoved = true;
        if (g_pKaCameraManager)
            if (KaCameraGameplay* camera = g_pKaCameraManager->FindGameplayCamera())
                camera->fPanSpeedFactor = GetPanSpeed();
    }
    if (KaGuiAnimSlider* resolution = FindSlider(m_uResolutionId))
    {
        if (resolution->GetValue() != m_fResolutionStart)
            m_bResolutionMoved = true;
        m_iSelectedIndex = SelectedIndexFromValue(m_iDesktopIndex, resolution->GetValue());
        const Resolution size = GetResolution(m_iSelectedIndex);
        char caption[64];
        std::snprintf(caption, sizeof caption,
                      m_iSelectedIndex == m_iCurrentIndex ? "Display Size (%i x %i)" : "Display Size (%i x %i after restart)",
                      size.width, size.height);
        if (KaLabelBmFont* label = resolution->GetCaption())
            if (label->getString() != caption)
                label->setString(caption);
    }
}

void KaGuiAnimWinOptions::HandleMessage(const KaGuiMessage& message)
{
    switch (message.GetKind())
    {
    case KaGuiMessage::kButtonDown:
    case KaGuiMessage::kButtonReleasedOutside:
        return;
    case KaGuiMessage::kButtonClicked:
        if (m_uBackId != 0 && message.GetSender() == m_uBackId)
            SendBack();
        return;
    case KaGuiMessage::kShow:
    case KaGuiMessage::kHide:
        if (AcceptsShowHide(message))
            KaGuiAnimWin::HandleMessage(message);
        return;
    default:
        ForwardMessageToChildren(message);
        return;
    }
}

bool KaGuiAnimWinOptions::OnKeyBack()
{
    if (m_uVisibility == kShown)
        SendBack();
    return true;
}

void KaGuiAnimWinOptions::SendBack()
{
    RaiseEvent(kEventBack, {}, kToBoth);
    SaveSettings();
}

float KaGuiAnimWinOptions::GetPanSpeed() const
{
    const KaGuiAnimSlider* pan = FindSlider(m_uPanId);
    return m_bPanMoved && pan ? pan->GetValue() : m_fPanStored;
}

void KaGuiAnimWinOptions::SaveSettings()
{
    if (!g_pKaConfigManager)
        return;
    BoConfig::AppendFloatToLine(g_pKaConfigManager->PrepareUserLine("fVolumeMusic"), g_fKaVolumeMusic);
    BoConfig::AppendFloatToLine(g_pKaConfigManager->PrepareUserLine("fVolumeEffects"), g_fKaVolumeEffects);
    BoConfig::AppendFloatToLine(g_pKaConfigManager->PrepareUserLine("fVelocityPanMaxSpeedPercent"), GetPanSpeed());
    if (m_bResolutionMoved)
    {
        const Resolution size = GetResolution(m_iSelectedIndex);
        BoConfig::Line* line = g_pKaConfigManager->PrepareUserLine("iResolution");
        BoConfig::AppendIntToLine(line, size.width);
        BoConfig::AppendIntToLine(line, size.height);
    }
    g_pKaConfigManager->Save();
}
