// The standard label and sprite of the GUI and the pieces: made hidden under a parent, scaled
// by the vertical screen factor.
#include <string>

#include "Director.h"
#include "KaLabelBmFont.h"
#include "KaSprite.h"
#include "KaUtils.h"

namespace KaUtils
{
KaLabelBmFont* CreateLabel(eng::Node* parent, const char* text, const char* fontFile)
{
    // Copied at once: the path buffer is shared by every builder.
    const std::string fontPath = MakeFontPath(fontFile ? fontFile : "");
    const float lineWidth = eng::Director::instance().getWinSize().width;
    KaLabelBmFont* label =
        KaLabelBmFont::create(text ? text : "", fontPath, lineWidth, eng::TextAlign::Center, eng::Vec2());
    if (!label)
        return nullptr;
    label->setColor(eng::Rgb(255, 255, 255));
    label->setOpacity(255);
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setScaleX(GetScaleY());
    label->setScaleY(GetScaleY());
    label->retain();
    label->setVisible(false);
    if (parent)
        parent->addChild(label);
    return label;
}

KaSprite* CreateSprite(eng::Node* parent, const char* path)
{
    KaSprite* sprite = KaSprite::create(path ? path : "");
    if (!sprite)
        return nullptr;
    sprite->setScaleX(GetScaleY());
    sprite->setScaleY(GetScaleY());
    sprite->retain();
    sprite->setPosition(0.0f, 0.0f);
    if (parent)
        parent->addChild(sprite);
    sprite->setVisible(false);
    return sprite;
}
} // namespace KaUtils
