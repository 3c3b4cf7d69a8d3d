// The node that clips a GUI element's drawing to its rectangle.
#include "KaClipNode.h"

#include "Draw.h"

KaClipNode* KaClipNode::create()
{
    return eng::createNode<KaClipNode>();
}

void KaClipNode::SetClipRect(float x, float y, float width, float height)
{
    m_fClipX = x;
    m_fClipY = y;
    m_fClipWidth = width;
    m_fClipHeight = height;
}

void KaClipNode::visit()
{
    if (!m_bClippingEnabled)
    {
        eng::Node::visit();
        return;
    }
    eng::draw::pushScissor(GetClipRect());
    eng::Node::visit();
    eng::draw::popScissor();
}
