// The boot screen.
#include "KaFsmBootLayer.h"

#include <cstdio>

#include "Director.h"
#include "KaSprite.h"
#include "KaUtils.h"

namespace
{
// Shows two centred splash pictures on a black layer, one after the other. create runs init, which
// loads both and shows the first; update then adds up the frame time and takes m_iStep from 0
// through 1 to kStepDone. A picture that can't be loaded stays null and is skipped at each use, so
// the steps still run their course.
KaSprite* AddSplash(eng::Node* layer, const char* file)
{
    KaSprite* sprite = KaSprite::create(KaUtils::MakeTexturePath(file));
    if (!sprite)
        return nullptr;
    const eng::Size win = eng::Director::instance().getWinSize();
    sprite->setScale(KaUtils::GetScaleY());
    sprite->setPosition(win.width * 0.5f, win.height * 0.5f);
    layer->addChild(sprite, 0);
    return sprite;
}
} // namespace

KaFsmBootLayer* KaFsmBootLayer::create()
{
    return eng::createNode<KaFsmBootLayer>();
}

KaFsmBootLayer::~KaFsmBootLayer()
{
    m_Watermark.Deinit();
}

bool KaFsmBootLayer::init()
{
    if (!initWithColor(eng::Rgba(0, 0, 0, 255)))
        return false;
    m_bTap = false;
    m_pSplash1 = AddSplash(this, "ImgLaunchSplashWin32.png");
    m_pSplash2 = AddSplash(this, "ImgSplash2.png");
    if (m_pSplash1)
        m_pSplash1->setVisible(true);
    if (m_pSplash2)
        m_pSplash2->setVisible(false);
    scheduleUpdate();
    setTouchEnabled(true);
    m_fTimer = 0.0f;
    m_iStep = 0;
    m_Watermark.Init(this);
    return true;
}

void KaFsmBootLayer::update(float dt)
{
    m_fTimer += dt;
    switch (m_iStep)
    {
    case 0:
        if (m_fTimer > kSplashSeconds || m_bTap)
        {
            if (m_pSplash1)
                m_pSplash1->setVisible(false);
            if (m_pSplash2)
                m_pSplash2->setVisible(true);
            // The second splash gets its own time: after a tap at 1 s it stays until just past 4
            // s.
            m_fTimer = 0.0f;
            m_iStep = 1;
            // Used up here, or the same tap would end the second splash on the next frame.
            m_bTap = false;
            // The state line marks the first splash; nothing else tells the second is up.
            std::printf("Boot: splash 2\n");
            std::fflush(stdout);
        }
        break;
    case 1:
        if (m_fTimer > kSplashSeconds || m_bTap)
        {
            m_iStep = kStepDone;
            m_bTap = false;
        }
        break;
    default:
        break;
    }
}
