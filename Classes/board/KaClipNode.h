// The node that clips a GUI element's drawing to its rectangle.
#pragma once

#include "Node.h"

class KaClipNode : public eng::Node
{
public:
    // A clip node with an empty rectangle and clipping off. Autoreleased.
    static KaClipNode* create();

    // The rectangle: lower-left corner and size in window points (y up).
    void SetClipRect(float x, float y, float width, float height);
    eng::Rect GetClipRect() const { return eng::Rect(m_fClipX, m_fClipY, m_fClipWidth, m_fClipHeight); }
    void SetClippingEnabled(bool enabled) { m_bClippingEnabled = enabled; }
    bool IsClippingEnabled() const { return m_bClippingEnabled; }

    // Draws the node and its children, inside the rectangle while clipping is on.
    void visit() override;

private:
    float m_fClipX = 0.0f;
    float m_fClipY = 0.0f;
    float m_fClipWidth = 0.0f;
    float m_fClipHeight = 0.0f;
    bool m_bClippingEnabled = false;
};
