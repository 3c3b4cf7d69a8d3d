// The board mist: a few faint clouds over the board's world, each replaced when it has faded.
#pragma once

#include <cstdint>

#include "RyList.h"
#include "RyString.h"

namespace eng
{
class Node;
}
class KaMistCloud;

class KaBillboardMist
{
public:
    // New clouds hang anywhere in a square of this side around the world origin.
    static constexpr float kWorldSpread = 8000.0f;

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
    const RyList& GetClouds() const { return m_Clouds; }

    eng::Node* pParentNode = nullptr;
    std::int32_t iTargetCount = 0;
    std::int32_t iMaxCount = 0;
    RyString sTexturePath;

private:
    RyList m_Clouds; // items: owned KaMistCloud*
};
