// The game screen's root layer.
#include "KaFsmMainLayer.h"

#include "Director.h"
#include "KaUtils.h"

namespace
{
// A borrowed pointer: Set replaces it without touching the old layer, and the destructor clears it
// so that Get does not return a dead one.
KaFsmMainLayer* s_pLayer = nullptr;

constexpr const char* kLogFont = "NeutraText-Demi_30_thick_drop_shadow.fnt";
constexpr float kLogX = 20.0f;
constexpr float kLogY = 664.0f;
constexpr float kLogMessageTime = 3.0f;
constexpr int kLogLines = 3;
constexpr float kLogTopAlign = 86.0f;
// Three lines at this share of the font fit under the top-align height with room to spare, and
// leave the bomb offer and the market readable beside and through them.
constexpr float kLogLineScale = 0.6f;
constexpr const char* kLogBacking = "Textures/imgBlack.png";
constexpr float kLogBackingAlpha = 0.45f;
// The stack stays under the window's top edge with a margin.
constexpr float kLogMaxHeight = 90.0f;
} // namespace

KaFsmMainLayer* KaFsmMainLayer::Get() { return s_pLayer; }
void KaFsmMainLayer::Set(KaFsmMainLayer* layer) { s_pLayer = layer; }

// Each global is cleared only while it still points at this object, because another layer may have
// published itself before this one is destroyed.
KaFsmMainLayer::~KaFsmMainLayer()
{
    if (g_pKaHudLog == &m_HudLog)
        g_pKaHudLog = nullptr;
    if (s_pLayer == this)
        s_pLayer = nullptr;
}

bool KaFsmMainLayer::init()
{
    if (!initWithColor(eng::Rgba(0, 0, 0, 255)))
        return false;
    eng::Director::instance().setProjection2D();
    const float s = KaUtils::GetScaleY();
    m_HudLog.SetFontName(kLogFont);
    m_HudLog.SetOrigin(kLogX * s, kLogY * s);
    m_HudLog.SetMessageTime(kLogMessageTime);
    m_HudLog.SetMaxLines(kLogLines);
    m_HudLog.SetTopAlignHeight(kLogTopAlign * s);
    m_HudLog.SetLineScale(kLogLineScale);
    m_HudLog.SetMaxHeight(kLogMaxHeight * s);
    m_HudLog.SetBacking(kLogBacking, kLogBackingAlpha);
    m_HudLog.SetParentNode(this);
    g_pKaHudLog = &m_HudLog;
    m_Watermark.Init(this);
    scheduleUpdate();
    setTouchEnabled(true);
    m_fTimeShown = 0.0f;
    return true;
}

void KaFsmMainLayer::update(float dt)
{
    m_HudLog.Update(dt);
    m_fTimeShown += dt;
}

void KaFsmMainLayer::Deinit()
{
    // The log gives up its lines and its parent before the children are removed below. s_pLayer is
    // left alone here; Set or the destructor changes it.
    m_HudLog.Clear();
    m_HudLog.SetParentNode(nullptr);
    if (g_pKaHudLog == &m_HudLog)
        g_pKaHudLog = nullptr;
    m_Watermark.Deinit();
    removeAllChildrenWithCleanup(true);
}
