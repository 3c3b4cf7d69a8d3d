// The HUD's button layer.
#include "KaHudButtons.h"

#include "KaUiButtonManager.h"

KaHudButtons::KaHudButtons()
{
    m_pManager = KaUiButtonManager::create();
    // No parent holds the layer yet, so this reference keeps it alive until the destructor.
    if (m_pManager != nullptr)
        m_pManager->retain();
}

KaHudButtons::~KaHudButtons()
{
    if (m_pManager == nullptr)
        return;
    // Detached first, while our reference still holds it.
    if (m_pManager->getParent() != nullptr)
        m_pManager->removeFromParentAndCleanup(true);
    m_pManager->release();
}
