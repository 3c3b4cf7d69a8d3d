// A sprite described now and made later: parent, image, z order, anchor and scale.
#pragma once

#include <string>

namespace eng
{
class Node;
}
class KaSprite;

class KaSpritePlus
{
public:
    KaSpritePlus() = default;
    KaSpritePlus(const KaSpritePlus&) = delete;
    KaSpritePlus& operator=(const KaSpritePlus&) = delete;
    // Removes the sprite from the parent and releases it, when both exist.
    virtual ~KaSpritePlus();

    eng::Node* m_pParent = nullptr;
    // Retained; null until made.
    KaSprite* m_pSprite = nullptr;
    int m_iState = 2;
    int m_iSubState = 5;
    std::string m_sImagePath;
    int m_iZOrder = 0;
    float m_fFactor = 1.0f;
    float m_fAnchorX = 0.5f;
    float m_fAnchorY = 0.5f;
    float m_fScaleX = 1.0f;
    float m_fScaleY = 1.0f;
};
