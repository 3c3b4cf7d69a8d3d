// The sprite class of every image the game draws.
#pragma once

#include <string>

#include "Sprite.h"

class KaSprite : public eng::Sprite
{
public:
    // A sprite of the image file at the data path ("Textures/..."); null when it cannot be
    // loaded. Autoreleased.
    static KaSprite* create(const std::string& path);
    // A sprite of a whole engine texture; null for a null texture. Autoreleased.
    static KaSprite* createWithTexture(eng::Texture* texture);

    ~KaSprite() override;

    // Scales the sprite so that it covers the window: uniformly when one of the two side ratios
    // covers both sides, else stretched to the window.
    void ScaleToCoverScreen();
};
