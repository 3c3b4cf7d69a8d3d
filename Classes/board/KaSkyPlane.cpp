// The sky plane: one large picture that drifts with the camera at a fifth of its speed.
#include "KaSkyPlane.h"

#include "Director.h"
#include "KaCamera.h"
#include "KaCameraManager.h"
#include "KaSprite.h"
#include "KaUtils.h"

KaSkyPlane::~KaSkyPlane()
{
    ReleaseSprite();
}

void KaSkyPlane::ReleaseSprite()
{
    if (pSprite == nullptr)
        return;
    pSprite->removeFromParentAndCleanup(true);
    pSprite->release();
    pSprite = nullptr;
}

KaSprite* KaSkyPlane::CreateSprite(eng::Node* parent, const char* path)
{
    KaSprite* sprite = KaUtils::CreateSprite(parent, path);
    if (sprite == nullptr)
        return nullptr;
    sprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    const eng::Size win = eng::Director::instance().getWinSize();
    sprite->setPosition(win.width / 2.0f, win.height / 2.0f);
    // A second picture on the same plane must not leak the first.
    ReleaseSprite();
    pSprite = sprite;
    pParentNode = parent;
    return sprite;
}

void KaSkyPlane::Update()
{
    if (pSprite == nullptr || g_pKaCameraManager == nullptr)
        return;
    const KaCamera* camera = g_pKaCameraManager->GetCurrentCamera();
    if (camera == nullptr)
        return;
    const float s = KaUtils::GetScaleY();
    const eng::Size win = eng::Director::instance().getWinSize();
    pSprite->setVisible(true);
    pSprite->setPosition(win.width / 2.0f - kParallax * camera->fPositionX * s,
                         win.height / 2.0f - kParallax * camera->fPositionY * s);
}
