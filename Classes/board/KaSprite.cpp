// The sprite class of every image the game draws.
#include "KaSprite.h"

#include "Director.h"
#include "RyMemoryTracker.h"

namespace
{
// The two-step making of both creators: a sprite whose init fails is deleted.
template <class InitFn>
KaSprite* MakeSprite(InitFn init)
{
    RY_MEM_OWNER("KaSprite::create");
    KaSprite* sprite = new KaSprite();
    if (init(*sprite))
    {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}
} // namespace

KaSprite* KaSprite::create(const std::string& path)
{
    return MakeSprite([&](KaSprite& s) { return s.initWithFile(path); });
}

KaSprite* KaSprite::createWithTexture(eng::Texture* texture)
{
    return MakeSprite([&](KaSprite& s) { return s.initWithTexture(texture); });
}

KaSprite::~KaSprite() = default;

void KaSprite::ScaleToCoverScreen()
{
    const eng::Size win = eng::Director::instance().getWinSize();
    const float w = win.width;
    const float h = win.height;
    const float cw = (float)(int)getContentSize().width;
    const float ch = (float)(int)getContentSize().height;
    // An empty sprite has nothing to scale, and would divide by zero.
    if (cw <= 0.0f || ch <= 0.0f)
        return;

    // a fits the longer window side, b the other one.
    const float a = w > h ? w / cw : h / ch;
    const float b = w > h ? h / ch : w / cw;
    if (cw * a >= w && ch * a >= h)
        setScale(a);
    else if (cw * b >= w && ch * b >= h)
        setScale(b);
    else
    {
        setScaleX(w / cw);
        setScaleY(h / ch);
    }
}
