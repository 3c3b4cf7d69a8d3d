// A node whose children are drawn into a smaller off-screen picture, then stretched over the window.
#pragma once
#include <vector>

#include "Node.h"
#include "Texture.h"

namespace eng {

// For large, soft, faint things (mist, haze): their pixels are filled at 1/divisor of the window's
// resolution on each side, and only the part of the window their bounds cover is composited.
class OffscreenLayer : public Node {
public:
    // A layer drawing at 1/divisor of the window's resolution (divisor 1 or more). Autoreleased.
    static OffscreenLayer* create(int divisor);
    ~OffscreenLayer() override;
    // Sets the divisor.
    bool init(int divisor);
    // Draws the children of every shown layer into their pictures; the director calls it before
    // it starts on the window.
    static void prepareAll();
    // Composites the picture (drawing it first when prepareAll did not).
    void visit() override;
    // Window pixels composited by the last visit (0 when nothing showed).
    float lastCompositedArea() const { return m_composited; }

private:
    // Draws the children into the picture through the layer's world transform; false when
    // nothing shows.
    bool render(const Affine& world);
    // Stretches the shown part of the picture over the window.
    void composite();

    int m_divisor = 1;
    bool m_prepared = false;
    bool m_unsupported = false;  // the renderer cannot composite premultiplied pictures
    std::vector<Rect> m_shown;  // window rectangles (y-up) that can show something, disjoint or not
    Texture* m_target = nullptr;
    float m_composited = 0.0f;
};

}  // namespace eng
