// The title-screen picture that the title menu and the setup screens show behind their windows.
#include "KaTitleScreen.h"

#include "Director.h"
#include "KaSprite.h"
#include "KaUtils.h"

namespace
{
using Layout = KaTitleScreenLayout;

// A sprite of the texture, scaled by the screen scale, placed and added; null when it does not load.
KaSprite* AddPiece(eng::Node* pLayer, const char* file, float x, float y)
{
    KaSprite* sprite = KaSprite::create(KaUtils::MakeTexturePath(file));
    if (sprite == nullptr)
        return nullptr;
    sprite->setScale(KaUtils::GetScaleY());
    sprite->setPosition(x, y);
    pLayer->addChild(sprite, Layout::kZOrder);
    return sprite;
}
} // namespace

KaTitleScreenSprites BuildTitleScreen(eng::Node* pLayer)
{
    KaTitleScreenSprites sprites;
    if (pLayer == nullptr)
        return sprites;
    const eng::Size win = eng::Director::instance().getWinSize();
    const float w = KaUtils::GetScaleX();
    const float s = KaUtils::GetScaleY();

    if (KaSprite* background = AddPiece(pLayer, "TitleScreenBackground.jpg", win.width * 0.5f, win.height * 0.5f))
        background->ScaleToCoverScreen();
    sprites.pBombers = AddPiece(pLayer, "TitleScreenBombers.png", Layout::kBombersX * w, Layout::kBombersY * s);
    sprites.pFighters = AddPiece(pLayer, "TitleScreenFighters.png", Layout::kFightersX * w, Layout::kFightersY * s);
    sprites.pLogo = AddPiece(pLayer, "TitleScreenLogo.png", Layout::kLogoX * w, Layout::kLogoY * s);
    sprites.pWorkers = AddPiece(pLayer, "TitleScreenWorkers.png", Layout::kWorkersX * w, Layout::kWorkersY * s);
    if (KaSprite* workers = sprites.pWorkers)
    {
        const eng::Size content = workers->getContentSize();
        if (content.width > 0.0f && content.height > 0.0f)
            workers->setScale(Layout::kWorkersOverscale *
                              (win.width > win.height ? win.width / content.width : win.height / content.height));
    }
    return sprites;
}
