// A node that clips its subtree's drawing to a window rectangle.
#pragma once
#include "Node.h"

namespace eng {

// While clipping is enabled, the subtree draws only inside the rectangle (y-up window points).
class ClipNode : public Node {
public:
    // Allocates and initialises a clip node (clipping off). Autoreleased.
    static ClipNode* create();
    // The clip rectangle: lower-left corner x, y and size, in y-up window points.
    void setClipRect(float x, float y, float w, float h) { m_clip = Rect(x, y, w, h); }
    // The clip rectangle.
    const Rect& getClipRect() const { return m_clip; }
    // Switches clipping on or off.
    void setClippingEnabled(bool on) { m_enabled = on; }
    // True when clipping is on.
    bool isClippingEnabled() const { return m_enabled; }

    void visit() override;

private:
    Rect m_clip;
    bool m_enabled = false;
};

}  // namespace eng
