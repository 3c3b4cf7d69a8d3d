// The picture behind the board, moving at a fifth of the camera's movement.
#pragma once

namespace eng
{
class Node;
}
class KaSprite;

class KaSkyPlane
{
public:
    // The share of the camera's movement that the picture follows.
    static constexpr float kParallax = 0.2f;

    KaSkyPlane() = default;
    KaSkyPlane(const KaSkyPlane&) = delete;
    KaSkyPlane& operator=(const KaSkyPlane&) = delete;
    // Takes the sprite out of the parent and releases it.
    virtual ~KaSkyPlane();

    // The picture of the data path, scaled by the screen scale, retained, hidden and centred on
    // the window under the parent; kept as this plane's sprite. Null when the image is missing.
    KaSprite* CreateSprite(eng::Node* parent, const char* path);
    // Shows the sprite at the window centre less a fifth of the current camera's position;
    // nothing without a sprite or a current camera.
    void Update();

    KaSprite* pSprite = nullptr;
    eng::Node* pParentNode = nullptr;

private:
    void ReleaseSprite();
};
