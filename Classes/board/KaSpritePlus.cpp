// A sprite described now and made later: parent, image, z order, anchor and scale.
#include "KaSpritePlus.h"

#include "KaSprite.h"

KaSpritePlus::~KaSpritePlus()
{
    if (!m_pSprite)
        return;
    if (m_pParent)
        m_pParent->removeChild(m_pSprite, true);
    // Our reference goes even without a parent, or the sprite would leak.
    m_pSprite->release();
}
