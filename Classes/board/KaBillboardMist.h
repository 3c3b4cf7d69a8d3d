// The board mist: a few faint clouds over the board's world, each replaced when it has faded.
#pragma once

#include <cstdint>

#include "RyList.h"
#include "RyString.h"

namespace eng
{
class Node;
class OffscreenLayer;
}
class KaMistCloud;

class KaBillboardMist
{
public:
    // New clouds hang anywhere in a square of this side around the world origin.
    static constexpr float kWorldSpread = 8000.0f;
    // The clouds' pixels are filled at 1/kLayerDivisor of the window's resolution on each side.
    static constexpr int kLayerDivisor = 4;

    KaBillboardMist() = default;
    KaBillboardMist(const KaBillboardMist&) = delete;
    KaBillboardMist& operator=(const KaBillboardMist&) = delete;
    // Deinit.
    virtual ~KaBillboardMist();

    // The configuration the game screen gives: parent layer, cloud image, target and maximum
    // counts.
    void Init(eng::Node* parent, const char* texturePath, std::int32_t targetCount, std::int32_t maxCount);
    // Deletes gone clouds, advances the others, and makes at most one cloud while fewer than
    // the target count live.
    void Update(float dt);
    // A cloud at a random world position; nothing while the maximum count live.
    void CreateAndAddCloud();
    // Deletes every cloud with its sprite.
    void Deinit();

    int GetCloudCount() const { return m_Clouds.GetCount(); }
    // The node the cloud sprites hang in: faint and soft, they are drawn at a quarter of the
    // window's resolution and stretched over it. Null before Init.
    eng::OffscreenLayer* GetCloudLayer() const { return m_pLayer; }
    const RyList& GetClouds() const { return m_Clouds; }

    eng::Node* pParentNode = nullptr;
    std::int32_t iTargetCount = 0;
    std::int32_t iMaxCount = 0;
    RyString sTexturePath;

private:
    RyList m_Clouds; // items: owned KaMistCloud*
    eng::OffscreenLayer* m_pLayer = nullptr; // retained, a child of the parent
};
