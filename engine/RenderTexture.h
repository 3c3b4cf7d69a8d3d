// Off-screen drawing: render a scene into a texture, read the pixels back, save a PNG.
#pragma once
#include <string>

#include "Image.h"
#include "Node.h"
#include "Texture.h"

namespace eng {

// A target texture the size given; as a node it draws its texture like a sprite.
class RenderTexture : public Node {
public:
    // A render texture of w x h pixels; null when the renderer cannot make one. Autoreleased.
    static RenderTexture* create(int w, int h);
    ~RenderTexture() override;
    // Makes the target texture.
    virtual bool initWithSize(int w, int h);

    // Directs drawing into the texture (cleared to transparent black).
    void begin();
    // Directs drawing into the texture, cleared to the colour.
    void beginWithClear(const Rgba& color);
    // Directs drawing back to the window.
    void end();
    // Reads the texture's pixels, rows from the top (the picture upright).
    Image newImage() const;
    // Saves the pixels as a PNG; withAlpha false writes RGB. False on failure.
    bool saveToFile(const std::string& path, bool withAlpha = false) const;
    // The target texture.
    Texture* getTexture() const { return m_texture; }

    void draw() override;

private:
    Texture* m_texture = nullptr;
    bool m_active = false;
};

}  // namespace eng
