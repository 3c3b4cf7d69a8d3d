// The clip node: a scissor rectangle around its subtree.
#include "ClipNode.h"

#include "Draw.h"

namespace eng {

ClipNode* ClipNode::create() { return createNode<ClipNode>(); }

void ClipNode::visit() {
    if (!m_enabled || !m_visible) {
        Node::visit();
        return;
    }
    draw::pushScissor(m_clip);
    Node::visit();
    draw::popScissor();
}

}  // namespace eng
