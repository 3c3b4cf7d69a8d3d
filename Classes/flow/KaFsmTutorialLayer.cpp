// The tutorial screen.
#include "KaFsmTutorialLayer.h"

#include "Director.h"
#include "KaSprite.h"
#include "KaUtils.h"

// Builds a white layer with one centred picture and waits for a tap, which moves the state from 0
// to kStateLeave for good.
KaFsmTutorialLayer* KaFsmTutorialLayer::create()
{
    return eng::createNode<KaFsmTutorialLayer>();
}

bool KaFsmTutorialLayer::init()
{
    if (!initWithColor(eng::Rgba(255, 255, 255, 255)))
        return false;
    m_bTap = false;
    m_pPicture = KaSprite::create(KaUtils::MakeTexturePath("ImgHighScore.png"));
    // A picture that cannot be made does not fail init: the white layer still takes the tap.
    if (m_pPicture)
    {
        const eng::Size win = eng::Director::instance().getWinSize();
        const eng::Size content = m_pPicture->getContentSize();
        m_pPicture->setPosition(win.width * 0.5f, win.height * 0.5f);
        // Guards the divisions below. Each axis has its own scale, so a 480 by 320 picture in a
        // 960 by 960 window gets 2 and 3.
        if (content.width > 0.0f && content.height > 0.0f)
        {
            m_pPicture->setScaleX(win.width / content.width);
            m_pPicture->setScaleY(win.height / content.height);
        }
        m_pPicture->setVisible(true);
        addChild(m_pPicture, 0);
    }
    scheduleUpdate();
    setTouchEnabled(true);
    m_fTimer = 0.0f;
    m_iState = 0;
    return true;
}

void KaFsmTutorialLayer::update(float dt)
{
    m_fTimer += dt;
    if (m_iState == 0 && TakeTap())
        m_iState = kStateLeave;
}
