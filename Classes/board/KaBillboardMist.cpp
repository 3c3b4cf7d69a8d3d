// The board mist: keeps a few clouds alive, one new cloud per frame at most.
#include "KaBillboardMist.h"

#include "KaMistCloud.h"
#include "OffscreenLayer.h"
#include "KaSprite.h"
#include "RyMemoryTracker.h"
#include "RyRandomFast.h"

// Runs a small population of clouds. Init sets up the layer and the limits and has to come first;
// each Update then removes faded clouds, advances the rest and tops up by one. Deinit undoes it
// all and may run twice, since it leaves an empty list and a null layer.
KaBillboardMist::~KaBillboardMist()
{
    Deinit();
}

void KaBillboardMist::Init(eng::Node* parent, const char* texturePath, std::int32_t targetCount,
                           std::int32_t maxCount)
{
    // A second Init starts afresh: without this the old layer and its clouds would stay under the
    // old parent.
    Deinit();
    pParentNode = parent;
    m_pLayer = eng::OffscreenLayer::create(kLayerDivisor);
    if (m_pLayer != nullptr)
    {
        // Our own reference keeps the pointer valid even if the parent drops its children first;
        // Deinit releases it.
        m_pLayer->retain();
        if (parent != nullptr)
            parent->addChild(m_pLayer, KaMistCloud::kZOrder);
    }
    sTexturePath.ClearString();
    sTexturePath.SetCString(texturePath);
    iTargetCount = targetCount;
    iMaxCount = maxCount;
}

void KaBillboardMist::Update(float dt)
{
    for (RyList::Node* n = m_Clouds.First(); n != m_Clouds.End();)
    {
        KaMistCloud* cloud = static_cast<KaMistCloud*>(n->pItem);
        if (cloud->iState == KaMistCloud::STATE_GONE)
        {
            // RemoveNode hands back the following node, so the walk goes on without touching the
            // removed one.
            n = m_Clouds.RemoveNode(n);
            delete cloud;
            continue;
        }
        cloud->Advance(dt);
        n = n->pNext;
    }
    // Counted after the removals: with a target of 5 and 3 left, the next two frames add one each.
    if (m_Clouds.GetCount() < iTargetCount)
        CreateAndAddCloud();
}

void KaBillboardMist::CreateAndAddCloud()
{
    if (m_Clouds.GetCount() >= iMaxCount)
        return;
    RyRandomFast& rng = RyRandomFast::GetGlobal();
    const float half = kWorldSpread / 2.0f;
    const float x = rng.NextFloat() * kWorldSpread - half;
    // Shifts the draw to be centred on zero: 0.25 gives 2000 - 4000 = -2000.
    const float y = rng.NextFloat() * kWorldSpread - half;

    RY_MEM_OWNER("KaBillboardMist::CreateAndAddCloud");
    KaMistCloud* cloud = new KaMistCloud();
    cloud->Init(m_pLayer != nullptr ? static_cast<eng::Node*>(m_pLayer) : pParentNode, sTexturePath.c_str());
    cloud->fWorldX = x;
    cloud->fWorldY = y;
    // The first Advance comes only with the next Update, so the sprite is placed now.
    if (cloud->pSprite != nullptr)
        cloud->pSprite->setPosition(KaMistCloud::ScreenPointOf(eng::Vec2(x, y)));
    m_Clouds.PushBack(cloud);
}

void KaBillboardMist::Deinit()
{
    // Only the items die here; the nodes stay linked until Clear, which keeps n->pNext readable.
    for (RyList::Node* n = m_Clouds.First(); n != m_Clouds.End(); n = n->pNext)
        delete static_cast<KaMistCloud*>(n->pItem);
    m_Clouds.Clear();
    if (m_pLayer != nullptr)
    {
        m_pLayer->removeFromParentAndCleanup(true);
        m_pLayer->release();
        m_pLayer = nullptr;
    }
}
