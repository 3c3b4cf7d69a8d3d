// A textured quad: an image file or a rectangle of a texture.
#pragma once
#include <string>

#include "Node.h"
#include "Texture.h"

namespace eng {

// Draws a texture rectangle; content size = the rectangle's size; anchor 0.5, 0.5.
class Sprite : public Node {
public:
    // A sprite of a whole image file (data path, resolved by FileUtils); null when unreadable.
    static Sprite* create(const std::string& path);
    // A sprite of a whole texture; null when the texture is null.
    static Sprite* createWithTexture(Texture* tex);
    // A sprite of a rectangle (pixels, y down from the texture's top-left) of a texture.
    static Sprite* createWithTexture(Texture* tex, const Rect& rect);
    Sprite();
    ~Sprite() override;

    // An empty sprite (no texture: draws nothing).
    bool init() override;
    // Initialises from an image file.
    virtual bool initWithFile(const std::string& path);
    // Initialises from a whole texture.
    virtual bool initWithTexture(Texture* tex);
    // Initialises from a texture rectangle.
    virtual bool initWithTexture(Texture* tex, const Rect& rect);

    // Replaces the texture (retained) and shows all of it.
    void setTexture(Texture* tex);
    // The texture, or null.
    Texture* getTexture() const { return m_texture; }
    // The rectangle of the texture drawn (pixels, y down); sets the content size.
    void setTextureRect(const Rect& rect);
    // The rectangle of the texture drawn.
    const Rect& getTextureRect() const { return m_rect; }
    // Mirrors the image left-right.
    void setFlipX(bool f) { m_flipX = f; }
    // Mirrors the image top-bottom.
    void setFlipY(bool f) { m_flipY = f; }
    // True when mirrored left-right.
    bool isFlipX() const { return m_flipX; }
    // True when mirrored top-bottom.
    bool isFlipY() const { return m_flipY; }

    // Draws from a copy shrunk by a power of two while the sprite shows at half its size or less
    // (large opaque images such as a board seen from afar: fewer texels to read, no shimmer).
    void setShrinkWhenSmall(bool on) { m_shrinkWhenSmall = on; }

    void draw() override;

private:
    Texture* m_texture = nullptr;
    Rect m_rect;
    bool m_flipX = false;
    bool m_flipY = false;
    bool m_shrinkWhenSmall = false;
};

}  // namespace eng
